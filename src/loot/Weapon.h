#pragma once
#include <string>

#include "engine/Assets.h"
#include "engine/Fields.h"
#include "loot/RequireArtwork.h"

namespace uc {

/// A melee weapon as the designers authored it (assets/items/weapons/). Read-only at run time;
/// equipped and saved by `ID`.
struct Weapon {
  std::string name;
  std::string description;
  SpriteRef artwork;
  float ID = 0;
  float damage = 0;
  float attackDelay = 0;
  float speed = 0;
  float defenceModifier = 0;
  float healthModfier = 0;
  float price = 0;

  /// Every item is seen somewhere (pedestal, hand, display), so it must have its picture.
  void CheckRecord(LoadContext& ctx) const { RequireArtwork(artwork, ctx); }

  static constexpr auto fields = std::tuple{Field("name", &Weapon::name),
                                            Field("description", &Weapon::description),
                                            Field("artwork", &Weapon::artwork),
                                            Field("ID", &Weapon::ID),
                                            Field("damage", &Weapon::damage, kNotNegative),
                                            Field("attackDelay", &Weapon::attackDelay, kNotNegative),
                                            Field("speed", &Weapon::speed),
                                            Field("defenceModifier", &Weapon::defenceModifier),
                                            Field("healthModfier", &Weapon::healthModfier),
                                            Field("price", &Weapon::price, kNotNegative)};
};

}  // namespace uc
