#pragma once
// The deposit panel: the price of the chosen pack and its two channels.
// PayPal runs here, through the pay center or the game server as
// isPayCenter says; the credit-card channel hands over to the card form.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ChargeMallResponse.hpp"
#include "framework/InstanceMonoBase.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "net/paycenter/PayCenterApi.hpp"
#include "shop/DepositChargeData.hpp"

class DepositInfoUI : public InstanceMonoBase<DepositInfoUI> {
public:
    static constexpr const char* channel_key_paypal = "paypal";
    static constexpr const char* channel_key_credit_card = "credit_card";
    static constexpr const char* kWaitName = "DepositInfoUI";
    static constexpr std::string_view SupportEmailBody =
        "{0}\n------------------------------\nPlease tell us how can we help you:\n";
    // The PayPal callback address: the web scheme alone, no host.
    static constexpr const char* kPaypalCallBackUrl = "https://";

    engine::Ref<engine::ui::Text> text_amount;
    // "No_Main/Outcome": how the last attempt on this panel ended, when it
    // did not pay (a cancelled checkout); empty while there is nothing to say.
    engine::Ref<engine::ui::Text> text_outcome;
    engine::Ref<engine::ui::Button> OnPaypal;
    engine::Ref<engine::ui::Button> OnCredit;
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> contactUsBtn;
    NetWork::ChargeMallResponse::Commodity commodity;
    static inline std::shared_ptr<NetWork::ChargeCreateResponse> chargeCreateResponse;

    void Show(const NetWork::ChargeMallResponse::Commodity& _commodity);
    void UpdateUI();
    // "$" and the price, at most two decimals: $5, $100, $4.99.
    static std::string PriceText(const NetWork::ChargeMallResponse::Commodity& product);
    void OnRefreshUI() { UpdateUI(); }
    void OnCharge(std::string_view _channel_key);
    // Says on the panel, if it is shown, why the order was not paid.
    void ShowOutcome(int status);
    void OnPaypalCharge_PayC(const DepositChargeData& chargeData) { LaunchPaypalCharge_PayC(chargeData); }
    void LaunchPaypalCharge_PayC(const DepositChargeData& chargeData);
    void ConfirmCommitPaypalCharge_PayC(const std::string& order_no);
    void ConfirmResultPaypalCharge_PayC(const std::string& order_id, const NetWorkPayC::QueryOrderResponse& response);
    void OnPaypalCharge_BS(const DepositChargeData& chargeData);
    void ClosePanel();
    void CloseUI() { ClosePanel(); }
    // Left without a checkout: the view made ahead for one goes.
    void OnCloseBtn();
    void OnContactUsBtn() { SendServiceEmail(); }
    static void SendServiceEmail();
    // The mail address SendServiceEmail opens: subject and body percent-encoded.
    static std::string ServiceEmailUrl();

    void OnEnable() override { UpdateUI(); }

protected:
    void _Awake() override;

private:
    void OnLaunchAnswer(const DepositChargeData& chargeData, const std::string& json);
    void OnCreateAnswer(const std::shared_ptr<NetWork::Response>& response);
};
