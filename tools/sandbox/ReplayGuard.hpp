#pragma once
// What a careful server refuses besides a bad signature: a call whose time
// stamp is more than five minutes away from its own clock (older or newer),
// and a nonce or signature it has already accepted within that window. A
// key is kept for as long as its call's stamp could still be accepted (up to
// five minutes past the stamp, which may lie five minutes ahead); after that
// the call is refused for its stamp, so the window bounds the memory.
// Shared by the worker threads.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace sandbox {

class ReplayGuard {
public:
    static constexpr std::int64_t kWindowSeconds = 5 * 60;
    using Clock = std::function<std::int64_t()>;  // seconds since the epoch

    explicit ReplayGuard(Clock clock = NowSeconds) : clock_(std::move(clock)) {}

    // "" when the call may be served; otherwise why it is refused. A fresh
    // call's keys are remembered, so the same ones are refused next time.
    std::string Admit(std::string_view timestampText, std::string_view nonce, std::string_view signature);

    // Forgets every key seen, as a server started afresh would.
    void Clear();

    static std::int64_t NowSeconds();

private:
    void Forget(std::int64_t now);

    Clock clock_;
    std::mutex mutex_;
    // "n:" nonce / "s:" signature -> the last second its stamp is accepted
    std::map<std::string, std::int64_t, std::less<>> seen_;
};

}  // namespace sandbox
