/*
 * Puts a queue between a page backend and the game's handlers: requests go straight to the
 * backend, while its reports become closures in pending_ that DeliverAll runs later. A handler may
 * close or destroy its view, so code that goes on after one checks a weak_ptr to life_ before
 * touching the view. A null backend_ marks the view as closed, and the operations test for it.
 */
#include "engine/webview/WebView.hpp"

#include <algorithm>
#include <utility>

#include "engine/webview/PageAddressRule.hpp"
#include "engine/platform/GtkPump.hpp"
#include "engine/platform/NativeWindow.hpp"
#include "engine/webview/detail/WebViewSystem.hpp"

namespace engine {

namespace {

// Every view alive, so that one frame's delivery reaches them all.
// Never freed: the game window may close, and close the views, while the
// program exits.
std::vector<WebView*>& LiveViews() {
    static auto* views = new std::vector<WebView*>();
    return *views;
}

// Calls a copy: the handler may destroy the view, and the member with it.
template <class Handler, class... Args>
void Call(const Handler& member, Args&&... args) {
    Handler handler = member;
    if (handler) handler(std::forward<Args>(args)...);
}

}  // namespace

WebView::WebView() { LiveViews().push_back(this); }

WebView::~WebView() { std::erase(LiveViews(), this); }

std::unique_ptr<WebView> WebView::Make(const BackendMaker& maker, std::string& error) {
    std::unique_ptr<WebView> view(new WebView());
    // The view itself receives the backend's events, so it exists before the maker runs. If the
    // maker fails, the view is destroyed on return and leaves LiveViews() again.
    view->backend_ = maker(*view, error);
    if (!view->backend_) return nullptr;
    WebViewSystem::EnsureRegistered();
    return view;
}

// Some addresses never reach the page's navigation policy (a javascript:
// address runs in the page shown), so the first one is checked here.
void WebView::Load(const std::string& url) {
    if (!backend_) return;
    if (PageAddressRule::Allows(url)) {
        backend_->Load(url);
    } else {
        // Takes the same queue as the page's own reports, so onAddressRefused runs at a later
        // delivery and not inside Load.
        AddressRefused(url);
    }
}

void WebView::GoBack() {
    if (backend_) backend_->GoBack();
}

std::string WebView::Url() const { return backend_ ? backend_->Url() : std::string(); }

void WebView::Stop() {
    if (backend_) backend_->Stop();
}

void WebView::CleanCache() {
    if (backend_) backend_->CleanCache();
}

void WebView::Show() {
    if (!backend_) return;
    backend_->SetVisible(true);
    MarkShown(true);
}

void WebView::Hide() {
    if (!backend_) return;
    backend_->SetVisible(false);
    MarkShown(false);
}

// Reports changes only: Show, Show, Hide on an embedded page counts it in once and out once. Needs
// a backend to ask.
void WebView::MarkShown(bool shown) {
    if (shown != visible_ && backend_->Embedded()) NativeWindow::ChildShown(shown);
    visible_ = shown;
}

void WebView::SetFrame(Rect frame) {
    if (!backend_ || frame == frame_) return;
    frame_ = frame;
    backend_->SetFrame(frame);
}

void WebView::SetShowSpinnerWhileLoading(bool on) {
    if (backend_) backend_->SetSpinnerWhileLoading(on);
}

void WebView::SetBackgroundColor(Color color) {
    if (backend_) backend_->SetBackgroundColor(color);
}

std::string WebView::AddJavaScript(const std::string& script, ScriptCallback done) {
    return RunScript(ScriptKind::Add, script, std::move(done));
}

std::string WebView::EvaluateJavaScript(const std::string& script, ScriptCallback done) {
    return RunScript(ScriptKind::Evaluate, script, std::move(done));
}

std::string WebView::RunScript(ScriptKind kind, const std::string& script, ScriptCallback done) {
    // One number ties a script together: the key of its callback, the argument the backend reports
    // back and, as text, the identifier returned. The first is "1". A closed view still uses up a
    // number, but drops the callback.
    int call = nextCall_++;
    if (backend_) {
        scriptCallbacks_[call] = std::move(done);
        backend_->RunScript(call, kind, script);
    }
    return std::to_string(call);
}

void WebView::Close() {
    // Must come before the reset, since MarkShown asks the backend whether it is embedded.
    if (backend_) MarkShown(false);
    backend_.reset();
    // Cleared after the backend is gone, so that anything it reports while being destroyed is
    // dropped too.
    pending_.clear();
    scriptCallbacks_.clear();
}

void WebView::PageStarted(const std::string& url) {
    // The strings are captured by value, because the backend's own may be gone by the time of
    // delivery.
    Queue([this, url] { Call(onPageStarted, url); });
}

void WebView::PageFinished(int statusCode, const std::string& url) {
    Queue([this, statusCode, url] { Call(onPageFinished, statusCode, url); });
}

void WebView::PageFailed(const std::string& url, const std::string& error) {
    Queue([this, url, error] { Call(onPageError, url, error); });
}

void WebView::ProgressChanged(float progress) {
    Queue([this, progress] { Call(onProgress, progress); }, Urgency::WaitsForTheFrame);
}

void WebView::AddressRefused(const std::string& url) {
    Queue([this, url] { Call(onAddressRefused, url); });
}

void WebView::CloseRequested() {
    Queue([this] {
        std::weak_ptr<int> life = life_;
        std::function<bool()> handler = onShouldClose;
        bool agreed = !handler || handler();
        // The handler may have destroyed the view and still returned true, so life is checked
        // before Close.
        if (agreed && !life.expired()) Close();
    });
}

void WebView::ScriptCompleted(int call, bool succeeded, const std::string& data) {
    Queue([this, call, succeeded, data] {
        auto it = scriptCallbacks_.find(call);
        if (it == scriptCallbacks_.end()) return;
        // Taken out of the map before it runs, since the callback may close or destroy the view
        // and the map with it. A second completion of the same call finds nothing.
        ScriptCallback done = std::move(it->second);
        scriptCallbacks_.erase(it);
        if (done)
            done({std::to_string(call), succeeded ? ScriptResult::kSucceeded : ScriptResult::kFailed, data});
    });
}

void WebView::Queue(std::function<void()> delivery, Urgency urgency) {
    pending_.push_back(std::move(delivery));
    if (urgency == Urgency::EndsTheWait) GtkPump::EndWait();
}

void WebView::Deliver() {
    std::weak_ptr<int> life = life_;
    std::vector<std::function<void()>> batch;
    // The batch is local, so a handler that closes the view cannot destroy the closure being run.
    // Reports that arrive meanwhile go to pending_ and wait for the next call.
    batch.swap(pending_);
    for (auto& delivery : batch) {
        // A handler may have closed or destroyed the view: nothing more then.
        if (life.expired() || closed()) return;
        delivery();
    }
}

void WebView::CloseAll() {
    for (WebView* view : LiveViews()) view->Close();
}

void WebView::DeliverAll() {
    // Handlers may make or destroy views, which changes LiveViews(), so the loop runs over a copy.
    // A view destroyed by an earlier handler is skipped, and a new one waits for the next call.
    std::vector<std::pair<WebView*, std::weak_ptr<int>>> views;
    for (WebView* view : LiveViews()) views.emplace_back(view, view->life_);
    for (auto& [view, life] : views)
        if (!life.expired()) view->Deliver();
}

}  // namespace engine
