/*
 * Keeps one parser per API path in a shared map and runs it under a catch that turns a
 * std::exception into a SerializeFail Response.
 */
#include "net/gameserver/ResponseParser.hpp"

#include "engine/core/Utf8.hpp"

namespace NetWork {

namespace {

std::string Quote(std::string_view json) {
    if (json.size() <= ResponseParser::kQuotedJsonBytes) return engine::utf8::Sanitize(json);
    // The cut can fall inside a multi-byte character, so sanitizing comes after it. An answer of
    // 600 bytes gives its first 512, then "...(600 bytes)".
    return engine::utf8::Sanitize(json.substr(0, ResponseParser::kQuotedJsonBytes)) + "...(" + std::to_string(json.size()) +
           " bytes)";
}

}  // namespace

// Registering a path again replaces its earlier parser.
void ResponseParser::Register(std::string api, Parser parser) { responseParsers[std::move(api)] = std::move(parser); }

std::shared_ptr<Response> ResponseParser::ToObjectEx(const std::string& api, std::string_view json) {
    try {
        auto it = responseParsers.find(api);
        if (it == responseParsers.end()) {
            return std::make_shared<Response>(HttpRespCode::SerializeFail, "[" + api + "]: error=未注册解析器");
        }
        return it->second(api, json);
    } catch (const std::exception& e) {
        return std::make_shared<Response>(HttpRespCode::SerializeFail,
                                          "[" + api + "]: error=" + e.what() + ", json=" + Quote(json));
    }
}

}  // namespace NetWork
