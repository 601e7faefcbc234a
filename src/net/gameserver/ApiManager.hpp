#pragma once
// The game-server client: the one application-wide component that sends
// HttpRequests over the HTTP client and turns every outcome into a call of
// the request's callback, a log line, or both. It keeps at most one request
// per API path in flight, shows the waiting overlay while a request runs and
// retries client-side failures while attempts remain; server answers are
// never retried.
//
// Callers hand requests over with request->Post() / request->Get().
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/http/HttpExchange.hpp"
#include "net/gameserver/HttpRequest.hpp"
#include "framework/Response.hpp"
#include "framework/InstanceMonoBase.hpp"

namespace NetWork {

class ApiManager : public InstanceMonoBase<ApiManager> {
public:
    using PathSet = std::set<std::string, std::less<>>;

    // The version of the platform layer the game runs on, sent as "EngineVer".
    static constexpr std::string_view EngineVersion = "0.1.0";

    static inline PathSet uniqueAPIs;
    // The server base followed by "/api"; set when the client first runs.
    static inline std::string GSAPIURL;
    static inline std::vector<std::pair<std::string, std::string>> headers;
    static inline const PathSet ignorePopupNoticeAPIs{"rank/info", "history/match"};
    static inline const PathSet callbackPopupNoticeAPIs{"game/start"};
    static inline const PathSet noHandleResponseAPIs{"client/report"};

    static void Post(const std::shared_ptr<HttpRequest>& request);
    static void Get(const std::shared_ptr<HttpRequest>& request);
    void _Post(const std::shared_ptr<HttpRequest>& request);
    void _Get(const std::shared_ptr<HttpRequest>& request);
    // True when the request's path is in flight; otherwise claims the path.
    bool IsUniqued(const HttpRequest& request);

    static void SetDefHeaders(engine::HttpExchange& exchange);
    void ShowWaittingUI(const HttpRequest& request);
    void HideWaittingUI(const HttpRequest& request);

    void OnRequestFinished(const std::shared_ptr<HttpRequest>& request, const engine::HttpExchange& exchange);
    // False: not handled (a client-side failure); a retry may follow.
    bool DoResponse(HttpRequest& request, const engine::HttpExchange& exchange);
    // Published for reporting a client fault to the server; this build reports none.
    void _SendClientLogError(std::string_view info, bool flag);

    // The result code of an exchange that ended without an answer.
    static int TransportCode(engine::HttpExchangeState state);

    void Start() override;

protected:
    void _Awake() override;

private:
    engine::Routine Request(std::shared_ptr<HttpRequest> request);
    engine::Routine RepeatRequest(std::shared_ptr<HttpRequest> request);
    bool OnTransportFailure(HttpRequest& request, const engine::HttpExchange& exchange);
    std::shared_ptr<Response> ReadAnswer(HttpRequest& request, const engine::HttpResponse& answer, std::string& text);
    bool ActOnCode(HttpRequest& request, const std::shared_ptr<Response>& record, const std::string& text);
    static void CallBack(HttpRequest& request, const std::shared_ptr<Response>& record);

    bool started_ = false;
    bool baseAccepted_ = false;
};

}  // namespace NetWork
