#pragma once
#include "engine/Behaviour.h"
#include "player/Attacker.h"

namespace uc {

/// A boss's attack area: a trigger tagged like its owner, live only during a strike. The
/// player's vitals add its `damage` to the blow, as they do for the boss's own body.
class StrikeArea : public Behaviour, public Attacker {
 public:
  /// Extra health points a strike takes on top of the vitals' own blow.
  float damage = 0;
  float ContactDamage() const override { return damage; }

  static constexpr auto fields = std::tuple{Field("damage", &StrikeArea::damage, Range(0, 10000))};
};

}  // namespace uc
