#pragma once
// Message digests in the hex forms the two servers expect.
#include <string>
#include <string_view>

#include "net/wire/Bytes.hpp"

class Digest {
public:
    static Bytes Md5(ByteView data);
    static Bytes Sha1(ByteView data);
    static std::string Hex(ByteView digest, bool upperCase);
};
