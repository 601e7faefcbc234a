#include "net/wire/Base64.hpp"

#include <algorithm>

#include "net/wire/CryptoLibrary.hpp"

namespace {

// EVP's block calls take int lengths, so long inputs go through in slices
// that keep the 3-byte / 4-character grouping.
constexpr std::size_t kEncodeSlice = 3 * 16384;
constexpr std::size_t kDecodeSlice = 4 * 16384;

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// EVP_DecodeBlock is lenient about where "=" may stand, so the shape is
// checked here: groups of four, padding only at the very end.
std::optional<std::size_t> PaddingOf(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    std::string_view body = text.substr(0, text.size() - pad);
    if (!std::all_of(body.begin(), body.end(), IsAlphabet)) return std::nullopt;
    return pad;
}

}  // namespace

std::string Base64::Encode(ByteView bytes) {
    const CryptoApi& crypto = CryptoLibrary::Api();
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += kEncodeSlice) {
        std::size_t n = std::min(kEncodeSlice, bytes.size() - at);
        std::size_t start = out.size();
        out.resize(start + (n + 2) / 3 * 4 + 1);
        int written = crypto.encode_block(reinterpret_cast<unsigned char*>(out.data() + start), bytes.data() + at,
                                      static_cast<int>(n));
        out.resize(start + static_cast<std::size_t>(written));
    }
    return out;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    text = Trim(text);
    auto pad = PaddingOf(text);
    if (!pad) return std::nullopt;
    const CryptoApi& crypto = CryptoLibrary::Api();
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += kDecodeSlice) {
        std::size_t n = std::min(kDecodeSlice, text.size() - at);
        std::size_t start = out.size();
        out.resize(start + n / 4 * 3);
        int written = crypto.decode_block(out.data() + start, reinterpret_cast<const unsigned char*>(text.data() + at),
                                      static_cast<int>(n));
        if (written < 0) return std::nullopt;
        out.resize(start + static_cast<std::size_t>(written));
    }
    // The decoder counts the bytes that the padding stands for; they are not data.
    out.resize(out.size() - *pad);
    return out;
}
