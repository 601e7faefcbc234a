/*
 * Gives each pay-center call its path, retry settings, time-out and own parameters. The base
 * constructor runs first, so nonce, app_key and app_user_id are already in the list when a
 * constructor body here adds more.
 */
#include "net/paycenter/PayCenterApi.hpp"

#include "framework/FunctionDefine.hpp"

namespace NetWorkPayC {

namespace {

// repeat counts sends, the first included: PayCenterManager lowers it before each one and tries
// again while at least 1 is left, so 5 means five sends at most. repeatSpace and timeout are in
// seconds.
void Configure(PayCenterRequest& request, std::string api, int repeat, float repeatSpace, int timeout) {
    request.api = std::move(api);
    request.repeat = repeat;
    request.repeatSpace = repeatSpace;
    request.timeout = timeout;
}

}  // namespace

LaunchPaypalRequest::LaunchPaypalRequest(ResultCallback onResult) : PayCenterRequest(std::move(onResult)) {
    Configure(*this, "payments/paypal", 5, 1.0f, 30);
}

LaunchCreditCardRequest::LaunchCreditCardRequest(ResultCallback onResult) : PayCenterRequest(std::move(onResult)) {
    Configure(*this, "payments/credit_card", 5, 1.0f, 30);
}

LaunchApplePayRequest::LaunchApplePayRequest(ResultCallback onResult) : PayCenterRequest(std::move(onResult)) {
    Configure(*this, "payments/apple_pay", 5, 1.0f, 30);
}

GetMerchantRequest::GetMerchantRequest(const std::string& group, ResultCallback onResult)
    : PayCenterRequest(std::move(onResult)) {
    Configure(*this, "pay/merchant", 5, 1.0f, 30);
    AddParam("group", group);
    AddParam("version", FunctionDefine::Settings().buildCode);
}

QueryOrderRequest::QueryOrderRequest(const std::string& orderNo, ResultCallback onResult)
    : PayCenterRequest(std::move(onResult)) {
    // With five sends of up to 60 seconds and four pauses of 2, an unreachable pay center can take
    // about 308 seconds to be given up.
    Configure(*this, "client/orders/query", 5, 2.0f, 60);
    AddParam("order_no", orderNo);
}

std::vector<JavaScript> LaunchCreditCardResponse::Data::HelperToJavaScript() const {
    // The namespace has to be spelled out, since the bare name would find this member, which takes
    // no arguments.
    return NetWorkPayC::HelperToJavaScript(helpers, FunctionDefine::Settings().payCenterAppSecret);
}

std::string LaunchPaypalResponse::ToJson() const { return JsonHelper::ToJson(*this); }
std::string LaunchCreditCardResponse::ToJson() const { return JsonHelper::ToJson(*this); }
std::string LaunchApplePayResponse::ToJson() const { return JsonHelper::ToJson(*this); }
std::string GetMerchantResponse::ToJson() const { return JsonHelper::ToJson(*this); }
std::string QueryOrderResponse::ToJson() const { return JsonHelper::ToJson(*this); }

}  // namespace NetWorkPayC
