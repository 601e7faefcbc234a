// The web views' part of the frame loop as the application ends.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.hpp"
#include "engine/webview/WebViewFactory.hpp"

namespace {

// A panel from which a checkout may follow opened just before the game
// quit: the module is still loading (GTK and the GL drivers starting on the
// loading thread) when the application goes. The exit must not find that
// thread at work while the process's static objects are destroyed, or it
// hangs; so the application's end waits for the load. A process of its own:
// the module stays loaded for the process's life.
TEST(WebViewSystem, AnEndingApplicationWaitsForTheModuleLoadUnderWay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                engine::Application app;
                engine::WebViewFactory::Prepare();  // outside a frame: the system joins at once
            }
            std::exit(engine::WebViewFactory::NativeLoaded() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
