#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

#include "net/wire/Bytes.hpp"

class Base64 {
public:
    static std::string Encode(ByteView bytes);
    // Nothing when the text is not padded Base64; white space around the text
    // is ignored, inside it is not.
    static std::optional<Bytes> Decode(std::string_view text);
};
