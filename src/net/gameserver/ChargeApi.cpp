/*
 * Builds the charge requests and supplies the behaviour of their answer records. A request
 * constructor hands the callback to HttpRequest, sets the api path and adds its parameters;
 * ApiManager later uses that path for in-flight tracking and for choosing the answer record. The
 * ToJson overrides pass the derived type to JsonHelper, where the base version would write just
 * the envelope.
 */
#include "net/gameserver/ChargeApi.hpp"

#include "framework/ServerTimeTool.hpp"

namespace NetWork {

ChargeChannelRequest::ChargeChannelRequest(ResultCallback onResult) : HttpRequest(std::move(onResult)) {
    api = "charge/channel";
}

std::string ChargeChannelResponse::ToJson() const { return JsonHelper::ToJson(*this); }

ChargeMallRequest::ChargeMallRequest(ResultCallback onResult) : HttpRequest(std::move(onResult)) { api = "charge/mall"; }

ChargeCreateRequest::ChargeCreateRequest(ResultCallback onResult, const std::string& _method,
                                         const std::string& _channel, int charge_id)
    : HttpRequest(std::move(onResult)) {
    // An empty method leaves "charge/create/" with its trailing slash, which is the form
    // ApiCatalogue registers.
    api = "charge/create/" + _method;
    AddParam("name", _channel);
    AddParam("charge_id", charge_id);
}

bool ChargeCreateResponse::Data::IsInRisk() const {
    // Needs a risk step and a known end time, and compares against the server clock. The end
    // itself is outside: with an end of 1000, second 999 is in risk and 1000 is not.
    return IsRiskStep() && risk_charge_end_time && ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time;
}

std::string ChargeCreateResponse::ToJson() const { return JsonHelper::ToJson(*this); }

ChargeWebviewCommitRequest::ChargeWebviewCommitRequest(ResultCallback onResult, const std::string& order_id,
                                                       const std::string& end_url, const std::string& url_params)
    : HttpRequest(std::move(onResult)) {
    api = "charge/webview/commit";
    // Up to five attempts, with no added pause between them. With CallOnceWhenError, the callback
    // hears of a client-side failure only if the fifth attempt fails too.
    repeat = 5;
    repeatSpace = 0;
    timeout = 150;
    CallOnceWhenError = true;
    AddParam("order_id", order_id);
    if (!end_url.empty()) AddParam("end_url", end_url);
    if (!url_params.empty()) AddParam("url_params", url_params);
}

std::string ChargeWebviewCommitResponse::ToJson() const { return JsonHelper::ToJson(*this); }

ChargeCreateCreditRequest::ChargeCreateCreditRequest(ResultCallback onResult) : HttpRequest(std::move(onResult)) {
    api = "charge/create/credit_card";
}

const std::string& ChargeCreateCreditResponse::Data::ChannelName() const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::string none;
    if (!_channel.empty()) return _channel;
    // Cuts at the last underscore, so the channel name may contain some itself: "pay_card_981"
    // gives "pay_card". Without an underscore, or with its only one in front, the result is empty.
    // A name once found is cached, so later changes to order_id do not alter it.
    std::size_t mark = order_id.rfind('_');
    if (mark == std::string::npos || mark == 0) return none;
    _channel = order_id.substr(0, mark);
    return _channel;
}

std::string ChargeCreateCreditResponse::Data::ErrorEx() const {
    // No error code gives an empty text, 400 gives the fixed "Fail", and other codes give the
    // record's own error.
    if (!error_code) return "";
    return *error_code == 400 ? "Fail" : Error();
}

std::string ChargeCreateCreditResponse::ToJson() const { return JsonHelper::ToJson(*this); }

ChargeRecommendChannelRequest::ChargeRecommendChannelRequest(ResultCallback onResult)
    : HttpRequest(std::move(onResult)) {
    api = "charge/recommend/channel";
}

std::string ChargeRecommendChannelResponse::ToJson() const { return JsonHelper::ToJson(*this); }

ChargeFormCommitRequest::ChargeFormCommitRequest(ResultCallback onResult) : HttpRequest(std::move(onResult)) {
    api = "charge/form/commit";
    timeout = 150;
}

}  // namespace NetWork
