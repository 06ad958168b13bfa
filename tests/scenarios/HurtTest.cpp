// Being hurt in the shipped scenes: every scene the player plays in flashes the player at a
// blow, and a player who stands among a deep stage's enemies takes one blow at a time.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestWorld.h"
#include "enemies/EnemyAI.h"
#include "engine/Log.h"
#include "player/Attacker.h"
#include "player/HurtFeedback.h"
#include "player/PlayerStats.h"
#include "run/PlayerData.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

PlayerStats* WaitForThePlayer(test::TestWorld& tw) {
  for (int i = 0; i < 60 * 3; ++i) {
    tw.Frames(1);
    PlayerStats* p = tw.world().FindByType<PlayerStats>();
    if (p && p->GetEntity().ActiveInHierarchy()) {
      tw.Frames(1);  // its start, where the save is read
      return p;
    }
  }
  return nullptr;
}

TEST(HurtTest, EveryPlaySceneFlashesThePlayerAtABlow) {
  LogCapture quiet;
  for (int scene : {2, 3, 4, 5}) {
    SCOPED_TRACE(testing::Message() << "scene " << scene);
    test::TempDir data;
    test::TestWorld tw(3, data.Path());
    tw.LoadScene(scene);
    PlayerStats* stats = WaitForThePlayer(tw);
    ASSERT_TRUE(stats);
    HurtFeedback* hurt = tw.world().FindByType<HurtFeedback>();
    ASSERT_TRUE(hurt);
    tw.Frames(30);
    stats->health -= 12;
    stats->immuneTime = stats->maxImmuneTime;
    tw.Frames(1);
    EXPECT_TRUE(hurt->Flashing());
  }
}

// Stage six, a player put down beside its enemies once they have come, who then stands still:
// every loss of health is one blow, and no two come closer together than the moment of grace
// after a blow. (Nothing waits by the entrance itself.)
TEST(HurtTest, AStandingPlayerInADeepStageTakesOneBlowAtATime) {
  LogCapture quiet;
  int blows = 0;
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    test::TempDir data;
    PlayerData sixth;
    sixth.health = 100;
    sixth.bombs = 5;
    sixth.weaponID = sixth.bowID = 1;
    sixth.dificulty = 2.5f;
    sixth.level = 5;
    ASSERT_TRUE(SaveSystem::Write(data.Path(), sixth));
    test::TestWorld tw(seed, data.Path());
    tw.LoadScene(2);
    PlayerStats* stats = WaitForThePlayer(tw);
    ASSERT_TRUE(stats);
    ASSERT_EQ(stats->dificulty, 3.0f);
    while (tw.clock().time < 7) tw.Frames(1);
    Entity& player = stats->GetEntity();
    const EnemyAI* nearest = nullptr;
    for (const EnemyAI* ai : tw.world().FindAllByType<EnemyAI>(true))
      if (!nearest || Vec3::Distance(ai->GetEntity().Position(), player.Position()) <
                          Vec3::Distance(nearest->GetEntity().Position(), player.Position()))
        nearest = ai;
    ASSERT_TRUE(nearest);
    player.SetPosition(nearest->GetEntity().Position() + Vec3(1.5f, 0.5f, 0));
    // The hardest single blow the stage's enemies can strike; burns and poison take far less.
    float hardest = 0;
    for (const Attacker* a : tw.world().FindAllByType<Attacker>(true))
      hardest = std::max(hardest, a->ContactDamage());
    float last = stats->health;
    double lastBlowAt = -1;
    for (int i = 0; i < 60 * 7 && stats->health > 0; ++i) {
      tw.Frames(1);
      const float lost = last - stats->health;
      last = stats->health;
      if (lost < stats->damageTaken / 2) continue;  // no blow this frame (burns take far less)
      // The hardest single blow the stage's enemies can strike.
      float hardest = 0;
      for (const Attacker* a : tw.world().FindAllByType<Attacker>(true))
        hardest = std::max(hardest, a->ContactDamage());
      const double now = tw.clock().time;
      EXPECT_LE(lost, stats->damageTaken + hardest + 0.5f) << "at " << now << " s: two blows at once";
      if (lastBlowAt >= 0) {
        EXPECT_GE(now - lastBlowAt, stats->maxImmuneTime - 1e-3) << "at " << now << " s";
      }
      lastBlowAt = now;
      ++blows;
    }
  }
  EXPECT_GT(blows, 5) << "the stages tried should hurt a player who stands still";
}

}  // namespace
}  // namespace uc
