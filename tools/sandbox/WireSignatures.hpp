#pragma once
// The signatures both servers check, computed from received parameters.
// The game's request classes sign with the live settings component and their
// own parameter lists, which a server does not have; these functions follow
// the same rules over the game's own primitives (KeyCollation for the key
// order, Digest, Base64), so a change there reaches both sides.
#include <string>
#include <string_view>

#include "sandbox/WireParams.hpp"

namespace sandbox {

class WireSignatures {
public:
    // Game server: SHA-1 over "k=v&k=v..." in key order ("file" is left out
    // except in first place; in a GET, "&" in values of keys containing
    // "picture" is written "%26") followed by the key; 40 lower-case digits.
    static std::string GameServer(const WireParams& params, bool isGet, std::string_view authKey);
    // Game server, encrypted body: SHA-1 of "encrypted=E&timestamp=T" + key.
    static std::string EncryptedBody(std::string_view encrypted, std::string_view timestamp, std::string_view authKey);
    // Pay center: MD5 over Base64(key) Base64(value) "&" for every pair in key
    // order, followed by the secret; 32 lower-case digits.
    static std::string PayCenter(const WireParams& params, std::string_view secret);

    // Comparison whose time does not depend on where the texts differ.
    static bool Matches(std::string_view expected, std::string_view received);

private:
    static std::vector<WireParams::Entry> Sorted(const WireParams& params);
};

}  // namespace sandbox
