#pragma once
#include <string>

namespace uc {

/// Something the player's blows land on: enemies, bosses, the training dummy. A sword hit is
/// handled by the target itself (it reads the player's attack figures when the "Weapon" area
/// enters); arrows call `TakeDamage` through this. Implemented next to `Behaviour` as a second
/// base; find it with `GetComponent<Damageable>()`.
class Damageable {
 public:
  virtual ~Damageable() = default;
  /// Plain damage, in health points.
  virtual void TakeDamage(float damage) = 0;
  /// type is "Fire" or "Poison"; eDamage in health points.
  virtual void ElementalDamage(const std::string& type, float eDamage) = 0;
};

}  // namespace uc
