#pragma once
// Which way a missile leaves: the side its nose points to once its spawn rotation is applied.
// Reading a direction instead of the sign of one quaternion component keeps the answer the
// same for a rotation and its negation, so both facings of a shooter come out right.
#include "engine/Math.h"

namespace uc {

/// +1 when `nose` (a direction in the missile's own frame) points to +x after `rotation`,
/// otherwise -1; a nose exactly along the vertical counts as left.
inline float LaunchSide(Quat rotation, Vec3 nose) { return rotation.Rotate(nose).x > 0 ? 1.0f : -1.0f; }

/// The one push a missile gets: `speed` along its side and a small lift.
inline Vec2 LaunchForce(Quat rotation, Vec3 nose, float speed) {
  return {LaunchSide(rotation, nose) * speed, 4};
}

}  // namespace uc
