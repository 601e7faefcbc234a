/*
 * Tells ResponseParser which record type to build for the answer of each API path. ApiManager
 * calls this in _Awake, and its ReadAnswer later passes the request's api string to
 * ResponseParser::ToObjectEx. The strings here therefore have to agree with the ones the request
 * constructors set; when no record comes back, the caller receives a plain envelope with code
 * SerializeFailEx.
 */
#include "net/gameserver/ApiCatalogue.hpp"

#include "net/gameserver/ChargeApi.hpp"
#include "net/gameserver/KycApi.hpp"
#include "net/gameserver/PaymentApi.hpp"
#include "net/gameserver/ResponseParser.hpp"
#include "framework/ChargeMallResponse.hpp"

namespace NetWork {

void ApiCatalogue::RegisterParsers() {
    ResponseParser::Register<ChargeChannelResponse>("charge/channel");
    ResponseParser::Register<ChargeMallResponse>("charge/mall");
    // The deposit panel creates charges with an empty method.
    ResponseParser::Register<ChargeCreateResponse>("charge/create/");
    ResponseParser::Register<ChargeWebviewCommitResponse>("charge/webview/commit");
    // ChargeCreateRequest builds this same path when its method is "credit_card", so such a
    // request is answered with this record, not with ChargeCreateResponse.
    ResponseParser::Register<ChargeCreateCreditResponse>("charge/create/credit_card");
    ResponseParser::Register<ChargeRecommendChannelResponse>("charge/recommend/channel");
    ResponseParser::Register<ChargeFormCommitResponse>("charge/form/commit");
    ResponseParser::Register<ChargeChannelPayCResponse>("payment/user/channel");
    ResponseParser::Register<CraeteOrderPayCResponse>("payment/order");
    ResponseParser::Register<QueryOrderPayCResponse>("payment/query");
    ResponseParser::Register<KYCTokenResponse>("kyc/token");
    ResponseParser::Register<KYCCompleteResponse>("kyc/submit");
    ResponseParser::Register<KYCOptionalInfoResponse>("kyc/info");
    ResponseParser::Register<KYCOptionalGetRewardResponse>("kyc/reward");
    ResponseParser::Register<KYCStatusResponse>("kyc/status");
}

}  // namespace NetWork
