#pragma once
// Enemies on code-built terrain: a navigation graph over the tiles, a stand-in player that the
// tests move by hand, and enemies built from a small template or from the shipped roster.
#include <string>

#include "TestWorld.h"
#include "enemies/EnemyAI.h"
#include "engine/PathService.h"
#include "engine/TypeRegistry.h"

namespace uc::test {

/// A field of a component as its dump shows it (private state included).
inline Json FieldOf(const Component& c, const std::string& name) {
  const FieldInfo* f = c.Type().FindField(name);
  return f ? f->write(c) : Json();
}

struct EnemyFixture {
  explicit EnemyFixture(uint64_t seed = 11) : tw(seed) {
    tw.Spawn({{"base", "template:menus/audio_manager"}});
    Entity& nav = tw.Create("Navigation");
    nav.SetActive(false);
    service = nav.AddComponent<PathService>();
    service->center = {0, 4};
    service->size = {40, 24};
    service->nodeSize = 0.5f;
    service->obstacleMask = Layers::GetMask({"Ground"});
    service->scanOnStart = false;
    nav.SetActive(true);
  }

  /// Solid ground tiles with lower left corners from (x0, y0) to (x1, y1), inclusive.
  void Block(int x0, int y0, int x1, int y1) {
    Entity& e = tw.Create("Block", {(x0 + x1 + 1) * 0.5f, (y0 + y1 + 1) * 0.5f});
    e.layer = Layers::NameToLayer("Ground");
    e.tag = "Tile";
    auto* c = e.AddComponent<BoxCollider2D>();
    c->SetSize({static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)});
    c->SetEnabled(false);  // re-enable so the layer takes effect in the physics world
    c->SetEnabled(true);
  }
  /// The graph sees the terrain built so far.
  void Scan() { service->Scan(); }

  /// A stand-in player: a trigger box that sights notice, moved by the test.
  Entity& Player(Vec2 at) {
    Json node = {
        {"name", "Player"},
        {"tag", "Player"},
        {"layer", "Player"},
        {"components", Json::array({{{"type", "RigidBody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                                    {{"type", "BoxCollider2D"},
                                     {"fields", {{"isTrigger", true}, {"size", {0.75, 1.4}}}}}})}};
    player = &tw.Spawn(node, {at.x, at.y});
    return *player;
  }

  /// A plain walker: capsule 0.8 x 0.9, feet 0.45 below its centre, sight box `sight` wide
  /// (no sight at all for a null `sightType`: the test sets the target itself).
  static Json Walker(const Json& aiFields = Json::object(), Vec2 sight = {8, 4},
                     const char* sightType = "EnemySight") {
    Json ai = {{"speed", 400},
               {"jumpForce", 300},
               {"nextWaypointDistance", 0.75},
               {"health", 20},
               {"jumpHeight", 0},
               {"climbHeight", 0.4},
               {"m_WhatIsGround", {"Ground"}},
               {"knockbackStrgX", 300},
               {"knockbackStrgY", 200},
               {"fireFX", "#FireFX"},
               {"poisonFX", "#PoisonFX"}};
    if (aiFields.is_object()) ai.update(aiFields);
    Json sightNode = {{"name", "Sight"}, {"layer", "Ignore Raycast"}};
    if (sightType)
      sightNode["components"] = Json::array(
          {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {sight.x, sight.y}}}}},
           {{"type", sightType}}});
    return {
        {"name", "Walker"},
        {"tag", "Enemy"},
        {"layer", "Enemy"},
        {"components",
         Json::array({{{"type", "RigidBody2D"},
                       {"fields", {{"gravityScale", 3}, {"drag", 2}, {"freezeRotation", true}}}},
                      {{"type", "CapsuleCollider2D"}, {"fields", {{"size", {0.8, 0.9}}, {"friction", 0}}}},
                      {{"type", "PathRequester"}},
                      {{"type", "EnemyAI"}, {"fields", ai}}})},
        {"children", Json::array({{{"name", "GroundCheck"}, {"position", {0, -0.45}}},
                                  sightNode,
                                  {{"name", "UI"}, {"active", false}},
                                  {{"name", "FireFX"}, {"active", false}},
                                  {{"name", "PoisonFX"}, {"active", false}}})}};
  }

  EnemyAI& Enemy(const Json& node, Vec2 at) {
    Entity& e = tw.Spawn(node, {at.x, at.y});
    return *e.GetComponent<EnemyAI>();
  }

  /// Frames of 0.02 s: one physics step each.
  void Steps(int n) { tw.Frames(n, 0.02f); }
  void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }

  TestWorld tw;
  PathService* service = nullptr;
  Entity* player = nullptr;
};

}  // namespace uc::test
