#include "shop/PaymentOutcome.hpp"

#include "framework/DebugLog.hpp"
#include "framework/FunctionDefine.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "shop/ChargeLedger.hpp"

void PaymentOutcome::ShowFailure() { HelperFuncs::ShowNotification(kFailedNotice); }

bool PaymentOutcome::Paid(const std::string& server, const std::string& order,
                          const NetWork::ChargeMallResponse::Commodity& commodity) {
    if (!ChargeLedger::MarkCredited(server, order)) {
        DebugLog::LogWarning("PaymentOutcome: order " + order + " was credited before; nothing credited again");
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
    ShowFailure();
    RaiseFailed(commodity, errorCode, errorMsg);
}

void PaymentOutcome::LogQueryResult(const NetWorkPayC::QueryOrderResponse& response) {
    const std::string code = response.error ? std::to_string(response.error->error_code) : "";
    const std::string msg = response.error ? response.error->error_msg : "";
    DebugLog::Log(std::string(DebugLog::DepositError) + "ConfirmResult: status=" + std::to_string(response.data.status) +
                  " error_code=" + code + " tips_msg=" + msg + std::string(DebugLog::End));
}
