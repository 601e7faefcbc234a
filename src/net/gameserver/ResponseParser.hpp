#pragma once
// The registry that turns an answer's JSON text into the record of its API
// path. Filled once at start-up (ApiCatalogue), read on the main loop only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Response.hpp"

namespace NetWork {

class ResponseParser {
public:
    using Parser = std::function<std::shared_ptr<Response>(const std::string& api, std::string_view json)>;

    static inline std::map<std::string, Parser, std::less<>> responseParsers;

    static void Register(std::string api, Parser parser);
    template <class T>
    static void Register(std::string api) {
        Register(std::move(api), [](const std::string&, std::string_view json) { return Response::ToObject<T>(json); });
    }

    // Never throws: an unknown path or a failure gives a plain Response with
    // code SerializeFail. nullptr only when a registered parser gives nothing.
    static std::shared_ptr<Response> ToObjectEx(const std::string& api, std::string_view json);
    static std::shared_ptr<Response> ToObject(const std::string& api, std::string_view json) { return ToObjectEx(api, json); }

    // How much of an unreadable answer is quoted in the error text.
    static constexpr std::size_t kQuotedJsonBytes = 512;
};

}  // namespace NetWork
