#pragma once
// The parameters of one payment attempt, made anew for every press of a
// channel: PayPal on the deposit panel, confirm on the card form.
#include <cstdint>
#include <string>

#include "framework/ChargeMallResponse.hpp"

struct DepositChargeData {
    std::string name;
    std::string method;
    std::string merchant_id;
    std::string app_order_id;
    double amount = 0;
    std::string call_back_url;
    std::string currency;
    std::int32_t charge_id = 0;

    // A new order id for the local user, the product's price and id, "USD".
    static DepositChargeData For(const NetWork::ChargeMallResponse::Commodity& commodity, std::string name,
                                 std::string callBackUrl);
};
