// The title card's demo: it starts after the idle time, plays a stage with the game's own
// player, gives the title card back at a person's key, and leaves the player's files alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "TestWorld.h"
#include "app/AttractMode.h"
#include "menus/Intro.h"

namespace uc {
namespace {

namespace fs = std::filesystem;

// Every file of the data folder with its bytes.
std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out[e.path().string()] = test::ReadFile(e.path().string());
  return out;
}

struct Title {
  test::TempDir data;
  test::TestWorld tw{1, data.Path()};
  AttractMode attract{3};
  explicit Title(bool introSeen) {
    // A player with a bank, an upgrade and the tutorial behind them.
    StoredSettings& s = tw.engine().Settings();
    s.Set(Intro::kSeenKey, introSeen ? 1 : 0);
    s.Set("Tutorial", 1);
    s.Set("TotalCoins", 37);
    tw.engine().AddFrameHook([this](Engine& e) { attract.Tick(e); });
    tw.LoadScene(0);
  }
  int Scene() { return tw.world().SceneIndex(); }
  void PersonPresses(const std::string& key) {
    tw.engine().Input().SetLastDevice("keyboard");  // what the window's devices report
    tw.Tap(key);
  }
};

TEST(AttractModeTest, AnIdleTitleCardPlaysADemoThatAKeyEndsAndThatLeavesTheFilesAlone) {
  Title t(true);
  const auto before = Files(t.data.Path());
  ASSERT_FALSE(before.empty());
  t.tw.Seconds(2.5f);
  EXPECT_EQ(t.Scene(), 0) << "not idle long enough yet";
  t.tw.Seconds(1);
  ASSERT_EQ(t.Scene(), 2) << "the demo stage";
  EXPECT_TRUE(t.attract.Playing());
  EXPECT_NE(t.tw.engine().DataDir(), t.data.Path()) << "the demo saves elsewhere";
  // The bot plays: the player moves away from where the stage put it.
  t.tw.Seconds(7);
  Entity* player = t.tw.world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const float x = player->Position().x;
  t.tw.Seconds(2);
  EXPECT_NE(player->Position().x, x) << "the demo's player is played";
  // The demo may write what it likes: a banked fortune and a new record stay its own.
  t.tw.engine().Settings().Set("TotalCoins", 9999);
  t.PersonPresses("X");
  t.tw.Frames(2);
  EXPECT_EQ(t.Scene(), 0) << "a person's key brings the title card back";
  EXPECT_FALSE(t.attract.Playing());
  EXPECT_EQ(t.tw.engine().DataDir(), t.data.Path());
  EXPECT_EQ(t.tw.engine().Settings().Get("TotalCoins"), 37);
  EXPECT_EQ(Files(t.data.Path()), before) << "the player's files are as they were";
}

TEST(AttractModeTest, AfterTheDemoAClickOnTheTitleCardStillGoesOnToTheMenu) {
  Title t(true);
  t.tw.Seconds(3.5f);
  ASSERT_TRUE(t.attract.Playing());
  Engine& e = t.tw.engine();
  for (int i = 0; i < 60 * 9; ++i) {
    e.Pointers().BeginFrame(&t.tw.world(), 480, 270, e.Input());
    t.tw.Frames(1);
  }
  t.PersonPresses("Return");
  for (int i = 0; i < 60 * 2; ++i) {
    e.Pointers().BeginFrame(&t.tw.world(), 480, 270, e.Input());
    t.tw.Frames(1);
  }
  ASSERT_EQ(t.Scene(), 0);
  // A mouse click on the picture, as the window's devices hand it on.
  const int64_t mouse = -1;
  for (int i = 0; i < 6 && t.Scene() == 0; ++i) {
    e.Pointers().BeginFrame(&t.tw.world(), 480, 270, e.Input());
    if (i == 0) {
      e.Input().SetLastDevice("keyboard");
      e.Pointers().Down(t.tw.world(), mouse, {240, 155}, false, e.Input());
    }
    if (i == 1) e.Pointers().Up(&t.tw.world(), mouse, {240, 155}, e.Input());
    t.tw.Frames(1);
  }
  EXPECT_EQ(t.Scene(), 1) << "the click skips the title card to the menu";
}

TEST(AttractModeTest, NoDemoOnTheFirstStartWhichShowsTheWholeIntro) {
  Title t(false);
  t.tw.Seconds(12);
  EXPECT_FALSE(t.attract.Playing());
  EXPECT_EQ(t.Scene(), 0);
  t.tw.Seconds(1.5f);
  EXPECT_EQ(t.Scene(), 1) << "the menu, on time";
}

}  // namespace
}  // namespace uc
