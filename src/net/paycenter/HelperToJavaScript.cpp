/*
 * Decrypts the helpers of an answer one by one: HelperToJavaScript walks the list and keeps what
 * Decode returns. A helper that Decode gives up on costs only its own script, so the result can be
 * shorter than the input and positions need not match.
 */
#include "net/paycenter/HelperToJavaScript.hpp"

#include <exception>
#include <optional>

#include "net/wire/AESTool.hpp"
#include "framework/DebugLog.hpp"

namespace NetWorkPayC {

namespace {

std::optional<JavaScript> Decode(const Helper& helper, std::string_view secret) {
    if (helper.sub_string.empty() || helper.content.empty()) return std::nullopt;
    std::size_t split = helper.content.find('#');
    // Exactly one "#" is accepted: "iv#abc" splits into "iv" and "abc", while "iv#a#b" is dropped.
    if (split == std::string::npos || helper.content.find('#', split + 1) != std::string::npos) return std::nullopt;
    AESTool tool(std::string(secret), helper.content.substr(0, split), CipherMode::CBC, PaddingMode::PKCS7);
    try {
        return JavaScript{helper.sub_string, tool.Decipher(std::string_view(helper.content).substr(split + 1))};
    } catch (const std::exception& e) {
        DebugLog::LogWarning("HelperToJavaScript: the helper for \"" + helper.sub_string + "\" does not decrypt: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

std::vector<JavaScript> HelperToJavaScript(const std::vector<Helper>& helpers, std::string_view secret) {
    std::vector<JavaScript> scripts;
    for (const Helper& helper : helpers) {
        if (std::optional<JavaScript> script = Decode(helper, secret)) scripts.push_back(std::move(*script));
    }
    return scripts;
}

}  // namespace NetWorkPayC
