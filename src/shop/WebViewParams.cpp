/*
 * Carries one checkout's data from order to confirmation. PayCenterCheckout fills the record,
 * DeBase64JS turns its scripts into runnable text, and the two Check methods then match a page
 * address against the end markers and script fragments by plain substring search. Matching is
 * case-sensitive and works on the whole address, query included.
 */
#include "shop/WebViewParams.hpp"

#include <algorithm>

#include "net/wire/HelperFuncs.hpp"

// Scripts and channel stay empty here; ChannelName can derive the channel later from the order id.
WebViewParams WebViewParams::PayCenterCheckout(const DepositChargeData& charge, const std::string& orderNo,
                                               const std::string& url, const NetWork::Monitor& monitor,
                                               const std::string& depositType) {
    WebViewParams params;
    params.order_no = orderNo;
    params.order_id = charge.app_order_id;
    params.url = url;
    params.charge_id = charge.charge_id;
    params.sub_string = monitor.sub_string;
    params.deposite_type = depositType;
    params.currency = charge.currency;
    return params;
}

// Decodes in place, so it must run once per set of scripts: a second call would decode text that
// is already plain.
void WebViewParams::DeBase64JS() {
    for (NetWork::JavaScript& js : javascripts) js.script = HelperFuncs::Base64StringToString(js.script);
}

bool WebViewParams::CheckChargeEnd(std::string_view _target) const {
    if (_target.empty()) return false;
    return std::any_of(sub_string.begin(), sub_string.end(), [&](const std::string& marker) {
        // An empty marker would be found in every address and end the checkout at once, hence the
        // check.
        return !marker.empty() && _target.find(marker) != std::string_view::npos;
    });
}

std::string WebViewParams::CheckEvaluateJavaScript(std::string_view _target) const {
    for (const NetWork::JavaScript& js : javascripts) {
        if (_target.find(js.sub_string) != std::string_view::npos) return js.script;
    }
    return "";
}

std::string WebViewParams::JavaScriptsToString() const {
    std::string text;
    for (const NetWork::JavaScript& js : javascripts) {
        text += " <size=36><color=#ff0000ff>sub_string=" + js.sub_string + "</color></size>\nscript=" + js.script + "\n";
    }
    return text;
}

std::string WebViewParams::ChannelName() {
    if (!channel.empty()) return channel;
    // Cuts at the last underscore, so "a_b_17" gives "a_b". With no underscore, or only a leading
    // one, the result is "" and nothing is cached.
    const auto last = order_id.rfind('_');
    if (last == std::string::npos || last == 0) return "";
    channel = order_id.substr(0, last);
    return channel;
}
