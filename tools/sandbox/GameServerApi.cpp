/*
 * Serves the game's two charge calls over HTTP, for GET and POST alike. Both routes lead into one
 * pipeline: read and check the call, journal it, let a scripted fault take it over, admit it
 * against replays, then run the handler and write its JSON envelope. Creating a charge stores an
 * order in the shared context and answers its checkout page; the commit finds that order again and
 * reports its state. The commit does not settle anything, so the state must have been changed
 * elsewhere beforehand.
 */
#include "sandbox/GameServerApi.hpp"

#include <regex>

#include "engine/core/Log.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "framework/HttpRespCode.hpp"
#include "sandbox/CheckoutPages.hpp"

namespace sandbox {

namespace {

using NetWork::HttpRespCode;

// The name becomes the front part of the order id, so its characters must stay within those that
// CommittedOrderId reads back out of an address: "paypal" gives an id such as "paypal_100001".
bool IsChannelName(const std::string& name) {
    static const std::regex pattern("[a-z0-9_]{1,32}");
    return std::regex_match(name, pattern);
}

nlohmann::json Invalid(const std::string& api, const std::string& what) {
    return GameServerWire::Refusal(HttpRespCode::CommonErrorCode, "invalid request", "[" + api + "]: " + what);
}

}  // namespace

// The handlers keep `this`, so this object must outlive the server's use of them.
void GameServerApi::Register(httplib::Server& server) {
    auto create = [this](const httplib::Request& req, httplib::Response& res) {
        Serve(req, res, std::string(kCreatePath) + req.matches[1].str(), &GameServerApi::ChargeCreate);
    };
    auto commit = [this](const httplib::Request& req, httplib::Response& res) {
        Serve(req, res, std::string(kCommitPath), &GameServerApi::WebviewCommit);
    };
    // The captured group is the charge method and becomes part of the API name: a call to
    // /api/charge/create/paypal is journaled, and matched against planned faults, as
    // "charge/create/paypal".
    const std::string createRoute = "/api/" + std::string(kCreatePath) + "([a-z_]*)";
    const std::string commitRoute = "/api/" + std::string(kCommitPath);
    server.Post(createRoute, create);
    server.Get(createRoute, create);
    server.Post(commitRoute, commit);
    server.Get(commitRoute, commit);
}

void GameServerApi::Serve(const httplib::Request& req, httplib::Response& res, const std::string& api,
                          Handler handler) {
    GameServerCall call = GameServerWire::Read(req, context_.settings);
    // Recorded before faults and replay admission, so the journal also holds calls that are
    // refused or left unanswered, and its authentic flag reflects the signature check alone.
    context_.journal.Record({req.method, api, call.kind, call.params, call.authentic});
    if (std::optional<Fault> fault = context_.faults.Take(api)) {
        engine::Log::Info("sandbox: " + api + " answered with a scripted fault");
        if (!context_.faults.AnswerCommon(*fault, res)) {
            GameServerWire::Answer(
                res, call, GameServerWire::Refusal(fault->value, "scripted fault", "[" + api + "]: scripted fault"));
        }
        return;
    }
    // A scripted fault stands for a call that never reached the server, so
    // only a call that is served spends its time stamp, nonce and signature.
    if (call.authentic) {
        // The dereference relies on CheckSignature, which marks a call authentic only after
        // finding its timestamp. An empty text from Admit means the call is accepted.
        call.refusal = context_.replays.Admit(*call.params.Find("timestamp"), "", call.signature);
        call.authentic = call.refusal.empty();
    }
    if (!call.authentic) {
        engine::Log::Warning("sandbox: " + api + " refused: " + call.refusal);
        GameServerWire::Answer(
            res, call,
            GameServerWire::Refusal(HttpRespCode::SignError, "sign error", "[" + api + "]: " + call.refusal));
        return;
    }
    nlohmann::json answer = (this->*handler)(call);
    engine::Log::Info("sandbox: " + api + " code " + std::to_string(answer.value("code", 0)));
    GameServerWire::Answer(res, call, std::move(answer));
}

nlohmann::json GameServerApi::ChargeCreate(const GameServerCall& call) {
    const std::string api(kCreatePath);
    const std::string* name = call.params.Find("name");
    std::optional<long long> chargeId = call.params.Integer("charge_id");
    if (!name || !IsChannelName(*name)) return Invalid(api, "name must be a channel name");
    // The upper bound keeps the later cast to int exact: 2147483647 passes, 2147483648 is refused.
    if (!chargeId || *chargeId <= 0 || *chargeId > INT32_MAX) return Invalid(api, "charge_id must be a product id");

    Order draft;
    draft.origin = OrderOrigin::GameServer;
    draft.channel = *name;
    draft.charge_id = static_cast<int>(*chargeId);
    draft.state = OrderState::Paying;
    draft.step = "webview";
    // The id is assigned by Create, so the answer has to be built from the returned order, not
    // from the draft.
    Order order = context_.orders.Create(std::move(draft));

    NetWork::ChargeCreateResponse answer;
    answer.data.step = order.step;
    answer.data.charge_id = order.charge_id;
    answer.data.order_id = order.id;
    answer.data.url = context_.baseUrl + CheckoutPages::PagePath(order.id);
    answer.data.monitor.sub_string.assign(CheckoutPages::kEndMarkers.begin(), CheckoutPages::kEndMarkers.end());
    return nlohmann::json(answer);
}

// An empty order_id counts as absent. The [?&] in the pattern ties the match to a whole parameter
// name: "?order=paypal_100001&x=1" gives "paypal_100001", while "?reorder=5" gives nothing. An
// empty result then fails the lookup as an unknown order.
std::string GameServerApi::CommittedOrderId(const GameServerCall& call) {
    const std::string* orderId = call.params.Find("order_id");
    if (orderId && !orderId->empty()) return *orderId;
    const std::string* endUrl = call.params.Find("end_url");
    if (!endUrl) return {};
    static const std::regex named("[?&]order=([A-Za-z0-9_]+)");
    std::smatch match;
    return std::regex_search(*endUrl, match, named) ? match[1].str() : std::string();
}

nlohmann::json GameServerApi::WebviewCommit(const GameServerCall& call) {
    const std::string api(kCommitPath);
    std::string id = CommittedOrderId(call);
    std::optional<Order> order = context_.orders.Find(id);
    if (!order || order->origin != OrderOrigin::GameServer) return Invalid(api, "unknown order_id");
    const std::string* endUrl = call.params.Find("end_url");
    // Works on the stored order; `order` is a copy taken before, and its state is what gets
    // reported.
    context_.orders.RecordConfirmation(id, std::nullopt, endUrl ? *endUrl : std::string());

    NetWork::ChargeWebviewCommitResponse answer;
    // "complete" means settled, not paid: a refused or cancelled order is complete as well, and
    // status and error tell them apart. An open order also carries an error text, "the order is
    // awaiting payment" for Paying.
    answer.data.step = OrderBook::IsOpen(order->state) ? "pending" : "complete";
    answer.data.charge_id = order->charge_id;
    answer.data.status = static_cast<int>(order->state);
    answer.data.order_id = order->id;
    answer.data.channel = order->channel;
    if (order->state != OrderState::PaySuccess) {
        answer.data.error = "the order is " + std::string(OrderStateName(order->state));
    }
    return nlohmann::json(answer);
}

}  // namespace sandbox
