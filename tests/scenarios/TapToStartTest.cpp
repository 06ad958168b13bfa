// The title cards as a phone player meets them: a scripted tap on the picture, through the path a
// finger takes, skips an intro seen before and presses the menu's start; a tap on a stage's jump
// control jumps.
#include <gtest/gtest.h>

#include "TestWorld.h"

namespace uc {
namespace {

TEST(TapToStartTest, ATapSkipsALaterIntroAndPressesTheMenusStart) {
  struct Case {
    int scene;
    const char* settings;  // the stored settings before the start
    const char* tap;
    int sceneAfter;
  };
  const Case cases[] = {
      {0, "\"IntroSeen\" = 1\n", "240 110", 1},  // a tap anywhere skips an intro seen before
      {0, "", "240 110", 0},                     // the very first intro plays whole
      {1, "\"Tutorial\" = 1\n", "240 129", 2},   // on the menu's start control: a descent
      {1, "\"Tutorial\" = 1\n", "20 200", 1},    // beside every control: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " tap " << c.tap << " settings " << c.settings);
    test::TempDir dir;
    test::WriteFile(dir.File("settings.cfg"), c.settings);
    test::WriteFile(dir.File("tap.txt"), std::string("0.5 touch ") + c.tap + "\n");
    auto r =
        test::RunGame("--headless --scene " + std::to_string(c.scene) + " --seed 3 --seconds 1 --data-dir " +
                      dir.Path() + " --input " + dir.File("tap.txt") + " --dump " + dir.File("end.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    Json end = Json::parse(test::ReadFile(dir.File("end.json")));
    EXPECT_EQ(end["scene"], c.sceneAfter);
  }
}

TEST(TapToStartTest, AScriptedTouchPressesTheControlUnderIt) {
  test::TempDir dir;
  test::TestWorld tw(7, dir.Path());
  tw.LoadScene(2);
  tw.Frames(1);
  PointerRouter& pointers = tw.engine().Pointers();
  pointers.BeginFrame(&tw.world(), 480, 270, tw.engine().Input());
  const TouchButton* jump = nullptr;
  for (const auto& c : pointers.Overlay().Layout().controls)
    if (c.control == "Jump") jump = &c;
  ASSERT_NE(jump, nullptr);
  pointers.Down(tw.world(), 1, pointers.Overlay().CenterOf(*jump), true, tw.engine().Input());
  EXPECT_TRUE(tw.engine().Input().GetButtonDown("Jump"));
  EXPECT_FALSE(tw.engine().Input().GetPointerDown())
      << "a control took the touch; it is no tap on the picture";
  pointers.Up(&tw.world(), 1, {}, tw.engine().Input());
  EXPECT_FALSE(tw.engine().Input().GetButton("Jump"));
}

}  // namespace
}  // namespace uc
