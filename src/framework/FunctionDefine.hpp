#pragma once
// The payment framework's settings component (one per run) and the owner of
// the two charge-result events the shop credits or refuses a purchase on.
// Its settings are assigned by the scene configuration from the settings
// file (PaymentSettingsLoader) and only read afterwards.
#include <array>
#include <string>
#include <string_view>

#include "framework/CallbackDef.hpp"
#include "framework/ChargeMallResponse.hpp"
#include "framework/InstanceMonoBase.hpp"
#include "framework/PaymentSettings.hpp"

class FunctionDefine : public InstanceMonoBase<FunctionDefine>, public PaymentSettings {
public:
    static constexpr std::array<std::string_view, 2> permissionStr{"android.permission.READ_PHONE_STATE",
                                                                   "android.permission.ACCESS_NETWORK_STATE"};

    CallbackDef::OnCallBackParams1_Commodity chargeSuccessCallBackParams1;
    CallbackDef::OnCallBackParams1_Commodity chargeFailCallBackParams1;

    void OnChargeSucc(const NetWork::ChargeMallResponse::Commodity& commodity);
    // errorCode, errorMsg and isCallBack are carried for the callers' sake;
    // they do not change what happens.
    void OnChargeFailed(const NetWork::ChargeMallResponse::Commodity& commodity, int errorCode,
                        const std::string& errorMsg, bool isCallBack);

    // The live instance's settings; empty settings before it exists, so that
    // nothing is ever signed with a stale key.
    static const PaymentSettings& Settings();

protected:
    void _Awake() override;
};
