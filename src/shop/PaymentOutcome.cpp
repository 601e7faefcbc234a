#include "shop/PaymentOutcome.hpp"

#include "engine/prefs/Prefs.hpp"
#include "framework/DebugLog.hpp"
#include "framework/FunctionDefine.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "shop/Ads.hpp"
#include "shop/ChargeLedger.hpp"
#include "shop/DepositInfoUI.hpp"

void PaymentOutcome::ShowFailure() { HelperFuncs::ShowNotification(kFailedNotice); }

// The order's credit and the bought amount land in one write, before the
// balance shows it: a failed write credits nothing and leaves the order open,
// to be asked about again at the next start.
bool PaymentOutcome::Paid(const std::string& server, const std::string& order,
                          const NetWork::ChargeMallResponse::Commodity& commodity) {
    // Has to be open before MarkCredited and RecordPurchase, so that both changes belong to the
    // one Commit below.
    engine::PrefsTransaction credit;
    const bool marked = ChargeLedger::MarkCredited(server, order);
    if (marked) Ads::RecordPurchase(commodity);
    // An order the ledger refuses returns here without reaching Commit, so neither the purchase
    // nor the success event is repeated for it.
    if (!marked || !credit.Commit()) {
        DebugLog::LogWarning("PaymentOutcome: order " + order + " not credited now (credited before, or its record could not be kept)");
        return false;
    }
    if (FunctionDefine* settings = FunctionDefine::Instance()) settings->OnChargeSucc(commodity);
    return true;
}

void PaymentOutcome::RaiseFailed(const NetWork::ChargeMallResponse::Commodity& commodity, int errorCode,
                                 const std::string& errorMsg) {
    if (FunctionDefine* settings = FunctionDefine::Instance()) settings->OnChargeFailed(commodity, errorCode, errorMsg, false);
}

void PaymentOutcome::Unpaid(const std::string& server, const std::string& order, int status,
                            const NetWork::ChargeMallResponse::Commodity& commodity, int errorCode,
                            const std::string& errorMsg) {
    if (!MayStillPay(status)) ChargeLedger::Close(server, order);
    if (DepositInfoUI* deposit = DepositInfoUI::Instance()) deposit->ShowOutcome(status);
    ShowFailure();
    RaiseFailed(commodity, errorCode, errorMsg);
}

std::string_view PaymentOutcome::Explain(int status) {
    using State = NetWorkPayC::QueryOrderState;
    switch (static_cast<State>(status)) {
        case State::PayCancel: return "Payment cancelled: nothing was charged.";
        case State::PayFailed: return "Payment declined: nothing was charged.";
        case State::PayBacking:
        case State::PayBacked: return "Payment refunded.";
        default: return "Payment not completed.";
    }
}

void PaymentOutcome::QueryOrder(const std::string& order_no, std::optional<int> pay_status, std::string_view waitName,
                                QueryAnswer onAnswer) {
    auto request = std::make_shared<NetWorkPayC::QueryOrderRequest>(order_no, [onAnswer](const std::string& json) {
        onAnswer(NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(json));
    });
    // The test is for presence, not for value: a pay status of 0 is still sent, and nullopt leaves
    // the parameter out.
    if (pay_status) request->AddParam("pay_status", *pay_status);
    if (!waitName.empty()) request->waitName = waitName;
    request->Get();
}

void PaymentOutcome::LogQueryResult(const NetWorkPayC::QueryOrderResponse& response) {
    const std::string code = response.error ? std::to_string(response.error->error_code) : "";
    const std::string msg = ErrorMsg(response);
    DebugLog::Log(std::string(DebugLog::DepositError) + "ConfirmResult: status=" + std::to_string(response.data.status) +
                  " error_code=" + code + " tips_msg=" + msg + std::string(DebugLog::End));
}
