// A first stage played with the controls only: the player walks toward the nearest enemy, the
// enemy sees the player and gives chase, the player turns to it and strikes until it dies, and
// the loot it drops comes to rest on the floor where it fell.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "enemies/EnemyAI.h"
#include "loot/Coin.h"
#include "loot/DisplayItem.h"
#include "player/PlatformerCharacter2D.h"
#include "player/PlayerStats.h"
#include "run/GameManager.h"

namespace uc {
namespace {

// A stage with an enemy awake on the entrance's floor.
constexpr uint64_t kSeed = 5;

struct Hunt {
  test::TempDir data;
  test::TestWorld tw{kSeed, data.Path()};
  Entity* player = nullptr;

  Vec2 At() const { return player->Position().xy(); }
  bool FacingRight() const { return player->GetComponent<PlatformerCharacter2D>()->m_FacingRight; }
  void Release() {
    tw.Hold("Horizontal+", false);
    tw.Hold("Horizontal-", false);
  }
  // One frame holding toward x (or nothing when close), hopping when the way is blocked.
  void StepToward(float x, float& lastX, int& stuckFrames) {
    Release();
    if (std::fabs(x - At().x) > 0.8f) tw.Hold(x > At().x ? "Horizontal+" : "Horizontal-", true);
    stuckFrames = std::fabs(At().x - lastX) < 0.01f ? stuckFrames + 1 : 0;
    lastX = At().x;
    if (stuckFrames > 20) {
      tw.Tap("Jump");
      stuckFrames = 0;
    }
    tw.Frames(1);
  }
  void Face(float x) {
    if ((x > At().x) != FacingRight()) {
      tw.Hold(x > At().x ? "Horizontal+" : "Horizontal-", true);
      tw.Frames(1);
      Release();
    }
  }
};

// The nearest enemy along the player's own floor, awake or asleep in a room further on.
EnemyAI* Nearest(World& w, Vec2 from) {
  EnemyAI* best = nullptr;
  float bestD = 1e9f;
  for (EnemyAI* ai : w.FindAllByType<EnemyAI>(true)) {
    Vec2 at = ai->GetEntity().Position().xy();
    if (std::fabs(at.y - from.y) > 2.5f) continue;
    float d = Vec2::Distance(at, from);
    if (ai->health > 0 && d < bestD) {
      bestD = d;
      best = ai;
    }
  }
  return best;
}

TEST(HuntTest, ThePlayerMeetsAnEnemyIsChasedStrikesItDeadAndItsLootLiesOnTheFloor) {
  Hunt h;
  h.tw.LoadScene(2);
  // The stage builds itself and the load screen lifts.
  GameManager* gm = nullptr;
  for (int i = 0; i < 60 * 12; ++i) {
    h.tw.Frames(1);
    gm = h.tw.world().FindByType<GameManager>();
    if (gm && gm->loadScreen && !gm->loadScreen->ActiveSelf() && h.tw.world().FindByType<PlayerStats>())
      break;
  }
  ASSERT_TRUE(gm && !gm->loadScreen->ActiveSelf()) << "the stage came up";
  PlayerStats* stats = h.tw.world().FindByType<PlayerStats>();
  h.player = &stats->GetEntity();

  // Toward the nearest enemy until one turns on the player.
  EnemyAI* foe = nullptr;
  float lastX = h.At().x;
  int stuck = 0;
  for (int i = 0; i < 60 * 30 && !foe; ++i) {
    for (EnemyAI* ai : h.tw.world().FindAllByType<EnemyAI>())
      if (ai->target == h.player && ai->health > 0) foe = ai;
    if (foe) break;
    EnemyAI* near = Nearest(h.tw.world(), h.At());
    ASSERT_TRUE(near) << "an enemy on the player's floor";
    h.StepToward(near->GetEntity().Position().x, lastX, stuck);
  }
  h.Release();
  ASSERT_TRUE(foe) << "an enemy saw the player within 30 s";
  ASSERT_TRUE(stats->GetEntity().ActiveSelf());
  EntityRef foeRef = foe->GetEntity().Handle();
  std::string kind = foe->GetEntity().name;

  // It comes: the distance shrinks with the player standing still.
  const float seen = Vec2::Distance(foe->GetEntity().Position().xy(), h.At());
  float closest = seen;
  for (int i = 0; i < 60 * 6 && closest > 1.5f; ++i) {
    h.tw.Frames(1);
    if (!foeRef) break;
    closest = std::min(closest, Vec2::Distance(foe->GetEntity().Position().xy(), h.At()));
  }
  EXPECT_LT(closest, std::min(seen, 2.5f)) << "the " << kind << " chased the player from " << seen;

  // Strikes, facing it, until it dies; closing in when it keeps its distance.
  Vec2 fell;
  bool dead = false;
  for (int i = 0; i < 60 * 40 && !dead; ++i) {
    if (!foeRef || foe->health <= 0) {
      dead = true;
      break;
    }
    Vec2 at = foe->GetEntity().Position().xy();
    fell = at;
    if (Vec2::Distance(at, h.At()) > 1.6f) {
      h.StepToward(at.x, lastX, stuck);
      continue;
    }
    h.Release();
    h.Face(at.x);
    h.tw.Tap("Fire1");
    h.tw.Frames(10);
  }
  h.Release();
  ASSERT_TRUE(dead) << "the " << kind << " was struck dead";
  ASSERT_TRUE(stats->GetEntity().ActiveSelf()) << "and the player lived";

  // Its loot falls and comes to rest on the floor near where it died.
  h.tw.Seconds(3);
  int resting = 0;
  auto onFloor = [&](Entity& e) {
    auto* body = e.GetComponent<RigidBody2D>();
    if (!body || body->Velocity().Length() > 0.05f) return false;
    if (Vec2::Distance(e.Position().xy(), fell) > 4) return false;
    Vec2 below = e.Position().xy() + Vec2{0, -0.5f};
    return h.tw.world().Physics().OverlapCircle(below, 0.3f, Layers::GetMask({"Ground"})) != nullptr;
  };
  for (Coin* c : h.tw.world().FindAllByType<Coin>()) resting += onFloor(c->GetEntity());
  for (DisplayItem* d : h.tw.world().FindAllByType<DisplayItem>()) resting += onFloor(d->GetEntity());
  EXPECT_GT(resting, 0) << "the " << kind << "'s loot lies on the floor";
}

}  // namespace
}  // namespace uc
