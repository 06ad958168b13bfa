#pragma once
// What every sight area shares (enemies, mimics, bosses): the player's stay notice turns the
// controller on the player, and once the player is missed a search of three seconds turns it
// back to its patrol spot. A new notice of the player calls off a running search, so a player
// who stays in view keeps the controller's attention however many other colliders share the
// area. Works on any sight class with the fields `ai`, `playerFound`, `seenThisStep` and
// `searching`, and a `SearchTime` routine operation, that names `SightRules` a friend.
#include "engine/Behaviour.h"

namespace uc {

struct SightRules {
  static constexpr float kSearchSeconds = 3;

  /// A stay notice: true when it was the player's (the caller then turns its controller).
  template <class Sight>
  static bool Stay(Sight& s, const Collider& other) {
    if (other.GetEntity().CompareTag("Player")) {
      s.playerFound = true;
      s.seenThisStep = true;
      if (s.searching) {
        s.StopAllRoutines();
        s.searching = false;
      }
      return true;
    }
    // Another collider in the area says nothing about a player already noticed in this step.
    if (!s.seenThisStep) s.playerFound = false;
    return false;
  }

  /// The player leaving the area is missed at once, even with nothing else inside.
  template <class Sight>
  static void Exit(Sight& s, const Collider& other) {
    if (other.GetEntity().CompareTag("Player")) s.playerFound = false;
  }

  /// Once per physics step, before the step's notices: a controller that is chasing a player
  /// it no longer sees starts searching.
  template <class Sight>
  static void Step(Sight& s) {
    if (!(s.ai->target == s.ai->patrolSpot) && !s.playerFound) StartSearch(s);
    s.seenThisStep = false;
  }

  template <class Sight>
  static void StartSearch(Sight& s) {
    if (s.searching) return;
    s.searching = true;
    s.StartRoutine("SearchTime");
  }

  /// The search's end: the controller gives up and goes back to its patrol spot.
  template <class Sight>
  static void GiveUp(Sight& s) {
    s.searching = false;
    if (auto* ai = s.ai.Get()) ai->target = ai->patrolSpot;
  }

  template <class Sight>
  static Entity* Player(const Sight& s) {
    return s.GetWorld().FindWithTag("Player");
  }
};

}  // namespace uc
