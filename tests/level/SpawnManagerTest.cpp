// Entry and exit placement: the entrance and the player at 0.05 s where the walker stands, the
// camera on the player, the exit at 5 s and one rescan of the navigation graph right after it.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/PathService.h"
#include "level/SpawnManager.h"
#include "world/Camera2DFollow.h"

namespace uc {
namespace {

Json Scene(bool withCameraTarget) {
  Json player = {{"name", "Player"}, {"base", "template:player/player"}, {"active", false}};
  if (!withCameraTarget) player["children"] = {{{"name", "CameraTarget"}, {"tag", "Untagged"}}};
  return {{"entities",
           {{{"name", "Audio"}, {"base", "template:menus/audio_manager"}},
            player,
            {{"name", "Camera"},
             {"components", {{{"type", "Camera2DFollow"}, {"fields", {{"target", "#Audio"}}}}}}},
            {{"name", "Navigation"},
             {"components",
              {{{"type", "PathService"},
                {"fields", {{"center", {0, 0}}, {"size", {40, 40}}, {"obstacleMask", {"Ground"}}}}}}}},
            {{"name", "Walker"},
             {"position", {12, -6}},
             {"components",
              {{{"type", "SpawnManager"},
                {"fields",
                 {{"entrance", "template:run/entrance"},
                  {"exit", "template:run/exit"},
                  {"player", "#Player"}}}}}}}}}};
}

struct SpawnManagerTest : ::testing::Test {
  void Load(bool withCameraTarget = true) {
    tw.LoadScene(Scene(withCameraTarget));
    walker = tw.world().FindByPath("Walker");
    player = tw.world().FindByPath("Player");
    nav = tw.world().FindByType<PathService>();
    ASSERT_TRUE(walker && player && nav);
  }
  Entity* Door(const std::string& name) {
    for (Entity* e : tw.world().Entities())
      if (e->name == name && !e->Parent() && !e->IsDestroying()) return e;
    return nullptr;
  }
  // Runs frames until `done` holds (at most `seconds`); false if it never did.
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
      if (done()) return true;
      tw.Frames(1);
    }
    return done();
  }

  test::TestWorld tw;
  Entity* walker = nullptr;
  Entity* player = nullptr;
  PathService* nav = nullptr;
};

TEST_F(SpawnManagerTest, TheEntranceAndThePlayerArriveWhereTheWalkerStandsAtFiveHundredths) {
  Load();
  tw.Frames(2);  // 0.033 s
  EXPECT_FALSE(player->ActiveSelf());
  EXPECT_EQ(Door("Entrance"), nullptr);
  ASSERT_TRUE(RunUntil([&] { return player->ActiveSelf(); }, 0.2f));
  EXPECT_NEAR(tw.clock().time, 0.05, 1.0 / 60 + 1e-6);
  ASSERT_NE(Door("Entrance"), nullptr);
  EXPECT_EQ(Door("Entrance")->Position(), Vec3(12, -4.5f + 1.0f / 32, 0))
      << "a hair above the floor it must not clear";
  Vec3 p = player->Position();
  EXPECT_NEAR(p.x, 12, 1e-5);
  EXPECT_NEAR(p.y, -6 + 1.55f, 1e-5) << "0.05 above the entrance";
  EXPECT_EQ(tw.world().FindByType<Camera2DFollow>()->target.Get(), player->Find("CameraTarget"));
}

TEST_F(SpawnManagerTest, WithoutACameraTargetTheCameraKeepsItsTarget) {
  Load(false);
  ASSERT_TRUE(RunUntil([&] { return player->ActiveSelf(); }, 0.2f));
  EXPECT_EQ(tw.world().FindByType<Camera2DFollow>()->target.Get(), tw.world().FindByPath("Audio"));
}

TEST_F(SpawnManagerTest,
       WithNoFloorToStandOnTheExitLandsUnderTheWalkerAtFiveSecondsAndTheGraphIsRescannedOnceAfterIt) {
  Load();
  tw.Frames(1);
  int scans = nav->ScanCount();
  // The walker keeps moving; a wall appears before the exit and another one after it.
  tw.Seconds(3);
  walker->SetPosition({4, -10, 0});
  walker->SetRotation(Quat::Euler(0, 180, 0));
  Entity& early = tw.Create("EarlyWall", {-8, 8, 0});
  early.layer = Layers::NameToLayer("Ground");
  early.AddComponent<BoxCollider2D>()->SetSize({2, 2});
  ASSERT_TRUE(RunUntil([&] { return Door("Exit") != nullptr; }, 2.5f));
  EXPECT_NEAR(tw.clock().time, 5.0, 1.0 / 60 + 1e-6);
  EXPECT_EQ(Door("Exit")->Position(), Vec3(4, -18.1f, 0));
  EXPECT_TRUE(Door("Exit")->Rotation().IsMirroredX()) << "turned like the walker";
  // The door clears the terrain it overlaps in the next physics steps; the scan waits for that.
  EXPECT_EQ(nav->ScanCount(), scans);
  tw.Seconds(0.15f);
  EXPECT_EQ(nav->ScanCount(), scans + 1) << "a tenth of a second after the exit appears";
  EXPECT_FALSE(nav->Graph().IsWalkable({-8, 8}));

  Entity& late = tw.Create("LateWall", {8, 8, 0});
  late.layer = Layers::NameToLayer("Ground");
  late.AddComponent<BoxCollider2D>()->SetSize({2, 2});
  tw.Seconds(3);
  EXPECT_EQ(nav->ScanCount(), scans + 1) << "once per stage";
  EXPECT_TRUE(nav->Graph().IsWalkable({8, 8})) << "later changes are not in the graph";
}

}  // namespace
}  // namespace uc
