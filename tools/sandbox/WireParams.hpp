#pragma once
// The named parameters of one call as they arrived (query, form or JSON
// body), in arrival order; duplicates are kept, as the clients may send them.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace sandbox {

enum class WireKind { Query, Form, Multipart, Json, EncryptedJson };

std::string_view WireKindName(WireKind kind);

class WireParams {
public:
    using Entry = std::pair<std::string, std::string>;

    void Add(std::string key, std::string value) { entries_.emplace_back(std::move(key), std::move(value)); }
    // The first value under the key.
    const std::string* Find(std::string_view key) const;
    // Takes the first value under the key out of the list.
    std::optional<std::string> Take(std::string_view key);
    // Decimal integer value, nothing when absent or not a number.
    std::optional<long long> Integer(std::string_view key) const;

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>& entries() { return entries_; }

    // Query or form fields (and the text parts of a multipart form) of a request.
    static WireParams FromFields(const httplib::Request& req);
    // The members of a JSON object, each as the text a client signs for it.
    static WireParams FromJsonObject(const nlohmann::json& object);
    // A JSON value's text form: strings as they are, numbers and booleans as
    // the clients write them.
    static std::string JsonValueText(const nlohmann::json& value);

private:
    std::vector<Entry> entries_;
};

}  // namespace sandbox
