#pragma once
#include <vector>

#include "engine/Behaviour.h"

namespace uc {

/// The sideways hop of anything that drops out of a chest or an enemy: one push whose x is one
/// of `sideways`, picked by an integer draw, and whose y is `up`.
inline void HopSideways(Component& self, RigidBody2D& body, const std::vector<float>& sideways, float up) {
  if (sideways.empty()) return;
  const int i = self.Rand().Range(0, static_cast<int>(sideways.size()));
  body.AddForce({sideways[static_cast<size_t>(i)], up});
}

}  // namespace uc
