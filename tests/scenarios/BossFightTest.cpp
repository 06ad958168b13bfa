// The first boss fought with the controls alone: the player walks up to the golem, trades sword
// blows and arrows with it, backs off when it winds up, and once it falls walks into the exit it
// leaves, which leads on to the next stage at the run's next difficulty.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "enemies/BossAI.h"
#include "player/PlayerStats.h"
#include "run/Exit.h"
#include "run/PlayerData.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

constexpr int kFirstBossScene = 3;

TEST(BossFightTest, TheGolemFallsToSwordAndBowAndItsExitLeadsOnToTheNextStage) {
  test::TempDir data;
  // The run comes from the stage at difficulty 2, so the arena plays at 2.5.
  PlayerData arriving;
  arriving.health = 100;
  arriving.bombs = 5;
  arriving.weaponID = 1;
  arriving.bowID = 1;
  arriving.dificulty = 2;
  arriving.level = 4;
  ASSERT_TRUE(SaveSystem::Write(data.Path(), arriving));
  test::TestWorld tw(5, data.Path());
  tw.LoadScene(kFirstBossScene);
  tw.Seconds(0.5f);
  Entity* boss = tw.world().FindByPath("Boss");
  Entity* player = tw.world().FindWithTag("Player");
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(player, nullptr);
  Ref<PlayerStats> stats = player->GetComponent<PlayerStats>();
  EXPECT_EQ(stats->dificulty, 2.5f);

  // What the player sees: where the golem stands and whether its fists are up.
  float fightSeconds = 0;
  int dir = 0;
  auto steer = [&](int want) {
    if (want == dir) return;
    if (dir) tw.Hold(dir > 0 ? "Horizontal+" : "Horizontal-", false);
    if (want) tw.Hold(want > 0 ? "Horizontal+" : "Horizontal-", true);
    dir = want;
  };
  Ref<BossAI> ai = boss->GetComponent<BossAI>();
  for (int frame = 0; frame < 60 * 120 && ai; ++frame) {
    ASSERT_TRUE(player->ActiveInHierarchy()) << "the player fell after " << fightSeconds << " s";
    float dx = ai->GetEntity().Position().x - player->Position().x;
    float side = dx > 0 ? 1.0f : -1.0f;
    bool windingUp = ai->GetComponent<RigidBody2D>()->freezeX;
    bool strikeLive = ai->GetEntity().Find("Strike")->ActiveSelf();
    float far = std::fabs(dx);
    if (windingUp || strikeLive)
      steer(far < 4.5f ? -static_cast<int>(side) : 0);  // out of the slam's reach
    else if (far > 2.6f)
      steer(static_cast<int>(side));
    else
      steer(0);
    // Face the golem, then strike when close and shoot from further off.
    if (frame % 9 == 0) tw.Tap(far < 2.8f ? "Fire1" : "Fire2");
    tw.Frames(1);
    fightSeconds += 1.0f / 60;
    if (ai->Dead()) break;
  }
  steer(0);
  ASSERT_TRUE(ai && ai->Dead()) << "the golem still stands after " << fightSeconds << " s";
  RecordProperty("fight_seconds", std::to_string(fightSeconds));
  std::printf("the scripted fight took %.1f s; the player kept %.0f health\n", fightSeconds, stats->health);

  tw.Frames(2);
  Exit* exit = tw.world().FindByType<Exit>();
  ASSERT_NE(exit, nullptr) << "the golem leaves the way out";
  // Walk to the exit and press its open control.
  Vec3 door = exit->GetEntity().Position();
  Ref<Exit> way = exit;
  for (int frame = 0; frame < 60 * 20 && tw.world().SceneIndex() == kFirstBossScene; ++frame) {
    float dx = door.x - player->Position().x;
    steer(std::fabs(dx) < 0.3f ? 0 : (dx > 0 ? 1 : -1));
    if (way && std::fabs(dx) < 0.6f && frame % 20 == 0) way->OpenDoor();
    tw.Frames(1);
  }
  steer(0);
  tw.Frames(2);
  ASSERT_EQ(tw.world().SceneIndex(), 2) << "the arena's exit leads to a stage";
  auto saved = SaveSystem::LoadPlayer(data.Path());
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->dificulty, 2.5f) << "the next stage starts at 3";
}

}  // namespace
}  // namespace uc

namespace uc {
namespace {

// The lich is a big flier: its paths come from a graph of its own size. Along the point graph it
// would graze the top of the arena's pillar and hang there against it for ever, out of reach
// of a player shooting from beside the pillar, and never fight.
TEST(BossFightTest, TheLichComesDownToAPlayerWhoShootsFromBesideThePillar) {
  test::TempDir data;
  PlayerData arriving;
  arriving.health = 100;
  arriving.weaponID = arriving.bowID = 1;
  arriving.dificulty = 4;
  arriving.level = 8;
  ASSERT_TRUE(SaveSystem::Write(data.Path(), arriving));
  test::TestWorld tw(5, data.Path());
  tw.LoadScene(4);
  tw.Seconds(0.5f);
  Entity* player = tw.world().FindWithTag("Player");
  Ref<BossAI> ai = tw.world().FindByPath("Boss")->GetComponent<BossAI>();
  ASSERT_TRUE(player && ai);
  // Walk right up to the pillar's left face and shoot from there.
  tw.Hold("Horizontal+", true);
  while (tw.clock().time < 3) tw.Frames(1);
  tw.Hold("Horizontal+", false);
  ASSERT_NEAR(player->Position().x, -2.3f, 0.5f) << "against the pillar";
  Ref<PlayerStats> stats = player->GetComponent<PlayerStats>();
  const float start = stats->health;
  float closest = 1e9f, lowest = start;
  for (int frame = 0; tw.clock().time < 20 && player->ActiveInHierarchy(); ++frame) {
    if (frame % 9 == 0) tw.Tap("Fire2");
    tw.Frames(1);
    closest = std::min(closest, Vec2::Distance(ai->GetEntity().Position().xy(), player->Position().xy()));
    lowest = std::min(lowest, stats->health);
  }
  EXPECT_TRUE(ai->Fighting());
  EXPECT_LT(closest, 3.0f) << "the lich stays at " << ai->GetEntity().Position().x << ", "
                           << ai->GetEntity().Position().y;
  EXPECT_LT(lowest, start - 40) << "a player who only stands and shoots is beaten";
}

}  // namespace
}  // namespace uc
