/*
 * Checks that the sandbox server answers with a scripted fault for a set number of calls and then
 * serves normally again. The parameterised test sends three calls to one service, two faulted and
 * one served, and each case brings its own check of the faulted answer. The remaining tests cover
 * faults on a single path, a call that is never answered, and the clearing of pending faults.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SandboxTestSupport.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "framework/HttpRespCode.hpp"

namespace {

using sandbox::Fault;

class FaultTest : public sandbox_test::SandboxFixture {
protected:
    httplib::Result Create() {
        NetWork::ChargeCreateRequest request(nullptr, "", "paypal", 3);
        return Send(request);
    }

    httplib::Result Launch() {
        auto request = Paypal("order-1");
        return Send(*request);
    }
};

// The name does two jobs. A name starting with "Game" sends the case to the game server and all
// others to the pay centre. It is also the test's suffix, so it must be unique and made of
// letters, digits or underscores.
struct FaultCase {
    const char* name;
    Fault fault;
    std::function<void(const httplib::Result&, bool gameServer)> check;
};

class ScriptedFaultTest : public FaultTest, public ::testing::WithParamInterface<FaultCase> {};

// A code fault still travels with HTTP status 200. The game server puts the code at the top level,
// while the pay centre reports status 0 and nests the code under error.
void ExpectCode(const httplib::Result& answer, bool gameServer, int code) {
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    auto json = nlohmann::json::parse(answer->body);
    if (gameServer) {
        EXPECT_EQ(json["code"], code);
    } else {
        EXPECT_EQ(json["status"], 0);
        EXPECT_EQ(json["error"]["error_code"], code);
    }
}

TEST_P(ScriptedFaultTest, AnswersTheNextCallsWithTheFaultAndThenServesAgain) {
    const bool gameServer = std::string_view(GetParam().name).starts_with("Game");
    const char* api = gameServer ? "charge/create/" : "payments/paypal";
    auto call = [&] { return gameServer ? Create() : Launch(); };
    // The fault covers two calls, so the third call below must be served.
    server.InjectFault(api, GetParam().fault, 2);

    GetParam().check(call(), gameServer);
    GetParam().check(call(), gameServer);
    auto served = sandbox_test::Json(call());

    // The two services mark success differently: code 0 for the game server, status 1 for the pay
    // centre.
    EXPECT_EQ(served[gameServer ? "code" : "status"], gameServer ? 0 : 1) << served.dump();
    // Only the served call leaves an order, but the request count includes the two faulted calls
    // as well.
    EXPECT_EQ(server.Orders().size(), 1u);
    EXPECT_EQ(server.RequestCount(api), 3);
}

const auto kHttp500 = [](const httplib::Result& answer, bool) {
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 500);
};
const auto kMalformed = [](const httplib::Result& answer, bool) {
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // With exceptions switched off, parse returns a discarded value for text that is not JSON.
    EXPECT_TRUE(nlohmann::json::parse(answer->body, nullptr, false).is_discarded());
};

// Each of the three faults runs against both services. The literal 1204 also pins the number
// behind NoAccount.
INSTANTIATE_TEST_SUITE_P(Faults, ScriptedFaultTest,
                         ::testing::Values(FaultCase{"GameServerHttp500", Fault::Http(500), kHttp500},
                                           FaultCase{"PayCenterHttp500", Fault::Http(500), kHttp500},
                                           FaultCase{"GameServerCode", Fault::Code(NetWork::HttpRespCode::NoAccount),
                                                     [](const httplib::Result& a, bool g) { ExpectCode(a, g, 1204); }},
                                           FaultCase{"PayCenterCode", Fault::Code(402),
                                                     [](const httplib::Result& a, bool g) { ExpectCode(a, g, 402); }},
                                           FaultCase{"GameServerMalformed", Fault::MalformedBody(), kMalformed},
                                           FaultCase{"PayCenterMalformed", Fault::MalformedBody(), kMalformed}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(FaultTest, AFaultOnOnePathLeavesTheOthersAlone) {
    server.InjectFault("payments/paypal", Fault::Http(503));
    EXPECT_EQ(sandbox_test::Json(Create())["code"], 0);
    EXPECT_EQ(Launch()->status, 503);
}

TEST_F(FaultTest, AHeldCallNeverAnswersAndStopStillEndsTheServer) {
    server.InjectFault("charge/create/", Fault::NeverAnswer());
    // Without a short limit the client would wait for its default time-out, since no answer comes.
    client->set_read_timeout(1);

    auto held = Create();

    EXPECT_FALSE(held);
    // A read error shows that the connection was made and only the answer is missing.
    EXPECT_EQ(held.error(), httplib::Error::Read);
    // Stop has to return even though a handler may still be holding the call.
    server.Stop();
    EXPECT_FALSE(server.running());
}

TEST_F(FaultTest, ClearedFaultsAreNotAnswered) {
    // Five faults are pending, so without the clearing the next call would get a 500.
    server.InjectFault("charge/create/", Fault::Http(500), 5);
    server.ClearFaults();
    EXPECT_EQ(Create()->status, 200);
}

}  // namespace
