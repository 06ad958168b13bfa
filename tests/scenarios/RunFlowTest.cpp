// A whole run through the shipped scenes from a fresh data folder: stages one to four, the first
// boss arena, stages five to seven, the second arena and on, then a death and a new run.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestWorld.h"
#include "enemies/BossAI.h"
#include "engine/Log.h"
#include "player/PlayerStats.h"
#include "run/Exit.h"
#include "run/GameManager.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

struct RunFlowTest : ::testing::Test {
  // Plays the current scene until the player is in and the exit is out, as a stage allows (in a
  // boss arena, once the boss is felled).
  void WaitForTheStage() {
    entryHealth = -1;
    for (int i = 0; i < 60 * 12; ++i) {
      player = tw.world().FindByType<PlayerStats>();
      exit = tw.world().FindByType<Exit>();
      // Taken as the player comes in: the stage's enemies may land blows while the exit is due.
      if (player && entryHealth < 0) entryHealth = player->health;
      // This run is about the way through the stages: a blow while the exit is due must not end it.
      if (player) player->health = std::max(player->health, player->maxHealth);
      if (player && exit) break;
      // A boss arena opens its way out only when its boss falls.
      if (BossAI* boss = tw.world().FindByType<BossAI>(); boss && player && !boss->Dead())
        boss->TakeDamage(1e6f);
      tw.Frames(1);
    }
    ASSERT_TRUE(player) << "scene " << tw.world().SceneIndex() << ": no player came in";
    ASSERT_TRUE(exit) << "scene " << tw.world().SceneIndex() << ": no exit was placed";
    tw.Frames(2);
  }
  // Walks out: stand in the exit, open it, and let the next scene come.
  // Returns the build index of the scene that follows, or -1 if the stage was never left.
  int LeaveThroughTheExit() {
    // Both ends die with their scene (a stage may follow a stage of the same index).
    Ref<PlayerStats> p = player;
    Ref<Exit> door = exit;
    for (int i = 0; i < 60; ++i) {
      if (!p || !door) return tw.world().SceneIndex();
      p->GetEntity().SetPosition(door->GetEntity().Position());
      p->GetComponent<RigidBody2D>()->SetVelocity({0, 0});
      if (i == 5) door->OpenDoor();
      tw.Frames(1);
    }
    return -1;
  }

  test::TempDir data;
  test::TestWorld tw{2024, data.Path()};
  PlayerStats* player = nullptr;
  Exit* exit = nullptr;
  float entryHealth = -1;
};

TEST_F(RunFlowTest, FromAFreshFolderThroughBothBossArenasThenADeathAndANewRun) {
  struct Stage {
    int scene;
    float dificulty;
    int level;
  };
  const Stage route[] = {{2, 0.5f, 1}, {2, 1, 2}, {2, 1.5f, 3}, {2, 2, 4},  {3, 2.5f, 5}, {2, 3, 6},
                         {2, 3.5f, 7}, {2, 4, 8}, {4, 4.5f, 9}, {2, 5, 10}, {2, 5.5f, 11}};
  tw.LoadScene(2);
  int coins = 0;
  for (size_t i = 0; i < std::size(route); ++i) {
    const Stage& s = route[i];
    SCOPED_TRACE("stage " + std::to_string(i + 1));
    ASSERT_EQ(tw.world().SceneIndex(), s.scene);
    ASSERT_NO_FATAL_FAILURE(WaitForTheStage());
    printf("DBG stage %zu health %f entry %f\n", i, player->health, entryHealth);
    EXPECT_EQ(player->dificulty, s.dificulty);
    EXPECT_EQ(player->level, s.level);
    EXPECT_EQ(tw.engine().Settings().Get("Dificulty"), s.dificulty) << "what the spawn points read";
    EXPECT_EQ(player->coinAmmout, coins) << "coins carry over";
    EXPECT_EQ(player->weaponID, 1);
    if (i + 1 == std::size(route)) break;

    coins += 7;
    player->coinAmmout = coins;
    // The enemies met while waiting are not what this run is about: it must reach the end.
    player->health = player->maxHealth;
    int next = LeaveThroughTheExit();
    auto saved = SaveSystem::LoadPlayer(data.Path());
    ASSERT_TRUE(saved.has_value()) << "each exit saves";
    EXPECT_EQ(saved->dificulty, s.dificulty) << "saved with the stage's own values";
    EXPECT_EQ(saved->level, s.level);
    EXPECT_EQ(saved->coins, coins);
    EXPECT_EQ(next, route[i + 1].scene);
  }

  // Death in the eleventh stage: the coins go to the bank, the run starts over.
  tw.engine().Settings().Set("TotalCoins", 15);
  player->bombAmmout = 1;
  player->weaponID = 3;
  player->bowID = 2;
  player->health = 0;
  tw.Frames(3);
  EXPECT_EQ(tw.engine().Settings().Get("TotalCoins"), 15 + coins);
  EXPECT_EQ(tw.engine().Settings().Get("Dificulty"), 0);
  GameManager* gm = tw.world().FindByType<GameManager>();
  ASSERT_TRUE(gm);
  EXPECT_TRUE(gm->GetEntity().Find("DeathScreen")->ActiveSelf());

  gm->NextStage();  // the death screen's "new run"
  tw.Frames(1);
  ASSERT_EQ(tw.world().SceneIndex(), 2);
  ASSERT_NO_FATAL_FAILURE(WaitForTheStage());
  EXPECT_EQ(player->dificulty, 0.5f);
  EXPECT_EQ(player->level, 1);
  EXPECT_EQ(player->bombAmmout, 5);
  EXPECT_EQ(player->coinAmmout, 0);
  EXPECT_EQ(player->weaponID, 1);
  EXPECT_EQ(player->bowID, 1);
  EXPECT_EQ(entryHealth, player->maxHealth);
}

}  // namespace
}  // namespace uc
