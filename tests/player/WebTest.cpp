// Breaking free of a web by tapping the attack buttons.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "player/Web.h"

namespace uc {
namespace {

struct WebTest : ::testing::Test {
  void SetUp() override {
    f.Floor(-5, 5, -1);
    f.Player(0, 0, true);
    stats = f.player->GetComponent<PlayerStats>();
    web = f.player->GetComponentInChildren<Web>();
    ASSERT_NE(web, nullptr);
    gfx = f.player->Find("Web/WebGFX");
    f.tw.Frames(2);
  }
  /// Presses Fire1 `presses` times, `perSecond` presses a second (frames of 1/60 s).
  void Tap(int presses, float perSecond) {
    // `Tap` on the world runs a frame itself, so `gap - 1` more complete the interval: at 6
    // presses a second the gap is 10 frames, one for the press and nine after it. Rates above 60
    // would make the gap zero.
    int gap = static_cast<int>(60 / perSecond);
    for (int i = 0; i < presses && stats->onWeb; ++i) {
      f.tw.Tap("Fire1");
      f.tw.Frames(gap - 1);
    }
  }
  test::PlayerFixture f;
  PlayerStats* stats = nullptr;
  Web* web = nullptr;
  Entity* gfx = nullptr;
};

TEST_F(WebTest, TheWebShowsWhileCaughtAndFastPressesBreakIt) {
  stats->onWeb = true;
  f.tw.Frames(1);
  EXPECT_TRUE(gfx->ActiveSelf());
  // Forty presses are an upper limit of under 7 s; the loop ends as soon as the web breaks.
  Tap(40, 6);
  EXPECT_FALSE(stats->onWeb) << "six presses a second fill the bar";
  f.tw.Frames(1);
  EXPECT_FALSE(gfx->ActiveSelf());
  EXPECT_EQ(web->slider->Value(), 0) << "the bar is reset once free";
}

TEST_F(WebTest, SlowPressesNeverFillTheBar) {
  stats->onWeb = true;
  // Thirty presses at this rate take 15 s, over which the drain must outweigh the gain of 1 per
  // press.
  Tap(30, 2);
  EXPECT_TRUE(stats->onWeb);
  EXPECT_LT(web->slider->Value(), 10);
}

TEST_F(WebTest, FreedInTheFrameAfterTheBarReachesTen) {
  stats->onWeb = true;
  f.tw.Frames(1);
  // Sets the bar just short of 10, so that one press is enough to reach it.
  web->slider->SetValue(9.5f);
  f.tw.Tap("Fire2");  // the shoot button counts too: 9.5 - drain + 1 >= 10
  EXPECT_TRUE(stats->onWeb) << "not in the frame of the press";
  EXPECT_GE(web->slider->Value(), 10);
  f.tw.Frames(1);
  EXPECT_FALSE(stats->onWeb);
}

TEST_F(WebTest, PressesWhileFreeChangeNothing) {
  Tap(10, 10);
  EXPECT_EQ(web->slider->Value(), 0);
  EXPECT_EQ(web->particleNumber, 0);
}

}  // namespace
}  // namespace uc
