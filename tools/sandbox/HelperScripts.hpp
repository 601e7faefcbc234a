#pragma once
// The page scripts the pay center hands out with a card checkout. Each one
// travels as "IV#cipher": the Base64 text of the script, AES-CBC/PKCS#7
// encrypted under the application secret with a fresh 16-character IV; the
// game decrypts it, decodes the Base64 and injects the script into finished
// pages whose address contains sub_string, then calls its `all`.
#include <string>
#include <string_view>
#include <vector>

#include "net/paycenter/HelperToJavaScript.hpp"

namespace sandbox {

class HelperScripts {
public:
    // Pages the card helper is meant for: the sandbox's checkout pages.
    static constexpr std::string_view kCheckoutFragment = "/sandbox/pay/";

    // The plain script: marks the page and tells the sandbox that it ran.
    static std::string CardCheckoutScript();

    // The "helpers" list of a card launch answer. Throws std::invalid_argument
    // when the secret is not a valid AES key (16, 24 or 32 bytes).
    static std::vector<NetWorkPayC::Helper> ForCardCheckout(std::string_view appSecret);

    static std::string Seal(std::string_view script, std::string_view appSecret);
};

}  // namespace sandbox
