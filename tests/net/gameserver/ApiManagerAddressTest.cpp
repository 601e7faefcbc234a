// Which server bases the two clients accept: https anywhere, plain http only
// to this machine. A refused base is named in the log and nothing is sent.
#include <memory>
#include <string>

#include "net/gameserver/ChargeApi.hpp"
#include "net/IntegrationFixture.hpp"
#include "net/paycenter/PayCenterApi.hpp"
#include "net/gameserver/ServerAddressPolicy.hpp"

namespace net_test {
namespace {

// A server base and whether the policy must accept it. The base is also printed when a row fails,
// since the rows have no names of their own.
struct AddressRow {
    const char* base;
    bool allowed;
};

class ServerAddressPolicyTest : public ::testing::TestWithParam<AddressRow> {};

TEST_P(ServerAddressPolicyTest, HttpsAnywherePlainHttpOnlyToThisMachine) {
    EXPECT_EQ(ServerAddressPolicy::IsAllowed(GetParam().base), GetParam().allowed) << GetParam().base;
}

INSTANTIATE_TEST_SUITE_P(
    Bases, ServerAddressPolicyTest,
    ::testing::Values(AddressRow{"https://pay.nightkeep.example", true}, AddressRow{"HTTPS://Pay.Example:8443/base", true},
                      AddressRow{"http://127.0.0.1:18080", true}, AddressRow{"http://127.45.3.9", true},
                      AddressRow{"http://localhost:8080", true}, AddressRow{"http://LOCALHOST", true},
                      AddressRow{"http://[::1]:9000", true}, AddressRow{"http://pay.nightkeep.example", false},
                      AddressRow{"http://10.0.0.5", false}, AddressRow{"http://128.0.0.1", false},
                      AddressRow{"http://127.0.0.1.evil.example", false}, AddressRow{"http://127.0.0.256", false},
                      AddressRow{"http://localhost.evil.example", false}, AddressRow{"http://127.0.0.1@evil.example", false},
                      AddressRow{"http://[::2]", false}, AddressRow{"ftp://127.0.0.1", false}, AddressRow{"", false},
                      AddressRow{"127.0.0.1:8080", false}));

// Sends one call through each client, since each has its own address check and its own log lines:
// one line for the refused base and one for the call that was not sent.
TEST_F(ClientFixture, ClientsRefuseAPlainHttpBaseAndSendNothing) {
    Boot("http://pay.nightkeep.example");
    int gameAnswers = 0, payAnswers = 0;
    auto charge = std::make_shared<NetWork::ChargeCreateRequest>([&](const auto&) { ++gameAnswers; }, "", "paypal", 12);
    // With a wait name set, a call that went ahead would open the overlay, so the closed overlay
    // checked below has something to prove.
    charge->waitName = "DepositInfoUI";
    charge->Post();
    std::make_shared<NetWorkPayC::QueryOrderRequest>("PC1", [&](const std::string&) { ++payAnswers; })->Get();
    // Gives a wrongly queued exchange or a late callback a few frames in which to show itself
    // before the counts are read.
    app.RunFrames(5, kFrame);

    EXPECT_TRUE(log.Contains("ApiManager: the server address \"http://pay.nightkeep.example\" is refused"));
    EXPECT_TRUE(log.Contains("PayCenterManager: the server address \"http://pay.nightkeep.example\" is refused"));
    EXPECT_TRUE(log.Contains("ApiManager: api=charge/create/ not sent: the server address is refused"));
    EXPECT_TRUE(log.Contains("PayCenterManager: api=client/orders/query not sent: the server address is refused"));
    EXPECT_EQ(engine::HttpClient::Instance().pendingCount(), 0u);
    // Neither counter can go below zero, so a sum of 0 means that both are 0.
    EXPECT_EQ(gameAnswers + payAnswers, 0);
    EXPECT_FALSE(overlay->HasOpenedUI());
    // uniqueAPIs is shared by the requests of the game-server client. A path left in it would
    // block the next call to that path, although no answer will ever come to release it.
    EXPECT_TRUE(NetWork::ApiManager::uniqueAPIs.empty()) << "a refused call leaves its path free";
}

// No address is a game without its shop (start-up says so once): the calls
// are dropped without a line each.
TEST_F(ClientFixture, ClientsWithoutAnAddressDropTheirCallsQuietly) {
    Boot("");
    int answers = 0;
    std::make_shared<NetWork::ChargeCreateRequest>([&](const auto&) { ++answers; }, "", "paypal", 12)->Post();
    std::make_shared<NetWorkPayC::QueryOrderRequest>("PC1", [&](const std::string&) { ++answers; })->Get();
    app.RunFrames(5, kFrame);

    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(engine::HttpClient::Instance().pendingCount(), 0u);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(NetWork::ApiManager::uniqueAPIs.empty());
}

}  // namespace
}  // namespace net_test
