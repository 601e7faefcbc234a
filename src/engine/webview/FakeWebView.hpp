#pragma once
// A scripted web view for game logic tests. It records what the game asks of
// its page, and the test plays the page: Navigate, Fail, RequestClose and
// AnswerScript report as a real page would, so the game's handlers run on the
// next frame, as they do with WebKit.
//
//     engine::FakeWebViews fakes;          // Create() now makes fakes
//     ... the game opens its checkout ...
//     engine::FakeWebView& page = fakes.last();
//     page.Navigate(page.loads.back(), 200);
//     app.Step(1 / 60.0f);                 // onPageStarted, onPageFinished
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/webview/WebViewBackend.hpp"

namespace engine {

class FakeWebView {
public:
    struct Script {
        std::string identifier;  // the one the game's completion will carry
        ScriptKind kind;
        std::string text;
        bool answered = false;
    };

    // What the game asked for.
    std::vector<std::string> loads;
    std::vector<Script> scripts;
    int backs = 0;
    int stops = 0;
    int cacheCleans = 0;
    bool visible = false;
    bool spinnerWhileLoading = false;
    Color background = Color::White();
    Rect frame;  // where the game last placed the page
    bool closed = false;  // the game closed the view (or agreed to a close request)

    // The page shown; Url() answers it.
    std::string url;

    // The page arrives: started, then finished with the status. It joins the
    // history that GoBack walks (back pages finish with 200). An address
    // PageAddressRule refuses is reported refused instead, as the real
    // view's navigation policy does, and the page shown stays.
    void Navigate(const std::string& address, int statusCode = 200);
    void Fail(const std::string& address, const std::string& error);
    void ReportProgress(float progress);
    void RequestClose();
    // Completes the game's script number `index` (in the order they were run).
    void AnswerScript(std::size_t index, bool succeeded, const std::string& data = "");

private:
    friend class FakeBackend;
    void Arrive(const std::string& address, int statusCode);

    WebViewEvents* events_ = nullptr;  // null once closed: the page says nothing more
    std::vector<std::string> history_;
};

// While one exists, WebViewFactory::Create makes fakes (or refuses).
class FakeWebViews {
public:
    FakeWebViews();
    ~FakeWebViews();
    FakeWebViews(const FakeWebViews&) = delete;
    FakeWebViews& operator=(const FakeWebViews&) = delete;

    // Not empty: Create gives no view and this error, as without a display.
    std::string refusal;
    // Every view made, in order.
    std::vector<std::shared_ptr<FakeWebView>> views;
    FakeWebView& last() { return *views.back(); }
};

}  // namespace engine
