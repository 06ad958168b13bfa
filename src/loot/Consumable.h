#pragma once
#include <string>

#include "engine/Assets.h"
#include "engine/Fields.h"
#include "loot/RequireArtwork.h"

namespace uc {

/// A pickup that changes the player's vitals or lends the strikes an element
/// (assets/items/consumables/). Its pedestal copies the figures; the pickup reads the copies.
struct Consumable {
  std::string name;
  std::string description;
  SpriteRef artwork;
  float healthModfier = 0;
  float armorModfier = 0;
  float shieldModfier = 0;
  bool fireAttack = false;
  bool poisonAttack = false;
  // Authored and carried to the pedestal; no strike reads them yet.
  bool iceAttack = false;
  bool shockAttack = false;

  void CheckRecord(LoadContext& ctx) const { RequireArtwork(artwork, ctx); }

  static constexpr auto fields = std::tuple{Field("name", &Consumable::name),
                                            Field("description", &Consumable::description),
                                            Field("artwork", &Consumable::artwork),
                                            Field("healthModfier", &Consumable::healthModfier),
                                            Field("armorModfier", &Consumable::armorModfier),
                                            Field("shieldModfier", &Consumable::shieldModfier),
                                            Field("fireAttack", &Consumable::fireAttack),
                                            Field("poisonAttack", &Consumable::poisonAttack),
                                            Field("iceAttack", &Consumable::iceAttack),
                                            Field("shockAttack", &Consumable::shockAttack)};
};

}  // namespace uc
