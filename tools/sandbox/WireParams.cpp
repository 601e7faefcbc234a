/*
 * Flattens query fields, form fields or JSON members into one list of text pairs, so that lookup
 * and signing work the same for each kind of body. Find, Take and Integer all act on the first
 * entry under a key.
 */
#include "sandbox/WireParams.hpp"

#include <charconv>

#include "net/wire/ParamValue.hpp"

namespace sandbox {

std::string_view WireKindName(WireKind kind) {
    switch (kind) {
        case WireKind::Query: return "query";
        case WireKind::Form: return "form";
        case WireKind::Multipart: return "multipart";
        case WireKind::Json: return "json";
        case WireKind::EncryptedJson: return "encrypted json";
    }
    return "query";
}

const std::string* WireParams::Find(std::string_view key) const {
    for (const Entry& e : entries_) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

std::optional<std::string> WireParams::Take(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first != key) continue;
        std::string value = std::move(it->second);
        // Later duplicates stay in the list. Erasing shifts the entries behind, so pointers from
        // earlier Find calls must not be used afterwards.
        entries_.erase(it);
        return value;
    }
    return std::nullopt;
}

std::optional<long long> WireParams::Integer(std::string_view key) const {
    const std::string* text = Find(key);
    if (!text || text->empty()) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be consumed: "12a" stops at the letter and yields nothing, as does a
    // number too large for long long.
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

WireParams WireParams::FromFields(const httplib::Request& req) {
    WireParams params;
    for (const auto& [key, value] : req.params) params.Add(key, value);
    // Binary parts (the form's "file") are carried beside the parameters, never signed.
    for (const auto& [key, part] : req.files) {
        if (part.filename.empty()) params.Add(key, part.content);
    }
    return params;
}

std::string WireParams::JsonValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return ParamValue(value.get<bool>()).Text();
    // Tested before is_number_integer, which is also true for unsigned values; the other order
    // would read numbers above the signed 64-bit maximum wrongly.
    if (value.is_number_unsigned()) return ParamValue(value.get<std::uint64_t>()).Text();
    if (value.is_number_integer()) return ParamValue(value.get<std::int64_t>()).Text();
    if (value.is_number_float()) return ParamValue(value.get<double>()).Text();
    // Arrays and objects end up here as compact JSON text.
    return value.dump();
}

WireParams WireParams::FromJsonObject(const nlohmann::json& object) {
    WireParams params;
    for (const auto& [key, value] : object.items()) {
        // A null member is left out entirely, so Find treats it as absent and it does not enter
        // the signed entries.
        if (!value.is_null()) params.Add(key, JsonValueText(value));
    }
    return params;
}

}  // namespace sandbox
