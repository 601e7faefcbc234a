#pragma once
// What a careful server refuses besides a bad signature: a call whose time
// stamp is more than five minutes away from its own clock (older or newer),
// and a nonce or signature it has already accepted within that window. The
// window bounds the memory: what is older than it is refused for its stamp.
// Shared by the worker threads.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace sandbox {

class ReplayGuard {
public:
    static constexpr std::int64_t kWindowSeconds = 5 * 60;

    // "" when the call may be served; otherwise why it is refused. A fresh
    // call's keys are remembered, so the same ones are refused next time.
    std::string Admit(std::string_view timestampText, std::string_view nonce, std::string_view signature);

    // Forgets every key seen, as a server started afresh would.
    void Clear();

    static std::int64_t NowSeconds();

private:
    void Forget(std::int64_t now);

    std::mutex mutex_;
    std::map<std::string, std::int64_t, std::less<>> seen_;  // "n:" nonce / "s:" signature -> when
};

}  // namespace sandbox
