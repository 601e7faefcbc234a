#pragma once
// How every payment screen ends a confirmation: a paid order raises the
// charge-success event once (the ledger refuses a second credit for the same
// order); an unpaid one raises the charge-fail event and is forgotten unless
// the server may still see it paid, in which case the next start asks again.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ChargeMallResponse.hpp"
#include "net/paycenter/PayCenterApi.hpp"

class PaymentOutcome {
public:
    // The failure notification: a developer log line, nothing on screen.
    static constexpr std::string_view kFailedNotice = "<color=#00FFDFFF>Failed</color>";
    static void ShowFailure();

    // True when the success event was raised now.
    static bool Paid(const std::string& server, const std::string& order,
                     const NetWork::ChargeMallResponse::Commodity& commodity);
    // status: the order's state as the server answered it; -1 when the
    // answer carried none (the order stays open for the next start).
    static void Unpaid(const std::string& server, const std::string& order, int status,
                       const NetWork::ChargeMallResponse::Commodity& commodity, int errorCode,
                       const std::string& errorMsg);

    // "ConfirmResult: status=… error_code=… tips_msg=…" of an order query that did not report a payment.
    static void LogQueryResult(const NetWorkPayC::QueryOrderResponse& response);
    static void RaiseFailed(const NetWork::ChargeMallResponse::Commodity& commodity, int errorCode,
                            const std::string& errorMsg);

    // Sends the pay center's order query; the answer arrives mapped. With a
    // pay status the query says how the checkout ended (1 end seen, 0 closed).
    using QueryAnswer = std::function<void(const NetWorkPayC::QueryOrderResponse& response)>;
    static void QueryOrder(const std::string& order_no, std::optional<int> pay_status, std::string_view waitName,
                           QueryAnswer onAnswer);
    // An order query that failed: the failure notification and the charge-fail event.
    static void QueryFailed(const NetWorkPayC::PayCenterResponse& response,
                            const NetWork::ChargeMallResponse::Commodity& commodity) {
        ShowFailure();
        RaiseFailed(commodity, ErrorCode(response), ErrorMsg(response));
    }
    // The error code and message of a failed answer: -1 and "" without an error part.
    static int ErrorCode(const NetWorkPayC::PayCenterResponse& response, int none = -1) {
        return response.error ? response.error->error_code : none;
    }
    static std::string ErrorMsg(const NetWorkPayC::PayCenterResponse& response) {
        return response.error ? response.error->error_msg : "";
    }

    // What the player reads of an order that was not paid.
    static std::string_view Explain(int status);

    static constexpr int kPaid = static_cast<int>(NetWorkPayC::QueryOrderState::PaySuccess);
    // Created or paying: the player may still pay, or may have paid already.
    static bool MayStillPay(int status) { return status < 0 || status == 0 || status == 1; }
};
