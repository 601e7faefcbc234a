/*
 * Takes one product from its displayed price to a payment attempt and its outcome. Show stores the
 * product, and the later steps read it from the panel: the price text, the checkout view, the
 * order ledger and the result handling. A channel press enters OnCharge, which either hands over
 * to the card form or starts PayPal on one of two routes; both routes can end in the shared
 * WebViewCanvas, while the pay center may also report completion at once, which leads to an order
 * query. Network answers arrive later, so their callbacks reach the panel through a Ref and do
 * nothing once it yields null.
 */
#include "shop/DepositInfoUI.hpp"

#include "engine/os/OS.hpp"
#include "engine/webview/WebViewFactory.hpp"
#include "framework/DebugLog.hpp"
#include "framework/FunctionDefine.hpp"
#include "net/wire/FormData.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "shop/ChargeLedger.hpp"
#include "shop/CreditCardUI.hpp"
#include "shop/PanelControls.hpp"
#include "shop/PaymentOutcome.hpp"
#include "shop/WebViewCanvas.hpp"

namespace {

using PanelControls::Rewire;

// Reserved characters of a mail address's subject and body, percent-encoded
// (spaces, line breaks, "&", "#", non-ASCII bytes).
std::string MailText(std::string_view text) { return FormData::PercentEncode(text); }

// Fills the first "{0}" only; a pattern without one comes back unchanged. For example, "{0}\nHi"
// with "ID:7" gives "ID:7\nHi".
std::string Replace(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

void DepositInfoUI::_Awake() {
    engine::Transform& root = transform();
    const std::string info = "No_Main/Info/";
    text_amount = PanelControls::At<engine::ui::Text>(root, info + "Amount/Value");
    text_outcome = PanelControls::At<engine::ui::Text>(root, "No_Main/Outcome");
    OnPaypal = PanelControls::At<engine::ui::Button>(root, info + "Channels/OnPaypal");
    OnCredit = PanelControls::At<engine::ui::Button>(root, info + "Channels/OnCredit");
    closeBtn = PanelControls::At<engine::ui::Button>(root, "No_Main/OnClose");
    contactUsBtn = PanelControls::At<engine::ui::Button>(root, "No_Main/Contact/Button");
    // Each channel button's object takes its channel key as name, the same key its listener passes
    // to OnCharge.
    if (OnPaypal) OnPaypal->gameObject().name = channel_key_paypal;
    if (OnCredit) OnCredit->gameObject().name = channel_key_credit_card;
    Rewire(OnPaypal, [this] { OnCharge(channel_key_paypal); });
    Rewire(OnCredit, [this] { OnCharge(channel_key_credit_card); });
    Rewire(closeBtn, [this] { OnCloseBtn(); });
    Rewire(contactUsBtn, [this] { OnContactUsBtn(); });
    // The panel hides itself once its controls are found and wired; Show brings it back.
    gameObject().SetActive(false);
}

void DepositInfoUI::Show(const NetWork::ChargeMallResponse::Commodity& _commodity) {
    // Stored before activation, because OnEnable redraws the price from this field.
    commodity = _commodity;
    if (text_outcome) text_outcome->text.clear();
    gameObject().SetActive(true);
    UpdateUI();
    // Makes the web view ahead of a channel press; OnCloseBtn releases it if the player leaves
    // without paying.
    if (WebViewCanvas* checkout = WebViewCanvas::Instance()) checkout->PrepareView();
}

void DepositInfoUI::OnCloseBtn() {
    ClosePanel();
    engine::WebViewFactory::ReleasePrepared();
}

void DepositInfoUI::UpdateUI() {
    if (text_amount) text_amount->text = PriceText(commodity);
}

std::string DepositInfoUI::PriceText(const NetWork::ChargeMallResponse::Commodity& product) {
    return "$" + HelperFuncs::AutoDoubleCash(product.amount);
}

void DepositInfoUI::ClosePanel() { gameObject().SetActive(false); }

void DepositInfoUI::ShowOutcome(int status) {
    // While the panel is hidden the status is dropped, not kept for later. A text that was set
    // stays until the next Show or channel press clears it.
    if (text_outcome && gameObject().activeInHierarchy()) text_outcome->text = std::string(PaymentOutcome::Explain(status));
}

void DepositInfoUI::OnCharge(std::string_view _channel_key) {
    if (text_outcome) text_outcome->text.clear();
    if (_channel_key == channel_key_paypal) {
        // Built per press, so each attempt carries its own order id. An unknown channel key
        // matches neither branch and starts nothing.
        DepositChargeData chargeData = DepositChargeData::For(commodity, channel_key_paypal, kPaypalCallBackUrl);
        if (FunctionDefine::Settings().isPayCenter) {
            LaunchPaypalCharge_PayC(chargeData);
        } else {
            OnPaypalCharge_BS(chargeData);
        }
    } else if (_channel_key == channel_key_credit_card) {
        if (CreditCardUI* card = CreditCardUI::Instance()) card->Show(commodity);
        // ClosePanel rather than OnCloseBtn: the prepared web view is not released here, so it
        // remains available while the card form is open.
        ClosePanel();
    }
}

void DepositInfoUI::LaunchPaypalCharge_PayC(const DepositChargeData& chargeData) {
    auto request = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(
        [self = engine::Ref<DepositInfoUI>(this), chargeData](const std::string& json) {
            // chargeData is captured by value, since the caller's object is a local of OnCharge
            // that is gone when the answer arrives.
            if (DepositInfoUI* panel = self.get()) panel->OnLaunchAnswer(chargeData, json);
        });
    request->AddParam("app_order_id", chargeData.app_order_id);
    request->AddParam("amount", chargeData.amount);
    request->AddParam("callback_url", chargeData.call_back_url);
    request->AddParam("currency", chargeData.currency);
    request->waitName = kWaitName;
    request->Post();
}

void DepositInfoUI::OnLaunchAnswer(const DepositChargeData& chargeData, const std::string& json) {
    auto response = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(json);
    // status is optional, and an empty one compares unequal to 1, so an answer without a status
    // takes the failure path too. The log then prints an empty string for it.
    if (response.status != 1) {
        PaymentOutcome::ShowFailure();
        DebugLog::Log(std::string(DebugLog::DepositError) + "LaunchPaypalCharge_PayC: status=" +
                      (response.status ? std::to_string(*response.status) : "") + " " + response.ErrorString() +
                      std::string(DebugLog::End));
        return;
    }
    const auto& data = response.data;
    DebugLog::Log(std::string(DebugLog::Deposit) + "LaunchPaypalCharge_PayC.order_no => " + data.order_no +
                  std::string(DebugLog::End));
    // "webview" means the player still has to approve the payment on a page; "complete" needs no
    // page, so the order's result is queried directly.
    if (data.step == "webview") {
        WebViewParams params =
            WebViewParams::PayCenterCheckout(chargeData, data.order_no, data.url, data.monitor, channel_key_paypal);
        if (WebViewCanvas* checkout = WebViewCanvas::Instance()) checkout->Show(commodity, params);
    } else if (data.step == "complete") {
        ConfirmCommitPaypalCharge_PayC(data.order_no);
    } else {
        DebugLog::LogError("paypal 充值不应该出现的步骤 payc_response.data.step = " + data.step);
    }
}

void DepositInfoUI::ConfirmCommitPaypalCharge_PayC(const std::string& order_no) {
    // The order is entered in the ledger before the query starts, so it is already on record when
    // the answer, or a failure, comes back.
    ChargeLedger::Open({ChargeLedger::kPayCenter, order_no, channel_key_paypal, commodity});
    PaymentOutcome::QueryOrder(order_no, std::nullopt, kWaitName,
                               [self = engine::Ref<DepositInfoUI>(this), order_no](const auto& response) {
                                   DepositInfoUI* panel = self.get();
                                   if (!panel) return;
                                   // A failed query says nothing about whether the order was paid,
                                   // so it is handled apart from an answer that reports an unpaid
                                   // status.
                                   if (response.IsFailed()) return PaymentOutcome::QueryFailed(response, panel->commodity);
                                   panel->ConfirmResultPaypalCharge_PayC(order_no, response);
                               });
}

void DepositInfoUI::ConfirmResultPaypalCharge_PayC(const std::string& order_id,
                                                   const NetWorkPayC::QueryOrderResponse& response) {
    // Only a paid order closes the panel; with any other status it stays open and the player can
    // choose a channel again.
    if (response.data.status == PaymentOutcome::kPaid) {
        PaymentOutcome::Paid(ChargeLedger::kPayCenter, order_id, commodity);
        ClosePanel();
        return;
    }
    PaymentOutcome::LogQueryResult(response);
    PaymentOutcome::Unpaid(ChargeLedger::kPayCenter, order_id, response.data.status, commodity,
                           PaymentOutcome::ErrorCode(response, 0), PaymentOutcome::ErrorMsg(response));
}

void DepositInfoUI::OnPaypalCharge_BS(const DepositChargeData& chargeData) {
    auto request = std::make_shared<NetWork::ChargeCreateRequest>(
        [self = engine::Ref<DepositInfoUI>(this)](const std::shared_ptr<NetWork::Response>& answer) {
            if (DepositInfoUI* panel = self.get()) panel->OnCreateAnswer(answer);
        },
        chargeData.method, chargeData.name, commodity.id);
    request->waitName = kWaitName;
    request->Post();
}

void DepositInfoUI::OnCreateAnswer(const std::shared_ptr<NetWork::Response>& answer) {
    auto created = std::dynamic_pointer_cast<NetWork::ChargeCreateResponse>(answer);
    // The cast yields null for an empty answer or one of another type, so those end as failures
    // together with a nonzero code.
    if (!created || created->code != 0) {
        PaymentOutcome::ShowFailure();
        return;
    }
    // Kept before the risk check, so an order refused for risk also replaces the previous
    // response. The field is static and therefore outlives the panel.
    chargeCreateResponse = created;
    if (created->data.IsInRisk()) {
        PaymentOutcome::ShowFailure();
        return;
    }
    // Filled by hand from the game server's answer, whereas the pay center route builds its
    // parameters with PayCenterCheckout. Here charge_id and sub_string come from the created
    // order.
    WebViewParams params;
    params.order_id = created->data.order_id;
    params.url = created->data.url;
    params.charge_id = created->data.charge_id;
    params.sub_string = created->data.monitor.sub_string;
    params.deposite_type = channel_key_paypal;
    if (WebViewCanvas* checkout = WebViewCanvas::Instance()) checkout->Show(commodity, params);
}

std::string DepositInfoUI::ServiceEmailUrl() {
    const std::string facts = "ID:" + std::to_string(HelperFuncs::GetUserId()) + "\nVersion:" + engine::OS::AppVersion() +
                              "\nModel:" + engine::OS::DeviceModel() + "\n" + engine::OS::OperatingSystem();
    // The facts go in before encoding, so their line breaks and those of the template are escaped
    // in one pass. Encoding the finished link instead would also escape the "?" and "&" that
    // separate its parts.
    const std::string body = Replace(SupportEmailBody, facts);
    return "mailto:" + FunctionDefine::Settings().serverEmail + "?subject=" + MailText("Contact us") +
           "&body=" + MailText(body);
}

void DepositInfoUI::SendServiceEmail() { engine::OS::OpenURL(ServiceEmailUrl()); }
