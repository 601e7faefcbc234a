#pragma once
// The pay center's calls the game sends: "payments/paypal" and
// "payments/credit_card" (launch a payment, answer the next step) and
// "client/orders/query" (the state of an order, for its own user only).
#include <atomic>
#include <string>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "sandbox/PayCenterWire.hpp"
#include "sandbox/SandboxContext.hpp"

namespace sandbox {

class PayCenterApi {
public:
    static constexpr std::string_view kPaypalPath = "payments/paypal";
    static constexpr std::string_view kCreditCardPath = "payments/credit_card";
    static constexpr std::string_view kQueryPath = "client/orders/query";

    explicit PayCenterApi(SandboxContext& context) : context_(context) {}

    void Register(httplib::Server& server);

private:
    using Handler = nlohmann::json (PayCenterApi::*)(const PayCenterCall& call);

    void Serve(const httplib::Request& req, httplib::Response& res, std::string_view api, Handler handler);
    nlohmann::json LaunchPaypal(const PayCenterCall& call);
    nlohmann::json LaunchCreditCard(const PayCenterCall& call);
    nlohmann::json QueryOrder(const PayCenterCall& call);

    // The order's fields that both launches take from the call; the refusal
    // text when one of them is missing or wrong.
    static std::string ReadOrderDraft(const PayCenterCall& call, Order& draft);
    static std::string CheckCard(const PayCenterCall& call);
    nlohmann::json LaunchAnswer(const Order& order);
    template <class Data>
    void FillLaunch(const Order& order, Data& data) const;
    std::string NextRequestId() const;

    SandboxContext& context_;
    mutable std::atomic<int> nextRequestId_{1};
};

}  // namespace sandbox
