#pragma once
/// The ranges numbers read from data must lie in. Every number from a data file or a script is
/// finite; a float field lies within +-kDataNumberLimit unless its field says otherwise; a whole
/// number field takes whole numbers within its type. A field narrows its range in its list:
///
///   Field("gravityScale", &RigidBody2D::gravityScale, Range(-100, 100))
///   Field("size", &BoxCollider2D::size, kPositive)      // sizes: above zero
///
/// The range applies to every number of the field: both parts of a Vec2, each element of a list.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>

namespace uc {

/// No number in data lies beyond this: a million units, seconds or degrees is already far
/// outside anything a stage holds, and float arithmetic on such numbers stays finite.
inline constexpr double kDataNumberLimit = 1e6;
/// Sizes, radii and scales of physics shapes are at least this, so no shape has zero area.
inline constexpr double kSmallestSize = 1e-3;

struct FieldLimits {
  double min = -kDataNumberLimit;
  double max = kDataNumberLimit;
  /// Set when the field named its own range (the type's default range applies otherwise).
  bool narrowed = false;
};

/// A field whose numbers lie in [min, max].
constexpr FieldLimits Range(double min, double max) { return {min, max, true}; }
/// A field whose numbers are at least `min`.
constexpr FieldLimits AtLeast(double min) { return {min, kDataNumberLimit, true}; }
/// Sizes, radii, lengths: above zero and bounded.
inline constexpr FieldLimits kPositive{kSmallestSize, kDataNumberLimit, true};
/// Counts, indices, durations: zero or more.
inline constexpr FieldLimits kNotNegative{0, kDataNumberLimit, true};

/// The range a number of type T may take when its field names none.
template <class T>
constexpr FieldLimits DefaultLimits() {
  if constexpr (std::is_floating_point_v<T>) {
    return {};
  } else {
    // Whole numbers: the type's own range, kept within what a double holds exactly.
    constexpr double exact = 9007199254740992.0;  // 2^53
    double lo = static_cast<double>(std::numeric_limits<T>::lowest());
    double hi = static_cast<double>(std::numeric_limits<T>::max());
    return {lo < -exact ? -exact : lo, hi > exact ? exact : hi, false};
  }
}

/// The range that applies to a number of type T read for a field with `limits`: the field's
/// range, cut to what the type can hold.
template <class T>
constexpr FieldLimits EffectiveLimits(const FieldLimits& limits) {
  FieldLimits type = DefaultLimits<T>();
  if (!limits.narrowed) return type;
  return {limits.min > type.min ? limits.min : type.min, limits.max < type.max ? limits.max : type.max, true};
}

/// Why `value` is not acceptable for a number of type T within `limits`, or empty when it is.
template <class T>
std::string NumberProblem(double value, const FieldLimits& limits) {
  FieldLimits l = EffectiveLimits<T>(limits);
  auto text = [](double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    return std::string(buf);
  };
  if (!std::isfinite(value)) return "expected a finite number";
  if (!std::is_floating_point_v<T> && value != std::floor(value))
    return "expected a whole number, got " + text(value);
  if (value < l.min || value > l.max)
    return "expected a number from " + text(l.min) + " to " + text(l.max) + ", got " + text(value);
  return "";
}

}  // namespace uc
