#pragma once
#include <string>

#include "engine/Assets.h"
#include "engine/Fields.h"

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

  static constexpr auto fields = std::tuple{Field("name", &Weapon::name),
                                            Field("description", &Weapon::description),
                                            Field("artwork", &Weapon::artwork),
                                            Field("ID", &Weapon::ID),
                                            Field("damage", &Weapon::damage),
                                            Field("attackDelay", &Weapon::attackDelay),
                                            Field("speed", &Weapon::speed),
                                            Field("defenceModifier", &Weapon::defenceModifier),
                                            Field("healthModfier", &Weapon::healthModfier),
                                            Field("price", &Weapon::price)};
};

}  // namespace uc
