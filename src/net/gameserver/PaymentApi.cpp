/*
 * Builds the pay-center requests and works out the answers that take more than reading a field.
 * The constructors set path, options and parameters, which HttpRequest signs later. On the answer
 * side, the order record weighs step, end time and server clock in one risk test and merges device
 * facts into extra_params.
 */
#include "net/gameserver/PaymentApi.hpp"

#include "engine/os/OS.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "framework/ServerTimeTool.hpp"

namespace NetWork {

ChargeChannelPayCRequest::ChargeChannelPayCRequest(ResultCallback onResult) : HttpRequest(std::move(onResult)) {
    api = "payment/user/channel";
    timeout = 15;
}

std::vector<ChargeChannel> ChargeChannelPayCResponse::ToChargeChannels() const {
    std::vector<ChargeChannel> channels;
    // The lists behind the keys are not looked at: a key with an empty list still gives a channel.
    for (const auto& entry : data.channel_list) channels.push_back({entry.first, "", ""});
    return channels;
}

std::string ChargeChannelPayCResponse::ToJson() const { return JsonHelper::ToJson(*this); }

CraeteOrderPayCRequest::CraeteOrderPayCRequest(ResultCallback onResult, const std::string& name, int charge_id,
                                               int use_channel_recommend)
    : HttpRequest(std::move(onResult)) {
    api = "payment/order";
    AddParam("name", name);
    AddParam("charge_id", charge_id);
    AddParam("use_channel_recommend", use_channel_recommend);
    // Drawn when the request is constructed, so rendering the same request again keeps its
    // session_id.
    AddParam("session_id", HelperFuncs::CreateRandomIds(32));
}

bool CraeteOrderPayCResponse::Data::IsInRisk() const {
    // The optional is tested before it is dereferenced. The end itself no longer counts: with an
    // end of 1000, server time 999 is in risk and 1000 is not.
    return IsRiskStep() && risk_charge_end_time &&
           ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time && !except_risk_control;
}

std::string CraeteOrderPayCResponse::Data::GetExtraParamJson() {
    const std::pair<const char*, nlohmann::json> facts[] = {
        {"user_agent", engine::OS::OperatingSystem()},
        {"platform", "Android"},
        {"app_vesion", engine::OS::AppVersion()},
        {"device_model", engine::OS::DeviceModel()},
        {"mobile_uid", 0},
        {"language", engine::OS::SystemLanguage()},
        {"client_ips", 0},
    };
    for (const auto& [key, value] : facts) {
        // emplace() does not overwrite a value already present, it fails. Facts added before the
        // clash stay in the map: if only "platform" was there, user_agent has been added by the
        // time "" is returned.
        if (!extra_params.emplace(key, value).second) return "";
    }
    return JsonHelper::ToJson(extra_params);
}

std::string CraeteOrderPayCResponse::ToJson() const { return JsonHelper::ToJson(*this); }

QueryOrderPayCRequest::QueryOrderPayCRequest(ResultCallback onResult, const std::string& app_order_id)
    : HttpRequest(std::move(onResult)) {
    api = "payment/query";
    repeat = 3;
    repeatSpace = 0;
    timeout = 60;
    CallOnceWhenError = true;
    AddParam("app_order_id", app_order_id);
}

std::string QueryOrderPayCResponse::ToJson() const { return JsonHelper::ToJson(*this); }

}  // namespace NetWork
