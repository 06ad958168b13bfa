// The run controller's screens as a player on a phone meets them, in a stage, both boss arenas
// and the tutorial: nothing of the next run shows behind "You died", the on-screen pad and
// buttons go with the run, and the pause menu's settings cover the HUD and clear the banner.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIText.h"
#include "loot/Chest.h"
#include "menus/RunSeed.h"
#include "player/PlayerStats.h"
#include "player/UIManager.h"
#include "run/GameManager.h"

namespace uc {
namespace {

TEST(DeathScreenTest, ShowsNoFiguresOfTheNextRunAndNoTouchControls) {
  LogCapture quiet;
  for (int scene : {2, 3, 4}) {
    SCOPED_TRACE(testing::Message() << "scene " << scene);
    test::TempDir data;
    test::TestWorld tw(11, data.Path());
    tw.LoadScene(scene);
    PointerRouter& pointers = tw.engine().Pointers();
    pointers.Overlay().SetTouchScreen(true);
    auto frame = [&] {
      pointers.BeginFrame(&tw.world(), 600, 270, tw.engine().Input());
      tw.Frames(1);
    };
    PlayerStats* stats = nullptr;
    for (int i = 0; i < 60 * 3 && !(stats && stats->GetEntity().ActiveInHierarchy()); ++i) {
      frame();
      stats = tw.world().FindByType<PlayerStats>();
    }
    ASSERT_TRUE(stats && stats->GetEntity().ActiveInHierarchy());
    UIManager* hud = tw.world().FindByType<UIManager>();
    GameManager* gm = tw.world().FindByType<GameManager>();
    ASSERT_TRUE(hud && gm);
    frame();
    ASSERT_TRUE(pointers.Overlay().Shown()) << "the touch controls show while the player plays";

    stats->bombAmmout = 2;
    stats->health = 0;
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(gm->deathScreen->ActiveSelf());
    EXPECT_FALSE(pointers.Overlay().Shown()) << "the touch controls are drawn over the death screen";
    // What the HUD shows, if it shows anything, is what the player died with.
    if (hud->GetEntity().ActiveInHierarchy()) {
      EXPECT_EQ(hud->healthText->text, "0");
      EXPECT_EQ(hud->bombDisplay->text, "2");
    }
    EXPECT_EQ(stats->health, stats->maxHealth) << "the next run starts at full health";
  }
}

bool Under(const Entity* e, const Entity* root) {
  for (; e; e = e->Parent())
    if (e == root) return true;
  return false;
}

TEST(DeathScreenTest, ThePauseMenusSettingsCoverTheHudAndEndAboveTheBanner) {
  LogCapture quiet;
  const float bannerTop = 270 - 37;  // the house banner along the bottom
  for (int scene : {2, 3, 4, 5}) {
    test::TempDir data;
    test::TestWorld tw(5, data.Path());
    tw.LoadScene(scene);
    tw.Frames(2);
    GameManager* gm = tw.world().FindByType<GameManager>();
    UIManager* hud = tw.world().FindByType<UIManager>();
    ASSERT_TRUE(gm && hud);
    gm->Pause();
    Entity* frame = gm->pauseMenu->Find("Settings/Window/Frame");
    ASSERT_TRUE(frame);
    frame->Parent()->SetActive(true);
    for (float width : {360.0f, 480.0f, 600.0f}) {
      SCOPED_TRACE(testing::Message() << "scene " << scene << ", picture " << width << " x 270");
      std::vector<UINode> nodes;
      LayoutUI(tw.world(), width, 270, nodes);
      size_t lastHud = 0, firstMenu = nodes.size();
      for (size_t i = 0; i < nodes.size(); ++i) {
        if (Under(nodes[i].entity, &hud->GetEntity())) lastHud = i;
        if (Under(nodes[i].entity, gm->pauseMenu.Get())) firstMenu = std::min(firstMenu, i);
        if (nodes[i].entity == frame) {
          EXPECT_LE(nodes[i].box.y + nodes[i].box.h, bannerTop) << "the settings' foot is under the banner";
        }
      }
      EXPECT_LT(lastHud, firstMenu) << "the HUD is drawn over the pause menu";
    }
  }
}

// The seed under "You died" is the one to share: the run that just ended (a stage started with
// "--seed 11", or a run typed in the menu as 424242), though the death has already chosen the
// next run's seed.
TEST(DeathScreenTest, ShowsTheSeedOfTheRunThatEnded) {
  LogCapture quiet;
  for (uint32_t typed : {0u, 424242u}) {
    SCOPED_TRACE(typed);
    test::TempDir data;
    test::TestWorld tw(11, data.Path());
    if (typed) {
      runseed::Store(tw.engine().Settings(), typed);
      tw.engine().Settings().Set(runseed::kNewRunKey, 1);
    }
    const std::string expected = "Seed " + std::to_string(typed ? typed : 11u);
    tw.LoadScene(2);
    tw.Seconds(2);
    GameManager* gm = tw.world().FindByType<GameManager>();
    PlayerStats* stats = tw.world().FindByType<PlayerStats>();
    ASSERT_TRUE(gm && stats);
    gm->Pause();
    tw.Frames(1);
    UIText* paused =
        gm->pauseMenu->Find("Seed") ? gm->pauseMenu->Find("Seed")->GetComponent<UIText>() : nullptr;
    ASSERT_TRUE(paused);
    EXPECT_EQ(paused->text, expected);
    gm->Unpause();
    stats->health = 0;
    tw.Frames(10);
    ASSERT_TRUE(gm->deathScreen->ActiveSelf());
    Entity* line = gm->deathScreen->Find("Seed");
    ASSERT_TRUE(line && line->GetComponent<UIText>());
    EXPECT_EQ(line->GetComponent<UIText>()->text, expected);
    EXPECT_NE(runseed::Stored(tw.engine().Settings()), std::optional<uint32_t>(typed ? typed : 11u))
        << "the next run is a dungeon of its own";
  }
}

// A chest beside the player when it pauses: its card neither covers the pause menu nor opens
// on the action key until the game goes on.
TEST(DeathScreenTest, APausedGameShowsNoOfferCardAndTakesNoOffer) {
  LogCapture quiet;
  test::TempDir data;
  test::TestWorld tw(11, data.Path());
  tw.LoadScene(2);
  tw.Seconds(2);
  GameManager* gm = tw.world().FindByType<GameManager>();
  PlayerStats* stats = tw.world().FindByType<PlayerStats>();
  ASSERT_TRUE(gm && stats && stats->GetEntity().ActiveInHierarchy());
  const Vec3 at = stats->GetEntity().Position();
  Entity* e = tw.world().Spawn(tw.engine().Templates().Get("loot/chest"), {at.x + 1.2f, at.y - 0.125f, at.z});
  Chest* chest = e->GetComponent<Chest>();
  for (int i = 0; i < 60 && !chest->InReach(); ++i) tw.Frames(1);
  ASSERT_TRUE(chest->InReach());
  ASSERT_TRUE(chest->chestUI->ActiveSelf()) << "the card shows by the chest";
  gm->Pause();
  tw.Frames(2);
  EXPECT_FALSE(chest->chestUI->ActiveSelf()) << "the card is drawn over the pause menu";
  tw.Tap("E");
  tw.Frames(2);
  EXPECT_TRUE(chest->InReach()) << "the chest opened while the game was paused";
  gm->Unpause();
  tw.Frames(2);
  EXPECT_TRUE(chest->chestUI->ActiveSelf()) << "the card comes back with the game";
  tw.Tap("E");
  tw.Frames(2);
  EXPECT_FALSE(chest->InReach()) << "the action key opens the chest again once the game goes on";
}

}  // namespace
}  // namespace uc
