/*
 * Builds the card checkout's helper script and seals it for transport. ForCardCheckout pairs the
 * sealed script with the address fragment of the pages it belongs to.
 */
#include "sandbox/HelperScripts.hpp"

#include "net/wire/AESTool.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "net/wire/SecureRandom.hpp"

namespace sandbox {

namespace {

// CBC needs an IV of one AES block, 16 bytes. Letters and digits keep '#' out of it, so the first
// '#' in the sealed text ends the IV. A random byte 40 gives 40 % 36 = 4, the letter 'e'.
std::string FreshIv() {
    constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string iv;
    for (std::uint8_t b : SecureRandom::Generate(16)) iv.push_back(alphabet[b % alphabet.size()]);
    return iv;
}

}  // namespace

std::string HelperScripts::CardCheckoutScript() {
    return "function all(){"
           "var note=document.getElementById('helper');"
           "if(note){note.textContent='Card details confirmed by the helper script.';}"
           "document.body.setAttribute('data-helper','ran');"
           "var ping=new XMLHttpRequest();ping.open('POST',location.pathname+'/helper');ping.send();"
           "}";
}

std::string HelperScripts::Seal(std::string_view script, std::string_view appSecret) {
    std::string iv = FreshIv();
    AESTool tool(std::string(appSecret), iv, CipherMode::CBC, PaddingMode::PKCS7);
    return iv + "#" + tool.Encrypt(HelperFuncs::StringToBase64String(script));
}

std::vector<NetWorkPayC::Helper> HelperScripts::ForCardCheckout(std::string_view appSecret) {
    return {{std::string(kCheckoutFragment), Seal(CardCheckoutScript(), appSecret)}};
}

}  // namespace sandbox
