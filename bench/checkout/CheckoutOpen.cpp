// The game's side of a first checkout, as its real-time loop runs it at 60
// frames a second: the deposit panel opens (the web view is made ahead), a
// second later the player taps (the view is taken, placed over the page's
// area, shown and asked for the page), and frames run until the game hears
// that the page loaded. Prints the longest frame from the panel's opening to
// the page (start to start, the wait for the next frame included) and the
// milliseconds from asking for the page to the game's handler.
//   --unprepared  nothing is made ahead: the tap's frame makes it all
//   --sleep       frames sleep between them, not waiting on GLib's context
// bench/checkout/first-page.sh runs it beside bench_BareCheckoutPage.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include "CheckoutPage.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/GtkPump.hpp"
#include "engine/platform/SdlBackend.hpp"
#include "engine/webview/WebViewFactory.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPanelFrames = 60;  // the second the player reads the deposit panel

class PacedLoop {
public:
    PacedLoop(engine::SdlBackend& window, bool sleeps) : window_(window), sleeps_(sleeps) {}

    // One frame of SdlBackend::Run; work runs inside it, as a tap's handler would.
    void Frame(const std::function<void()>& work = {}) {
        const Clock::time_point start = Clock::now();
        if (started_) longest_ = std::max(longest_, start - previous_);
        previous_ = start;
        started_ = true;
        if (work) work();
        window_.Frame(static_cast<float>(bench_checkout::kFramePeriod));
        const Clock::time_point due =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bench_checkout::kFramePeriod));
        if (sleeps_) {
            std::this_thread::sleep_until(due);
        } else {
            engine::GtkPump::WaitUntil(due);
        }
    }
    double longestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

private:
    engine::SdlBackend& window_;
    bool sleeps_;
    bool started_ = false;
    Clock::time_point previous_;
    Clock::duration longest_{};
};

bool Flag(int argc, char** argv, const char* name) {
    return std::any_of(argv + 1, argv + argc, [name](const char* arg) { return std::strcmp(arg, name) == 0; });
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    bench_checkout::PageServer server;
    engine::Application app;
    engine::SdlBackend window(app, engine::BackendOptions{});
    PacedLoop loop(window, Flag(argc, argv, "--sleep"));
    for (int i = 0; i < 3; ++i) window.Frame(static_cast<float>(bench_checkout::kFramePeriod));

    if (!Flag(argc, argv, "--unprepared")) engine::WebViewFactory::Prepare();
    for (int i = 0; i < kPanelFrames; ++i) loop.Frame();

    std::unique_ptr<engine::WebView> view;
    Clock::time_point asked;
    Clock::time_point loaded;
    bool finished = false;
    loop.Frame([&] {
        engine::WebViewFactory::Result made = engine::WebViewFactory::Create();
        if (!made.view) {
            std::fprintf(stderr, "no web view: %s\n", made.error.c_str());
            std::exit(1);
        }
        view = std::move(made.view);
        view->onPageFinished = [&](int, const std::string&) {
            loaded = Clock::now();
            finished = true;
        };
        view->SetFrame({bench_checkout::kPageX, bench_checkout::kPageY, bench_checkout::kPageWidth,
                        bench_checkout::kPageHeight});
        view->Show();
        view->SetShowSpinnerWhileLoading(true);
        view->SetBackgroundColor(engine::Color(1, 1, 1, 1));
        asked = Clock::now();
        view->Load(server.url());
    });
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(30);
    while (!finished && Clock::now() < giveUp) loop.Frame();
    if (!finished) {
        std::fprintf(stderr, "the page did not load\n");
        return 1;
    }
    std::printf("longest_frame_ms %.3f page_ms %.3f\n", loop.longestMs(),
                std::chrono::duration<double, std::milli>(loaded - asked).count());
    view->Close();
    return 0;
}
