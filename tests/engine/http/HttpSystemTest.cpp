/*
 * Sends one GET to a local server and steps an Application until the exchange is done, checking
 * that the completion callback ran while a frame was in progress.
 */
#include "engine/http/detail/HttpSystem.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Application.hpp"
#include "engine/http/HttpClient.hpp"
#include "engine/http/HttpExchange.hpp"
#include "engine/http/LocalServer.hpp"

namespace engine {
namespace {

class HttpSystemTest : public ::testing::TestWithParam<bool> {};

// Sends happen outside frames (loading, tools) and inside them (a click
// handler); either way the application's own frames deliver the answer.
TEST_P(HttpSystemTest, ApplicationFramesDeliverCompletions) {
    const bool sendInsideFrame = GetParam();
    nktest::LocalServer server;
    Application app;
    // Starts false, so a callback that never runs fails the test as well.
    bool deliveredInFrame = false;
    auto exchange = HttpExchange::Create(HttpMethod::Get, server.Url("/headers"),
                                         [&](HttpExchange&) { deliveredInFrame = app.inFrame(); });
    if (sendInsideFrame) {
        app.Post([&] { exchange->Send(); });
    } else {
        exchange->Send();
    }
    // The cap turns a lost answer into a failed expectation after at least two seconds (1000
    // frames of 2 ms sleep) instead of a hang.
    for (int frame = 0; frame < 1000 && !exchange->isDone(); ++frame) {
        app.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    EXPECT_EQ(exchange->state(), HttpExchangeState::Finished);
    EXPECT_TRUE(deliveredInFrame);
    // The test never adds this system itself.
    EXPECT_NE(app.FindSystem<HttpSystem>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SendMoments, HttpSystemTest, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "InsideFrame" : "OutsideFrame"; });

}  // namespace
}  // namespace engine
