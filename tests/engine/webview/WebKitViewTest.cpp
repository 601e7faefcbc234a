// The WebKitGTK view against pages served from 127.0.0.1. ctest runs these
// under Xvfb; without any display they skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PageServer.hpp"
#include "engine/core/Application.hpp"
#include "engine/webview/WebViewFactory.hpp"

using engine::ScriptResult;

namespace {

// Fixture that drives a real view against the local page server. Handlers write one line each to
// events, with the server's own addresses cut to their path because its port differs from run to
// run. The view is destroyed before the server and the application, being declared after them.
class RealWebView : public ::testing::Test {
protected:
    engine::Application app;
    nktest::PageServer server;
    std::unique_ptr<engine::WebView> view;
    std::vector<std::string> events;

    // The view is taken from those made ahead, over frames, as the checkout's is.
    virtual bool MadeAhead() const { return false; }

    void SetUp() override {
        if (MadeAhead()) {
            engine::WebViewFactory::Prepare();
            // The outcome is not checked: if no view gets ready in time, Create below still runs
            // and reports the reason itself.
            RunUntil([] { return engine::WebViewFactory::Prepared(); });
        }
        engine::WebViewFactory::Result made = engine::WebViewFactory::Create();
        if (!made.view) {
            // Having no display is a property of the machine, so the test is skipped. With a
            // display set, a missing view is a failure. Both leave SetUp before the null view is
            // used.
            if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << made.error;
            FAIL() << made.error;
        }
        view = std::move(made.view);
        view->onPageStarted = [this](const std::string& url) { events.push_back("started " + server.Path(url)); };
        view->onPageFinished = [this](int status, const std::string& url) {
            events.push_back("finished " + std::to_string(status) + " " + server.Path(url));
        };
        // Only the address is recorded; the error's wording is left out so that tests do not
        // depend on it.
        view->onPageError = [this](const std::string& url, const std::string&) {
            events.push_back("error " + server.Path(url));
        };
        // Kept whole, unlike the other events, since refused addresses are mostly not the
        // server's. A test that expects one of the server's own must build the full address.
        view->onAddressRefused = [this](const std::string& url) { events.push_back("refused " + url); };
        view->Show();
    }

    // Frames at about 60 a second, as the game runs them, on the wall clock.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the first step, so one that already holds returns true
        // without running a frame. On a timeout the result is false, and the caller has to check
        // it.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    void RunFor(double seconds) {
        // The condition never holds, so this runs frames for the whole time. Tests use it to show
        // that something does not arrive.
        RunUntil([] { return false; }, seconds);
    }
    // Looks through everything since the last clear, so an old event satisfies it as well. Clear
    // events before waiting for one that has already occurred.
    bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    void Open(const std::string& path, int status = 200) {
        view->Load(server.Url(path));
        // Because Saw also finds old events, opening the same path twice without a clear would
        // return at once. The assertion leaves only this helper; the calling test goes on after a
        // failure.
        ASSERT_TRUE(RunUntil([&] { return Saw("finished " + std::to_string(status) + " " + path); })) << path;
    }

    ScriptResult Run(bool evaluate, const std::string& script) {
        // Empty until the completion runs on a later frame, which tells "no answer yet" from an
        // answer with empty data.
        std::optional<ScriptResult> result;
        auto done = [&result](const ScriptResult& r) { result = r; };
        std::string id = evaluate ? view->EvaluateJavaScript(script, done) : view->AddJavaScript(script, done);
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); })) << script;
        // No answer in time has already been recorded as a failure; the caller then gets an empty
        // result, not a crash on the missing value.
        if (!result) return {};
        EXPECT_EQ(result->identifier, id);
        return *result;
    }
    ScriptResult Evaluate(const std::string& script) { return Run(true, script); }
};

struct StatusCase {
    const char* path;
    int status;
};

class PageStatus : public RealWebView, public ::testing::WithParamInterface<StatusCase> {};

// An HTTP error is still a finished page: /missing gives "started /missing" and "finished 404
// /missing", and no error event.
TEST_P(PageStatus, LoadReportsStartThenFinishWithTheHttpStatus) {
    const StatusCase& page = GetParam();
    Open(page.path, page.status);
    std::string path = page.path;
    EXPECT_EQ(events, (std::vector<std::string>{"started " + path, "finished " + std::to_string(page.status) + " " + path}));
    EXPECT_EQ(server.Path(view->Url()), path);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageStatus, ::testing::Values(StatusCase{"/one", 200}, StatusCase{"/missing", 404}));

TEST_F(RealWebView, EvaluationAnswersWithTheValueAsText) {
    Open("/one");
    struct Case {
        const char* script;
        const char* code;
        const char* data;
    };
    // Text comes back without quotes, an object as JSON, and both undefined and null as an empty
    // string, so data alone does not tell these last two apart from "".
    const Case cases[] = {
        {"document.title", ScriptResult::kSucceeded, "one"},
        {"6 * 7", ScriptResult::kSucceeded, "42"},
        {"({a: [1, 'b']})", ScriptResult::kSucceeded, R"({"a":[1,"b"]})"},
        {"undefined", ScriptResult::kSucceeded, ""},
        {"null", ScriptResult::kSucceeded, ""},
    };
    for (const Case& c : cases) {
        ScriptResult result = Evaluate(c.script);
        EXPECT_EQ(result.resultCode, c.code) << c.script;
        EXPECT_EQ(result.data, c.data) << c.script;
    }
    ScriptResult thrown = Evaluate("throw new Error('broken on purpose')");
    EXPECT_EQ(thrown.resultCode, ScriptResult::kFailed);
    // Searches for the message inside the data, so any text around it does not matter.
    EXPECT_NE(thrown.data.find("broken on purpose"), std::string::npos) << thrown.data;
}

// As a checkout does: a script added to every finished page whose address
// matches defines a function that a later evaluation calls. It belongs to
// that page only.
TEST_F(RealWebView, AddedScriptRunsInEachPageItIsAddedTo) {
    int added = 0;
    // Takes the place of the fixture's handler, so finished events are no longer recorded. Open()
    // would wait in vain here, and the loop below waits on the counter instead.
    view->onPageFinished = [&](int, const std::string& url) {
        if (server.Path(url) == "/missing") return;
        // A success adds 1 and a failure 1000. From 0, either one ends the wait for added >
        // before, but only a success passes the check for before + 1.
        view->AddJavaScript("var mark = location.pathname; function all() { return 'all on ' + mark; }",
                            [&](const ScriptResult& r) { added += r.succeeded() ? 1 : 1000; });
    };
    for (const char* path : {"/one", "/two"}) {
        int before = added;
        view->Load(server.Url(path));
        ASSERT_TRUE(RunUntil([&] { return added > before; })) << path;
        EXPECT_EQ(added, before + 1) << path;
        // The function is defined anew in each page and reads that page's own path, so /two must
        // answer "all on /two" and not the mark left by /one.
        EXPECT_EQ(Evaluate("all()").data, std::string("all on ") + path);
    }
    view->Load(server.Url("/missing"));
    // Nothing is recorded or added for this page, so the title is polled until the new document
    // answers.
    ASSERT_TRUE(RunUntil([&] { return Evaluate("document.title").data == "missing"; }));
    // typeof gives "undefined" for a name that was never declared, where calling it would throw.
    EXPECT_EQ(Evaluate("typeof all").data, "undefined");
}

// The checkout opened while the module is still loading on its thread.
class CreatedWhilePreparing : public RealWebView {
protected:
    void SetUp() override {
        engine::WebViewFactory::Prepare();
        // MadeAhead() is false here, so the base goes straight to Create with no frame in between,
        // while the preparation is under way.
        RealWebView::SetUp();
    }
};

TEST_F(CreatedWhilePreparing, LoadsItsPageAndLeavesNoSecondViewBehind) {
    Open("/one");
    // Open has run many frames by now, in which a preparation left over could have finished.
    EXPECT_FALSE(engine::WebViewFactory::Prepared());
}

TEST_F(RealWebView, BackReturnsToThePreviousPage) {
    Open("/one");
    Open("/two");
    // Needed for the wait below: the first visit already left "finished 200 /one", which would end
    // it before the page had gone back.
    events.clear();
    view->GoBack();
    ASSERT_TRUE(RunUntil([&] { return Saw("finished 200 /one"); }));
    EXPECT_EQ(server.Path(view->Url()), "/one");
    EXPECT_EQ(Evaluate("document.title").data, "one");
}

TEST_F(RealWebView, CurrentAddressFollowsARedirect) {
    view->Load(server.Url("/redirect"));
    ASSERT_TRUE(RunUntil([&] { return Saw("finished 200 /two"); }));
    EXPECT_EQ(server.Path(view->Url()), "/two");
    // The start names the address that was asked for; the finish and Url() name the one the
    // redirect led to.
    EXPECT_EQ(events.front(), "started /redirect");
}

struct RefusalCase {
    const char* open;     // an address, or a path of the page server
    const char* refused;  // the address the view reports (a path: of the page server) and does not open
    // The element's id, or null if the refused address is reached without a tap.
    const char* tap = nullptr;  // the element the player taps once the page has loaded
    // Runs the case on a view from the factory's preparation, to show that such a view refuses in
    // the same way.
    bool madeAhead = false;
};

class RefusedAddress : public RealWebView, public ::testing::WithParamInterface<RefusalCase> {
protected:
    bool MadeAhead() const override { return GetParam().madeAhead; }
};

TEST_P(RefusedAddress, IsReportedAndNeverShown) {
    const RefusalCase& c = GetParam();
    // Puts an allowed page in the view first, so a refusal is tested against a view already in
    // use.
    Open("/one");
    events.clear();
    const std::string open = c.open;
    const std::string refused = c.refused;
    view->Load(open.starts_with("/") ? server.Url(open) : open);
    if (c.tap) {
        // The link exists only once its page has loaded; a click evaluated earlier would find no
        // element.
        ASSERT_TRUE(RunUntil([&] { return Saw("finished 200 " + open); }));
        Evaluate(std::string("document.getElementById('") + c.tap + "').click()");
    }
    const std::string report = "refused " + (refused.starts_with("/") ? server.Url(refused) : refused);
    ASSERT_TRUE(RunUntil([&] { return Saw(report); })) << ::testing::PrintToString(events);
    // Gives a second report of the same refusal time to arrive, as the count below must be exactly
    // 1.
    RunFor(0.5);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("refused"); }), 1);
    // The view may have no address or one of the server's, but not the refused one.
    EXPECT_TRUE(view->Url().empty() || view->Url().starts_with(server.Url("/"))) << view->Url();
    // The password file has a line for root, so "true" would mean its text is on the page. Any
    // other answer passes.
    EXPECT_NE(Evaluate("document.documentElement.innerText.includes('root:')").data, "true");
}

// A redirect is normally reported by its target, but the one to a file by the address that
// redirects. The last three cases repeat earlier ones on a view made ahead.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedAddress,
    ::testing::Values(RefusalCase{"file:///etc/passwd", "file:///etc/passwd"},
                      RefusalCase{"javascript:document.title='ran'", "javascript:document.title='ran'"},
                      RefusalCase{"data:text/html,<title>data</title>", "data:text/html,<title>data</title>"},
                      RefusalCase{"http://192.0.2.1/", "http://192.0.2.1/"},
                      // WebKit cancels a redirect to a file without naming it.
                      RefusalCase{"/redirect-to?to=file:///etc/passwd", "/redirect-to?to=file:///etc/passwd"},
                      RefusalCase{"/redirect-to?to=data:text/html,x", "data:text/html,x"},
                      RefusalCase{"/redirect-to?to=http://192.0.2.1/", "http://192.0.2.1/"},
                      RefusalCase{"/opens-window", "http://192.0.2.1/", "open"},
                      RefusalCase{"/frames-elsewhere", "http://192.0.2.1/"},
                      RefusalCase{"/frames-data", "data:text/html,inside"},
                      RefusalCase{"/goes-to-data", "data:text/html,moved"},
                      RefusalCase{"/redirect-to?to=http://192.0.2.1/", "http://192.0.2.1/", nullptr, true},
                      RefusalCase{"/opens-window", "http://192.0.2.1/", "open", true},
                      RefusalCase{"/frames-data", "data:text/html,inside", nullptr, true}));

TEST_F(RealWebView, FramesOfThePageItselfOpen) {
    Open("/frames-own");
    // The page's finish does not wait on what the frames report, so a late refusal gets a second
    // to show up.
    RunFor(1.0);
    EXPECT_FALSE(std::any_of(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("refused"); }))
        << ::testing::PrintToString(events);
    // querySelector takes the first frame, /one. It shares the page's origin, so its document can
    // be read, and its title proves that it loaded and was not just left unreported.
    EXPECT_EQ(Evaluate("document.querySelector('iframe').contentDocument.title").data, "one");
}

class PageCloseRequest : public RealWebView, public ::testing::WithParamInterface<bool> {};

TEST_P(PageCloseRequest, TheGameDecidesWhetherThePageCloses) {
    const bool agree = GetParam();
    // Counts the questions, because one window.close() in the page must ask the game exactly once.
    int asked = 0;
    view->onShouldClose = [&] {
        ++asked;
        return agree;
    };
    Open("/closer");
    ASSERT_TRUE(RunUntil([&] { return asked > 0; }));
    // Keeps running after the first question, so that a repeated one would be counted and an
    // agreed close has taken effect.
    RunFor(0.3);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(view->closed(), agree);
    EXPECT_EQ(view->Url().empty(), agree);
    // Evaluated only if the page was kept: a closed view drops its scripts, so the wait for an
    // answer would time out.
    if (!agree) {
        EXPECT_EQ(Evaluate("document.title").data, "closer");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, PageCloseRequest, ::testing::Bool());

TEST_F(RealWebView, StopEndsALoadInFlightWithoutAnyReport) {
    Open("/one");
    events.clear();
    view->Load(server.Url("/held"));
    // Both conditions matter. The server has the request and holds its answer, and the view has
    // reported the start, so Stop really meets a load in flight.
    ASSERT_TRUE(RunUntil([&] { return server.HeldArrivals() == 1 && Saw("started /held"); }));
    view->Stop();
    // Lets the held answer go after the stop; it must not turn into a finished event.
    server.Release();
    RunFor(1.0);
    // A stop is neither a finish nor an error, so a game that waits for one of them after Stop
    // would wait forever.
    EXPECT_EQ(events, std::vector<std::string>{"started /held"});
    // The view remains usable after a stop.
    Open("/two");
    EXPECT_EQ(Evaluate("document.title").data, "two");
}

TEST_F(RealWebView, ClosingTheViewDropsItsPendingScripts) {
    Open("/one");
    bool answered = false;
    view->EvaluateJavaScript("1", [&](const ScriptResult&) { answered = true; });
    // Closed before a frame has run, so the script's answer cannot have been delivered yet.
    view->Close();
    RunFor(0.5);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(view->Url().empty());
}

// These need a process of their own: the module, once loaded, GTK, once
// started, and the locale stay for the process's life.

// GTK first starts on the thread that loads the module; failing there, it is
// tried again, and fails again, on the loop thread.
class WebViewWithoutADisplay : public ::testing::TestWithParam<bool> {};

TEST_P(WebViewWithoutADisplay, NothingIsMadeAheadAndTheFactorySaysSo) {
    // In this style the child runs the test program anew instead of continuing as a fork, so it
    // does not inherit threads or a GTK started by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const bool madeAhead = GetParam();
    // Two things must hold: the exit code is 0 only if there was neither a prepared view nor a
    // made one, and the error text printed to stderr must contain "no display".
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            if (madeAhead) {
                engine::WebViewFactory::Prepare();
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
                // Runs the full three seconds, as there is no event to wait for: the point is that
                // no view ever becomes ready.
                while (std::chrono::steady_clock::now() < end) {
                    // There is no Application in this test, so the preparation is moved on by
                    // hand, on this thread.
                    engine::WebViewFactory::AdvancePreparation();
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
            const bool prepared = engine::WebViewFactory::Prepared();
            engine::WebViewFactory::Result made = engine::WebViewFactory::Create();
            std::fprintf(stderr, "%s\n", made.error.c_str());
            std::exit(made.view || prepared ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "no display");
}

INSTANTIATE_TEST_SUITE_P(MadeAheadOrNot, WebViewWithoutADisplay, ::testing::Bool());

// GTK would take the locale from the environment as it starts; it starts off
// the loop thread and leaves that to the factory, so the process ends up with
// the same locale either way.
TEST(WebViewLocale, IsTheEnvironmentsOnceTheViewIsMade) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A C program starts in the "C" locale until setlocale is called, so reading C.UTF-8 back
    // shows that the environment's choice was applied by the time Create returned. LC_ALL is set
    // because it overrides the other locale variables. The call with a null pointer only asks and
    // changes nothing.
    EXPECT_EXIT(
        {
            setenv("LC_ALL", "C.UTF-8", 1);
            engine::WebViewFactory::Result made = engine::WebViewFactory::Create();
            const std::string locale = std::setlocale(LC_ALL, nullptr);
            std::fprintf(stderr, "locale %s\n", locale.c_str());
            std::exit(made.view && locale == "C.UTF-8" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "locale C.UTF-8");
}

TEST(WebViewFallback, WithoutTheModuleTheFactorySaysSo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The path must be set before Create, which is what loads the module. The child exits with 0
    // only if there is no view and NativeLoaded() is false, and the error has to name the path
    // that was tried.
    EXPECT_EXIT(
        {
            engine::WebViewFactory::SetModulePath("/nonexistent/libengine_webview_webkit.so");
            engine::WebViewFactory::Result made = engine::WebViewFactory::Create();
            std::fprintf(stderr, "%s\n", made.error.c_str());
            std::exit(made.view || engine::WebViewFactory::NativeLoaded() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "cannot be loaded: /nonexistent/libengine_webview_webkit.so");
}

}  // namespace
