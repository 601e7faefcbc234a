/*
 * Guards the way into the JSON library and fixes the form of what comes out. Parse checks the
 * size, then has CheckDepth scan the brackets, and only then builds the document.
 */
#include "framework/JsonHelper.hpp"

namespace {

void CheckDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // A character after a backslash is passed over, so an escaped quote does not end the
            // string and brackets behind it stay uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With the limit at 64, the 64th open bracket passes and the 65th throws.
            if (++depth > JsonHelper::kMaxDepth) throw JsonRecord::MappingError("JSON nested too deeply");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

}  // namespace

nlohmann::json JsonHelper::Parse(std::string_view text) {
    if (text.size() > kMaxTextBytes) {
        throw JsonRecord::MappingError("JSON text of " + std::to_string(text.size()) + " bytes exceeds the size limit");
    }
    CheckDepth(text);
    return nlohmann::json::parse(text.begin(), text.end());
}

std::string JsonHelper::Dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

std::string JsonHelper::Dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
