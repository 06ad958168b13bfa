// The title cards as a phone player meets them: a scripted tap on the picture, through the path a
// finger takes, starts the descent; a tap on a stage's jump control jumps.
#include <gtest/gtest.h>

#include "TestWorld.h"

namespace uc {
namespace {

TEST(TapToStartTest, ATapOnTheIntroOrTheMenuStartsADescent) {
  for (int scene : {0, 1}) {
    SCOPED_TRACE(scene);
    test::TempDir dir;
    test::WriteFile(dir.File("tap.txt"), "0.5 touch 240 110\n");
    auto r =
        test::RunGame("--headless --scene " + std::to_string(scene) + " --seed 3 --seconds 1 --data-dir " +
                      dir.Path() + " --input " + dir.File("tap.txt") + " --dump " + dir.File("end.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    Json end = Json::parse(test::ReadFile(dir.File("end.json")));
    EXPECT_EQ(end["scene"], 2);
  }
  // Without the tap the intro stays.
  test::TempDir dir;
  auto r = test::RunGame("--headless --scene 0 --seed 3 --seconds 1 --data-dir " + dir.Path() + " --dump " +
                         dir.File("end.json"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Json::parse(test::ReadFile(dir.File("end.json")))["scene"], 0);
}

TEST(TapToStartTest, AScriptedTouchPressesTheControlUnderIt) {
  test::TempDir dir;
  test::TestWorld tw(7, dir.Path());
  tw.LoadScene(2);
  tw.Frames(1);
  PointerRouter& pointers = tw.engine().Pointers();
  pointers.BeginFrame(&tw.world(), 480, 270, tw.engine().Input());
  const TouchControlSpec* jump = nullptr;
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
