#pragma once
// The value of one request parameter: absent, a boolean, an integer of 32 or
// 64 bits, a float, a double or a text. Both servers sign and send its text
// form; the pay center's typed JSON body also needs the kind.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class ParamValue {
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float,
                                 double, std::string>;

    ParamValue() = default;
    ParamValue(bool v) : value_(v) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    ParamValue(T v) : value_(Widen(v)) {}
    ParamValue(float v) : value_(v) {}
    ParamValue(double v) : value_(v) {}
    ParamValue(std::string v) : value_(std::move(v)) {}
    ParamValue(std::string_view v) : value_(std::string(v)) {}
    ParamValue(const char* v) : value_(std::string(v ? v : "")) {}

    bool IsAbsent() const { return std::holds_alternative<std::monostate>(value_); }
    const Storage& storage() const { return value_; }

    // Integers in decimal, texts as they are, booleans as "true"/"false",
    // fractions in their shortest round-trip form with "." whatever the
    // locale; "" when absent.
    std::string Text() const;
    // Integers as they are, texts parsed as decimal integers, fractions
    // truncated when they fit; nothing otherwise.
    std::optional<std::int64_t> ToInt64() const;

    bool operator==(const ParamValue&) const = default;

private:
    template <std::integral T>
    static Storage Widen(T v) {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) <= 4) {
                return static_cast<std::int32_t>(v);
            } else {
                return static_cast<std::int64_t>(v);
            }
        } else if constexpr (sizeof(T) <= 4) {
            return static_cast<std::uint32_t>(v);
        } else {
            return static_cast<std::uint64_t>(v);
        }
    }

    Storage value_;
};
