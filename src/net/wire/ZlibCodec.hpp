#pragma once
// zlib streams (RFC 1950: header, deflate data, Adler-32 trailer).
#include <cstddef>

#include "net/wire/Bytes.hpp"

class ZlibCodec {
public:
    static constexpr int kDefaultLevel = 6;
    // An answer that expands beyond this is refused instead of filling memory.
    static constexpr std::size_t kMaxInflatedBytes = 64u << 20;

    // Both throw std::runtime_error with zlib's reason on failure.
    static Bytes Deflate(ByteView data, int level = kDefaultLevel);
    static Bytes Inflate(ByteView stream, std::size_t maxBytes = kMaxInflatedBytes);
};
