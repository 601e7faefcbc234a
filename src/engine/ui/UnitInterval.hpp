#pragma once
// A float that always lies in [0, 1]: assignments outside are clamped and a
// NaN becomes 0, so a fill bar fed with `hp / maxHp` can never over- or
// under-fill, whatever the caller computes.
#include <cmath>

#include "engine/math/Math.hpp"

namespace engine::ui {

class UnitInterval {
public:
    constexpr UnitInterval(float value = 1) : value_(Clamp(value)) {}
    constexpr UnitInterval& operator=(float value) {
        value_ = Clamp(value);
        return *this;
    }
    constexpr UnitInterval& operator+=(float delta) { return *this = value_ + delta; }
    constexpr UnitInterval& operator-=(float delta) { return *this = value_ - delta; }
    constexpr operator float() const { return value_; }
    constexpr float value() const { return value_; }

private:
    static constexpr float Clamp(float v) { return v != v ? 0.0f : mathf::Clamp01(v); }
    float value_;
};

}  // namespace engine::ui
