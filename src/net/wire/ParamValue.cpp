/*
 * Turns a stored parameter into text or into a 64-bit integer by visiting the variant with one
 * function object per target. Kinds that need their own treatment have their own overload, and the
 * remaining number types fall to the template.
 */
#include "net/wire/ParamValue.hpp"

#include <charconv>
#include <cstdint>

namespace {

template <class T>
std::string NumberText(T v) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

// The range is checked first because casting a double that doesn't fit is undefined. The negated
// test also turns NaN away, as its comparisons are false. 2.9 gives 2 and -2.9 gives -2.
std::optional<std::int64_t> FromFraction(double v) {
    // 2^63 is exact as a double; anything at or past it does not fit.
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

struct TextVisitor {
    std::string operator()(std::monostate) const { return ""; }
    // Needed beside the template, because to_chars does not accept bool.
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
    template <class T>
    std::string operator()(T v) const {
        return NumberText(v);
    }
};

struct IntVisitor {
    std::optional<std::int64_t> operator()(std::monostate) const { return std::nullopt; }
    std::optional<std::int64_t> operator()(bool v) const { return v ? 1 : 0; }
    std::optional<std::int64_t> operator()(std::uint64_t v) const {
        if (v > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    std::optional<std::int64_t> operator()(float v) const { return FromFraction(v); }
    std::optional<std::int64_t> operator()(double v) const { return FromFraction(v); }
    std::optional<std::int64_t> operator()(const std::string& v) const {
        std::int64_t out = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
        // The whole text must be used up: "-7" gives -7, while "12a", " 12", "+12" and numbers
        // beyond 64 bits give nothing.
        if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
        return out;
    }
    template <class T>
    std::optional<std::int64_t> operator()(T v) const {
        return static_cast<std::int64_t>(v);
    }
};

}  // namespace

std::string ParamValue::Text() const { return std::visit(TextVisitor{}, value_); }

std::optional<std::int64_t> ParamValue::ToInt64() const { return std::visit(IntVisitor{}, value_); }
