#pragma once
// Mapping between JSON objects and plain records by member name, the way the
// servers' answers are read: members a record does not declare are ignored,
// declared members that are missing (or null) keep their defaults, a member
// of the wrong type fails the whole mapping. "Int or absent" is std::optional.
//
//   struct Balance { double money = 0; int chips = 0; };
//   NK_JSON_RECORD(Balance, money, chips)
//
// The macros define to_json / from_json next to the record, where the JSON
// library finds them.
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace nlohmann {
template <class T>
struct adl_serializer<std::optional<T>> {
    static void to_json(json& j, const std::optional<T>& value) {
        if (value) {
            j = *value;
        } else {
            j = nullptr;
        }
    }
    static void from_json(const json& j, std::optional<T>& value) {
        if (j.is_null()) {
            value.reset();
        } else {
            value = j.get<T>();
        }
    }
};
}  // namespace nlohmann

namespace JsonRecord {

class MappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Integers are range-checked: an out-of-range number must fail the mapping,
// not wrap around or (for fractions) invoke undefined conversion.
template <std::integral T>
    requires(!std::same_as<T, bool>)
void ReadValue(const nlohmann::json& j, T& field) {
    if (j.is_number_float()) {
        double v = j.get<double>();
        // Powers of two, so the bounds are exact doubles: [-2^n, 2^n) signed, [0, 2^n) unsigned.
        const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lower = std::is_signed_v<T> ? -upper : 0.0;
        if (!(v >= lower && v < upper)) throw MappingError("number out of range");
        if (v != std::trunc(v)) throw MappingError("number is not an integer");
        field = static_cast<T>(v);
    } else if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw MappingError("number out of range");
        field = static_cast<T>(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
                throw MappingError("number out of range");
            }
        } else if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) {
            throw MappingError("number out of range");
        }
        field = static_cast<T>(v);
    } else {
        j.get_to(field);
    }
}

template <class T>
void ReadValue(const nlohmann::json& j, T& field);

// An optional member reads its value by the same rules as a plain one.
template <class T>
void ReadValue(const nlohmann::json& j, std::optional<T>& field) {
    if (j.is_null()) {
        field.reset();
        return;
    }
    T value{};
    ReadValue(j, value);
    field = std::move(value);
}

template <class T>
void ReadValue(const nlohmann::json& j, T& field) {
    j.get_to(field);
}

template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        ReadValue(*it, field);
    } catch (const std::exception& e) {
        throw MappingError(std::string("member \"") + key + "\": " + e.what());
    }
}

template <class T>
void Write(nlohmann::json& j, const char* key, const T& field) {
    j[key] = field;
}

inline void RequireObject(const nlohmann::json& j, const char* record) {
    if (!j.is_object()) throw MappingError(std::string(record) + " expects a JSON object, got " + j.type_name());
}

}  // namespace JsonRecord

#define NK_JSON_READ_MEMBER(member) ::JsonRecord::Read(j, #member, o.member);
#define NK_JSON_WRITE_MEMBER(member) ::JsonRecord::Write(j, #member, o.member);

#define NK_JSON_RECORD(Type, ...)                                                          \
    inline void to_json(nlohmann::json& j, const Type& o) {                                \
        j = nlohmann::json::object();                                                      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NK_JSON_WRITE_MEMBER, __VA_ARGS__))       \
    }                                                                                      \
    inline void from_json(const nlohmann::json& j, Type& o) {                              \
        ::JsonRecord::RequireObject(j, #Type);                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NK_JSON_READ_MEMBER, __VA_ARGS__))        \
    }

// A record that extends another: the base's members first, then its own.
#define NK_JSON_DERIVED(Type, Base, ...)                                                   \
    inline void to_json(nlohmann::json& j, const Type& o) {                                \
        to_json(j, static_cast<const Base&>(o));                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NK_JSON_WRITE_MEMBER, __VA_ARGS__))       \
    }                                                                                      \
    inline void from_json(const nlohmann::json& j, Type& o) {                              \
        from_json(j, static_cast<Base&>(o));                                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NK_JSON_READ_MEMBER, __VA_ARGS__))        \
    }
