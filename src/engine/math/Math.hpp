#pragma once
// Small value types shared by every layer: 2D vectors, colours, rectangles.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero here; callers such as MoveTowards() test the length first.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares the floats exactly, without a tolerance, so results of different calculations may
    // differ by rounding.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Colour as four floats from 0 to 1 (red, green, blue, alpha).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Tints channel by channel, alpha included; white leaves the other colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB and an alpha.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        // 0xFF8000 gives red 1, green 128 / 255, about 0.5, and blue 0. Bits above the lowest 24
        // are masked away, so an alpha packed in there is ignored.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: the lower-left (world) or upper-left (screen) corner
    // All four edges count as inside, so a point on the shared edge of two neighbouring rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace mathf {
constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;
constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// The cosine and sine of a turn, kept to rotate by the same angle again.
struct Turn {
    float cos = 1;
    float sin = 0;
};
inline Turn TurnOf(float degrees) { return {std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad)}; }
inline Vec2 Rotate(Vec2 v, Turn turn) { return {v.x * turn.cos - v.y * turn.sin, v.x * turn.sin + v.y * turn.cos}; }
// Rotates v by degrees counter-clockwise.
inline Vec2 Rotate(Vec2 v, float degrees) { return Rotate(v, TurnOf(degrees)); }
// Angle of v in degrees, counter-clockwise from +x.
inline float Angle(Vec2 v) { return std::atan2(v.y, v.x) * Rad2Deg; }
}  // namespace mathf

}  // namespace engine
