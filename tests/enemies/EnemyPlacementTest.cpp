// Where a stage's enemies stand when the player arrives: none inside the terrain, and none
// within reach of the entrance, so a new player who reads the first screen before moving is
// not hurt. Checked over many seeds at the run's early, middle and deep difficulties; set
// UNDERCROFT_SEEDS (and UNDERCROFT_SEED_FROM) for a longer sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "TestWorld.h"
#include "enemies/EnemyAI.h"
#include "engine/Log.h"
#include "player/PlayerStats.h"
#include "run/PlayerData.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

uint64_t EnvOr(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  return v ? std::strtoull(v, nullptr, 10) : fallback;
}

// The enemy's body against solid terrain (one-way planks are stood on, not walls); a hair
// smaller than the body, since resting on a floor touches it.
std::string InsideTerrain(World& world, EnemyAI& ai) {
  const auto* body = ai.GetEntity().GetComponent<CapsuleCollider2D>();
  if (!body || !body->IsEnabled()) return "";
  const Vec2 at = ai.GetEntity().Position().xy() + body->offset;
  const Vec2 size = body->size * 0.6f;
  for (Collider* c : world.Physics().OverlapBoxAll(at, size, 0, LayerMask::Of(Layers::NameToLayer("Ground"))))
    if (!c->isTrigger && !c->oneWay && &c->GetEntity() != &ai.GetEntity()) {
      std::ostringstream s;
      s << ai.GetEntity().name << " at (" << at.x << ", " << at.y << ") inside " << c->GetEntity().name
        << "; ";
      return s.str();
    }
  return "";
}

TEST(EnemyPlacementTest, NoEnemyStandsInTheTerrainOrHurtsAPlayerWhoWaitsAtTheEntrance) {
  LogCapture quiet;
  const uint64_t from = EnvOr("UNDERCROFT_SEED_FROM", 1), count = EnvOr("UNDERCROFT_SEEDS", 48);
  const float stages[] = {0.5f, 2.5f, 4.5f};
  int failures = 0, enemiesSeen = 0;
  for (uint64_t seed = from; seed < from + count && failures < 8; ++seed) {
    const float dificulty = stages[seed % 3];
    test::TempDir data;
    PlayerData save;
    save.health = 100;
    save.weaponID = save.bowID = 1;
    save.dificulty = dificulty - 0.5f;
    save.level = static_cast<int>(dificulty * 2) - 1;
    ASSERT_TRUE(SaveSystem::Write(data.Path(), save));
    test::TestWorld tw(seed, data.Path());
    tw.LoadScene(2);
    std::ostringstream err;
    std::map<uint64_t, double> firstSeen;  // each enemy is looked at once, settled a second
    float lowest = 0;
    PlayerStats* stats = nullptr;
    // Every room spawns its enemies within the first seven seconds; then twenty more of a
    // player who has not touched a control.
    while (tw.clock().time < 27) {
      tw.Frames(1);
      if (!stats)
        if (PlayerStats* p = tw.world().FindByType<PlayerStats>(); p && p->GetEntity().ActiveInHierarchy()) {
          tw.Frames(1);  // its start, where the save is read
          stats = p;
          lowest = stats->health;
        }
      if (stats && stats->health < lowest) {
        err << "hurt at " << tw.clock().time << " s (" << lowest << " -> " << stats->health << "); ";
        lowest = stats->health;
      }
      if (tw.clock().frameCount % 6 == 0)
        for (EnemyAI* ai : tw.world().FindAllByType<EnemyAI>()) {
          auto seen = firstSeen.try_emplace(ai->GetEntity().Id(), tw.clock().time).first;
          if (seen->second < 0 || tw.clock().time - seen->second < 1) continue;
          seen->second = -1;
          ++enemiesSeen;
          err << InsideTerrain(tw.world(), *ai);
        }
    }
    if (!err.str().empty()) {
      ADD_FAILURE() << "seed " << seed << " at difficulty " << dificulty << ": " << err.str();
      ++failures;
    }
    quiet.Clear();
  }
  EXPECT_GT(enemiesSeen, static_cast<int>(count) * 5) << "the stages tried should hold enemies";
}

}  // namespace
}  // namespace uc
