#include "sandbox/ReplayGuard.hpp"

#include <charconv>

namespace sandbox {

std::int64_t ReplayGuard::NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void ReplayGuard::Clear() {
    std::lock_guard lock(mutex_);
    seen_.clear();
}

void ReplayGuard::Forget(std::int64_t now) {
    std::erase_if(seen_, [now](const auto& entry) { return now > entry.second; });
}

std::string ReplayGuard::Admit(std::string_view timestampText, std::string_view nonce, std::string_view signature) {
    std::int64_t stamp = 0;
    auto [end, ec] = std::from_chars(timestampText.data(), timestampText.data() + timestampText.size(), stamp);
    if (ec != std::errc() || end != timestampText.data() + timestampText.size()) return "timestamp is not a number";
    const std::int64_t now = clock_();
    if (stamp < now - kWindowSeconds || stamp > now + kWindowSeconds) return "timestamp is outside the allowed window";
    std::lock_guard lock(mutex_);
    Forget(now);
    const std::string nonceKey = "n:" + std::string(nonce);
    const std::string signatureKey = "s:" + std::string(signature);
    if (!nonce.empty() && seen_.contains(nonceKey)) return "nonce was used before";
    if (seen_.contains(signatureKey)) return "signature was used before";
    const std::int64_t lastAccepted = stamp + kWindowSeconds;
    if (!nonce.empty()) seen_.emplace(nonceKey, lastAccepted);
    seen_.emplace(signatureKey, lastAccepted);
    return {};
}

}  // namespace sandbox
