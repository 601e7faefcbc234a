#include "shop/WebViewCanvas.hpp"

#include "economy/CurrencyManager.hpp"
#include "engine/os/OS.hpp"
#include "engine/ui/Button.hpp"
#include "engine/webview/PageAddressRule.hpp"
#include "engine/webview/WebViewFactory.hpp"
#include "framework/DebugLog.hpp"
#include "framework/FunctionDefine.hpp"
#include "shop/ChargeLedger.hpp"
#include "shop/CreditCardUI.hpp"
#include "shop/DepositInfoUI.hpp"
#include "shop/PanelControls.hpp"
#include "shop/PaymentOutcome.hpp"

namespace {

using PanelControls::At;
using PanelControls::Rewire;

std::string TextOf(const engine::Ref<engine::ui::InputField>& field) { return field ? field->text() : std::string(); }

void SetTextOf(const engine::Ref<engine::ui::InputField>& field, const std::string& text) {
    if (field) field->SetText(text);
}

}  // namespace

void WebViewCanvas::_Awake() {
    FindControls();
    gameObject().SetActive(false);
    intervalTime.emplace(kEndCheckInterval);
}

void WebViewCanvas::FindControls() {
    engine::Transform& root = transform();
    if (engine::Transform* mobile = root.Find("MobilePlatform")) {
        gob_MobilePlatform = &mobile->gameObject();
        rtf_WebRect = At<engine::ui::RectTransform>(*mobile, "WebRect");
        rtf_DevpWebRect = At<engine::ui::RectTransform>(*mobile, "DevpWebRect");
        inputField = At<engine::ui::InputField>(*mobile, "Toolbar/InputField");
        desc = At<engine::ui::Text>(*mobile, "Toolbar/DescScrollView/Viewport/Content");
        text_product = At<engine::ui::Text>(*mobile, "Toolbar/Product");
        if (engine::Transform* notice = mobile->Find("Notice")) gob_Notice = &notice->gameObject();
        if (engine::Transform* spinner = mobile->Find("Toolbar/Spinner")) gob_Spinner = &spinner->gameObject();
        Rewire(*mobile, "Toolbar/Go", [this] { OnGo(); });
        Rewire(*mobile, "Toolbar/Back", [this] { OnBack(); });
        Rewire(*mobile, "Toolbar/Close", [this] { OnClose(true); });
    }
    if (engine::Transform* browser = root.Find("Browser")) {
        gob_Browser = &browser->gameObject();
        text_browser = At<engine::ui::Text>(*browser, "Text");
        Rewire(*browser, "Done", [this] { OnClose(true); });
    }
    if (engine::Transform* editor = root.Find("Editor")) {
        gob_Editor = &editor->gameObject();
        if_order_id = At<engine::ui::InputField>(*editor, "order_id");
        if_end_url = At<engine::ui::InputField>(*editor, "end_url");
        if_url_params = At<engine::ui::InputField>(*editor, "url_params");
        if_js = At<engine::ui::InputField>(*editor, "js");
        Rewire(*editor, "Commit", [this] { OnCommit(); });
        Rewire(*editor, "Close", [this] { OnClose(true); });
        Rewire(*editor, "js/Copy", [this] {
            if (!webViewParams.javascripts.empty()) engine::OS::SetClipboard(webViewParams.javascripts.front().script);
        });
    }
}

std::string WebViewCanvas::ServerName() const {
    return FunctionDefine::Settings().isPayCenter ? ChargeLedger::kPayCenter : ChargeLedger::kGameServer;
}

// The game server knows its own order id; a checkout opened by the pay
// center's card launch carries the pay center's number instead.
std::string WebViewCanvas::ConfirmedOrder() const {
    // In game server mode order_no still wins when it is filled: order_id "A" with order_no "B"
    // gives "B", and "A" is used when order_no is empty. Show opens the ledger entry under this
    // value, so the confirmation has to settle the order under the same one.
    if (FunctionDefine::Settings().isPayCenter || webViewParams.order_id.empty()) return webViewParams.order_no;
    return webViewParams.order_no.empty() ? webViewParams.order_id : webViewParams.order_no;
}

void WebViewCanvas::Show(const NetWork::ChargeMallResponse::Commodity& _commodity, const WebViewParams& _params) {
    // Back to open for the new checkout; without this the guard in the ConfirmCommit methods would
    // drop its confirmation.
    buyStatus = kOpen;
    commodity = _commodity;
    webViewParams = _params;
    webViewParams.DeBase64JS();
    // Recorded before the page is loaded, so an app that ends during the checkout still has the
    // order on its list at the next start.
    ChargeLedger::Open({ServerName(), ConfirmedOrder(), webViewParams.deposite_type, commodity});
    gameObject().SetActive(true);
    SetTextOf(if_url_params, "");
    // With useSystemBrowser set, no web view is created at all. A failed creation ends in the same
    // test panel.
    if (!useSystemBrowser && AutoCreateWebView()) {
        ShowInApp();
    } else {
        ShowTestPanel();
    }
}

void WebViewCanvas::PrepareView() {
    if (!useSystemBrowser && !webView) engine::WebViewFactory::Prepare();
}

void WebViewCanvas::ShowTestPanel() {
    const bool opened = engine::OS::OpenURL(webViewParams.url);
    if (gob_Editor) gob_Editor->SetActive(developerMode);
    if (gob_Browser) gob_Browser->SetActive(!developerMode);
    if (text_browser) text_browser->text = opened ? kInBrowserText : kNoBrowserText;
    if (gob_MobilePlatform) gob_MobilePlatform->SetActive(false);
    SetTextOf(if_order_id, webViewParams.order_id);
    SetTextOf(if_end_url, "");
    SetTextOf(if_js, webViewParams.JavaScriptsToString());
}

void WebViewCanvas::ShowInApp() {
    DebugLog::Log("WebViewCanvas Show");
    if (gob_Editor) gob_Editor->SetActive(false);
    if (gob_Browser) gob_Browser->SetActive(false);
    if (gob_MobilePlatform) gob_MobilePlatform->SetActive(true);
    if (gob_Notice) gob_Notice->SetActive(!webView->embedded());
    ShowDeveloperControls(developerMode);
    if (text_product) text_product->text = ProductText(commodity);
    SetLoading(true);
    webView->Load(webViewParams.url);
}

// The developer's controls take the pack's place in the middle of the bar.
void WebViewCanvas::ShowDeveloperControls(bool shown) {
    if (!gob_MobilePlatform) return;
    for (const char* path : {"Toolbar/InputField", "Toolbar/Go", "Toolbar/DescScrollView"})
        if (engine::Transform* control = gob_MobilePlatform->transform().Find(path)) control->gameObject().SetActive(shown);
    if (text_product) text_product->gameObject().SetActive(!shown);
}

void WebViewCanvas::SetLoading(bool loading) {
    if (gob_Spinner) gob_Spinner->SetActive(loading);
}

// "500 Wood for $5": the pack as the shop sold it.
std::string WebViewCanvas::ProductText(const NetWork::ChargeMallResponse::Commodity& product) {
    const auto reward = product.extra_items.find("2");
    const auto units = static_cast<std::int64_t>(reward == product.extra_items.end() ? 0 : reward->second);
    const char* resource = product.posision == 1 ? " Crystals" : " Wood";
    return CurrencyManager::GetSuffix(units) + resource + " for " + DepositInfoUI::PriceText(product);
}

bool WebViewCanvas::AutoCreateWebView() {
    if (!webView) {
        engine::WebViewFactory::Result made = engine::WebViewFactory::Create();
        if (!made.view) {
            DebugLog::LogWarning("WebViewCanvas: no in-app web view (" + made.error + "); the system browser is used");
            return false;
        }
        webView = std::move(made.view);
        webView->SetFrame(PageArea());
        webView->Show();
        if (!webView->embedded())
            DebugLog::Log("WebViewCanvas: the game window cannot hold the page here; it opens in a window of its own");
    }
    webView->onPageStarted = [this](const std::string& url) { PageStarted(url); };
    webView->onPageFinished = [this](int statusCode, const std::string& url) { PageFinished(statusCode, url); };
    webView->onPageError = [this](const std::string&, const std::string&) { SetLoading(false); };
    webView->onProgress = [](float) {};
    webView->onShouldClose = [this] { return ShouldClose(); };
    webView->onAddressRefused = [this](const std::string& url) { RefuseAddress(url); };
    webView->SetShowSpinnerWhileLoading(true);
    webView->SetBackgroundColor(engine::Color(1, 1, 1, 1));
    return true;
}

std::string WebViewCanvas::CurrentUrl() const { return webView ? webView->Url() : std::string(); }

void WebViewCanvas::PageStarted(const std::string& url) {
    SetLoading(true);
    if (desc) desc->text = "WebViewCanvas PageStarted: " + url;
    DebugLog::Log("WebViewCanvas PageStarted: " + url);
}

void WebViewCanvas::PageFinished(int, const std::string& url) {
    SetLoading(false);
    if (desc) desc->text = "WebViewCanvas PageFinished: " + url;
    DebugLog::Log("WebViewCanvas PageFinished: " + url);
    std::string js = webViewParams.CheckEvaluateJavaScript(url);
    if (!js.empty()) InjectPageScript(js);
}

// The supplied script defines the page function `all`, run a second later so
// that the page has settled.
void WebViewCanvas::InjectPageScript(const std::string& js) {
    webView->AddJavaScript(js, [this](const engine::ScriptResult& added) {
        if (!added.succeeded()) {
            DebugLog::LogError("WebViewCanvas AddJavaScript fail identifier=" + added.identifier + " data=" + added.data);
            return;
        }
        // The script result arrives later, and OnClose may have released the view by then. The
        // same holds for the check in the inner callback.
        if (!webView) return;
        webView->EvaluateJavaScript("setTimeout(all,1000);", [this](const engine::ScriptResult& timed) {
            // Success means that the timer was set, not that the page function has run. If setting
            // it fails, all() is called directly, without the delay.
            if (timed.succeeded()) {
                DebugLog::Log("WebViewCanvas EvaluateJavaScript success identifier=" + timed.identifier);
                return;
            }
            DebugLog::LogError("WebViewCanvas EvaluateJavaScript fail identifier=" + timed.identifier + " data=" + timed.data);
            if (!webView) return;
            webView->EvaluateJavaScript("all();", [](const engine::ScriptResult& direct) {
                DebugLog::Log("WebViewCanvas all() result=" + direct.resultCode);
            });
        });
    });
}

bool WebViewCanvas::ShouldClose() {
    // The view is closing by itself and the true below lets it go on, so OnClose is told not to
    // call Close as well.
    OnClose(false);
    return true;
}

// The view opens nothing but payment pages (the launch address included); any
// other address ends the checkout unconfirmed. The order stays open in the
// ledger, so the next start still asks the server whether it was paid.
void WebViewCanvas::RefuseAddress(const std::string& url) {
    if (buyStatus != kOpen) return;
    DebugLog::LogWarning("WebViewCanvas: refused to open " + engine::PageAddressRule::Describe(url) +
                         "; the checkout is closed");
    buyStatus = kResultHandled;
    OnClose(true);
    PaymentOutcome::RaiseFailed(commodity, -1, "");
}

void WebViewCanvas::Update() {
    if (!intervalTime || !intervalTime->IsNextTime() || !webView) return;
    const std::string url = webView->Url();
    // The status is tested first, so later polls stop examining the address once a confirmation is
    // out. The 1 reports that the end was seen, unlike the 0 sent by OnClose.
    if (buyStatus == kOpen && webViewParams.CheckChargeEnd(url)) ConfirmCommit(webViewParams.order_no, 1, url, "");
}

engine::Rect WebViewCanvas::PageArea() const {
    const engine::Ref<engine::ui::RectTransform>& area = developerMode ? rtf_DevpWebRect : rtf_WebRect;
    return area ? area->ScreenRect() : engine::Rect{};
}

void WebViewCanvas::LateUpdate() {
    if (webView) webView->SetFrame(PageArea());
}

void WebViewCanvas::OnGo() {
    if (webView && inputField) webView->Load(inputField->text());
}

void WebViewCanvas::OnBack() {
    if (webView) webView->GoBack();
}

void WebViewCanvas::OnClose(bool _dis) {
    ConfirmCommit(webViewParams.order_no, 0, CurrentUrl(), "");
    if (webView) {
        webView->Stop();
        webView->CleanCache();
        if (_dis) webView->Close();
        webView.reset();
    }
    gameObject().SetActive(false);
    // The player is back on the panel and may try again: the next view is
    // made ahead, so that tap opens no long frame either.
    if (OriginPanelOpen()) PrepareView();
}

void WebViewCanvas::OnCommit() {
    // Must precede OnClose, whose own confirmation is then dropped. The other way round, the
    // server would be told 0 and the typed address and parameters would be lost.
    ConfirmCommit(webViewParams.order_no, 1, TextOf(if_end_url), TextOf(if_url_params));
    OnClose(true);
}

void WebViewCanvas::ConfirmCommit(const std::string& order_no, int pay_status, const std::string& end_url,
                                  const std::string& url_params) {
    if (FunctionDefine::Settings().isPayCenter) {
        // The pay center gets just the number and the pay status; the end address and parameters
        // matter to the game server alone.
        ConfirmCommit_PayC(order_no, pay_status);
    } else {
        ConfirmCommit_BS(ConfirmedOrder(), end_url, url_params);
    }
}

void WebViewCanvas::HideForConfirmation() {
    // The view is hidden rather than released, since the confirmation is still under way; OnClose
    // does the release.
    if (webView) webView->Hide();
    gameObject().SetActive(false);
}

void WebViewCanvas::ConfirmCommit_PayC(const std::string& order_no, int pay_status) {
    if (buyStatus > kOpen) return;
    // Set before the request goes out, so that a poll or a close in the meantime cannot send a
    // second one.
    buyStatus = kConfirmSent;
    PaymentOutcome::QueryOrder(order_no, pay_status, kWaitName,
                               [self = engine::Ref<WebViewCanvas>(this), order_no, pay_status](const auto& response) {
                                   WebViewCanvas* canvas = self.get();
                                   if (!canvas) return;
                                   canvas->buyStatus = kConfirmAnswered;
                                   // A failed query says nothing about the order's state, so the
                                   // ledger is left untouched and the order can be asked about
                                   // again. The canvas closes before the failure event is raised.
                                   if (response.IsFailed()) {
                                       canvas->OnClose(true);
                                       PaymentOutcome::QueryFailed(response, canvas->commodity);
                                       return;
                                   }
                                   canvas->ConfirmResult_PayC(order_no, pay_status, response);
                               });
    HideForConfirmation();
}

void WebViewCanvas::CloseOriginPanel() {
    if (webViewParams.deposite_type == DepositInfoUI::channel_key_paypal) {
        if (DepositInfoUI* deposit = DepositInfoUI::Instance()) deposit->ClosePanel();
    } else if (webViewParams.deposite_type == DepositInfoUI::channel_key_credit_card) {
        if (CreditCardUI* card = CreditCardUI::Instance()) card->CloseUI();
    }
    // The purchase is over: a view made ahead for another try is not wanted.
    engine::WebViewFactory::ReleasePrepared();
}

bool WebViewCanvas::OriginPanelOpen() const {
    const engine::Component* origin = nullptr;
    if (webViewParams.deposite_type == DepositInfoUI::channel_key_paypal) {
        origin = DepositInfoUI::Instance();
    } else if (webViewParams.deposite_type == DepositInfoUI::channel_key_credit_card) {
        origin = CreditCardUI::Instance();
    }
    return origin && origin->gameObject().activeSelf();
}

void WebViewCanvas::ConfirmResult_PayC(const std::string& order_id, int,
                                       const NetWorkPayC::QueryOrderResponse& response) {
    buyStatus = kResultHandled;
    // The server's status decides, not the pay status that was sent: a player who closed the page,
    // reported as 0, may have paid already. Paid's result is not needed, as the panel closes for
    // an order credited earlier too.
    if (response.data.status == PaymentOutcome::kPaid) {
        PaymentOutcome::Paid(ChargeLedger::kPayCenter, order_id, commodity);
        CloseOriginPanel();
    } else {
        PaymentOutcome::LogQueryResult(response);
        PaymentOutcome::Unpaid(ChargeLedger::kPayCenter, order_id, response.data.status, commodity,
                               PaymentOutcome::ErrorCode(response, 0), PaymentOutcome::ErrorMsg(response));
    }
    OnClose(true);
}

void WebViewCanvas::ConfirmCommit_BS(const std::string& order_id, const std::string& end_url,
                                     const std::string& url_params) {
    if (buyStatus > kOpen) return;
    buyStatus = kConfirmSent;
    auto request = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
        [self = engine::Ref<WebViewCanvas>(this), order_id](const std::shared_ptr<NetWork::Response>& answer) {
            WebViewCanvas* canvas = self.get();
            if (!canvas) return;
            canvas->buyStatus = kConfirmAnswered;
            auto commit = std::dynamic_pointer_cast<NetWork::ChargeWebviewCommitResponse>(answer);
            // The cast gives null both for no answer and for an answer of another type. The event
            // below therefore reads code and error from the plain answer, and falls back to -1 and
            // an empty text when there is none.
            if (!commit || commit->code != 0) {
                PaymentOutcome::ShowFailure();
                canvas->OnClose(true);
                PaymentOutcome::RaiseFailed(canvas->commodity, answer ? answer->code : -1, answer ? answer->error : "");
                return;
            }
            canvas->ConfirmResult_BS(order_id, commit->data);
        },
        order_id, end_url, url_params);
    request->waitName = kWaitName;
    request->Post();
    HideForConfirmation();
}

void WebViewCanvas::ConfirmResult_BS(const std::string& order_id, const NetWork::ChargeWebviewCommitResponse::Data& data) {
    buyStatus = kResultHandled;
    if (data.status == PaymentOutcome::kPaid) {
        PaymentOutcome::Paid(ChargeLedger::kGameServer, order_id, commodity);
    } else {
        // The game server's answer carries a text but no error code of its own at this point,
        // hence the 0. As in the pay center path, status 0 or 1 leaves the order open in the
        // ledger.
        PaymentOutcome::Unpaid(ChargeLedger::kGameServer, order_id, data.status, commodity, 0, data.error);
    }
    OnClose(true);
}
