// The advertising hooks as a stage drives them, against the local service.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/ads/AdCard.h"
#include "engine/ads/LocalAdService.h"
#include "engine/ui/UIText.h"
#include "menus/AdMobScript.h"
#include "run/GameManager.h"

namespace uc {
namespace {

// Builds a small stage and drives its advertising hooks against a local ad service, once with ads
// that load and once with ads that do not. SetUp installs the service before the test loads the
// scene, so it is in place when the script starts. The test then steps frames through building,
// play and death, and judges each moment by the log and by whether the AdBanner and AdInterstitial
// entities exist.
Json Stage() {
  return {{"entities",
           {{{"name", "Audio"}, {"base", "template:menus/audio_manager"}},
            {{"name", "Player"}, {"base", "template:player/player"}},
            {{"name", "GameManager"},
             {"base", "template:run/game_manager"},
             {"components", {{{"type", "GameManager"}, {"fields", {{"player", "#Player"}}}}}}}}}};
}

struct AdMobScriptTest : ::testing::TestWithParam<bool> {
  // The parameter overwrites localFill from ads.json, so the asset file cannot decide which
  // outcome is tested.
  void SetUp() override {
    AdConfig c = AdConfig::Load(std::string(UNDERCROFT_TEST_ASSETS) + "/ads.json");
    c.localFill = GetParam();
    service = std::make_shared<LocalAdService>(c);
    service->Attach(tw.engine());
    InstallAdService(service);
  }
  // The installed service is held outside the fixture and is attached to tw's engine, so it is
  // cleared before tw is destroyed.
  void TearDown() override { InstallAdService(nullptr); }
  std::string Status() { return script->adStatus->text; }

  test::TempDir data;
  test::TestWorld tw{9, data.Path()};
  std::shared_ptr<LocalAdService> service;
  AdMobScript* script = nullptr;
};

TEST_P(AdMobScriptTest, AStageShowsTheBannerWhenBuiltAndTheInterstitialAfterADeath) {
  const bool fill = GetParam();
  LogCapture log;
  tw.LoadScene(Stage());
  tw.Frames(1);
  script = tw.world().FindByType<AdMobScript>();
  ASSERT_TRUE(script);
  EXPECT_EQ(script->interstitialAdID, service->Config().interstitialAdID)
      << "deployment settings, not literals";
  EXPECT_EQ(script->bannerAdID, service->Config().bannerAdID);
  tw.Frames(3);
  EXPECT_EQ(Status(), fill ? "Ad Loaded" : "Ad Failed To Load");
  EXPECT_TRUE(log.Contains(fill ? "Ad Loaded" : "Ad Failed To Load"));
  EXPECT_EQ(tw.world().FindByPath("AdBanner"), nullptr) << "no banner while the stage is built";

  // Setting the room count by hand ends the building phase without generating rooms.
  tw.world().FindByType<GameManager>()->loadedRooms = 14;
  tw.Frames(4);
  EXPECT_EQ(tw.world().FindByPath("AdBanner") != nullptr, fill);

  tw.world().FindByType<GameManager>()->PlayerDead();
  tw.Frames(2);
  EXPECT_EQ(tw.world().FindByPath("AdInterstitial"), nullptr) << "the death screen shows first";
  tw.Seconds(2.6f);
  Entity* card = tw.world().FindByPath("AdInterstitial");
  ASSERT_EQ(card != nullptr, fill) << "an interstitial that did not load is skipped";
  if (!fill) return;
  EXPECT_TRUE(log.Contains("HandleAdOpened event received"));
  // Visiting also closes the card: its entity is gone two frames later, so card must not be used
  // after this.
  card->GetComponent<AdCard>()->Visit();
  tw.Frames(2);
  EXPECT_TRUE(log.Contains("HandleAdLeavingApplication event received"));
  EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
  EXPECT_EQ(tw.world().FindByPath("AdInterstitial"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FillOrNot, AdMobScriptTest, ::testing::Bool());

}  // namespace
}  // namespace uc
