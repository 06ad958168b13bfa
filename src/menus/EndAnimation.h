#pragma once
#include "engine/Behaviour.h"

namespace uc {

/// The end of the game: when the player walks into the trigger area, the music turns to the
/// happy tune, the ending animation plays, and two seconds later the end screen replaces it.
/// Walking in again plays it all again.
class EndAnimation : public Behaviour {
 public:
  EntityRef endAnim;
  EntityRef endScreen;

  /// The end screen's controls: on into the next stage, as an exit would lead, or the menu.
  void GoDeeper();
  void ToMenu();

  void OnTriggerEnter(Collider& other) override;

  /// Seconds the animation shows before the end screen.
  static constexpr float kAnimationSeconds = 2;

 private:
  Routine ShowEndScreen();

 public:  // the lists come last, once every member is declared
  static constexpr auto fields =
      std::tuple{Field("endAnim", &EndAnimation::endAnim), Field("endScreen", &EndAnimation::endScreen)};
  static constexpr auto operations =
      std::tuple{Op("GoDeeper", &EndAnimation::GoDeeper), Op("ToMenu", &EndAnimation::ToMenu)};
};

}  // namespace uc
