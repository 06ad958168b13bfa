/*
 * Builds rotations from an axis or Euler angles and reads angles back from them; EulerAngles must
 * mirror the multiplication order in Euler.
 */
#include "engine/Math.h"

namespace uc {

Quat Quat::AngleAxis(float deg, Vec3 axis) {
  float len = axis.Length();
  // An axis with no direction gives the identity and avoids dividing by zero.
  if (len < 1e-9f) return {};
  float half = deg * kDeg2Rad * 0.5f;
  float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vec3 Quat::Rotate(Vec3 v) const {
  // v' = q v q^-1, expanded.
  Vec3 u{x, y, z};
  auto cross = [](Vec3 a, Vec3 b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // Rounding noise just below zero would otherwise show as nearly 360: -0.0001 becomes 0.
  if (a >= 359.9995f) a = 0;
  return a;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the value just past 1, where asin returns NaN.
  sinX = Clamp(sinX, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same line, so z is set to 0 and y
    // takes the whole turn.
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

float Quat::PlanarAngle() const {
  Vec3 ax = Rotate({1, 0, 0});
  // Undoes the mirroring: Euler(0, 180, 30) points the x axis at 150 degrees, and this gives 30.
  if (IsMirroredX()) ax.x = -ax.x;
  return std::atan2(ax.y, ax.x) * kRad2Deg;
}

}  // namespace uc
