/*
 * Checks how the sandbox server starts, stops and reports its address, that the repository
 * settings hold usable keys, and how signatures are compared.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "SandboxTestSupport.hpp"
#include "sandbox/WireSignatures.hpp"

namespace {

using sandbox::SandboxServer;
using sandbox::WireSignatures;

TEST(SandboxServerTest, ListensOnAFreeLoopbackPortAndStopsCleanly) {
    SandboxServer server(sandbox_test::SandboxSettings());
    ASSERT_TRUE(server.Start());

    EXPECT_GT(server.port(), 0);
    EXPECT_EQ(server.url(), "http://127.0.0.1:" + std::to_string(server.port()));
    // A second Start on a running server is refused, and the requests below show that the first
    // one keeps serving.
    EXPECT_FALSE(server.Start());
    httplib::Client client(server.url());
    EXPECT_EQ(client.Get("/sandbox/pay/none")->status, 404);

    server.Stop();
    EXPECT_FALSE(server.running());
    // The address is still known after Stop, but nothing answers there.
    EXPECT_FALSE(httplib::Client(server.url()).Get("/sandbox/pay/none"));
}

TEST(SandboxServerTest, RefusesATakenPortAndStartsAgainAfterAStop) {
    SandboxServer first(sandbox_test::SandboxSettings());
    SandboxServer second(sandbox_test::SandboxSettings());
    ASSERT_TRUE(first.Start());

    EXPECT_FALSE(second.Start(first.port()));
    first.Stop();
    // The failed start must leave second usable, and first still reports its old port after
    // stopping, so the same number can be tried again.
    EXPECT_TRUE(second.Start(first.port()));
}

TEST(SandboxServerTest, TheRepositorySettingsCarryEveryKeyTheSandboxChecks) {
    PaymentSettings settings = sandbox_test::SandboxSettings();
    EXPECT_FALSE(settings.authKey.empty());
    EXPECT_FALSE(settings.payCenterAppKey.empty());
    // Both are AES keys: the helper scripts' and the encrypted bodies'.
    auto isAesKey = [](const std::string& key) { return key.size() == 16 || key.size() == 24 || key.size() == 32; };
    EXPECT_TRUE(isAesKey(settings.payCenterAppSecret));
    EXPECT_TRUE(isAesKey(settings.messageEncryptKey));
}

TEST(WireSignaturesTest, MatchesOnlyTheWholeText) {
    EXPECT_TRUE(WireSignatures::Matches("0a1b", "0a1b"));
    EXPECT_FALSE(WireSignatures::Matches("0a1b", "0a1c"));
    // A correct beginning is not enough, and an empty signature doesn't match either.
    EXPECT_FALSE(WireSignatures::Matches("0a1b", "0a1"));
    EXPECT_FALSE(WireSignatures::Matches("0a1b", ""));
}

}  // namespace
