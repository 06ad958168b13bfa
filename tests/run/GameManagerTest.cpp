// The run controller: load screen and its threshold, advertising moments, pause, the stage's
// load of the save record, and the reset that banks a dead run's coins.
#include <gtest/gtest.h>

#include "RunTestSupport.h"
#include "engine/Log.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "menus/AudioManager.h"
#include "player/PlayerStats.h"
#include "run/GameManager.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

// Fixture for the tests below. SetUp installs the recording ad service before a scene is loaded,
// so requests made while the run controller starts are written down too. Members are destroyed in
// reverse order: the world goes first, then its data folder, and only then is the ad service
// uninstalled.
struct GameManagerTest : ::testing::Test {
  void SetUp() override {
    ads = std::make_shared<test::RecordingAdService>();
    scoped = std::make_unique<test::ScopedAds>(ads);
  }
  // Replaces the scene and looks up both pointers again, so a test may call it repeatedly;
  // pointers taken before the call belong to the earlier scene. The data folder and stored
  // settings are set up by the test beforehand when it needs them.
  void Load() {
    tw.LoadScene(test::RunScene());
    tw.Frames(1);
    gm = tw.world().FindByType<GameManager>();
    player = tw.world().FindByType<PlayerStats>();
    ASSERT_TRUE(gm && player);
  }
  Entity& Child(const std::string& name) { return *gm->GetEntity().Find(name); }
  // Looks the sound up by name. A missing entry and an entry without a source both count as not
  // playing.
  bool ThemePlaying() {
    for (auto& s : tw.world().FindByType<AudioManager>()->sounds)
      if (s.name == "Theme") return s.source && s.source->IsPlaying();
    return false;
  }

  std::shared_ptr<test::RecordingAdService> ads;
  std::unique_ptr<test::ScopedAds> scoped;
  test::TempDir data;
  test::TestWorld tw{3, data.Path()};
  GameManager* gm = nullptr;
  PlayerStats* player = nullptr;
};

TEST_F(GameManagerTest, StartShowsTheLoadScreenAndAsksForBothAdsInOrder) {
  Load();
  EXPECT_TRUE(Child("LoadScreen").ActiveSelf());
  EXPECT_TRUE(Child("LoadScreen/History").ActiveSelf());
  EXPECT_FALSE(Child("DeathScreen").ActiveSelf());
  EXPECT_FALSE(Child("PauseMenu").ActiveSelf());
  EXPECT_EQ(tw.clock().timeScale, 1);
  std::vector<std::string> expected = {"CreateInterstitial test-interstitial", "Load Interstitial",
                                       "CreateBanner test-banner"};
  // The comparison begins at the interstitial's creation, so earlier calls to the service do not
  // matter, but the three expected ones must follow each other directly.
  auto first = std::find(ads->calls.begin(), ads->calls.end(), expected[0]);
  ASSERT_NE(first, ads->calls.end());
  EXPECT_EQ(std::vector<std::string>(first, first + 3), expected);
  EXPECT_EQ(ads->Count("Load Banner"), 0) << "the banner waits for the stage";
}

TEST_F(GameManagerTest, TheLoadScreenLiftsAtFourteenRoomsAndMusicAndBannerStartOnce) {
  Load();
  // One room short of the threshold. Ten frames show that passing time alone does not lift the
  // screen.
  gm->loadedRooms = 13;
  tw.Frames(10);
  EXPECT_TRUE(Child("LoadScreen").ActiveSelf());
  EXPECT_FALSE(ThemePlaying());
  EXPECT_EQ(ads->Count("Load Banner"), 0);

  EXPECT_TRUE(Child("LoadScreen/History").ActiveInHierarchy()) << "the caption is read while loading";

  gm->loadedRooms = 14;
  tw.Frames(1);
  EXPECT_FALSE(Child("LoadScreen").ActiveSelf());
  EXPECT_FALSE(Child("LoadScreen/History").ActiveInHierarchy()) << "no caption over the play";
  EXPECT_TRUE(ThemePlaying());
  EXPECT_EQ(ads->Count("Load Banner"), 1);

  // The count stays above the threshold while the screen is switched back on by hand, so a
  // controller that compared the count on each frame would hide it again and load a second banner.
  gm->loadedRooms = 20;
  Child("LoadScreen").SetActive(true);  // the exit shows it again when its door opens
  tw.Frames(10);
  EXPECT_TRUE(Child("LoadScreen").ActiveSelf()) << "lifted once, never again";
  EXPECT_EQ(ads->Count("Load Banner"), 1);
}

TEST_F(GameManagerTest, TheLoadScreenShowsHowManyRoomsHaveReported) {
  Load();
  Entity& screen = Child("LoadScreen");
  // The fill is rooms / 14, so 7 rooms give 0.5. The cases stop at 13 because the screen is lifted
  // at 14.
  const std::pair<float, float> cases[] = {{0, 0}, {7, 0.5f}, {13, 13.0f / 14}};
  for (auto [rooms, fill] : cases) {
    gm->loadedRooms = rooms;
    tw.Frames(1);
    EXPECT_FLOAT_EQ(screen.Find("Bar/Fill")->GetComponent<UIImage>()->FillAmount(), fill);
    EXPECT_EQ(screen.Find("Progress")->GetComponent<UIText>()->text,
              "Rooms ready: " + std::to_string(static_cast<int>(rooms)) + " / 14");
  }
}

TEST_F(GameManagerTest, TheShippedCataloguesHoldWeaponAndBowOne) {
  Load();
  // Generic because the two catalogues may hold different element types. Null entries are skipped,
  // not dereferenced.
  auto hasOne = [](const auto& list) {
    for (const auto& r : list)
      if (r && r->ID == 1) return true;
    return false;
  };
  EXPECT_TRUE(hasOne(gm->weapons)) << "a new run starts with weapon 1";
  EXPECT_TRUE(hasOne(gm->bows)) << "and bow 1";
}

TEST_F(GameManagerTest, PauseStopsTheClockByControlOrEscapeAndUnpauseRestartsIt) {
  Load();
  gm->Pause();
  EXPECT_TRUE(Child("PauseMenu").ActiveSelf());
  EXPECT_EQ(tw.clock().timeScale, 0);
  // Frames go on running during a pause, which is how Escape can still be noticed; it is the count
  // of physics steps that must stand still.
  long steps = tw.clock().stepCount;
  tw.Frames(5);
  EXPECT_EQ(tw.clock().stepCount, steps) << "no physics while paused";
  gm->Unpause();
  EXPECT_FALSE(Child("PauseMenu").ActiveSelf());
  EXPECT_EQ(tw.clock().timeScale, 1);

  tw.Tap("Escape");
  EXPECT_TRUE(Child("PauseMenu").ActiveSelf());
  EXPECT_EQ(tw.clock().timeScale, 0);
  tw.Tap("Escape");
  EXPECT_FALSE(Child("PauseMenu").ActiveSelf());
  EXPECT_EQ(tw.clock().timeScale, 1);

  // The pad's Start button is bound to Escape.
  Bindings::Defaults().ApplyPad(tw.engine().Input(), "Start", true);
  // The button is held across one frame so that the press is seen. The release that follows must
  // not undo the pause.
  tw.Frames(1);
  Bindings::Defaults().ApplyPad(tw.engine().Input(), "Start", false);
  EXPECT_TRUE(Child("PauseMenu").ActiveSelf());

  // A stage left paused starts running again.
  gm->Quit();
  tw.Frames(1);
  EXPECT_EQ(tw.world().SceneIndex(), 1);
  EXPECT_EQ(tw.engine().Settings().Get("FirstTime"), 2);
  // Loaded directly and not through Load(), so gm is not refreshed; only the clock is looked at
  // from here on.
  tw.LoadScene(test::RunScene());
  tw.Frames(1);
  EXPECT_EQ(tw.clock().timeScale, 1);
}

TEST_F(GameManagerTest, EachStageStartsHalfAPointAndOneLevelAboveTheSavedRecord) {
  PlayerData saved;
  saved.health = 64;
  saved.armor = 3;
  saved.shield = 2;
  saved.coins = 41;
  saved.bombs = 2;
  saved.weaponID = 4;
  saved.bowID = 3;
  saved.dificulty = 1.5f;
  saved.level = 3;
  // The record has to be on disk before Load(), because the stage reads it while starting.
  ASSERT_TRUE(SaveSystem::Write(data.Path(), saved));
  // Loading twice without a save between (the debug reload) gives the same stage twice.
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    Load();
    EXPECT_EQ(player->health, 64);
    EXPECT_EQ(player->armor, 3);
    EXPECT_EQ(player->shield, 2);
    EXPECT_EQ(player->coinAmmout, 41);
    EXPECT_EQ(player->bombAmmout, 2);
    EXPECT_EQ(player->weaponID, 4);
    EXPECT_EQ(player->bowID, 3);
    // 1.5 + 0.5 = 2.0 and level 3 + 1 = 4. The second pass must give the same numbers, not 2.5 and
    // 5, so loading may not write the raised values back to the record.
    EXPECT_EQ(player->dificulty, 2.0f);
    EXPECT_EQ(player->level, 4);
    EXPECT_EQ(tw.engine().Settings().Get("Dificulty"), 2.0f);
  }
}

TEST_F(GameManagerTest, ASaveWritesEachOfTheNineValuesIntoItsOwnPlaceOfTheRecord) {
  Load();
  // Nine different values, so a swapped pair (coins and bombs, weapon and bow) shows.
  player->health = 71;
  player->armor = 12;
  player->shield = 7;
  player->coinAmmout = 33;
  player->bombAmmout = 4;
  player->weaponID = 6;
  player->bowID = 2;
  player->dificulty = 3.5f;
  player->level = 8;
  // Saving stores the values as they stand: level 8 is written as 8, since the step up belongs to
  // the load.
  gm->SavePlayer();
  PlayerData expected;
  expected.health = 71;
  expected.armor = 12;
  expected.shield = 7;
  expected.coins = 33;
  expected.bombs = 4;
  expected.weaponID = 6;
  expected.bowID = 2;
  expected.dificulty = 3.5f;
  expected.level = 8;
  // The load gives an optional, so a record that could not be read fails this comparison as well.
  EXPECT_EQ(SaveSystem::LoadPlayer(data.Path()), expected);
}

TEST_F(GameManagerTest, AFreshInstallationOrAnUnreadableSaveStartsANewRun) {
  for (const char* file : {"", "not a save at all"}) {
    SCOPED_TRACE(file);
    // Both passes share one data folder, so a case without a file has to come before one that
    // writes it.
    if (*file) test::WriteFile(SaveSystem::PathIn(data.Path()), file);
    LogCapture log;
    Load();
    // The same step up as from a record of zeros: 0 + 0.5 and 0 + 1.
    EXPECT_EQ(player->dificulty, 0.5f);
    EXPECT_EQ(player->level, 1);
    EXPECT_EQ(player->health, player->maxHealth);
    EXPECT_EQ(player->armor, 0);
    EXPECT_EQ(player->shield, 0);
    EXPECT_EQ(player->bombAmmout, 5);
    EXPECT_EQ(player->coinAmmout, 0);
    EXPECT_EQ(player->weaponID, 1);
    EXPECT_EQ(player->bowID, 1);
    // The message is expected only when a file was written; a missing save is normal and stays
    // silent.
    EXPECT_EQ(log.Contains("Save file unreadable"), *file != '\0');
  }
}

TEST_F(GameManagerTest, ADeathBanksTheCoinsResetsTheRunAndShowsTheDeathScreen) {
  tw.engine().Settings().Set("TotalCoins", 100);
  Load();
  player->coinAmmout = 37;
  player->dificulty = 3;
  player->level = 6;
  player->bombAmmout = 1;
  player->weaponID = 5;
  // Later checks count from this baseline, so an interstitial shown earlier would not disturb
  // them.
  int interstitials = ads->Count("Show Interstitial");
  player->health = 0;  // the vitals notice on their next step
  tw.Frames(3);
  // 100 stored before the run plus 37 carried by the player.
  EXPECT_EQ(tw.engine().Settings().Get("TotalCoins"), 137) << "the run's coins are banked, not lost";
  EXPECT_EQ(tw.engine().Settings().Get("Dificulty"), 0);
  EXPECT_TRUE(Child("DeathScreen").ActiveSelf());
  EXPECT_EQ(ads->Count("Show Interstitial"), interstitials) << "the death screen shows first";
  // Together with the check above this brackets the delay: nothing after three frames, exactly one
  // interstitial once 2.6 more seconds have passed.
  tw.Seconds(2.6f);
  EXPECT_EQ(ads->Count("Show Interstitial"), interstitials + 1) << "the interstitial comes after it";
  auto saved = SaveSystem::LoadPlayer(data.Path());
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->coins, 0);
  // Zero and not 0.5, because the next stage's load adds the half point and the level itself.
  EXPECT_EQ(saved->dificulty, 0);
  EXPECT_EQ(saved->level, 0);
  EXPECT_EQ(saved->bombs, 5);
  EXPECT_EQ(saved->weaponID, 1);
  EXPECT_EQ(saved->bowID, 1);
  EXPECT_EQ(saved->health, player->maxHealth);

  // The death screen's "new run" control: a fresh stage at 0.5, and an interstitial.
  gm->NextStage();
  // Checked before another frame runs: this interstitial is requested inside the call, while the
  // scene change is checked a frame later.
  EXPECT_EQ(ads->Count("Show Interstitial"), interstitials + 2);
  tw.Frames(1);
  EXPECT_EQ(tw.world().SceneIndex(), 2);
}

TEST_F(GameManagerTest, AnInterstitialThatHasNotLoadedIsSkipped) {
  // Must be set before Load(), since each ad copies the flag when it is created.
  ads->loaded = false;
  Load();
  gm->PlayerDead();
  // Longer than the 2.6 seconds within which a loaded interstitial appears after a death.
  tw.Seconds(3);
  EXPECT_EQ(ads->Count("Show Interstitial"), 0);
  EXPECT_TRUE(Child("DeathScreen").ActiveSelf());
}

}  // namespace
}  // namespace uc
