#pragma once
#include "engine/Behaviour.h"
#include "run/PausedPrompt.h"

namespace uc {

class GameManager;
class AudioManager;

/// The stage's exit door: shows its prompt while the player stands in it; once opened, saves
/// the run and loads the next scene, a boss stage at difficulties 2 and 4.
class Exit : public Behaviour {
 private:
  Ref<GameManager> manager;
  Ref<AudioManager> audioM;

 public:
  /// The prompt shown while the player stands at the door; its control calls OpenDoor.
  EntityRef openUI;

 private:
  bool doorOpen = false;
  // Player colliders in the doorway: the player is several (and swaps its body when it
  // crouches), and the prompt hides only when the last of them has left.
  int playerParts = 0;
  PausedPrompt pausedPrompt;

 public:
  /// The scene an exit leads to from a stage played at `dificulty` (compared exactly).
  static int NextScene(float dificulty);

  void OpenDoor();

  void OnStart() override;
  void OnFrame(float dt) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields =
      std::tuple{Field("manager", &Exit::manager), Field("audioM", &Exit::audioM),
                 Field("openUI", &Exit::openUI), Field("doorOpen", &Exit::doorOpen)};
  static constexpr auto operations = std::tuple{Op("OpenDoor", &Exit::OpenDoor)};
};

}  // namespace uc
