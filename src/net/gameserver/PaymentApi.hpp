/*
 * Carries a payment through three calls: fetching the channels, creating an order and querying it.
 * CraeteOrderPayCResponse supplies the app_order_id that QueryOrderPayCRequest takes, so the order
 * has to be created first. The order record also answers risk questions from its step and gathers
 * extra parameters; the query record picks the message to show. Requests leave the signing to
 * HttpRequest, and each Data struct is matched by an NK_JSON_RECORD line that must name its
 * fields.
 */
#pragma once
// Game-server calls that broker the pay center (paths payment/...).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/gameserver/CatalogueRecords.hpp"
#include "net/gameserver/HttpRequest.hpp"
#include "framework/Response.hpp"
#include "framework/ChargeMallResponse.hpp"

namespace NetWork {

class ChargeChannelPayCRequest : public HttpRequest {
public:
    explicit ChargeChannelPayCRequest(ResultCallback onResult);
};

class ChargeChannelPayCResponse : public Response {
public:
    struct Data {
        std::vector<std::string> white_list;
        // A std::map keeps its keys unique and sorted, which gives ToChargeChannels() its order;
        // white_list plays no part in that conversion.
        std::map<std::string, std::vector<std::string>> channel_list;
    };
    Data data;

    // One channel per key of channel_list, in key order, named by the key.
    std::vector<ChargeChannel> ToChargeChannels() const;
    std::string ToJson() const override;
};
NK_JSON_RECORD(ChargeChannelPayCResponse::Data, white_list, channel_list)
NK_JSON_DERIVED(ChargeChannelPayCResponse, Response, data)

// "Craete" is the name the protocol has always used.
class CraeteOrderPayCRequest : public HttpRequest {
public:
    CraeteOrderPayCRequest(ResultCallback onResult, const std::string& name, int charge_id, int use_channel_recommend);
};

class CraeteOrderPayCResponse : public Response {
public:
    struct Data {
        std::string app_order_id;
        double amount = 0;
        std::string call_back_url;
        std::string currency;
        int charge_id = 0;
        std::string step;
        // Without a value IsInRisk() is false, even when step is "risk_control".
        std::optional<int> risk_charge_end_time;
        // When true, IsInRisk() is false whatever the step and the time; IsRiskStep() is not
        // affected.
        bool except_risk_control = false;
        std::string app_data;
        std::vector<std::string> white_list;
        KycInfo kyc_info;
        // GetExtraParamJson() writes into this map, so a ToJson() after it also contains the
        // device facts.
        std::map<std::string, nlohmann::json> extra_params;

        bool IsRiskStep() const { return step == "risk_control"; }
        bool IsInRisk() const;
        // Cannot be true together with IsRiskStep(), as both compare the one step; the end time is
        // not considered.
        bool IsRiskUser() const { return step == "risk_user"; }
        // extra_params with the device facts added, as JSON text; "" when one
        // of those keys is already there (so also on a second call).
        std::string GetExtraParamJson();
    };
    Data data;
    std::string ToJson() const override;
};
NK_JSON_RECORD(CraeteOrderPayCResponse::Data, app_order_id, amount, call_back_url, currency, charge_id, step,
               risk_charge_end_time, except_risk_control, app_data, white_list, kyc_info, extra_params)
NK_JSON_DERIVED(CraeteOrderPayCResponse, Response, data)

class QueryOrderPayCRequest : public HttpRequest {
public:
    QueryOrderPayCRequest(ResultCallback onResult, const std::string& app_order_id);
};

class QueryOrderPayCResponse : public Response {
public:
    struct Data {
        int id = 0;
        std::string order_no;
        std::string app_order_id;
        int charge_id = 0;
        double amount = 0;
        int status = 0;
        std::string source_name;
        Balance balance;
        double net_amount = 0;
        ChargeMallResponse::Commodity recommend_charge;
        int error_code = 0;
        std::string error_msg;
        std::string tips_msg;
        KYCOptionalInfoData kyc_info_optional;
        AdjustData adjust;

        const std::string& ChannelName() const { return source_name; }
        const std::string& ErrorMsg() const { return error_msg; }
        // Falls back to error_msg: an empty tips_msg with error_msg "declined" gives "declined",
        // and two empty texts give "". The reference points into this record, so it must not be
        // kept longer than the record.
        const std::string& TipsMsg() const { return tips_msg.empty() ? ErrorMsg() : tips_msg; }
    };
    Data data;
    std::string ToJson() const override;
};
NK_JSON_RECORD(QueryOrderPayCResponse::Data, id, order_no, app_order_id, charge_id, amount, status, source_name,
               balance, net_amount, recommend_charge, error_code, error_msg, tips_msg, kyc_info_optional, adjust)
NK_JSON_DERIVED(QueryOrderPayCResponse, Response, data)

}  // namespace NetWork
