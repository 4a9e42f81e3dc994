// Plain value types shared by every engine folder: 2-D vectors, colours and the few scalar helpers
// (clamp, move-towards, turning, approximately) that game code leans on.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/trig.hpp"

namespace engine {

struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison per component, with no tolerance for rounding.
  constexpr bool operator==(const Vector2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing distances; the limit must then be squared too.
  constexpr float SqrLength() const { return x * x + y * y; }
  Vector2 Normalized() const {
    const float len = Length();
    // Vectors no longer than 1e-6 become zero, which avoids dividing by a vanishing length, so
    // callers cannot count on a unit result.
    return len > 1e-6f ? *this / len : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // Unlike mathf::Lerp, t is not clamped: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
    const Vector2 delta = to - from;
    const float len = delta.Length();
    // Returns the target itself once it is within reach, so repeated steps land exactly on it
    // without overshooting. The zero test prevents a division by zero even when maxStep is
    // negative.
    return (len <= maxStep || len == 0) ? to : from + delta / len * maxStep;
  }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Color {
  // A default colour is opaque white, not transparent.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace mathf {
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// With t held to 0..1 the result does not run past the ends: from 0 to 10, t = 1.5 gives 10.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float from, float to, float maxStep) {
  // From 2 towards 10 with a step of 3 gives 5, then 8, then exactly 10, as the remaining 2 fits
  // in the step.
  return std::fabs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}
// A vector turned counterclockwise by the angle whose sine and cosine are given.
inline Vector2 RotatedBy(Vector2 v, float sine, float cosine) {
  return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}
// A vector turned by an angle in degrees, counterclockwise.
inline Vector2 Rotated(Vector2 v, float degrees) {
  float s = 0, c = 0;
  trig::SinCos(degrees * kDeg2Rad, s, c);
  return RotatedBy(v, s, c);
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude and has a floor of 1e-7 near zero: 1000 and
  // 1000.0005 match (tolerance 0.001), while 0 and 0.000001 do not.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}
}  // namespace mathf

}  // namespace engine
