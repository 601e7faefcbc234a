#pragma once
// JSON text to records and back (see JsonRecord.hpp for the mapping rules).
// Parsing refuses texts that are too large or nested too deeply before the
// JSON library sees them, so that hostile answers cannot exhaust the stack.
#include <cstddef>
#include <string>
#include <string_view>

#include "framework/JsonRecord.hpp"

class JsonHelper {
public:
    static constexpr std::size_t kMaxTextBytes = 16u << 20;
    static constexpr int kMaxDepth = 64;

    // Throws nlohmann::json::exception or JsonRecord::MappingError.
    static nlohmann::json Parse(std::string_view text);

    // Compact JSON; invalid UTF-8 in strings comes out as U+FFFD.
    static std::string Dump(const nlohmann::json& j);
    static std::string Dump(const nlohmann::ordered_json& j);

    template <class T>
    static std::string ToJson(const T& o) {
        return Dump(nlohmann::json(o));
    }

    // Throws as Parse does, and on a member that does not map.
    template <class T>
    static T ToObject(std::string_view jsons) {
        T record{};
        from_json(Parse(jsons), record);
        return record;
    }
};
