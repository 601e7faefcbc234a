#pragma once
// The in-app checkout: shows a payment provider's page in the platform web
// view, injects the page scripts the pay center supplies, watches the page
// address for the end markers, and then asks the server whether the order
// was paid: the pay center (order query) or the game server (web-view
// commit), as isPayCenter says. Each checkout is confirmed once, whether its
// end was detected or the player closed it first.
//
// A player sees a slim toolbar over the page: Back, the pack and its price,
// a spinner while a page loads, and Close. The address field, Go, the page
// events and the test panel show only in developer mode.
//
// Where no web view can start (or useSystemBrowser is set), the page opens in
// the system browser: the player is told so (or that no browser could be
// opened) and presses Done when finished; in developer mode the test panel
// ("Editor") lets the operator commit or close by hand.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "economy/IntervalTime.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/webview/WebView.hpp"
#include "framework/ChargeMallResponse.hpp"
#include "framework/InstanceMonoBase.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "net/paycenter/PayCenterApi.hpp"
#include "shop/WebViewParams.hpp"

class WebViewCanvas : public InstanceMonoBase<WebViewCanvas> {
public:
    using WebViewParams = ::WebViewParams;

    static constexpr const char* kWaitName = "WebViewCanvas";
    static constexpr float kEndCheckInterval = 1.0f;
    static constexpr int kOpen = 0, kConfirmSent = 1, kConfirmAnswered = 2, kResultHandled = 3;

    static constexpr const char* kInBrowserText =
        "The checkout is open in your web browser. Pay there, then come back and press Done.";
    static constexpr const char* kNoBrowserText =
        "The checkout page cannot be opened: no web browser was found. Press Done and pay by credit card "
        "instead, or install a web browser and try again.";

    // Setting: the system browser even where a web view could start.
    bool useSystemBrowser = false;
    // Setting: the developer's toolbar (address, Go, page events) and test panel.
    bool developerMode = false;

    engine::Ref<engine::GameObject> gob_MobilePlatform;
    std::unique_ptr<engine::WebView> webView;
    engine::Ref<engine::ui::RectTransform> rtf_WebRect;
    engine::Ref<engine::ui::RectTransform> rtf_DevpWebRect;
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Text> desc;
    // The player's toolbar: "Toolbar/Product" (the pack and its price) and
    // "Toolbar/Spinner" (shown while a page loads).
    engine::Ref<engine::ui::Text> text_product;
    engine::Ref<engine::GameObject> gob_Spinner;
    // "Browser": what the player reads while the page is in the system browser.
    engine::Ref<engine::GameObject> gob_Browser;
    engine::Ref<engine::ui::Text> text_browser;
    // "MobilePlatform/Notice": shown where the page cannot lie in the game
    // window and opens in a window of its own.
    engine::Ref<engine::GameObject> gob_Notice;
    engine::Ref<engine::GameObject> gob_Editor;
    engine::Ref<engine::ui::InputField> if_order_id;
    engine::Ref<engine::ui::InputField> if_end_url;
    engine::Ref<engine::ui::InputField> if_url_params;
    engine::Ref<engine::ui::InputField> if_js;
    std::optional<IntervalTime> intervalTime;
    std::int32_t buyStatus = kOpen;
    NetWork::ChargeMallResponse::Commodity commodity;
    WebViewParams webViewParams;

    void Show(const NetWork::ChargeMallResponse::Commodity& _commodity, const WebViewParams& _params);
    // A checkout may follow: the in-app view is made ahead, over the next frames.
    void PrepareView();
    void OnGo();
    void OnBack();
    void OnClose(bool _dis);
    void OnCommit();
    void ConfirmCommit(const std::string& order_no, int pay_status, const std::string& end_url,
                       const std::string& url_params);
    void ConfirmCommit_PayC(const std::string& order_no, int pay_status);
    void ConfirmCommit_BS(const std::string& order_id, const std::string& end_url, const std::string& url_params);
    void ConfirmResult_PayC(const std::string& order_id, int pay_status, const NetWorkPayC::QueryOrderResponse& response);
    void ConfirmResult_BS(const std::string& order_id, const NetWork::ChargeWebviewCommitResponse::Data& data);
    void PageStarted(const std::string& url);
    void PageFinished(int statusCode, const std::string& url);
    bool ShouldClose();
    void RefuseAddress(const std::string& url);

    // The order id this checkout is confirmed and credited under.
    std::string ConfirmedOrder() const;
    // The address of the live view's page; "" without one.
    std::string CurrentUrl() const;
    bool InAppView() const { return webView != nullptr; }
    static std::string ProductText(const NetWork::ChargeMallResponse::Commodity& product);

    void Update() override;
    // The page follows its area ("WebRect", "DevpWebRect" in developer mode)
    // through every resize, after this frame's layout.
    void LateUpdate() override;
    // That area in window pixels.
    engine::Rect PageArea() const;

protected:
    void _Awake() override;

private:
    void FindControls();
    bool AutoCreateWebView();
    void ShowInApp();
    void ShowTestPanel();
    void ShowDeveloperControls(bool shown);
    void SetLoading(bool loading);
    void InjectPageScript(const std::string& js);
    void HideForConfirmation();
    void CloseOriginPanel();
    // The deposit panel or card form this checkout came from is still shown.
    bool OriginPanelOpen() const;
    std::string ServerName() const;
};
