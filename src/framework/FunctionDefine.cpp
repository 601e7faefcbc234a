/*
 * Raises the two charge-result events, hands out the live component's settings and, on waking,
 * requests missing permissions and sets ServerTimeTool from the device clock.
 */
#include "framework/FunctionDefine.hpp"

#include <chrono>

#include "engine/os/OS.hpp"
#include "framework/DebugLog.hpp"
#include "framework/ServerTimeTool.hpp"

void FunctionDefine::OnChargeSucc(const NetWork::ChargeMallResponse::Commodity& commodity) {
    chargeSuccessCallBackParams1.Invoke(commodity);
}

void FunctionDefine::OnChargeFailed(const NetWork::ChargeMallResponse::Commodity& commodity, int, const std::string&,
                                    bool) {
    DebugLog::Log("OnChargeFailed commondity id = " + std::to_string(commodity.id));
    chargeFailCallBackParams1.Invoke(commodity);
}

const PaymentSettings& FunctionDefine::Settings() {
    // Static because Settings returns a reference, which would dangle if the fallback were an
    // ordinary local.
    static const PaymentSettings none;
    FunctionDefine* live = Instance();
    return live ? static_cast<const PaymentSettings&>(*live) : none;
}

void FunctionDefine::_Awake() {
    for (std::string_view permission : permissionStr) {
        std::string name(permission);
        // The answer is ignored: set-up goes on whether or not the permission is granted.
        if (!engine::OS::HasPermission(name)) engine::OS::RequestPermission(name, [](bool) {});
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    ServerTimeTool::Set(static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}
