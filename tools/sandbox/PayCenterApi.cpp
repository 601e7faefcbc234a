/*
 * Answers the pay center's launch and order query calls. Each request is read, journaled, offered
 * to the fault plan, admitted against replays and then passed to its handler. The launches
 * validate the parameters into a draft, reuse the user's existing order for the same app_order_id
 * or create one, and build the answer from the stored order. The order's step, fixed at creation,
 * decides which parts of the answer are filled; its state may change later and is what the query
 * reports.
 */
#include "sandbox/PayCenterApi.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <regex>

#include "engine/core/Log.hpp"
#include "sandbox/CheckoutPages.hpp"
#include "sandbox/HelperScripts.hpp"
#include "sandbox/TestCards.hpp"

namespace sandbox {

namespace {

// The whole text must be a number: "12.5" passes, "12.5x" fails because parsing stops before the
// end. from_chars also accepts "nan", which passes both range comparisons, hence the isfinite
// test.
std::optional<double> ParseAmount(const std::string* text) {
    if (!text) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size() || !std::isfinite(value) || value <= 0 || value > 1e7) {
        return std::nullopt;
    }
    return value;
}

// ParseAmount caps the amount at 1e7, so the longest text, "10000000.00", fits the buffer easily.
std::string MoneyText(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// The pattern must cover the whole text, and a null text does not match. Callers dereference the
// parameter after a true result.
bool Matches(const std::string* text, const char* pattern) {
    return text && std::regex_match(*text, std::regex(pattern));
}

// A card stays valid through its expiry month: one for month 6 passes in month 6 of that year and
// has expired in month 7. The current date is taken in UTC.
bool HasExpired(int year, int month) {
    auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    int thisYear = static_cast<int>(today.year());
    int thisMonth = static_cast<int>(static_cast<unsigned>(today.month()));
    return year < thisYear || (year == thisYear && month < thisMonth);
}

// What each test card leads to: the launch answer's step and the order's state.
std::pair<std::string_view, OrderState> CardResult(CardOutcome outcome) {
    switch (outcome) {
        case CardOutcome::Pays: return {"complete", OrderState::PaySuccess};
        case CardOutcome::Refused: return {"wait_form", OrderState::PayFailed};
        case CardOutcome::Browser: return {"browser", OrderState::Paying};
        case CardOutcome::Checkout:
        case CardOutcome::Invalid: break;
    }
    // Serves Checkout. Invalid would land here too, but CheckCard has refused such numbers before
    // the launch asks for a result.
    return {"webview", OrderState::Paying};
}

std::vector<NetWorkPayC::Field> CardFields() {
    return {{"card_number", "text", "Card Number", "Try another card"}, {"cvc", "text", "CVC", "Try another card"}};
}

}  // namespace

void PayCenterApi::Register(httplib::Server& server) {
    auto route = [&](std::string_view api, Handler handler) {
        // Captures by value, since route's parameters are gone when a request arrives. `api` is a
        // view, so the characters behind it must last as long as the server.
        auto serve = [this, api, handler](const httplib::Request& req, httplib::Response& res) {
            Serve(req, res, api, handler);
        };
        std::string path = "/api/v1/" + std::string(api);
        server.Post(path, serve);
        server.Get(path, serve);
    };
    route(kPaypalPath, &PayCenterApi::LaunchPaypal);
    route(kCreditCardPath, &PayCenterApi::LaunchCreditCard);
    route(kQueryPath, &PayCenterApi::QueryOrder);
}

void PayCenterApi::Serve(const httplib::Request& req, httplib::Response& res, std::string_view api, Handler handler) {
    const std::string name(api);
    PayCenterCall call = PayCenterWire::Read(req, context_.settings);
    // Taken before the fault and replay steps, so a replayed call is journaled with the result of
    // reading it, not with the later refusal.
    context_.journal.Record({req.method, name, call.kind, call.params, call.authentic});
    if (std::optional<Fault> fault = context_.faults.Take(api)) {
        engine::Log::Info("sandbox: " + name + " answered with a scripted fault");
        if (!context_.faults.AnswerCommon(*fault, res)) {
            PayCenterWire::Answer(res, PayCenterWire::Failure(fault->value, "scripted fault"));
        }
        return;
    }
    // A scripted fault stands for a call that never reached the server, so
    // only a call that is served spends its time stamp, nonce and signature.
    if (call.authentic) {
        // Both parameters are dereferenced unchecked, so a call may be authentic only if it has a
        // timestamp and a nonce.
        call.refusal = context_.replays.Admit(*call.params.Find("timestamp"), *call.params.Find("nonce"), call.signature);
        call.authentic = call.refusal.empty();
        // A replay is answered with the same code as a bad signature; other refusals keep the code
        // set when the call was read.
        if (!call.authentic) call.refusalCode = PayCenterError::BadSignature;
    }
    if (!call.authentic) {
        engine::Log::Warning("sandbox: " + name + " refused: " + call.refusal);
        PayCenterWire::Answer(res, PayCenterWire::Failure(call.refusalCode, call.refusal));
        return;
    }
    nlohmann::json answer = (this->*handler)(call);
    engine::Log::Info("sandbox: " + name + " status " + std::to_string(answer.value("status", 0)));
    PayCenterWire::Answer(res, answer);
}

std::string PayCenterApi::NextRequestId() const { return "req-" + std::to_string(nextRequestId_++); }

// Returns the reason for a refusal, or an empty text on success. The draft is filled only after
// all checks have passed; channel, step and state are left to the launch.
std::string PayCenterApi::ReadOrderDraft(const PayCenterCall& call, Order& draft) {
    const std::string* appOrderId = call.params.Find("app_order_id");
    const std::string* currency = call.params.Find("currency");
    std::optional<double> amount = ParseAmount(call.params.Find("amount"));
    if (!appOrderId || appOrderId->empty() || appOrderId->size() > 64) return "app_order_id is missing";
    if (!amount) return "amount must be a positive number";
    if (!Matches(currency, "[A-Z]{3}")) return "currency must be a three-letter code";
    draft.origin = OrderOrigin::PayCenter;
    draft.app_order_id = *appOrderId;
    // Stored in the form the query reports: "5" becomes "5.00".
    draft.amount = MoneyText(*amount);
    draft.currency = *currency;
    // Comes from the call's userId, the value that the repeat lookup and QueryOrder compare, so an
    // order stays with the user who launched it.
    draft.user_id = call.userId;
    return {};
}

std::string PayCenterApi::CheckCard(const PayCenterCall& call) {
    const std::string* number = call.params.Find("card_number");
    if (!number || TestCards::OutcomeOf(*number) == CardOutcome::Invalid) {
        return "card_number is not a valid card number";
    }
    const std::string* month = call.params.Find("month");
    const std::string* year = call.params.Find("year");
    if (!Matches(month, "0?[1-9]|1[0-2]") || !Matches(year, "20[0-9]{2}")) return "the expiry date is not valid";
    // The patterns above guarantee short runs of digits, so stoi cannot throw; "08" reads as 8
    // because it converts in base 10.
    if (HasExpired(std::stoi(*year), std::stoi(*month))) return "the card has expired";
    if (!Matches(call.params.Find("cvc"), "[0-9]{3,4}")) return "cvc is not valid";
    return {};
}

// A template because the PayPal and card answers have distinct data types sharing these fields. A
// "webview" step gets the page address and the end markers, "browser" the address alone,
// "complete" and "wait_form" neither.
template <class Data>
void PayCenterApi::FillLaunch(const Order& order, Data& data) const {
    data.step = order.step;
    data.order_no = order.id;
    data.app_order_id = order.app_order_id;
    data.status = static_cast<int>(order.state);
    if (order.step == "webview" || order.step == "browser") {
        data.url = context_.baseUrl + CheckoutPages::PagePath(order.id);
    }
    if (order.step == "webview") {
        data.monitor.sub_string.assign(CheckoutPages::kEndMarkers.begin(), CheckoutPages::kEndMarkers.end());
    }
}

nlohmann::json PayCenterApi::LaunchAnswer(const Order& order) {
    // The stored order's channel picks the shape of the answer, not the path called, so a repeated
    // launch is answered in the form of the first one.
    if (order.channel != "credit_card") {
        NetWorkPayC::LaunchPaypalResponse answer;
        FillLaunch(order, answer.data);
        return PayCenterWire::Success(answer);
    }
    NetWorkPayC::LaunchCreditCardResponse answer;
    FillLaunch(order, answer.data);
    // Fresh for each answer: a repeated launch returns the same order_no under a new request_id.
    answer.data.request_id = NextRequestId();
    if (order.step == "wait_form") answer.data.fields = CardFields();
    if (order.step == "webview") {
        try {
            answer.data.helpers = HelperScripts::ForCardCheckout(context_.settings.payCenterAppSecret);
        } catch (const std::exception&) {
            engine::Log::Warning("sandbox: no helper scripts: payCenterAppSecret is not a 16, 24 or 32 byte AES key");
        }
    }
    return PayCenterWire::Success(answer);
}

nlohmann::json PayCenterApi::LaunchPaypal(const PayCenterCall& call) {
    Order draft;
    if (std::string refusal = ReadOrderDraft(call, draft); !refusal.empty()) {
        return PayCenterWire::Failure(PayCenterError::BadRequest, refusal);
    }
    // A repeated launch creates no second order. The answer comes from the stored order, so an
    // amount in the new draft has no effect.
    if (auto existing = context_.orders.FindByAppOrderId(call.userId, draft.app_order_id)) {
        return LaunchAnswer(*existing);
    }
    draft.channel = "paypal";
    draft.step = "webview";
    draft.state = OrderState::Paying;
    return LaunchAnswer(context_.orders.Create(std::move(draft)));
}

nlohmann::json PayCenterApi::LaunchCreditCard(const PayCenterCall& call) {
    Order draft;
    std::string refusal = ReadOrderDraft(call, draft);
    // The card is checked even on a repeated launch. This must precede the card_number dereference
    // below, which relies on the parameter being present.
    if (refusal.empty()) refusal = CheckCard(call);
    if (!refusal.empty()) return PayCenterWire::Failure(PayCenterError::BadRequest, refusal);
    // Applies whatever the order's state: after a refused card, the same app_order_id gets
    // "wait_form" again even with a good card, so another attempt needs a new app_order_id.
    if (auto existing = context_.orders.FindByAppOrderId(call.userId, draft.app_order_id)) {
        return LaunchAnswer(*existing);
    }
    draft.channel = "credit_card";
    // A card that pays gives "complete" with a paid order straight away; one that needs a checkout
    // gives "webview" with an order still in Paying.
    auto [step, state] = CardResult(TestCards::OutcomeOf(*call.params.Find("card_number")));
    draft.step = step;
    draft.state = state;
    return LaunchAnswer(context_.orders.Create(std::move(draft)));
}

nlohmann::json PayCenterApi::QueryOrder(const PayCenterCall& call) {
    const std::string* orderNo = call.params.Find("order_no");
    std::optional<Order> order = orderNo ? context_.orders.Find(*orderNo) : std::nullopt;
    // Another user's order is not found rather than refused: its number tells nothing.
    if (!order || order->origin != OrderOrigin::PayCenter || order->user_id != call.userId) {
        return PayCenterWire::Failure(PayCenterError::NotFound, "order not found");
    }
    std::optional<int> payStatus;
    if (auto given = call.params.Integer("pay_status")) payStatus = static_cast<int>(*given);
    // Records what the client claims as pay_status, for inspection; it does not touch the state.
    // The status below is the order's own, so a claim of success cannot make an unpaid order look
    // paid.
    context_.orders.RecordConfirmation(order->id, payStatus, "");
    NetWorkPayC::QueryOrderResponse answer;
    answer.data.request_id = NextRequestId();
    answer.data.order_no = order->id;
    answer.data.app_order_id = order->app_order_id;
    answer.data.currency = order->currency;
    answer.data.amount = order->amount;
    answer.data.fee = "0.00";
    // With a zero fee the net amount equals the gross one; the two must be changed together.
    answer.data.net_amount = order->amount;
    answer.data.status = static_cast<int>(order->state);
    answer.data.created_at = order->created_at;
    // Empty until the order has been paid.
    answer.data.pay_at = order->pay_at;
    return PayCenterWire::Success(answer);
}

}  // namespace sandbox
