/*
 * Float vector arithmetic by value, with helpers for angles in degrees. Only normalized guards
 * against a tiny divisor; operator/ divides by whatever it is given. Equality compares components
 * exactly, so rounded results can differ by a hair and fail it.
 */
#pragma once
#include <cmath>

namespace douse {

// A 2D vector in world units (metres) or pixels, depending on where it is used.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    // A length of 1e-6 or less gives the zero vector, so the result is not always a unit vector.
    Vec2 normalized() const {
        float len = length();
        return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1.
    static constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: values outside 0 to 1 extrapolate.
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

// Rotates v counter-clockwise by the given angle in degrees.
inline Vec2 rotateDegrees(Vec2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The signed difference b - a wrapped into (-180, 180]: the short way round.
inline float deltaAngle(float a, float b) {
    // fmod stays strictly within 360 either way, so one correction is enough: from 350 to 10 gives
    // -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    // The <= turns -180 into 180, giving a half turn one sign.
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace douse
