/*
 * Builds the parameters of one payment attempt from a product, a channel name and a callback
 * address; method and merchant_id stay empty for the caller.
 */
#include "shop/DepositChargeData.hpp"

#include "net/wire/HelperFuncs.hpp"

DepositChargeData DepositChargeData::For(const NetWork::ChargeMallResponse::Commodity& commodity, std::string name,
                                         std::string callBackUrl) {
    DepositChargeData data;
    data.name = std::move(name);
    data.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
    data.amount = commodity.amount;
    data.call_back_url = std::move(callBackUrl);
    data.currency = "USD";
    data.charge_id = commodity.id;
    return data;
}
