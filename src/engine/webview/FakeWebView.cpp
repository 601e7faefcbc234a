/*
 * Plays a web page for tests: while a FakeWebViews lives, the factory's maker builds a FakeBackend
 * that writes the game's requests into a shared FakeWebView. The test reports page events through
 * that same object, which passes them to the WebViewEvents given to the backend. The test's list
 * and the backend share ownership of the page, so its records stay readable after the view closes,
 * while reports made from then on do nothing.
 */
#include "engine/webview/FakeWebView.hpp"

#include <utility>

#include "engine/webview/PageAddressRule.hpp"
#include "engine/webview/WebViewFactory.hpp"

namespace engine {

class FakeBackend final : public WebViewBackend {
public:
    FakeBackend(std::shared_ptr<FakeWebView> page, WebViewEvents& events) : page_(std::move(page)) {
        page_->events_ = &events;
    }
    ~FakeBackend() override {
        page_->events_ = nullptr;
        page_->closed = true;
        page_->visible = false;
    }
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    // Only recorded: no page event follows until the test calls Navigate or Fail.
    void Load(const std::string& url) override { page_->loads.push_back(url); }
    void GoBack() override {
        ++page_->backs;
        // The last entry is the page shown, so going back needs two. From A, B it drops B and
        // arrives at A; Navigate would add A a second time.
        if (page_->history_.size() < 2) return;
        page_->history_.pop_back();
        page_->Arrive(page_->history_.back(), 200);
    }
    std::string Url() const override { return page_->url; }
    void Stop() override { ++page_->stops; }
    void CleanCache() override { ++page_->cacheCleans; }
    void SetVisible(bool visible) override { page_->visible = visible; }
    void SetSpinnerWhileLoading(bool on) override { page_->spinnerWhileLoading = on; }
    void SetBackgroundColor(Color color) override { page_->background = color; }
    void SetFrame(Rect frame) override { page_->frame = frame; }
    bool Embedded() const override { return true; }
    std::uint64_t NativeWindow() const override { return 0; }
    void RunScript(int call, ScriptKind kind, const std::string& script) override {
        page_->scripts.push_back({std::to_string(call), kind, script});
    }

private:
    std::shared_ptr<FakeWebView> page_;
};

void FakeWebView::Navigate(const std::string& address, int statusCode) {
    if (!events_) return;
    if (!PageAddressRule::AllowsInPage(address)) {
        events_->AddressRefused(address);
        return;
    }
    history_.push_back(address);
    Arrive(address, statusCode);
}

// Needs events_ set: Navigate checks it, and GoBack comes from a living backend.
void FakeWebView::Arrive(const std::string& address, int statusCode) {
    url = address;
    events_->PageStarted(address);
    events_->PageFinished(statusCode, address);
}

void FakeWebView::Fail(const std::string& address, const std::string& error) {
    if (events_) events_->PageFailed(address, error);
}

void FakeWebView::ReportProgress(float progress) {
    if (events_) events_->ProgressChanged(progress);
}

void FakeWebView::RequestClose() {
    if (events_) events_->CloseRequested();
}

void FakeWebView::AnswerScript(std::size_t index, bool succeeded, const std::string& data) {
    Script& script = scripts.at(index);
    // A script completes once at most; an index never recorded has already thrown from at().
    if (!events_ || script.answered) return;
    script.answered = true;
    events_->ScriptCompleted(std::stoi(script.identifier), succeeded, data);
}

FakeWebViews::FakeWebViews() {
    // The maker captures this, so the destructor has to take it out of the factory. The refusal is
    // read at each creation, so a test can change it between views.
    WebViewFactory::SetBackendMaker([this](WebViewEvents& events, std::string& error) -> std::unique_ptr<WebViewBackend> {
        if (!refusal.empty()) {
            error = refusal;
            return nullptr;
        }
        views.push_back(std::make_shared<FakeWebView>());
        return std::make_unique<FakeBackend>(views.back(), events);
    });
}

FakeWebViews::~FakeWebViews() { WebViewFactory::SetBackendMaker(nullptr); }

}  // namespace engine
