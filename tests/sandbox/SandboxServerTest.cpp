#include <gtest/gtest.h>
#include <httplib.h>

#include "SandboxTestSupport.hpp"
#include "net/Base64.hpp"
#include "net/Digest.hpp"
#include "sandbox/WireSignatures.hpp"

namespace {

using sandbox::SandboxServer;
using sandbox::WireParams;
using sandbox::WireSignatures;

TEST(SandboxServerTest, ListensOnAFreeLoopbackPortAndStopsCleanly) {
    SandboxServer server(sandbox_test::SandboxSettings());
    ASSERT_TRUE(server.Start());

    EXPECT_GT(server.port(), 0);
    EXPECT_EQ(server.url(), "http://127.0.0.1:" + std::to_string(server.port()));
    EXPECT_FALSE(server.Start());
    httplib::Client client(server.url());
    EXPECT_EQ(client.Get("/sandbox/pay/none")->status, 404);

    server.Stop();
    EXPECT_FALSE(server.running());
    EXPECT_FALSE(httplib::Client(server.url()).Get("/sandbox/pay/none"));
}

TEST(SandboxServerTest, RefusesATakenPortAndStartsAgainAfterAStop) {
    SandboxServer first(sandbox_test::SandboxSettings());
    SandboxServer second(sandbox_test::SandboxSettings());
    ASSERT_TRUE(first.Start());

    EXPECT_FALSE(second.Start(first.port()));
    first.Stop();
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

WireParams Params(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    WireParams params;
    for (auto [key, value] : pairs) params.Add(key, value);
    return params;
}

std::string Sha1(const std::string& source) { return Digest::Hex(Digest::Sha1(AsBytes(source)), false); }

struct GameServerVector {
    const char* name;
    WireParams params;
    bool isGet;
    std::string source;
};

class GameServerSignatureTest : public ::testing::TestWithParam<GameServerVector> {};

TEST_P(GameServerSignatureTest, SignsTheSortedParametersFollowedByTheKey) {
    EXPECT_EQ(WireSignatures::GameServer(GetParam().params, GetParam().isGet, "KEY"), Sha1(GetParam().source + "KEY"));
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, GameServerSignatureTest,
    ::testing::Values(
        GameServerVector{"KeyOrder", Params({{"name", "paypal"}, {"charge_id", "12"}, {"timestamp", "1700000000"}}),
                         false, "charge_id=12&name=paypal&timestamp=1700000000"},
        GameServerVector{"PictureInAGet", Params({{"picture_url", "a&b"}, {"url", "a&b"}}), true,
                         "picture_url=a%26b&url=a&b"},
        GameServerVector{"PictureInAPost", Params({{"picture_url", "a&b"}}), false, "picture_url=a&b"},
        GameServerVector{"FileLeftOutUnlessFirst", Params({{"name", "x"}, {"file", "a"}, {"charge_id", "1"}}), false,
                         "charge_id=1&name=x"},
        GameServerVector{"FileFirst", Params({{"name", "x"}, {"file", "a"}}), false, "file=a&name=x"},
        GameServerVector{"UnderscoreBeforeLetters", Params({{"ab", "1"}, {"a_b", "2"}}), false, "a_b=2&ab=1"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(PayCenterSignatureTest, SignsBase64KeysAndValuesEachEndedByAnAmpersandFollowedByTheSecret) {
    WireParams params = Params({{"b", "x"},
                                {"a", "1"},
                                {"nonce", "abcdefghij012345"},
                                {"app_key", "k"},
                                {"app_user_id", "12345"},
                                {"timestamp", "1700000000"}});
    std::string source =
        "YQ==MQ==&YXBwX2tleQ==aw==&YXBwX3VzZXJfaWQ=MTIzNDU=&Yg==eA==&bm9uY2U=YWJjZGVmZ2hpajAxMjM0NQ==&"
        "dGltZXN0YW1wMTcwMDAwMDAwMA==&SECRET";
    EXPECT_EQ(WireSignatures::PayCenter(params, "SECRET"), Digest::Hex(Digest::Md5(AsBytes(source)), false));
}

TEST(EncryptedBodySignatureTest, SignsTheEncryptedTextAndTheTimestamp) {
    EXPECT_EQ(WireSignatures::EncryptedBody("abc=", "1700000000", "KEY"),
              Sha1("encrypted=abc=&timestamp=1700000000KEY"));
}

}  // namespace
