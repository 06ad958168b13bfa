#pragma once
// The stage's heads-up display: copies the player's figures into the display's controls every
// frame and refreshes the equipment panels when told to.
#include "engine/Behaviour.h"

namespace uc {

class UIManager : public Behaviour {
 public:
  /// The stage number, written as a float (the vitals pass difficulty × 2).
  void UpdateLevel(float lvl);
  /// Refresh the weapon panel (after an equip, and at the player's start).
  void UpDateWUI();
  /// Refresh the bow panel.
  void UpDateBUI();

 public:
  static constexpr auto fields = std::tuple{};
  static constexpr auto operations =
      std::tuple{Op("UpDateWUI", &UIManager::UpDateWUI), Op("UpDateBUI", &UIManager::UpDateBUI)};
};

}  // namespace uc
