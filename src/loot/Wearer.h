#pragma once
#include "engine/Behaviour.h"

namespace uc {

/// The one who equips what lies on a pedestal and pays at a stand: the player's equipment,
/// implemented on the player entity and found with `GetComponent<Wearer>()` or `FindByType`.
class Wearer {
 public:
  virtual ~Wearer() = default;
  /// Takes the weapon with that `ID` from a pedestal, dropping the one held.
  virtual void EquipWeapon(float ID) = 0;
  /// The same for a bow.
  virtual void EquipBow(float ID) = 0;
  /// Coins the player carries in this run.
  virtual int Coins() const = 0;
  /// Takes that many coins from the run's purse (the caller has checked there are enough).
  virtual void Pay(int coins) = 0;
};

/// The scene's wearer (the player's equipment), or an empty reference.
inline Ref<Wearer> FindWearer(const World& world) {
  for (Entity* e : world.Entities())
    if (!e->IsDestroying() && e->ActiveInHierarchy() && e->GetComponent<Wearer>())
      return Ref<Wearer>(e->Handle());
  return {};
}

}  // namespace uc
