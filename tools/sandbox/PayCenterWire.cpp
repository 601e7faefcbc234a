/*
 * Reads a pay center call out of an HTTP request and builds the JSON answers to it. Read chooses
 * the parameter source from the method and content type, then hands the call to Authenticate,
 * which ends in one of two states: a refusal code and text with authentic still false, or userId
 * and signature filled in and authentic true. Refused calls are returned too, not thrown.
 */
#include "sandbox/PayCenterWire.hpp"

#include "framework/JsonHelper.hpp"
#include "net/paycenter/PayCenterRequest.hpp"
#include "sandbox/WireSignatures.hpp"

namespace sandbox {

PayCenterCall PayCenterWire::Read(const httplib::Request& req, const PaymentSettings& settings) {
    PayCenterCall call;
    if (req.method == "GET") {
        call.kind = WireKind::Query;
        call.params = WireParams::FromFields(req);
    } else if (req.get_header_value("Content-Type").starts_with("application/json")) {
        call.kind = WireKind::Json;
        nlohmann::json body;
        try {
            // A parse error leaves body null, so the is_object test below refuses malformed text
            // and valid non-object JSON alike.
            body = JsonHelper::Parse(req.body);
        } catch (const std::exception&) {
        }
        if (!body.is_object()) {
            Refuse(call, PayCenterError::BadRequest, "the body is not a JSON object");
            return call;
        }
        call.params = WireParams::FromJsonObject(body);
    } else {
        call.kind = req.is_multipart_form_data() ? WireKind::Multipart : WireKind::Form;
        call.params = WireParams::FromFields(req);
    }
    Authenticate(call, settings);
    return call;
}

void PayCenterWire::Refuse(PayCenterCall& call, int code, std::string text) {
    call.refusalCode = code;
    call.refusal = std::move(text);
}

void PayCenterWire::Authenticate(PayCenterCall& call, const PaymentSettings& settings) {
    // The signature leaves the list first because it is not part of the signed entries. The order
    // matters for memory too: Take erases from the vector, which would invalidate pointers that
    // Find had returned earlier.
    std::optional<std::string> signature = call.params.Take("signature");
    const std::string* appKey = call.params.Find("app_key");
    const std::string* nonce = call.params.Find("nonce");
    std::optional<long long> userId = call.params.Integer("app_user_id");
    if (!signature) return Refuse(call, PayCenterError::BadSignature, "the call is not signed");
    if (!appKey || *appKey != settings.payCenterAppKey) {
        return Refuse(call, PayCenterError::UnknownApp, "unknown app_key");
    }
    if (!nonce || nonce->empty()) return Refuse(call, PayCenterError::BadRequest, "nonce is missing");
    if (!userId) return Refuse(call, PayCenterError::BadRequest, "app_user_id is missing or not a number");
    // Only the form of the time stamp is checked here; ReplayGuard::Admit compares it with the
    // clock.
    if (!call.params.Integer("timestamp")) return Refuse(call, PayCenterError::BadRequest, "timestamp is missing");
    std::string expected =
        NetWorkPayC::PayCenterRequest::SignatureOf(call.params.entries(), settings.payCenterAppSecret);
    if (!WireSignatures::Matches(expected, *signature)) {
        return Refuse(call, PayCenterError::BadSignature, "signature check failed");
    }
    // userId is set only after the signature matched, so a refused call keeps 0 here.
    call.userId = *userId;
    call.signature = *signature;
    call.authentic = true;
}

nlohmann::json PayCenterWire::Failure(int errorCode, std::string_view errorMsg) {
    NetWorkPayC::PayCenterResponse answer;
    answer.status = 0;
    answer.error = NetWorkPayC::PayCenterResponse::Error{errorCode, std::string(errorMsg)};
    return nlohmann::json(answer);
}

void PayCenterWire::Answer(httplib::Response& res, const nlohmann::json& answer) {
    res.set_content(JsonHelper::Dump(answer), "application/json");
}

}  // namespace sandbox
