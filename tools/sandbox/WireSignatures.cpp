#include "sandbox/WireSignatures.hpp"

#include <algorithm>

#include "net/Base64.hpp"
#include "net/Bytes.hpp"
#include "net/Digest.hpp"
#include "net/KeyCollation.hpp"

namespace sandbox {

namespace {

std::string EscapeAmpersands(std::string text) {
    for (std::size_t at = 0; (at = text.find('&', at)) != std::string::npos; at += 3) text.replace(at, 1, "%26");
    return text;
}

std::string Sha1Lower(std::string_view text) { return Digest::Hex(Digest::Sha1(AsBytes(text)), false); }

}  // namespace

std::vector<WireParams::Entry> WireSignatures::Sorted(const WireParams& params) {
    std::vector<WireParams::Entry> sorted = params.entries();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return KeyCollation::Less(a.first, b.first); });
    return sorted;
}

std::string WireSignatures::GameServer(const WireParams& params, bool isGet, std::string_view authKey) {
    std::string source;
    bool first = true;
    for (const auto& [key, value] : Sorted(params)) {
        if (!first && key == "file") continue;
        if (!first) source += '&';
        first = false;
        bool escaped = isGet && key.find("picture") != std::string::npos;
        source.append(key).append("=").append(escaped ? EscapeAmpersands(value) : value);
    }
    source.append(authKey);
    return Sha1Lower(source);
}

std::string WireSignatures::EncryptedBody(std::string_view encrypted, std::string_view timestamp,
                                          std::string_view authKey) {
    std::string source = "encrypted=";
    source.append(encrypted).append("&timestamp=").append(timestamp).append(authKey);
    return Sha1Lower(source);
}

std::string WireSignatures::PayCenter(const WireParams& params, std::string_view secret) {
    std::string source;
    for (const auto& [key, value] : Sorted(params)) {
        source.append(Base64::Encode(AsBytes(key))).append(Base64::Encode(AsBytes(value))).append("&");
    }
    source.append(secret);
    return Digest::Hex(Digest::Md5(AsBytes(source)), false);
}

bool WireSignatures::Matches(std::string_view expected, std::string_view received) {
    if (expected.size() != received.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        diff |= static_cast<unsigned char>(expected[i] ^ received[i]);
    }
    return diff == 0;
}

}  // namespace sandbox
