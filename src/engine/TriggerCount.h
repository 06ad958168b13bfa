#pragma once
#include <string>

#include "engine/Entity.h"
#include "engine/Physics.h"

namespace uc {

// An entity such as the player is several colliders, and may swap one for another (a crouch),
// so a trigger area that asks whether it is inside counts its colliders in and out: it has left
// when the last of them has, not the first.

/// Counts `other` into `count` when its entity carries `tag`; true when it does.
inline bool CountIn(int& count, const Collider& other, const std::string& tag) {
  if (!other.GetEntity().CompareTag(tag)) return false;
  ++count;
  return true;
}

/// Counts `other` out of `count`; true when its entity carries `tag` and it was the last inside.
inline bool CountOutLast(int& count, const Collider& other, const std::string& tag) {
  if (!other.GetEntity().CompareTag(tag)) return false;
  if (count > 0) --count;
  return count == 0;
}

}  // namespace uc
