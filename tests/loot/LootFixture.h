#pragma once
// A stage-like scene for the loot tests: sound cues, run controller with the shipped catalogues,
// the stage's loot tables and the player from its template standing on a strip of floor.
#include <string>

#include "TestWorld.h"
#include "engine/Log.h"
#include "loot/DisplayEquip.h"
#include "loot/Randomizer.h"
#include "player/Inventory.h"
#include "player/PlayerStats.h"
#include "run/GameManager.h"

namespace uc::test {

inline Json LootScene(const Json& extra = Json::array()) {
  Json floor = Json::array();
  Json entities = {
      {{"name", "Audio"}, {"base", "template:menus/audio_manager"}},
      {{"name", "Player"}, {"base", "template:player/player"}, {"position", {0, 0.7}}},
      {{"name", "GameManager"},
       {"base", "template:run/game_manager"},
       {"components", {{{"type", "GameManager"}, {"fields", {{"player", "#Player"}}}}}}},
      {{"name", "Loot"}, {"base", "template:loot/loot_tables"}},
      {{"name", "Floor"},
       {"layer", "Ground"},
       {"tag", "Tile"},
       {"position", {0, -0.5}},
       {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {40, 1}}}}}}}},
  };
  for (const auto& e : extra) entities.push_back(e);
  return {{"entities", entities}};
}

struct LootWorld {
  explicit LootWorld(uint64_t seed = 5) : tw(seed, data.Path()) {}
  void Load(const Json& extra = Json::array()) {
    tw.LoadScene(LootScene(extra));
    tw.Frames(1);
    stats = tw.world().FindByType<PlayerStats>();
    inventory = tw.world().FindByType<Inventory>();
    randomizer = tw.world().FindByType<Randomizer>();
    manager = tw.world().FindByType<GameManager>();
  }
  Entity& Player() { return stats->GetEntity(); }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (T* t : tw.world().FindAllByType<T>())
      if (!t->GetEntity().IsDestroying()) out.push_back(t);
    return out;
  }
  /// The catalogue record with that ID (the last one, as equipping picks it).
  const Weapon* WeaponWithID(float id) {
    const Weapon* w = nullptr;
    for (auto& r : manager->weapons)
      if (r->ID == id) w = r.record;
    return w;
  }
  const Bow* BowWithID(float id) {
    const Bow* b = nullptr;
    for (auto& r : manager->bows)
      if (r->ID == id) b = r.record;
    return b;
  }

  TempDir data;
  TestWorld tw;
  PlayerStats* stats = nullptr;
  Inventory* inventory = nullptr;
  Randomizer* randomizer = nullptr;
  GameManager* manager = nullptr;
};

}  // namespace uc::test
