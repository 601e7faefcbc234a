#pragma once
// The pay center's side of its wire: reading a signed call (query string,
// form or typed JSON body; application key, user id, nonce and time stamp in
// every call) and writing its answers.
#include <cstdint>
#include <string>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "net/paycenter/PayCenterResponse.hpp"
#include "sandbox/WireParams.hpp"
#include "framework/PaymentSettings.hpp"

namespace sandbox {

// The error codes of the pay center's refusals.
struct PayCenterError {
    static constexpr int BadRequest = 400;
    static constexpr int BadSignature = 401;
    static constexpr int UnknownApp = 403;
    static constexpr int NotFound = 404;
};

struct PayCenterCall {
    WireKind kind = WireKind::Query;
    // Without "signature".
    WireParams params;
    bool authentic = false;
    int refusalCode = 0;
    std::string refusal;
    std::int64_t userId = 0;
    std::string signature;  // of an authentic call
};

class PayCenterWire {
public:
    static PayCenterCall Read(const httplib::Request& req, const PaymentSettings& settings);

    // An answer record of the game's (a PayCenterResponse with its data) as a success.
    template <class Record>
    static nlohmann::json Success(Record record) {
        record.info.clear();
        record.status = 1;
        return nlohmann::json(record);
    }
    static nlohmann::json Failure(int errorCode, std::string_view errorMsg);
    static void Answer(httplib::Response& res, const nlohmann::json& answer);

private:
    static void Authenticate(PayCenterCall& call, const PaymentSettings& settings);
    static void Refuse(PayCenterCall& call, int code, std::string text);
};

}  // namespace sandbox
