#pragma once
// The pay-center calls and their answer records: PayPal, card and Apple Pay
// launches, the merchant lookup and the order query. Each answer derives from
// PayCenterResponse and declares its `data`; members are named as their JSON
// keys. Amounts of the order query arrive as text.
#include <optional>
#include <string>
#include <vector>

#include "net/gameserver/CatalogueRecords.hpp"
#include "net/paycenter/HelperToJavaScript.hpp"
#include "net/paycenter/PayCenterRequest.hpp"
#include "net/paycenter/PayCenterResponse.hpp"

namespace NetWorkPayC {

using Monitor = NetWork::Monitor;
using Field = NetWork::Field;

// The state of an order, as the order query reports it.
enum class QueryOrderState : int {
    Creat = 0,
    Paying = 1,
    PayFailed = 2,
    PaySuccess = 3,
    PayBacking = 4,
    PayBacked = 5,
    PayCancel = 9,
};

// Launches are retried five times a second apart when the pay center cannot
// be reached; the caller adds the order's parameters.
class LaunchPaypalRequest : public PayCenterRequest {
public:
    explicit LaunchPaypalRequest(ResultCallback onResult);
};

class LaunchCreditCardRequest : public PayCenterRequest {
public:
    explicit LaunchCreditCardRequest(ResultCallback onResult);
};

class LaunchApplePayRequest : public PayCenterRequest {
public:
    explicit LaunchApplePayRequest(ResultCallback onResult);
};

class GetMerchantRequest : public PayCenterRequest {
public:
    GetMerchantRequest(const std::string& group, ResultCallback onResult);
};

// Sent with Get(); retried five times two seconds apart when unreachable.
class QueryOrderRequest : public PayCenterRequest {
public:
    QueryOrderRequest(const std::string& orderNo, ResultCallback onResult);
};

class LaunchPaypalResponse : public PayCenterResponse {
public:
    struct Data {
        std::string step;
        std::string order_no;
        std::string app_order_id;
        std::string url;
        int status = 0;
        Monitor monitor;
    };
    Data data;
    std::string ToJson() const override;
};

class LaunchCreditCardResponse : public PayCenterResponse {
public:
    struct Data {
        std::string step;
        std::string order_no;
        std::string app_order_id;
        std::string url;
        int status = 0;
        Monitor monitor;
        std::vector<Field> fields;
        std::string request_id;
        std::vector<Helper> helpers;

        // The page scripts of the helpers, decrypted with the application
        // secret; empty when there are none.
        std::vector<JavaScript> HelperToJavaScript() const;
    };
    Data data;
    std::string ToJson() const override;
};

class LaunchApplePayResponse : public PayCenterResponse {
public:
    struct Data {
        std::string step;
        std::string order_no;
        std::string app_order_id;
        int status = 0;
    };
    Data data;
    std::string ToJson() const override;
};

class GetMerchantResponse : public PayCenterResponse {
public:
    struct Data {
        int id = 0;
        std::string merchant_id;
        std::string gateway;
        std::string group;
    };
    Data data;
    std::string ToJson() const override;
};

class QueryOrderResponse : public PayCenterResponse {
public:
    struct Data {
        std::string request_id;
        std::string order_no;
        std::string app_order_id;
        std::string currency;
        std::string amount;
        std::string fee;
        std::string net_amount;
        int status = 0;  // a QueryOrderState
        std::string created_at;
        std::string pay_at;
    };
    Data data;
    std::string ToJson() const override;
};

NK_JSON_RECORD(LaunchPaypalResponse::Data, step, order_no, app_order_id, url, status, monitor)
NK_JSON_DERIVED(LaunchPaypalResponse, PayCenterResponse, data)
NK_JSON_RECORD(LaunchCreditCardResponse::Data, step, order_no, app_order_id, url, status, monitor, fields, request_id,
               helpers)
NK_JSON_DERIVED(LaunchCreditCardResponse, PayCenterResponse, data)
NK_JSON_RECORD(LaunchApplePayResponse::Data, step, order_no, app_order_id, status)
NK_JSON_DERIVED(LaunchApplePayResponse, PayCenterResponse, data)
NK_JSON_RECORD(GetMerchantResponse::Data, id, merchant_id, gateway, group)
NK_JSON_DERIVED(GetMerchantResponse, PayCenterResponse, data)
NK_JSON_RECORD(QueryOrderResponse::Data, request_id, order_no, app_order_id, currency, amount, fee, net_amount, status,
               created_at, pay_at)
NK_JSON_DERIVED(QueryOrderResponse, PayCenterResponse, data)

}  // namespace NetWorkPayC
