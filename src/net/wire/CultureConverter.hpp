#pragma once
// Numbers read in one fixed culture ("en-US": "." decimal point, "," group
// separator), whatever the device locale says.
#include <string_view>
#include <type_traits>

class CultureConverter {
public:
    static constexpr std::string_view culture = "en-US";

    // Throws std::invalid_argument when the text is not a number.
    static double ToDouble(std::string_view value);
    static float ToSingle(std::string_view value) { return static_cast<float>(ToDouble(value)); }

    template <class T>
        requires std::is_arithmetic_v<T>
    static double ToDouble(T value) {
        return static_cast<double>(value);
    }
    template <class T>
        requires std::is_arithmetic_v<T>
    static float ToSingle(T value) {
        return static_cast<float>(value);
    }
};
