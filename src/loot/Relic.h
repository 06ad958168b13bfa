/*
 * Plain data for one charm: texts, a picture and a set of numeric modifiers, with the field table
 * that ties each member to its name in a record.
 */
#pragma once
#include <string>

#include "engine/Assets.h"
#include "engine/Fields.h"

namespace uc {

/// A lasting charm (assets/items/relics/). Designers may author them already; nothing in a run
/// holds or reads one yet.
struct Relic {
  std::string name;
  std::string description;
  SpriteRef artwork;
  // Every number starts at 0, so a modifier that a record leaves out stays 0 instead of holding an
  // undefined value.
  float defenceModifier = 0;
  float fireDefenceModifier = 0;
  float poisonDefenceModifier = 0;
  float attackModfier = 0;
  float bowModfier = 0;
  float attackSpeed = 0;
  float shootSpeed = 0;
  float healthModfier = 0;
  float armorModfier = 0;

  // This stands below the members because its initialiser can name only members already declared.
  // A new member needs its own entry here, or code that walks the table passes it over.
  static constexpr auto fields = std::tuple{Field("name", &Relic::name),
                                            Field("description", &Relic::description),
                                            Field("artwork", &Relic::artwork),
                                            Field("defenceModifier", &Relic::defenceModifier),
                                            Field("fireDefenceModifier", &Relic::fireDefenceModifier),
                                            Field("poisonDefenceModifier", &Relic::poisonDefenceModifier),
                                            Field("attackModfier", &Relic::attackModfier),
                                            Field("bowModfier", &Relic::bowModfier),
                                            Field("attackSpeed", &Relic::attackSpeed),
                                            Field("shootSpeed", &Relic::shootSpeed),
                                            Field("healthModfier", &Relic::healthModfier),
                                            Field("armorModfier", &Relic::armorModfier)};
};

}  // namespace uc
