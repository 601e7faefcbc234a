#pragma once
// The decimal text of a single-precision number: the shortest text that
// reads back as the same number, without a fraction for whole values
// ("325", "87.5", "-1"). Saved building records and the stat panel use it.
#include <string>

class FloatText {
public:
    static std::string Format(float value);
};
