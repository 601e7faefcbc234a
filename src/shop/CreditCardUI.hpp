#pragma once
// The card form: six validated fields checked every frame, a confirm button
// enabled only while all six pass, the CVC hint, and the card launch at the
// pay center with its four next steps (in-app checkout, system browser,
// complete, refused).
//
// Card data lives only in the fields and in the launch request: it is never
// stored, logged or kept after the form is shown again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Tween.hpp"
#include "framework/ChargeMallResponse.hpp"
#include "framework/InstanceMonoBase.hpp"
#include "net/paycenter/PayCenterApi.hpp"
#include "shop/DepositChargeData.hpp"
#include "shop/NoticeInputField.hpp"

class CreditCardUI : public InstanceMonoBase<CreditCardUI> {
public:
    static constexpr const char* kWaitName = "CreditCardUI";
    static constexpr const char* kCallBackUrl = "https://pay.nightkeep.invalid/callback";
    static constexpr int kFieldCount = 6;

    std::unique_ptr<NoticeInputField> if_cardnumber;
    std::unique_ptr<NoticeInputField> if_carddate;
    std::unique_ptr<NoticeInputField> if_cardcvc;
    std::unique_ptr<NoticeInputField> if_firstname;
    std::unique_ptr<NoticeInputField> if_lastname;
    std::unique_ptr<NoticeInputField> if_email;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    // The card's page goes to the system browser, and there is none to open.
    static constexpr const char* kNoBrowserMessage = "No web browser to open the card's payment page";
    static constexpr float kNoBrowserSeconds = 3.0f;

    engine::Ref<engine::ui::Button> btn_confirm;
    // "No_Main/Amount": the price to be paid, as the deposit panel shows it.
    engine::Ref<engine::ui::Text> text_amount;
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::GameObject> gob_ClickCVC;
    engine::Ref<engine::ui::RectTransform> tf_floatCVC;
    static inline bool IsBrowserMode = false;
    std::int32_t checkCount = 0;
    std::string backShowUI;
    static inline NetWork::ChargeMallResponse::Commodity commodity;
    std::optional<NetWorkPayC::LaunchCreditCardResponse> launchCreditCardPayResponse;

    void Show(const NetWork::ChargeMallResponse::Commodity& _commodity);
    void OnRefreshUI();
    void OnConfirm() { OnConfirm_PayC(); }
    void OnConfirm_PayC();
    void LaunchCharge_PayC(const DepositChargeData& chargeData);
    void OnSelectChargeStep_PayC(const DepositChargeData& chargeData);
    void ConfirmCommit_PayC(const std::string& order_no);
    void ConfirmResult_PayC(const std::string& order_no, const NetWorkPayC::QueryOrderResponse& response);
    void ShowFloatCVC();
    void HideFloatCVC();
    void ClosePanel();
    // Left without a checkout: the view made ahead for one goes.
    void OnCloseBtn();
    void CloseUI();
    void OnApplicationPause(bool paused);

    void Update() override;
    void OnEnable() override { OnRefreshUI(); }
    void OnDestroy() override;

protected:
    void _Awake() override;

private:
    void FindControls();
    // Every field in form order.
    std::array<NoticeInputField*, kFieldCount> Fields() const;
    void CollapseFloatCVC(float delay);
    void HideCVCHint();

    engine::ui::Tween hintTween_;
    int pauseListener_ = -1;
};
