// The second boss's volley, fought with the controls alone: what a player sees before a bolt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "TestWorld.h"
#include "enemies/BossAI.h"
#include "enemies/BossVolley.h"
#include "enemies/Bullet.h"
#include "player/PlayerStats.h"
#include "run/PlayerData.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

constexpr int kLichScene = 4;

struct LichFight {
  test::TempDir data;
  test::TestWorld tw;
  Entity* player = nullptr;
  Ref<BossAI> ai;
  Ref<BossVolley> volley;
  Ref<PlayerStats> stats;
  int dir = 0;
  float seconds = 0;

  static std::string Arrive(const std::string& path) {
    PlayerData arriving;  // the basic kit, full health, from the stage at difficulty 4
    arriving.health = 100;
    arriving.weaponID = arriving.bowID = 1;
    arriving.dificulty = 4;
    arriving.level = 8;
    SaveSystem::Write(path, arriving);
    return path;
  }
  explicit LichFight(int seed) : tw(seed, Arrive(data.Path())) {
    tw.LoadScene(kLichScene);
    tw.Seconds(0.5f);
    player = tw.world().FindWithTag("Player");
    Entity* boss = tw.world().FindByPath("Boss");
    ai = boss->GetComponent<BossAI>();
    volley = boss->GetComponent<BossVolley>();
    stats = player->GetComponent<PlayerStats>();
  }
  void Steer(int want) {
    if (want == dir) return;
    if (dir) tw.Hold(dir > 0 ? "Horizontal+" : "Horizontal-", false);
    if (want) tw.Hold(want > 0 ? "Horizontal+" : "Horizontal-", true);
    dir = want;
  }
  Vec2 Lich() const { return ai->GetEntity().Position().xy(); }
  Vec2 Me() const { return player->Position().xy(); }
  bool Alive() const { return player->ActiveInHierarchy(); }
};

// The volley is read before it hurts: the staff glows and the lich stops where it is, the first
// bolt leaves only after the wind-up, and the bolts fly slowly enough to be jumped on sight.
TEST(LichFightTest, TheVolleyIsToldBeforeItsFirstBoltAndFliesSlowEnoughToDodge) {
  for (int seed : {5, 11}) {
    LichFight f(seed);
    Entity* glow = f.ai->GetEntity().Find("Charge");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->ActiveSelf()) << "no glow before the fight";
    f.Steer(1);  // walk in; the lich turns on the player at sight
    float told = -1, firstBolt = -1, boltSpeed = 0, drift = 0;
    Vec2 heldAt;
    for (int frame = 0; f.seconds < 20 && f.Alive() && firstBolt < 0; ++frame) {
      f.tw.Frames(1);
      f.seconds += 1.0f / 60;
      if (told < 0 && f.volley->Casting()) {
        told = f.seconds;
        heldAt = f.Lich();
        EXPECT_TRUE(glow->ActiveInHierarchy()) << "the staff glows at the tell";
      }
      if (told >= 0) drift = std::max(drift, Vec2::Distance(heldAt, f.Lich()));
      auto bolts = f.tw.world().FindAllByType<Bullet>();
      if (!bolts.empty()) {
        firstBolt = f.seconds;
        f.tw.Frames(3);
        boltSpeed = bolts.front()->GetComponent<RigidBody2D>()->Velocity().Length();
      }
    }
    ASSERT_GE(told, 0) << "seed " << seed << ": the lich never cast";
    ASSERT_GE(firstBolt, 0) << "seed " << seed << ": no bolt left the staff";
    EXPECT_GE(firstBolt - told, 0.65f) << "seed " << seed << ": the tell comes too late to react to";
    EXPECT_LT(drift, 0.1f) << "seed " << seed << ": the lich drifts while it winds up";
    EXPECT_GT(boltSpeed, 2.0f);
    EXPECT_LT(boltSpeed, 7.0f) << "seed " << seed << ": a bolt that fast cannot be jumped on sight";
  }
}

}  // namespace
}  // namespace uc
