/*
 * Compares two signatures by collecting the XOR of each byte pair in diff, without stopping at the
 * first mismatch; unequal lengths return at once.
 */
#include "sandbox/WireSignatures.hpp"

namespace sandbox {

bool WireSignatures::Matches(std::string_view expected, std::string_view received) {
    if (expected.size() != received.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        diff |= static_cast<unsigned char>(expected[i] ^ received[i]);
    }
    return diff == 0;
}

}  // namespace sandbox
