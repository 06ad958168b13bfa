#pragma once
// A door between parts of the dungeon: solid while closed, opened by its on-screen control
// (shown while the player stands at it), shut again by its sensor once the player is through.
// It also holds the area lights in its lighting box lit while it is open.
#include "engine/Behaviour.h"
#include "engine/anim/Animator.h"
#include "run/PausedPrompt.h"

namespace uc {

class Door : public Behaviour {
 private:
  Ref<BoxCollider2D> box;
  Ref<Animator> anim;

 public:
  /// The lighting box: width and height, and its turn in degrees.
  Vec2 size{4, 3};
  float angle = 0;
  /// Opened and not yet passed.
  bool seen = false;
  /// The player stands in the detection box (copied from the door's DoorDetect).
  bool playerIn = false;

 private:
  bool doorOpen = false;
  bool playS = false;
  // Player colliders in the trigger area: the player is several (and swaps its body when it
  // crouches), and the control hides only when the last of them has left.
  int playerParts = 0;
  PausedPrompt pausedPrompt;

 public:
  EntityRef openUI;

  /// The open control's action.
  void OpenDoor();
  bool IsOpen() const;

  /// Its trigger notices are only about the player.
  static constexpr const char* triggerTag = "Player";

  void OnStart() override;
  void OnFrame(float dt) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 public:
  static constexpr auto fields = std::tuple{
      Field("box", &Door::box),           Field("anim", &Door::anim),   Field("size", &Door::size),
      Field("angle", &Door::angle),       Field("seen", &Door::seen),   Field("playerIn", &Door::playerIn),
      Field("doorOpen", &Door::doorOpen), Field("playS", &Door::playS), Field("openUI", &Door::openUI)};
  static constexpr auto operations = std::tuple{Op("OpenDoor", &Door::OpenDoor)};
};

}  // namespace uc
