#pragma once
// How both servers compare a received signature with the one they compute
// (NetWork::HttpRequest::SignatureOf, NetWorkPayC::PayCenterRequest::SignatureOf:
// the game's own rules, so the two sides cannot drift apart).
#include <string_view>

namespace sandbox {

class WireSignatures {
public:
    // Comparison whose time does not depend on where the texts differ.
    static bool Matches(std::string_view expected, std::string_view received);
};

}  // namespace sandbox
