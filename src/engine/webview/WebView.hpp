#pragma once
// An in-app web view as the game sees it: one page in a window of the game's
// own. Every handler runs on the frame loop, from WebViewSystem before Update,
// so game code needs no locks and may do anything inside a handler, the view's
// own destruction included.
//
// Made by WebViewFactory. A view starts hidden; closing it (Close, or a close
// request the game agrees to) ends its page for good: every operation on a
// closed view does nothing, and nothing more is delivered, not even pending
// script completions.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/webview/WebViewBackend.hpp"

namespace engine {

struct ScriptResult {
    static constexpr const char* kSucceeded = "0";
    static constexpr const char* kFailed = "1";  // the script threw or could not run

    std::string identifier;  // as returned by AddJavaScript / EvaluateJavaScript
    std::string resultCode;  // kSucceeded or kFailed
    std::string data;        // the value (evaluation) or the error message
    bool succeeded() const { return resultCode == kSucceeded; }
};

class WebView final : private WebViewEvents {
public:
    using BackendMaker = std::function<std::unique_ptr<WebViewBackend>(WebViewEvents& events, std::string& error)>;
    using ScriptCallback = std::function<void(const ScriptResult& result)>;

    // Null with `error` set when the maker gives no backend.
    static std::unique_ptr<WebView> Make(const BackendMaker& maker, std::string& error);
    ~WebView() override;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    std::function<void(const std::string& url)> onPageStarted;
    std::function<void(int statusCode, const std::string& url)> onPageFinished;
    std::function<void(const std::string& url, const std::string& error)> onPageError;
    std::function<void(float progress)> onProgress;  // 0 to 1 while a page loads
    // An address PageAddressRule refuses, asked for by the game (Load) or by
    // the page; it was not opened and the page shown stays.
    std::function<void(const std::string& url)> onAddressRefused;
    // The page or the window asks to close: true closes the view. Without a
    // handler the view closes.
    std::function<bool()> onShouldClose;

    void Load(const std::string& url);
    void GoBack();
    // The address of the page shown (after redirects); empty when closed.
    std::string Url() const;
    void Stop();
    void CleanCache();
    void Show();
    void Hide();
    bool visible() const { return visible_; }
    void SetShowSpinnerWhileLoading(bool on);
    void SetBackgroundColor(Color color);
    // Where the page shows in the game window (window pixels, top-left
    // origin); set again only when it changed.
    void SetFrame(Rect frame);
    Rect frame() const { return frame_; }
    // The page lies inside the game window, not in a window of its own.
    bool embedded() const { return backend_ && backend_->Embedded(); }
    // The page's own X11 window; 0 without one.
    std::uint64_t nativeWindow() const { return backend_ ? backend_->NativeWindow() : 0; }

    // Runs the script in the current page; its functions and globals stay
    // defined until the page changes (a new page does not run it again).
    // Returns the identifier that the completion carries.
    std::string AddJavaScript(const std::string& script, ScriptCallback done);
    // Runs the script and completes with its last expression's value as text:
    // strings as they are, undefined and null as "", anything else as JSON.
    std::string EvaluateJavaScript(const std::string& script, ScriptCallback done);

    void Close();
    bool closed() const { return backend_ == nullptr; }

    // Runs the handlers of every view for what their pages reported since the
    // last call. WebViewSystem calls it each frame.
    static void DeliverAll();
    // Closes every view (their game window is going).
    static void CloseAll();

private:
    WebView();

    void PageStarted(const std::string& url) override;
    void PageFinished(int statusCode, const std::string& url) override;
    void PageFailed(const std::string& url, const std::string& error) override;
    void ProgressChanged(float progress) override;
    void AddressRefused(const std::string& url) override;
    void CloseRequested() override;
    void ScriptCompleted(int call, bool succeeded, const std::string& data) override;

    std::string RunScript(ScriptKind kind, const std::string& script, ScriptCallback done);
    // Counts a page laid into the game window as one of its shown children.
    void MarkShown(bool shown);
    // A report ends the loop's wait for the next frame, so that its handler
    // runs at a frame that starts at once; progress, reported many times a
    // page, waits for the next frame as it comes.
    enum class Urgency { EndsTheWait, WaitsForTheFrame };
    void Queue(std::function<void()> delivery, Urgency urgency = Urgency::EndsTheWait);
    void Deliver();

    // Expires with the view: lets a delivery notice that a handler destroyed it.
    std::shared_ptr<int> life_ = std::make_shared<int>();
    std::unique_ptr<WebViewBackend> backend_;
    std::vector<std::function<void()>> pending_;
    std::map<int, ScriptCallback> scriptCallbacks_;
    int nextCall_ = 1;
    bool visible_ = false;
    Rect frame_;
};

}  // namespace engine
