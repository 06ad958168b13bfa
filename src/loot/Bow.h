#pragma once
#include "loot/Weapon.h"

namespace uc {

/// A bow (assets/items/bows/): a weapon record whose damage is an arrow's and whose delay is
/// the time between two shots.
struct Bow : Weapon {
  float range = 0;

  static constexpr auto fields = std::tuple_cat(Weapon::fields, std::tuple{Field("range", &Bow::range)});
};

}  // namespace uc
