// Stage doors: the exit's prompt, saving and choosing the next scene by difficulty, and both
// doors clearing the terrain in their trigger areas.
#include <gtest/gtest.h>

#include "RunTestSupport.h"
#include "engine/ui/UIText.h"
#include "menus/AudioManager.h"
#include "player/PlayerStats.h"
#include "run/Exit.h"
#include "run/GameManager.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

const Vec3 kDoorAt{20, 0, 0};

struct ExitTest : ::testing::Test {
  void SetUp() override {
    tw.LoadScene(test::RunScene(
        Json::array({{{"name", "Exit"}, {"base", "template:run/exit"}, {"position", {20, 0}}}})));
    tw.Frames(1);
    player = tw.world().FindByType<PlayerStats>();
    exit = tw.world().FindByType<Exit>();
    ASSERT_TRUE(player && exit);
    // No floor here: keep the player where the test puts it.
    player->GetComponent<RigidBody2D>()->gravityScale = 0;
    tw.world().FindByType<GameManager>()->loadedRooms = 14;
    tw.Frames(1);
  }
  void PlayerAt(Vec3 p) {
    player->GetEntity().SetPosition(p);
    player->GetComponent<RigidBody2D>()->SetVelocity({0, 0});
  }
  Entity& Prompt() { return *exit->GetEntity().Find("Prompt"); }
  bool ThemePlaying() {
    for (auto& s : tw.world().FindByType<AudioManager>()->sounds)
      if (s.name == "Theme") return s.source && s.source->IsPlaying();
    return false;
  }
  bool SaveExists() { return test::ReadFile(SaveSystem::PathIn(data.Path())).size() > 0; }

  test::TempDir data;
  test::TestWorld tw{5, data.Path()};
  PlayerStats* player = nullptr;
  Exit* exit = nullptr;
};

TEST_F(ExitTest, StandingInTheExitShowsThePromptAndNothingElseAndLeavingHidesIt) {
  EXPECT_FALSE(Prompt().ActiveSelf());
  PlayerAt(kDoorAt);
  tw.Frames(30);
  EXPECT_TRUE(Prompt().ActiveSelf());
  EXPECT_FALSE(SaveExists());
  EXPECT_EQ(tw.world().SceneIndex(), -1);
  PlayerAt({0, 0, 0});
  tw.Frames(3);
  EXPECT_FALSE(Prompt().ActiveSelf());
}

TEST_F(ExitTest, ThePromptStaysUpWhileAnyPartOfThePlayerIsInTheDoorway) {
  PlayerAt(kDoorAt);
  tw.Frames(30);
  ASSERT_TRUE(Prompt().ActiveSelf());
  // Crouching swaps the standing body for the crouching one: one part leaves the doorway while
  // the others stay, and the button under the player's finger must not blink away.
  for (bool crouched : {true, false, true, false}) {
    tw.Hold("Crouch", crouched);
    for (int i = 0; i < 4; ++i) {
      tw.Frames(1);
      EXPECT_TRUE(Prompt().ActiveSelf()) << (crouched ? "crouched" : "standing") << ", frame " << i;
    }
  }
  PlayerAt({0, 0, 0});
  tw.Frames(3);
  EXPECT_FALSE(Prompt().ActiveSelf()) << "hidden once the last part has left";
  PlayerAt(kDoorAt);
  tw.Frames(3);
  EXPECT_TRUE(Prompt().ActiveSelf()) << "and shown again on the way back";
}

// Paused at the door: the prompt would lie over the pause menu and its key would leave the
// stage from under it; it comes back when the game goes on, unless the player has gone.
TEST_F(ExitTest, APausedGameHidesThePromptAndItsKeyUntilTheGameGoesOn) {
  GameManager* gm = tw.world().FindByType<GameManager>();
  PlayerAt(kDoorAt);
  tw.Frames(30);
  ASSERT_TRUE(Prompt().ActiveSelf());
  gm->Pause();
  tw.Frames(2);
  EXPECT_FALSE(Prompt().ActiveSelf()) << "the prompt is drawn over the pause menu";
  tw.Hold("E", true);
  tw.Frames(1);
  tw.Hold("E", false);
  tw.Frames(5);
  gm->Unpause();
  tw.Frames(5);
  EXPECT_EQ(tw.world().SceneIndex(), -1) << "the action key opened the exit while paused";
  EXPECT_TRUE(Prompt().ActiveSelf()) << "the prompt comes back with the game";

  gm->Pause();
  tw.Frames(2);
  PlayerAt({0, 0, 0});
  gm->Unpause();
  tw.Frames(5);
  EXPECT_FALSE(Prompt().ActiveSelf()) << "the player left during the pause";
}

TEST_F(ExitTest, TheActionKeyOpensTheExitAndItsPromptNamesTheKeyOfTheDeviceInHand) {
  PlayerAt(kDoorAt);
  tw.Frames(30);
  ASSERT_TRUE(Prompt().ActiveSelf());
  for (auto [device, text] :
       {std::pair{"pad", "Y  Open the door"}, {"touch", "Open the door"}, {"keyboard", "E  Open the door"}}) {
    tw.engine().Input().SetLastDevice(device);
    tw.Frames(1);
    EXPECT_EQ(Prompt().Find("Label")->GetComponent<UIText>()->text, text);
  }
  EXPECT_EQ(tw.world().SceneIndex(), -1);
  tw.Hold("E", true);
  tw.Frames(1);
  tw.Hold("E", false);
  tw.Frames(5);
  EXPECT_NE(tw.world().SceneIndex(), -1) << "the keyboard alone leaves the stage";
}

TEST_F(ExitTest, AnOpenedDoorWaitsForThePlayerThenSavesAndLoadsTheSceneOfTheDifficulty) {
  // Opened from afar: the load screen shows and the music stops, but nothing is saved yet.
  Entity& loadScreen = *tw.world().FindByType<GameManager>()->GetEntity().Find("LoadScreen");
  EXPECT_FALSE(loadScreen.ActiveSelf());
  EXPECT_TRUE(ThemePlaying());
  exit->OpenDoor();
  tw.Frames(1);
  EXPECT_TRUE(loadScreen.ActiveSelf());
  EXPECT_FALSE(ThemePlaying());
  tw.Frames(30);
  EXPECT_FALSE(SaveExists());
  EXPECT_EQ(tw.world().SceneIndex(), -1);

  player->dificulty = 2;
  player->level = 4;
  player->coinAmmout = 23;
  PlayerAt(kDoorAt);
  tw.Frames(1, 0.02f);  // one frame of exactly one physics step
  EXPECT_EQ(tw.world().SceneIndex(), 3);
  auto saved = SaveSystem::LoadPlayer(data.Path());
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->dificulty, 2);
  EXPECT_EQ(saved->level, 4);
  EXPECT_EQ(saved->coins, 23);
}

TEST(ExitSceneTest, TheNextSceneFollowsTheExactDifficulty) {
  const std::pair<float, int> cases[] = {{0.5f, 2}, {1.5f, 2}, {2, 3},       {2.5f, 2}, {3.5f, 2},
                                         {4, 4},    {4.5f, 2}, {1.9999f, 2}, {0, 2},    {8, 2}};
  for (auto [dificulty, scene] : cases) EXPECT_EQ(Exit::NextScene(dificulty), scene) << dificulty;
}

struct DoorTiles : ::testing::TestWithParam<const char*> {};

TEST_P(DoorTiles, TilesInTheTriggerAreaGoOnTheNextStepAndSoDoLateOnes) {
  test::TestWorld tw;
  tw.LoadScene(test::RunScene());
  tw.Frames(1);
  auto tile = [&](const std::string& name, Vec3 at) -> Entity& {
    return tw.Spawn({{"name", name}, {"tag", "Tile"}, {"components", {{{"type", "BoxCollider2D"}}}}}, at);
  };
  Entity& inside = tile("Inside", {20.5f, 1, 0});
  Entity& outside = tile("Outside", {24, 0, 0});
  Entity* door = tw.world().Spawn(tw.engine().Templates().Get(std::string("run/") + GetParam()), {20, 0, 0});
  ASSERT_TRUE(door);
  EntityRef in = inside.Handle(), out = outside.Handle();
  tw.Frames(1, 0.02f);
  EXPECT_FALSE(in.Get()) << "cleared on the first step";
  EXPECT_TRUE(out.Get());
  EntityRef late = tile("Late", {19.5f, -1, 0}).Handle();
  tw.Frames(1, 0.02f);
  EXPECT_FALSE(late.Get()) << "a room placed later is cleared too";
  EXPECT_TRUE(out.Get());
}

INSTANTIATE_TEST_SUITE_P(BothDoors, DoorTiles, ::testing::Values("exit", "entrance"));

}  // namespace
}  // namespace uc
