/*
 * Runs a card payment from the form to its result. Show takes the commodity and opens the form,
 * Update holds the confirm button back until the fields pass, and LaunchCharge_PayC sends them to
 * the pay center. The step in the reply leads to the in-app view, the system browser or a direct
 * query, whose answer ends in ConfirmResult_PayC. The commodity, backShowUI and the stored launch
 * response carry the state between these calls, so a launch response must be stored before its
 * step is handled.
 */
#include "shop/CreditCardUI.hpp"

#include "engine/os/OS.hpp"
#include "engine/webview/WebViewFactory.hpp"
#include "engine/ui/Ease.hpp"
#include "framework/DebugLog.hpp"
#include "shop/ChargeLedger.hpp"
#include "shop/DepositInfoUI.hpp"
#include "shop/PanelControls.hpp"
#include "shop/PaymentOutcome.hpp"
#include "shop/WebViewCanvas.hpp"
#include "world/MessageHandler.hpp"

namespace {

using engine::ui::Ease;
using engine::ui::Tween;

using PanelControls::Rewire;

// The expiry year as the pay center wants it: four digits.
std::string ExpiryYear(const std::string& date) {
    // A date of five characters has a two-digit year: "04/27" gives "2027", while "04/2027"
    // already carries all four digits and passes through.
    const auto slash = date.find('/');
    std::string year = slash == std::string::npos ? "" : date.substr(slash + 1);
    return date.size() == 5 ? "20" + year : year;
}

// Takes what stands before the slash, so "04/27" gives "04".
std::string ExpiryMonth(const std::string& date) { return date.substr(0, date.find('/')); }

}  // namespace

void CreditCardUI::_Awake() {
    // Has to come first, since the lines below work on the controls it finds.
    FindControls();
    Rewire(btn_confirm, [this] { OnConfirm(); });
    Rewire(closeBtn, [this] { OnCloseBtn(); });
    if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
    if (tf_floatCVC) tf_floatCVC->gameObject().SetActive(false);
    // Holds a Ref instead of this, so a pause event that finds the form gone does nothing.
    pauseListener_ = engine::OS::AddPauseListener([self = engine::Ref<CreditCardUI>(this)](bool paused) {
        if (CreditCardUI* form = self.get()) form->OnApplicationPause(paused);
    });
    gameObject().SetActive(false);
}

void CreditCardUI::OnDestroy() {
    // A negative id means that no listener was registered.
    if (pauseListener_ >= 0) engine::OS::RemovePauseListener(pauseListener_);
}

// A missing element leaves its member null rather than failing, which is why the other methods
// test the controls before they use them.
void CreditCardUI::FindControls() {
    engine::Transform& root = transform();
    engine::Transform* scroll = root.Find("No_Main/ScrollView");
    if (scroll) scrollRect = scroll->gameObject().GetComponent<engine::ui::ScrollRect>();
    // The fields are looked up under the scroll rect's content, or under the scroll view itself
    // when it has no content set.
    engine::Transform* content = scrollRect && scrollRect->content ? &scrollRect->content->transform() : scroll;
    auto field = [&](const char* name, std::string_view title, NIFType mode) -> std::unique_ptr<NoticeInputField> {
        engine::Transform* t = content ? content->Find(name) : nullptr;
        if (!t) return nullptr;
        auto made = std::make_unique<NoticeInputField>(*t, title, mode);
        // The form checks every field every frame; a warning stays until the next check replaces it.
        made->InputClearNotice = false;
        return made;
    };
    if_cardnumber = field("InputField_Number", "Card Number", NIFType::CardNumber);
    if_carddate = field("InputField_Date", "Valid Thru", NIFType::CreditDate);
    if_cardcvc = field("InputField_CVC", "CVC", NIFType::CVC);
    if_firstname = field("InputField_First", "First Name", NIFType::EnName);
    if_lastname = field("InputField_Last", "Last Name", NIFType::EnName);
    if_email = field("InputField_Email", "Email", NIFType::Email);
    btn_confirm = PanelControls::At<engine::ui::Button>(root, "No_Main/OnConfirm");
    text_amount = PanelControls::At<engine::ui::Text>(root, "No_Main/Amount");
    closeBtn = PanelControls::At<engine::ui::Button>(root, "No_Main/_OnClose_");
    if (engine::Transform* click = root.Find("ClickCVC")) {
        gob_ClickCVC = &click->gameObject();
        Rewire(click->gameObject().GetComponent<engine::ui::Button>(), [this] { HideFloatCVC(); });
    }
    if (if_cardcvc) {
        // The help button and the hint belong to the CVC field, so they are searched below it and
        // not from the form's root.
        Rewire(PanelControls::At<engine::ui::Button>(*if_cardcvc->transform, "Title/HelpBtn"), [this] { ShowFloatCVC(); });
        if (engine::Transform* hint = if_cardcvc->transform->Find("FloatCVC")) {
            tf_floatCVC = hint->gameObject().GetComponent<engine::ui::RectTransform>();
        }
    }
}

// The order must match the checks in Update, which pairs field and check by position. Entries may
// be null.
std::array<NoticeInputField*, CreditCardUI::kFieldCount> CreditCardUI::Fields() const {
    return {if_cardnumber.get(), if_carddate.get(), if_cardcvc.get(),
            if_firstname.get(),  if_lastname.get(), if_email.get()};
}

void CreditCardUI::Show(const NetWork::ChargeMallResponse::Commodity& _commodity) {
    IsBrowserMode = false;
    commodity = _commodity;
    // Any text here makes ClosePanel return to the deposit panel; a paid order and CloseUI empty
    // it first.
    backShowUI = DepositInfoUI::kWaitName;
    // A form that is already open is emptied and priced again for the new commodity.
    if (gameObject().activeSelf()) OnRefreshUI();
    gameObject().SetActive(true);
    // The card's bank may ask for its own check in the in-app view.
    if (WebViewCanvas* checkout = WebViewCanvas::Instance()) checkout->PrepareView();
}

// Also gives up the view that Show had prepared, as no checkout will follow from this form.
void CreditCardUI::OnCloseBtn() {
    ClosePanel();
    engine::WebViewFactory::ReleasePrepared();
}

void CreditCardUI::OnRefreshUI() {
    for (NoticeInputField* f : Fields()) {
        if (!f) continue;
        // Goes back to zero together with the text, so the remembered length matches the emptied
        // field.
        f->lastLength = 0;
        f->SetValueNoNotify("");
        // The new value is set without notification, so the old warning is cleared by hand.
        if (f->noticePanel) f->noticePanel->Clear();
    }
    if (btn_confirm) btn_confirm->gameObject().SetActive(true);
    if (text_amount) text_amount->text = DepositInfoUI::PriceText(commodity);
}

// Recounts from zero every frame, so correcting or spoiling a field switches the confirm button
// without any change event.
void CreditCardUI::Update() {
    checkCount = 0;
    const std::array<NoticeInputField*, kFieldCount> fields = Fields();
    const std::array<bool (NoticeInputField::*)(bool), kFieldCount> checks{
        &NoticeInputField::CheckCardNumber, &NoticeInputField::CheckDateLen7,  &NoticeInputField::CheckCVC,
        &NoticeInputField::CheckFirstName,  &NoticeInputField::CheckLastName, &NoticeInputField::CheckEmail};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        NoticeInputField* f = fields[i];
        if (!f) continue;
        // An empty field shows no warning but is not counted either, so the button stays off until
        // it is filled in.
        if (f->Value().empty()) {
            if (f->noticePanel) f->noticePanel->Clear();
        } else if ((f->*checks[i])(true)) {
            ++checkCount;
        }
    }
    // A field that was not found is never counted, so the button then stays off for good.
    if (btn_confirm) btn_confirm->interactable = checkCount == kFieldCount;
}

void CreditCardUI::OnConfirm_PayC() {
    LaunchCharge_PayC(DepositChargeData::For(commodity, DepositInfoUI::channel_key_credit_card, kCallBackUrl));
}

// The card fields go into this request only; the client logs its path and
// the pay center's answer, never the parameters.
void CreditCardUI::LaunchCharge_PayC(const DepositChargeData& chargeData) {
    // The reply comes later, so the callback keeps its own copy of the charge data and a Ref to
    // the form, and drops the reply if the form is gone.
    auto request = std::make_shared<NetWorkPayC::LaunchCreditCardRequest>(
        [self = engine::Ref<CreditCardUI>(this), chargeData](const std::string& json) {
            CreditCardUI* form = self.get();
            if (!form) return;
            // Stored before the step is handled, because OnSelectChargeStep_PayC dereferences it
            // unchecked and OnApplicationPause later reads the order number from it.
            form->launchCreditCardPayResponse =
                NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchCreditCardResponse>(json);
            form->OnSelectChargeStep_PayC(chargeData);
        });
    const std::string date = if_carddate ? if_carddate->Value() : "";
    request->AddParam("app_order_id", chargeData.app_order_id);
    request->AddParam("amount", chargeData.amount);
    request->AddParam("callback_url", chargeData.call_back_url);
    request->AddParam("currency", chargeData.currency);
    request->AddParam("country", "US");
    request->AddParam("card_number", if_cardnumber ? if_cardnumber->ToCardNumber() : "");
    request->AddParam("cvc", if_cardcvc ? if_cardcvc->Value() : "");
    request->AddParam("year", ExpiryYear(date));
    request->AddParam("month", ExpiryMonth(date));
    request->AddParam("first_name", if_firstname ? if_firstname->Value() : "");
    request->AddParam("last_name", if_lastname ? if_lastname->Value() : "");
    request->AddParam("email", if_email ? if_email->Value() : "");
    request->AddParam("white_list", "");
    request->waitName = kWaitName;
    request->Post();
}

// Reads the stored response and chooses how the payment goes on. No step credits anything here;
// that waits for a confirmed status.
void CreditCardUI::OnSelectChargeStep_PayC(const DepositChargeData& chargeData) {
    const NetWorkPayC::LaunchCreditCardResponse& response = *launchCreditCardPayResponse;
    const auto& data = response.data;
    if (response.IsFailed()) {
        DebugLog::Log(std::string(DebugLog::DepositError) + "OnConfirm_PayC: status=" + std::to_string(response.Status()) +
                      " " + response.ErrorString() + std::string(DebugLog::End));
        // A failed launch may still have created an order, so its number is queried; without a
        // number the query method reports the failure.
        ConfirmCommit_PayC(data.order_no);
        return;
    }
    DebugLog::Log(std::string(DebugLog::Deposit) + "OnConfirm_PayC.order_no => " + data.order_no + std::string(DebugLog::End));
    if (data.step == "webview") {
        WebViewParams params = WebViewParams::PayCenterCheckout(chargeData, data.order_no, data.url, data.monitor,
                                                                DepositInfoUI::channel_key_credit_card);
        // The scripts from the reply have to be in the parameters before they are handed to the
        // checkout view.
        params.javascripts = data.HelperToJavaScript();
        if (WebViewCanvas* checkout = WebViewCanvas::Instance()) checkout->Show(commodity, params);
    } else if (data.step == "browser") {
        // Written down before the player leaves for the browser, so the order is asked about at
        // the next start if the game is closed meanwhile.
        ChargeLedger::Open({ChargeLedger::kPayCenter, data.order_no, DepositInfoUI::channel_key_credit_card, commodity});
        // Makes the return to the game trigger the query in OnApplicationPause.
        IsBrowserMode = true;
        if (!engine::OS::OpenURL(data.url))
            MessageHandler::Show(kNoBrowserMessage, kNoBrowserSeconds, engine::Color(1, 0.6f, 0.2f, 1));
    } else if (data.step == "complete") {
        // No further page is needed, but the result still has to be confirmed by a query.
        ConfirmCommit_PayC(data.order_no);
    } else if (data.step == "wait_form") {
        PaymentOutcome::ShowFailure();
        PaymentOutcome::RaiseFailed(commodity, 0, "");
    }
}

// Acts on the return to the game only, and only after a browser checkout; other pauses pass
// without a query.
void CreditCardUI::OnApplicationPause(bool paused) {
    if (paused || !IsBrowserMode || !launchCreditCardPayResponse) return;
    // Cleared before the query, so one trip to the browser asks once however often the game is
    // paused later.
    IsBrowserMode = false;
    ConfirmCommit_PayC(launchCreditCardPayResponse->data.order_no);
}

void CreditCardUI::ConfirmCommit_PayC(const std::string& order_no) {
    // Without an order number there is nothing to query or to write down, so it ends with the
    // failure message.
    if (order_no.empty()) {
        DebugLog::Log("ConfirmCommit_PayC order_no = null");
        PaymentOutcome::ShowFailure();
        return;
    }
    // Opened before the query goes out, so an answer that never arrives leaves the order for the
    // next start.
    ChargeLedger::Open({ChargeLedger::kPayCenter, order_no, DepositInfoUI::channel_key_credit_card, commodity});
    PaymentOutcome::QueryOrder(order_no, std::nullopt, kWaitName,
                               [self = engine::Ref<CreditCardUI>(this), order_no](const auto& response) {
                                   // If the form is gone by now the answer is dropped, and the
                                   // order stays open in the ledger.
                                   CreditCardUI* form = self.get();
                                   if (!form) return;
                                   if (response.IsFailed()) return PaymentOutcome::QueryFailed(response, commodity);
                                   form->ConfirmResult_PayC(order_no, response);
                               });
}

// Paid is the only status that closes the form from here; any other is logged and passed to Unpaid
// along with the pay center's error.
void CreditCardUI::ConfirmResult_PayC(const std::string& order_no, const NetWorkPayC::QueryOrderResponse& response) {
    if (response.data.status == PaymentOutcome::kPaid) {
        // Emptied before ClosePanel, which would otherwise bring the deposit panel back after a
        // finished purchase.
        backShowUI.clear();
        PaymentOutcome::Paid(ChargeLedger::kPayCenter, order_no, commodity);
        ClosePanel();
        return;
    }
    PaymentOutcome::LogQueryResult(response);
    PaymentOutcome::Unpaid(ChargeLedger::kPayCenter, order_no, response.data.status, commodity,
                           PaymentOutcome::ErrorCode(response, 0), PaymentOutcome::ErrorMsg(response));
}

// Hides the form, then reopens the deposit panel with the same commodity unless backShowUI is
// empty.
void CreditCardUI::ClosePanel() {
    gameObject().SetActive(false);
    if (backShowUI.empty()) return;
    if (DepositInfoUI* deposit = DepositInfoUI::Instance()) deposit->Show(commodity);
}

// Closes the form without returning to the deposit panel.
void CreditCardUI::CloseUI() {
    backShowUI.clear();
    ClosePanel();
}

// Unfolds the hint in 0.3 seconds, leaves it for 2 and folds it in 0.2, so it is gone after about
// 2.5 seconds unless a tap on ClickCVC hides it sooner.
void CreditCardUI::ShowFloatCVC() {
    if (!tf_floatCVC) return;
    if (gob_ClickCVC) gob_ClickCVC->SetActive(true);
    tf_floatCVC->gameObject().SetActive(true);
    // Stops a fold still pending from an earlier showing, which would otherwise close the hint
    // that is just opening.
    hintTween_.Stop();
    engine::Transform& hint = tf_floatCVC->transform();
    // Starts flat, so the tween has the full height to grow through.
    hint.SetLocalScale({1, 0});
    hintTween_ = Tween::ScaleY(*tf_floatCVC, 1, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { CollapseFloatCVC(2.0f); });
}

// Replaces whatever tween is running, the waiting fold included, with one that folds at once.
void CreditCardUI::HideFloatCVC() {
    if (!tf_floatCVC) return;
    hintTween_.Stop();
    CollapseFloatCVC(0);
}

// Needs tf_floatCVC to be set. Keeps the new tween in hintTween_, so that a later show or hide can
// stop it even during the delay.
void CreditCardUI::CollapseFloatCVC(float delay) {
    hintTween_ = Tween::ScaleY(*tf_floatCVC, 0, 0.2f).SetEase(Ease::InBack).SetDelay(delay).OnComplete([this] { HideCVCHint(); });
}

// Runs once the fold has ended; ClickCVC goes off together with the hint, so it takes no more
// taps.
void CreditCardUI::HideCVCHint() {
    if (tf_floatCVC) tf_floatCVC->gameObject().SetActive(false);
    if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
}
