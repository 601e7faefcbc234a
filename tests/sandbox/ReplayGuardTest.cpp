// The same call sent again is refused for as long as its stamp would be
// accepted, wherever in the window the stamp lies.
#include "sandbox/ReplayGuard.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::int64_t kStart = 1'800'000'000;

struct ReplayCase {
    std::int64_t stampOffset;  // the call's stamp, from the server's clock when it first arrives
    std::int64_t later;        // seconds until the same bytes arrive again
    bool replayed;  // refused as a replay; otherwise for its stamp
};

class Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, SameCallAgainIsRefused) {
    const ReplayCase& c = GetParam();
    const std::string stamp = std::to_string(kStart + c.stampOffset);
    // The pay center's calls carry a nonce, the game server's only a signature.
    for (const char* nonce : {"nonce", ""}) {
        std::int64_t now = kStart;
        sandbox::ReplayGuard guard([&now] { return now; });
        ASSERT_EQ(guard.Admit(stamp, nonce, "signature"), "");
        now += c.later;
        const std::string refusal = guard.Admit(stamp, nonce, "signature");
        EXPECT_EQ(refusal.ends_with("was used before"), c.replayed) << refusal << " nonce=" << nonce;
        EXPECT_EQ(refusal == "timestamp is outside the allowed window", !c.replayed) << refusal << " nonce=" << nonce;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, Replay,
    ::testing::Values(ReplayCase{0, 1, true}, ReplayCase{299, 305, true}, ReplayCase{299, 599, true},
                      ReplayCase{299, 600, false}, ReplayCase{-299, 1, true}, ReplayCase{-299, 2, false}));

TEST(ReplayGuard, KeysOfACallWhoseStampHasExpiredAreForgotten) {
    std::int64_t now = kStart;
    sandbox::ReplayGuard guard([&now] { return now; });
    ASSERT_EQ(guard.Admit(std::to_string(now), "nonce", "old"), "");
    now += sandbox::ReplayGuard::kWindowSeconds + 1;
    EXPECT_EQ(guard.Admit(std::to_string(now), "nonce", "new"), "") << "the nonce's first call can no longer be sent";
}

}  // namespace
