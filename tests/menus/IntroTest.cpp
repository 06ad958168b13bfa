// The start-up sequence as shipped: logo for 5 s, message for 8 s, the menu at 13 s with no
// input; unskippable on the very first start, skipped by any key or tap on later ones.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/ui/PointerRouter.h"
#include "menus/Intro.h"

namespace uc {
namespace {

constexpr int kIntroScene = 0;

// A finger's tap as the window hands it on.
void TapScreen(test::TestWorld& tw, Vec2 p) {
  PointerRouter& router = tw.engine().Pointers();
  router.BeginFrame(&tw.world(), 480, 270, tw.engine().Input());
  router.Down(tw.world(), 7, p, true, tw.engine().Input());
  router.Up(&tw.world(), 7, p, tw.engine().Input());
}

struct IntroTest : ::testing::Test {
  test::TestWorld tw;
  void Start(bool seenBefore) {
    if (seenBefore) tw.engine().Settings().Set("IntroSeen", 1);
    tw.LoadScene(kIntroScene);
  }
  bool Shown(const char* path) {
    Entity* e = tw.world().FindByPath(path);
    return e && e->ActiveInHierarchy();
  }
  // Runs until `t` seconds after the scene's start (60 frames a second).
  void RunTo(float t) {
    while (tw.world().SceneIndex() == kIntroScene && tw.world().Time().unscaledTime < t - 1e-4f) tw.Frames(1);
  }
};

TEST_F(IntroTest, LogoThenMessageThenTheMenuAtThirteenSeconds) {
  Start(false);
  RunTo(0.1f);
  EXPECT_TRUE(Shown("Logo"));
  EXPECT_FALSE(Shown("Message"));
  EXPECT_FALSE(Shown("SkipHint")) << "the first start cannot be skipped, so it does not say so";
  RunTo(4.95f);
  EXPECT_TRUE(Shown("Logo"));
  RunTo(5.05f);
  EXPECT_FALSE(Shown("Logo"));
  EXPECT_TRUE(Shown("Message"));
  RunTo(12.95f);
  EXPECT_EQ(tw.world().SceneIndex(), kIntroScene);
  EXPECT_TRUE(Shown("Message"));
  RunTo(13.1f);
  EXPECT_EQ(tw.world().SceneIndex(), 1);
  EXPECT_EQ(tw.engine().Settings().Get("IntroSeen"), 1);
}

TEST_F(IntroTest, TheFirstStartIgnoresKeysAndTaps) {
  Start(false);
  RunTo(1);
  tw.Tap("Space");
  TapScreen(tw, {240, 135});
  RunTo(7);
  tw.Tap("Return");
  tw.Frames(2);
  EXPECT_EQ(tw.world().SceneIndex(), kIntroScene);
  EXPECT_TRUE(Shown("Message"));
}

TEST_F(IntroTest, LaterStartsSkipOnAnyKeyOrTap) {
  {
    Start(true);
    RunTo(1);
    EXPECT_TRUE(Shown("SkipHint"));
    tw.Tap("J");
    tw.Frames(1);
    EXPECT_EQ(tw.world().SceneIndex(), 1) << "a key skips";
  }
  test::TestWorld again;
  again.engine().Settings().Set("IntroSeen", 1);
  again.LoadScene(kIntroScene);
  again.Frames(30);
  // A tap anywhere, here on the message's corner.
  TapScreen(again, {10, 260});
  again.Frames(1);
  EXPECT_EQ(again.world().SceneIndex(), 1) << "a tap skips";
}

}  // namespace
}  // namespace uc
