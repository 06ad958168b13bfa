#pragma once
// A player from the shipped template standing on code-built tiles, without rooms.
#include <string>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "player/PlatformerCharacter2D.h"
#include "player/PlayerStats.h"

namespace uc::test {

/// Reads any listed field (public or private) of a component as JSON.
inline Json FieldOf(const Component& c, const char* name) { return c.Type().FindField(name)->write(c); }

struct PlayerFixture {
  explicit PlayerFixture(uint64_t seed = 3, const std::string& dataDir = "") : tw(seed, dataDir) {
    // The stage's sound cue player, which the player's behaviours find when created.
    tw.Spawn({{"base", "template:menus/audio_manager"}});
  }

  /// A solid 1x1 tile with its lower left corner at (x, y), on the ground layer.
  Entity& Tile(int x, int y) {
    Entity& e = tw.Create("Tile", {x + 0.5f, y + 0.5f});
    e.layer = Layers::NameToLayer("Ground");
    e.tag = "Tile";
    auto* c = e.AddComponent<BoxCollider2D>();
    c->SetEnabled(false);  // re-enable so the layer takes effect in the physics world
    c->SetEnabled(true);
    return e;
  }
  /// A row of tiles from x0 to x1 inclusive, tops at y + 1.
  void Floor(int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) Tile(x, y);
  }
  /// The player template with its feet on a surface at height `feetY`; `motorFields` override
  /// the motor's tuning.
  Entity& Player(float x, float feetY, bool withVitals = false, const Json& motorFields = Json::object()) {
    Json node = {{"base", "template:player/player"}};
    if (!motorFields.empty())
      node["components"] = Json::array({{{"type", "PlatformerCharacter2D"}, {"fields", motorFields}}});
    Entity& p = tw.Spawn(node, {x, feetY + kFeetBelowOrigin});
    if (!withVitals) p.GetComponent<PlayerStats>()->SetEnabled(false);
    player = &p;
    motor = p.GetComponent<PlatformerCharacter2D>();
    body = p.GetComponent<RigidBody2D>();
    anim = p.GetComponent<Animator>();
    return p;
  }
  /// Frames of 0.02 s: one physics step each.
  void Steps(int n) { tw.Frames(n, 0.02f); }
  /// A frame that runs no physics step.
  void FrameWithoutStep() { tw.Frames(1, 0.0f); }
  /// Presses a control in a frame that runs no physics step.
  void PressBetweenSteps(const std::string& control) {
    tw.Hold(control, true);
    FrameWithoutStep();
    tw.Hold(control, false);
  }
  float Feet() const { return player->Position().y - kFeetBelowOrigin; }

  // The template's feet sit this far below the entity's origin (the sprite's pivot).
  static constexpr float kFeetBelowOrigin = 0.625f;

  TestWorld tw;
  Entity* player = nullptr;
  PlatformerCharacter2D* motor = nullptr;
  RigidBody2D* body = nullptr;
  Animator* anim = nullptr;
};

}  // namespace uc::test
