// The WebView's own rules, played through the scripted double: when handlers
// run, what reaches them after a close, and a handler that ends its own view.
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/platform/GtkPump.hpp"
#include "engine/webview/FakeWebView.hpp"
#include "engine/webview/WebViewFactory.hpp"

using engine::FakeWebView;
using engine::ScriptKind;
using engine::ScriptResult;
using engine::WebView;

namespace {

// Fixture around one view made by the factory while the scripted double is installed. Tests speak
// as the page through page(), call the view as the game would, and read events, where each handler
// leaves one line. Members are destroyed in reverse order, so the view goes before the fakes and
// the application it was made under.
class ScriptedWebView : public ::testing::Test {
protected:
    engine::Application app;
    engine::FakeWebViews fakes;
    std::unique_ptr<WebView> view;
    std::vector<std::string> events;

    void SetUp() override {
        view = engine::WebViewFactory::Create().view;
        // Stops here on a null view, because the lines below store handlers in it.
        ASSERT_NE(view, nullptr);
        view->onPageStarted = [this](const std::string& url) { events.push_back("started " + url); };
        view->onPageFinished = [this](int status, const std::string& url) {
            events.push_back("finished " + std::to_string(status) + " " + url);
        };
        view->onPageError = [this](const std::string& url, const std::string& error) {
            events.push_back("error " + url + " " + error);
        };
        // std::to_string writes a float with six decimals, so 0.5f is recorded as "progress
        // 0.500000".
        view->onProgress = [this](float progress) { events.push_back("progress " + std::to_string(progress)); };
    }
    // The double behind the view made last. It can still be read after the view itself is
    // destroyed, which the test of a handler that resets its view relies on.
    FakeWebView& page() { return fakes.last(); }
    // One application step; reports the page made since the last step reach the handlers in it.
    void Frame() { app.Step(1.0f / 60.0f); }
};

// Navigate yields two reports, started and finished, while Fail yields just an error. Three calls
// therefore leave four events, in the order of the calls.
TEST_F(ScriptedWebView, PageReportsReachTheHandlersInOrderOnTheNextFrame) {
    page().ReportProgress(0.5f);
    page().Navigate("https://pay.test/a", 404);
    page().Fail("https://pay.test/b", "refused");
    EXPECT_TRUE(events.empty()) << "handlers run on the frame loop, not inside the page's call";
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"progress 0.500000", "started https://pay.test/a",
                                                "finished 404 https://pay.test/a", "error https://pay.test/b refused"}));
    // The failed load of /b leaves the address at /a, the last page navigated to.
    EXPECT_EQ(view->Url(), "https://pay.test/a");
}

TEST_F(ScriptedWebView, OperationsReachThePageAndBackWalksItsHistory) {
    view->Show();
    view->SetShowSpinnerWhileLoading(true);
    view->SetBackgroundColor(engine::Color::Red());
    view->Load("https://pay.test/a");
    view->Stop();
    view->CleanCache();
    // No frame has run yet: calls from the game reach the page at once, unlike the page's reports,
    // which wait for a step.
    EXPECT_TRUE(page().visible && view->visible());
    EXPECT_TRUE(page().spinnerWhileLoading);
    EXPECT_EQ(page().background, engine::Color::Red());
    EXPECT_EQ(page().loads, std::vector<std::string>{"https://pay.test/a"});
    EXPECT_EQ(page().stops, 1);
    EXPECT_EQ(page().cacheCleans, 1);

    page().Navigate("https://pay.test/a");
    page().Navigate("https://pay.test/b");
    Frame();
    // Drops the reports of the two navigations above, so that what follows can come from GoBack
    // alone.
    events.clear();
    // The history is /a, /b with /b current, so one step back lands on /a and reports it like a
    // fresh navigation, with status 200.
    view->GoBack();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"started https://pay.test/a", "finished 200 https://pay.test/a"}));
    EXPECT_EQ(view->Url(), "https://pay.test/a");
}

TEST_F(ScriptedWebView, ScriptCompletionsCarryTheirOwnIdentifier) {
    std::vector<ScriptResult> results;
    auto record = [&results](const ScriptResult& r) { results.push_back(r); };
    std::string added = view->AddJavaScript("function all() {}", record);
    std::string evaluated = view->EvaluateJavaScript("setTimeout(all,1000);", record);
    ASSERT_EQ(page().scripts.size(), 2u);
    EXPECT_EQ(page().scripts[0].kind, ScriptKind::Add);
    EXPECT_EQ(page().scripts[1].text, "setTimeout(all,1000);");
    EXPECT_NE(added, evaluated);

    // The number is the position in page().scripts: 1 is the evaluation, 0 the added script.
    // Answering them in reverse order shows that a result is matched by identifier and not by the
    // order of the calls.
    page().AnswerScript(1, false, "ReferenceError: all");
    page().AnswerScript(0, true);
    page().AnswerScript(0, true);  // a second answer to one call is not passed on
    Frame();
    ASSERT_EQ(results.size(), 2u);
    // Results come in the order of the answers, so the evaluation is first although it was asked
    // second.
    EXPECT_EQ(results[0].identifier, evaluated);
    // The code is text: "1" for the answer given as false, "0" for the one given as true.
    EXPECT_EQ(results[0].resultCode, "1");
    EXPECT_EQ(results[0].data, "ReferenceError: all");
    EXPECT_EQ(results[1].identifier, added);
    EXPECT_EQ(results[1].resultCode, "0");
}

// The page reports while the loop waits for its next frame, as WebKit's
// signals arrive in GtkPump::WaitUntil.
struct WaitCase {
    const char* name;
    std::function<void(FakeWebView&)> report;
    // True if the report makes WaitUntil return before its deadline, false if the wait runs its
    // full length.
    bool endsTheWait;
};

class ReportDuringTheWait : public ScriptedWebView, public ::testing::WithParamInterface<WaitCase> {
protected:
    // Static, because GLib takes a plain function and one pointer; the pointer is the fixture.
    // Removing the source makes it fire once, so no timer is left holding a fixture that has been
    // destroyed.
    static gboolean PlayReport(gpointer test) {
        auto* self = static_cast<ReportDuringTheWait*>(test);
        self->GetParam().report(self->page());
        return G_SOURCE_REMOVE;
    }
};

TEST_P(ReportDuringTheWait, EndsItUnlessItIsProgress) {
    engine::GtkPump::Engage();
    // Due after 5 ms, far inside the 300 ms wait. It can fire only while the wait runs GLib's main
    // loop, so the report really arrives during the wait.
    g_timeout_add(5, PlayReport, this);
    const auto start = engine::GtkPump::Clock::now();
    constexpr auto kWait = std::chrono::milliseconds(300);
    engine::GtkPump::WaitUntil(start + kWait);
    // A page load reported at about 5 ms returns well short of 300 ms and gives true; progress
    // lets the deadline pass and gives false.
    const bool endedEarly = engine::GtkPump::Clock::now() - start < kWait;
    EXPECT_EQ(endedEarly, GetParam().endsTheWait);
    EXPECT_TRUE(events.empty()) << "the handler runs at the frame, not in the wait";
    Frame();
    // Progress is delivered too: not ending the wait delays it to the frame but does not lose it.
    EXPECT_FALSE(events.empty());
}

// The last argument turns each case's name into the test's suffix, which GoogleTest requires to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportDuringTheWait,
    ::testing::Values(WaitCase{"PageLoaded", [](FakeWebView& page) { page.Navigate("https://pay.test/a"); }, true},
                      WaitCase{"LoadFailed", [](FakeWebView& page) { page.Fail("https://pay.test/a", "refused"); }, true},
                      WaitCase{"Progress", [](FakeWebView& page) { page.ReportProgress(0.5f); }, false}),
    [](const ::testing::TestParamInfo<WaitCase>& param) { return std::string(param.param.name); });

struct CloseCase {
    const char* name;
    // Three states are needed, since a handler that answers false and no handler at all lead to
    // opposite outcomes.
    std::optional<bool> answer;  // none: no handler
    bool closes;
};

class CloseRequest : public ScriptedWebView, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequest, ClosesUnlessTheGameSaysNo) {
    // The answer is copied into the lambda. With no answer the handler stays unset, and the view
    // then closes as if it had been told yes.
    if (GetParam().answer) view->onShouldClose = [answer = *GetParam().answer] { return answer; };
    page().Navigate("https://pay.test/a");
    page().RequestClose();
    Frame();
    EXPECT_EQ(view->closed(), GetParam().closes);
    EXPECT_EQ(page().closed, GetParam().closes);
    // Navigate above is the page's own move and does not count as a load. The list therefore holds
    // one entry if the view stayed open and none if it closed.
    view->Load("https://pay.test/after");
    EXPECT_EQ(page().loads.size(), GetParam().closes ? 0u : 1u) << "a closed view does nothing";
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseRequest,
                         ::testing::Values(CloseCase{"Yes", true, true}, CloseCase{"No", false, false},
                                           CloseCase{"NoHandler", std::nullopt, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// As a checkout does on a close request: it forgets (destroys) the view from
// inside the handler. What the page said after that is dropped, safely.
TEST_F(ScriptedWebView, HandlerMayDestroyItsOwnView) {
    bool answered = false;
    // Left unanswered on purpose, so that a completion is still pending when the view is
    // destroyed.
    view->EvaluateJavaScript("1", [&](const ScriptResult&) { answered = true; });
    view->onShouldClose = [this] {
        // Destroys the view while its own handler is running. After this the body returns a
        // constant and touches neither the view nor a capture.
        view.reset();
        return true;
    };
    page().RequestClose();
    // This and the script's answer are queued behind the close request, so the view is already
    // gone when their turn comes in the frame.
    page().Navigate("https://pay.test/late");
    page().AnswerScript(0, true);
    Frame();
    // A second frame shows that nothing was merely put off by the first.
    Frame();
    EXPECT_EQ(view, nullptr);
    EXPECT_TRUE(page().closed);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(answered);
}

TEST_F(ScriptedWebView, ClosingInAHandlerDropsTheRestOfTheFrame) {
    // Replaces the recording handler, so the start leaves no event. Navigate has queued started
    // and finished together, and the close falls between the two.
    view->onPageStarted = [this](const std::string&) { view->Close(); };
    page().Navigate("https://pay.test/a");
    Frame();
    EXPECT_TRUE(events.empty()) << "no finished event after the close";
    EXPECT_TRUE(view->Url().empty());
    EXPECT_FALSE(view->visible());
}

// Needs no Application, as the refusal comes back from Create itself and no frame is involved.
TEST(ScriptedWebViewFactory, ARefusalGivesNoViewAndTheReason) {
    engine::FakeWebViews fakes;
    fakes.refusal = "GTK cannot start: no display";
    engine::WebViewFactory::Result made = engine::WebViewFactory::Create();
    EXPECT_EQ(made.view, nullptr);
    EXPECT_EQ(made.error, "GTK cannot start: no display");
    EXPECT_TRUE(fakes.views.empty());
}

// A view made ahead, over frames, for the checkout that may follow.
class ViewMadeAhead : public ::testing::Test {
protected:
    engine::Application app;
    engine::FakeWebViews fakes;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step(1.0f / 60.0f);
    }
};

TEST_F(ViewMadeAhead, IsMadeOnALaterFrameHiddenAndTakenByTheNextCreate) {
    engine::WebViewFactory::Prepare();
    EXPECT_TRUE(fakes.views.empty()) << "nothing is made inside the call that asks";
    // Two steps are enough for the double to be made; Prepared() turns true only once a view is
    // ready to hand out.
    Frames(2);
    ASSERT_TRUE(engine::WebViewFactory::Prepared());
    ASSERT_EQ(fakes.views.size(), 1u);
    EXPECT_FALSE(fakes.last().visible);
    // Asking again while a view is ready has no effect, even after more frames.
    engine::WebViewFactory::Prepare();
    Frames(2);
    EXPECT_EQ(fakes.views.size(), 1u) << "one view ahead at most";

    std::unique_ptr<WebView> view = engine::WebViewFactory::Create().view;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(fakes.views.size(), 1u) << "the view made ahead is the one handed out";
    EXPECT_FALSE(engine::WebViewFactory::Prepared());
    // The load shows up in the double made before Create, which ties the view handed out to the
    // one made ahead.
    view->Load("https://pay.test/a");
    EXPECT_EQ(fakes.last().loads, std::vector<std::string>{"https://pay.test/a"});
    std::unique_ptr<WebView> next = engine::WebViewFactory::Create().view;
    EXPECT_EQ(fakes.views.size(), 2u) << "the next one is made anew";
}

// Create makes its own view here because no frame has run since Prepare. The frames after it would
// expose a preparation that was still going: there would be a second double, or Prepared() would
// be true.
TEST_F(ViewMadeAhead, ACreateBeforeItIsReadyGetsAViewAndEndsThePreparation) {
    engine::WebViewFactory::Prepare();
    std::unique_ptr<WebView> view = engine::WebViewFactory::Create().view;
    ASSERT_NE(view, nullptr);
    Frames(3);
    EXPECT_EQ(fakes.views.size(), 1u);
    EXPECT_FALSE(engine::WebViewFactory::Prepared());
    EXPECT_FALSE(view->closed());
}

TEST_F(ViewMadeAhead, ReleasedOrClosedWithTheWindowItIsNeverHandedOut) {
    // Runs the same steps for both ways of ending a view made ahead: releasing it, and closing all
    // views.
    for (const auto& end : std::vector<std::function<void()>>{engine::WebViewFactory::ReleasePrepared, WebView::CloseAll}) {
        engine::WebViewFactory::Prepare();
        Frames(2);
        ASSERT_TRUE(engine::WebViewFactory::Prepared());
        // Counted before the end, as closed doubles stay in the list. In the first pass it is 1,
        // and the new view from Create makes it 2.
        const std::size_t made = fakes.views.size();
        end();
        EXPECT_TRUE(fakes.last().closed) << "its window goes with it";
        std::unique_ptr<WebView> view = engine::WebViewFactory::Create().view;
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(fakes.views.size(), made + 1);
        EXPECT_FALSE(view->closed());
    }
}

}  // namespace
