/*
 * Declares the charge calls and the records their answers are read into. A request type adds only
 * a constructor to HttpRequest, which renders and signs the parameters, while the answers keep
 * their payload in data. The helpers on the payloads test step: "risk_control" leads to the risk
 * checks, "wait_form" to a form whose fields ChargeCreateCreditResponse carries.
 * ChargeFormCommitResponse reuses that same record, so both stages of the form are read alike. The
 * NK_JSON lines name the members the JSON mapping covers and have to be kept in step with the
 * structs.
 */
#pragma once
// Game-server calls that charge through the game server (paths charge/...).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/gameserver/CatalogueRecords.hpp"
#include "net/gameserver/HttpRequest.hpp"
#include "framework/Response.hpp"
#include "framework/ChargeMallResponse.hpp"

namespace NetWork {

class ChargeChannelRequest : public HttpRequest {
public:
    explicit ChargeChannelRequest(ResultCallback onResult);
};

class ChargeChannelResponse : public Response {
public:
    // A bare list instead of a Data struct, so no NK_JSON_RECORD line is needed here;
    // ChargeChannel brings its own mapping.
    std::vector<ChargeChannel> data;
    std::string ToJson() const override;
};
NK_JSON_DERIVED(ChargeChannelResponse, Response, data)

class ChargeMallRequest : public HttpRequest {
public:
    explicit ChargeMallRequest(ResultCallback onResult);
};

// Posts to "charge/create/" + method; the deposit panel passes an empty method.
class ChargeCreateRequest : public HttpRequest {
public:
    ChargeCreateRequest(ResultCallback onResult, const std::string& _method, const std::string& _channel, int charge_id);
};

class ChargeCreateResponse : public Response {
public:
    struct Data {
        std::string step;
        int charge_id = 0;
        std::string order_id;
        std::string url;
        // Optional, so that an answer without an end time differs from one whose time is 0.
        std::optional<int> risk_charge_end_time;
        Monitor monitor;

        // Looks at step alone, not at the clock: it stays true after the risk period has ended,
        // when IsInRisk() turns false.
        bool IsRiskStep() const { return step == "risk_control"; }
        // In a risk period that the server clock has not yet left.
        bool IsInRisk() const;
    };
    Data data;
    std::string ToJson() const override;
};
NK_JSON_RECORD(ChargeCreateResponse::Data, step, charge_id, order_id, url, risk_charge_end_time, monitor)
NK_JSON_DERIVED(ChargeCreateResponse, Response, data)

// Empty end_url and url_params are left out.
class ChargeWebviewCommitRequest : public HttpRequest {
public:
    ChargeWebviewCommitRequest(ResultCallback onResult, const std::string& order_id, const std::string& end_url,
                               const std::string& url_params);
};

class ChargeWebviewCommitResponse : public Response {
public:
    struct Data {
        std::string step;
        int charge_id = 0;
        int status = 0;
        std::string order_id;
        Balance balance;
        std::int64_t user_id = 0;
        int id = 0;
        std::string error;
        int error_handle = 0;
        std::optional<int> charge_activity_id;
        Balance charge_amount;
        std::string channel;
        // Text here, whereas QueryOrderPayCResponse carries its net_amount as a double.
        std::string net_amount;
        AdjustData adjust;
    };
    Data data;
    std::string ToJson() const override;
};
NK_JSON_RECORD(ChargeWebviewCommitResponse::Data, step, charge_id, status, order_id, balance, user_id, id, error,
               error_handle, charge_activity_id, charge_amount, channel, net_amount, adjust)
NK_JSON_DERIVED(ChargeWebviewCommitResponse, Response, data)

class ChargeCreateCreditRequest : public HttpRequest {
public:
    explicit ChargeCreateCreditRequest(ResultCallback onResult);
};

// Also the base of ChargeFormCommitResponse, so a change to Data changes what both calls read.
class ChargeCreateCreditResponse : public Response {
public:
    struct Data {
        std::string step;
        int charge_id = 0;
        std::string order_id;
        std::string url;
        std::string js;
        Monitor monitor;
        std::vector<JavaScript> javascript;
        std::vector<Field> fields;
        // Cache of ChannelName().
        mutable std::string _channel;
        std::int64_t user_id = 0;
        std::optional<int> id;
        std::optional<int> error_handle;
        std::optional<int> error_code;
        std::optional<int> charge_activity_id;
        std::string error;
        std::string channel;

        // The channel part of an order id "channel_serial"; "" without one.
        const std::string& ChannelName() const;
        // Both halves are needed: step "wait_form" with an empty fields list gives false, since
        // there would be no field to fill in.
        bool WaitForm() const { return step == "wait_form" && !fields.empty(); }
        bool Failed() const { return error_code.has_value(); }
        const std::string& Error() const { return error; }
        // An error_code of 0 gives Failed() true and ErrorCode() 0; a missing one gives Failed()
        // false and again 0. Ask Failed() first.
        int ErrorCode() const { return error_code.value_or(0); }
        std::string ErrorEx() const;
    };
    Data data;
    std::string ToJson() const override;
};
NK_JSON_RECORD(ChargeCreateCreditResponse::Data, step, charge_id, order_id, url, js, monitor, javascript, fields,
               _channel, user_id, id, error_handle, error_code, charge_activity_id, error, channel)
NK_JSON_DERIVED(ChargeCreateCreditResponse, Response, data)

class ChargeRecommendChannelRequest : public HttpRequest {
public:
    explicit ChargeRecommendChannelRequest(ResultCallback onResult);
};

class ChargeRecommendChannelResponse : public Response {
public:
    struct Data {
        std::string channel;
        std::vector<Field> fields;
    };
    Data data;
    std::string ToJson() const override;
};
NK_JSON_RECORD(ChargeRecommendChannelResponse::Data, channel, fields)
NK_JSON_DERIVED(ChargeRecommendChannelResponse, Response, data)

class ChargeFormCommitRequest : public HttpRequest {
public:
    explicit ChargeFormCommitRequest(ResultCallback onResult);
};

// Adds no member of its own: data, ToJson() and helpers such as Failed() and WaitForm() are
// inherited, so the answer to a committed form is examined just like the one that asked for it.
class ChargeFormCommitResponse : public ChargeCreateCreditResponse {};

}  // namespace NetWork
