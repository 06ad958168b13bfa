// A seed typed without a keyboard: a phone player taps the seeded-run panel's number pad, through
// the path a finger takes, and the run starts from exactly that seed.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/DataError.h"

namespace uc {
namespace {

// Logical pixels of the menu's controls on the 480x270 picture.
constexpr const char* kSeededRun = "240 146";
constexpr const char* kKey4 = "240 152";
constexpr const char* kKey2 = "188 152";
constexpr const char* kKey7 = "188 172";
constexpr const char* kErase = "304 162";
constexpr const char* kStart = "195 207";

// What a finished run leaves behind: the scene it ended in and the two stored seed values, each -1
// when its key is missing from the settings.
struct Outcome {
  int scene;
  float seedHigh, seedLow;
};

// Taps fall 0.2 s apart from 0.3 s on, and the run outlasts them: six taps land at 0.3 to 1.3, t
// ends at 1.5 and the game stops at 1.8.
Outcome Play(const std::vector<const char*>& taps) {
  test::TempDir dir;
  test::WriteFile(dir.File("settings.cfg"), "\"Tutorial\" = 1\n\"IntroSeen\" = 1\n");
  std::string script;
  double t = 0.3;
  for (const char* at : taps) {
    script += std::to_string(t) + " touch " + at + "\n";
    t += 0.2;
  }
  test::WriteFile(dir.File("taps.txt"), script);
  // The command line's seed 3 differs from the typed one, so a stored 42 can only come from the
  // taps.
  auto r =
      test::RunGame("--headless --scene 1 --seed 3 --seconds " + std::to_string(t + 0.3) + " --data-dir " +
                    dir.Path() + " --input " + dir.File("taps.txt") + " --dump " + dir.File("end.json"));
  EXPECT_EQ(r.status, 0) << r.err;
  Json end = Json::parse(test::ReadFile(dir.File("end.json")));
  std::string settings = test::ReadFile(dir.File("settings.cfg"));
  // The 5 skips two quotes and the three characters of " = "; stof then stops at the line's end.
  // Returning -1 keeps a missing key apart from a stored 0.
  auto value = [&](const std::string& key) {
    size_t at = settings.find("\"" + key + "\" = ");
    return at == std::string::npos ? -1.0f : std::stof(settings.substr(at + key.size() + 5));
  };
  return {end["scene"].get<int>(), value("RunSeedHigh"), value("RunSeedLow")};
}

TEST(SeedPadTest, ATappedSeedStartsThatRun) {
  // 4, 2, 7, erase: 42.
  Outcome o = Play({kSeededRun, kKey4, kKey2, kKey7, kErase, kStart});
  EXPECT_EQ(o.scene, 2);
  EXPECT_EQ(o.seedHigh, 0);
  EXPECT_EQ(o.seedLow, 42);
}

TEST(SeedPadTest, EraseOnNothingAndAnEmptySeedStartNothing) {
  // The seed goes empty, 4, empty, and the last erase again finds nothing to remove before the
  // start is tapped.
  Outcome o = Play({kSeededRun, kErase, kKey4, kErase, kErase, kStart});
  EXPECT_EQ(o.scene, 1) << "an empty seed is refused";
  EXPECT_EQ(o.seedLow, -1) << "no seed stored";
}

TEST(SeedPadTest, AKeyThatTypesNoDigitIsRefusedAtLoad) {
  test::TempDir dir;
  test::TestWorld tw(5, dir.Path());
  Json scene = Json::parse(test::ReadFile(std::string(UNDERCROFT_TEST_ASSETS) + "/scenes/menu.json"));
  std::string dumped = scene.dump();
  const std::string from = R"("key":"7")";
  // Without a match, replace would throw on npos instead of failing clearly here.
  ASSERT_NE(dumped.find(from), std::string::npos);
  dumped.replace(dumped.find(from), from.size(), R"("key":"77")");
  try {
    tw.LoadScene(Json::parse(dumped));
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    std::string what = e.what();
    // The message must name both the faulty control and its field.
    EXPECT_NE(what.find("Key7"), std::string::npos) << what;
    EXPECT_NE(what.find("key"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace uc
