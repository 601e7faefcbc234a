#pragma once
// UTF-8 text from bytes of unknown origin: decoded answers and decrypted
// texts are read as UTF-8, with every malformed sequence replaced by U+FFFD
// so that later JSON handling never meets invalid text.
#include <string>
#include <string_view>

#include "net/Bytes.hpp"

class Utf8 {
public:
    static std::string FromBytes(ByteView bytes);
    static std::string Sanitize(std::string_view text) { return FromBytes(AsBytes(text)); }
};
