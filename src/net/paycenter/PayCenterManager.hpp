#pragma once
// The pay-center client: the one application-wide component that sends
// PayCenterRequests. Answers reach the caller as JSON text; an HTTP failure
// status reaches it as a synthesized failure answer (status 0), while a
// transport failure never does: it is logged and retried while attempts
// remain. At most one request per API path is in flight. Pay-center
// exchanges carry no default headers.
//
// Callers hand requests over with request->Post() / request->Get().
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Routine.hpp"
#include "engine/http/HttpExchange.hpp"
#include "net/paycenter/PayCenterRequest.hpp"
#include "framework/InstanceMonoBase.hpp"

namespace NetWorkPayC {

class PayCenterManager : public InstanceMonoBase<PayCenterManager> {
public:
    static constexpr std::string_view APIVersion = "v1";

    static inline std::set<std::string, std::less<>> uniqueAPIs;
    // The server base followed by "/api/v1"; set when the client first runs.
    static inline std::string APIURL;

    static void Post(const std::shared_ptr<PayCenterRequest>& request);
    static void Get(const std::shared_ptr<PayCenterRequest>& request);
    void _Post(const std::shared_ptr<PayCenterRequest>& request);
    void _Get(const std::shared_ptr<PayCenterRequest>& request);
    bool IsUniqued(const PayCenterRequest& request);

    void ShowWaittingUI(const PayCenterRequest& request);
    void HideWaittingUI(const PayCenterRequest& request);

    void OnRequestFinished(const std::shared_ptr<PayCenterRequest>& request, const engine::HttpExchange& exchange);
    // False only for a transport failure, which may be retried.
    bool DoResponse(PayCenterRequest& request, const engine::HttpExchange& exchange);

    // The answer a caller gets for an HTTP failure status.
    static std::string FailureJson(const engine::HttpResponse& answer);

    void Start() override;

protected:
    void _Awake() override;

private:
    engine::Routine Request(std::shared_ptr<PayCenterRequest> request);
    engine::Routine RepeatRequest(std::shared_ptr<PayCenterRequest> request);
    std::shared_ptr<engine::HttpExchange> BuildExchange(PayCenterRequest& request);
    static std::string FailureLine(const PayCenterRequest& request, const std::string& text);

    bool started_ = false;
    bool baseAccepted_ = false;
};

}  // namespace NetWorkPayC
