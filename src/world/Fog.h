#pragma once
// An area light over a room or part of one: dark until the player is inside it or a door
// holds it lit, so the dungeon shows itself area by area.
#include "engine/Behaviour.h"
#include "engine/render/Light2D.h"

namespace uc {

class Fog : public Behaviour {
 public:
  /// The area counts as seen: its light is on.
  bool isSeen = false;
  /// An open door has touched this area; from then on leaving it keeps it lit.
  bool doorOpen = false;

 private:
  Ref<Light2D> fog;
  // Player colliders inside the area: the player is several colliders, and the area is left
  // only when the last of them has gone.
  int playerParts = 0;

 public:
  static constexpr float kLit = 0.7f;
  /// Only the player's colliders matter to the area; the physics spares it the rest (an area
  /// over a room meets every tile in it, every step).
  static constexpr const char* triggerTag = "Player";

  void OnCreate() override;
  void OnFrame(float dt) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 public:
  static constexpr auto fields = std::tuple{Field("isSeen", &Fog::isSeen), Field("doorOpen", &Fog::doorOpen),
                                            Field("fog", &Fog::fog), Field("playerParts", &Fog::playerParts)};
};

}  // namespace uc
