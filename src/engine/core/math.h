// Vectors, colours and the small numeric helpers every layer shares. No game rules here.
#pragma once

#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

namespace ambrel {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

/// Four colour bytes. Renderers hand them to the shader exactly as stored.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

/// A colour in [0, 1] per channel.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static Color From(Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
  Color32 To32() const;
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

/// Four corner colours laid over each glyph of a text, multiplied with the glyph's own colour.
struct VertexGradient {
  Color32 topLeft, topRight, bottomLeft, bottomRight;
  friend bool operator==(const VertexGradient&, const VertexGradient&) = default;
};

Color Lerp(const Color& a, const Color& b, float t);

/// Two points or directions are the same when their squared distance is below 1e-10.
inline bool SamePoint(Vec2 a, Vec2 b) {
  Vec2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}

/// Moves `current` towards `target` like a critically damped spring; `velocity` carries over calls.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);

/// Rounds half to even, as the rules round whole pixels and sorting orders.
inline float RoundHalfEven(float v) { return std::nearbyint(v); }

/// Float to int that saturates instead of being undefined; NaN gives 0.
int32_t SaturateToInt(double v);
int64_t SaturateToInt64(double v);
uint32_t SaturateToUInt(double v);

}  // namespace ambrel
