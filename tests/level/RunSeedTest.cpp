// Run seeds: the daily seed from the date, typed seeds, the stored halves, and stages built
// from (run seed, stage number) alone, whatever else was drawn before.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "TestWorld.h"
#include "level/Room.h"
#include "menus/RunSeed.h"
#include "menus/SeedMenu.h"
#include "run/GameManager.h"

namespace uc {
namespace {

TEST(RunSeedTest, TheDailySeedFollowsTheDateAlone) {
  EXPECT_EQ(runseed::Daily(2026, 12, 24), runseed::Daily(2026, 12, 24));
  std::set<uint32_t> seen;
  for (int y = 2026; y <= 2028; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= 28; ++d) seen.insert(runseed::Daily(y, m, d));
  EXPECT_EQ(seen.size(), 3u * 12 * 28) << "no two days share a descent";
}

TEST(RunSeedTest, TypedSeedsAreWholeNumbersThatFit) {
  struct Case {
    const char* typed;
    bool ok;
    uint32_t seed;
  } cases[] = {{"0", true, 0},           {"  42 ", true, 42}, {"4294967295", true, 4294967295u},
               {"4294967296", false, 0}, {"", false, 0},      {"12a", false, 0},
               {"-5", false, 0},         {"1.5", false, 0},   {"99999999999", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto s = runseed::Parse(c.typed);
    EXPECT_EQ(s.has_value(), c.ok);
    if (s) {
      EXPECT_EQ(*s, c.seed);
    }
  }
}

TEST(RunSeedTest, TheStoredSeedKeepsAllThirtyTwoBitsAndRefusesDamage) {
  StoredSettings s;
  EXPECT_FALSE(runseed::Stored(s));
  for (uint32_t seed : {0u, 1u, 65535u, 65536u, 16777217u, 4294967295u}) {
    runseed::Store(s, seed);
    EXPECT_EQ(runseed::Stored(s), seed);
  }
  s.Set(runseed::kLowKey, 70000);
  EXPECT_FALSE(runseed::Stored(s));
  s.Set(runseed::kLowKey, 2.5f);
  EXPECT_FALSE(runseed::Stored(s));
}

// The rooms of a stage as built: each room's kind and cell.
std::string Layout(test::TestWorld& tw) {
  std::ostringstream out;
  for (Room* r : tw.world().FindAllByType<Room>(true))
    out << r->GetEntity().name << "@" << r->GetEntity().Position().x << "," << r->GetEntity().Position().y
        << " ";
  return out.str();
}

// Three stages of a seeded run, as the menu starts one; `extraDraws` plays each stage differently
// (draws nobody else makes), `engineSeed` is another start of the program.
// `fromMenu` false: the stage is started straight from the command line with the program seeded
// by `engineSeed` and no run seed stored.
std::vector<std::string> ThreeStages(uint32_t runSeed, int extraDraws, uint64_t engineSeed,
                                     bool fromMenu = true) {
  test::TempDir dir;
  test::TestWorld tw(engineSeed, dir.Path());
  if (fromMenu) {
    runseed::Store(tw.engine().Settings(), runSeed);
    tw.engine().Settings().Set(runseed::kNewRunKey, 1);
  }
  std::vector<std::string> stages;
  for (int stage = 1; stage <= 3; ++stage) {
    tw.LoadScene(2);
    tw.Seconds(7);
    // What the player did in this stage draws on: the next stage must not care.
    for (int i = 0; i < extraDraws; ++i) tw.world().Rand().Range(0, 100);
    stages.push_back(Layout(tw));
    // The exit saves the run before the next stage.
    tw.world().FindByType<GameManager>()->SavePlayer();
  }
  return stages;
}

TEST(RunSeedTest, ADailyDescentIsTheSameDungeonStageAfterStage) {
  uint32_t today = runseed::Daily(2026, 12, 24);
  auto a = ThreeStages(today, 0, 1);
  auto b = ThreeStages(today, 37, 99);
  ASSERT_EQ(a.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(a[i].empty());
    EXPECT_EQ(a[i], b[i]) << "stage " << i + 1;
  }
  EXPECT_NE(a[0], a[1]) << "each stage is its own";
  auto tomorrow = ThreeStages(runseed::Daily(2026, 12, 25), 0, 1);
  EXPECT_NE(a, tomorrow);
}

// "--seed N" straight into a stage shows N as the run's seed; that run, stage after stage, is the
// run of the seed N typed in the menu.
TEST(RunSeedTest, AStageStartedWithAProgramSeedIsTheRunOfThatSeed) {
  for (uint32_t seed : {7u, 42u, 4000000000u}) {
    SCOPED_TRACE(seed);
    auto typed = ThreeStages(seed, 0, 99);
    auto started = ThreeStages(0, 0, seed, false);
    ASSERT_EQ(started.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(started[i], typed[i]) << "stage " << i + 1;
  }
}

// Draws the game makes while a stage is being built (a jump's pitch, a coin's bounce, an enemy's
// choice) must not move a room: the layout is the run seed's and the stage number's alone.
TEST(RunSeedTest, DrawsOfThePlayWhileAStageBuildsMoveNoRoom) {
  constexpr uint32_t kRunSeeds = 40;
  auto build = [](uint32_t runSeed, uint64_t engineSeed, int drawsPerFrame) {
    test::TempDir dir;
    test::TestWorld tw(engineSeed, dir.Path());
    runseed::Store(tw.engine().Settings(), runSeed);
    tw.engine().Settings().Set(runseed::kNewRunKey, 1);
    tw.LoadScene(2);
    for (int frame = 0; frame < 7 * 60; ++frame) {
      for (int i = 0; i < drawsPerFrame; ++i) tw.world().Rand().Range(0, 100);
      tw.Frames(1);
    }
    return Layout(tw);
  };
  std::set<std::string> layouts;
  for (uint32_t runSeed = 1; runSeed <= kRunSeeds; ++runSeed) {
    std::string quiet = build(runSeed, 1, 0);
    EXPECT_EQ(quiet, build(runSeed, 7919ull * runSeed, 3)) << "run seed " << runSeed;
    layouts.insert(quiet);
  }
  EXPECT_EQ(layouts.size(), kRunSeeds) << "every run seed is a dungeon of its own";
}

TEST(RunSeedTest, AMistypedSeedIsRefusedOnScreen) {
  test::TestWorld tw;
  tw.LoadScene(1);
  tw.Frames(1);
  auto* seeds = tw.world().FindByType<SeedMenu>();
  ASSERT_NE(seeds, nullptr);
  seeds->Open();
  tw.Frames(1);
  for (const char* k : {"4", "2", "X"}) tw.Tap(k);
  EXPECT_EQ(seeds->typedText->text, "42_");
  EXPECT_NE(seeds->message->text.find("digits"), std::string::npos) << "a letter is refused as typed";
  seeds->Close();
  seeds->Open();
  seeds->Confirm();
  tw.Frames(1);
  EXPECT_EQ(tw.world().SceneIndex(), 1) << "nothing typed: no run";
  EXPECT_FALSE(seeds->message->text.empty());
  for (const char* k : {"7", "7"}) tw.Tap(k);
  seeds->Confirm();
  tw.Frames(1);
  EXPECT_EQ(tw.world().SceneIndex(), 2);
  EXPECT_EQ(runseed::Stored(tw.engine().Settings()), 77u);
}

// A quick typist (or a keyboard that sends a burst) puts two keys down within one frame: they
// are typed in the order they went down, whatever digits they are.
TEST(RunSeedTest, KeysTypedWithinOneFrameKeepTheirOrder) {
  test::TestWorld tw;
  tw.LoadScene(1);
  tw.Frames(1);
  auto* seeds = tw.world().FindByType<SeedMenu>();
  ASSERT_NE(seeds, nullptr);
  seeds->Open();
  tw.Frames(1);
  InputState& in = tw.engine().Input();
  auto burst = [&](std::vector<const char*> keys) {
    for (const char* k : keys) in.SetKey(k, true);
    tw.Frames(1);
    for (const char* k : keys) in.SetKey(k, false);
    tw.Frames(1);
  };
  burst({"4", "2"});
  EXPECT_EQ(seeds->typedText->text, "42_");
  burst({"9", "1"});
  EXPECT_EQ(seeds->typedText->text, "4291_");
  burst({"Keypad 7", "Backspace", "Keypad 3"});
  EXPECT_EQ(seeds->typedText->text, "42913_");
}

}  // namespace
}  // namespace uc
