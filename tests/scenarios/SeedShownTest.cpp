// The seed a player reads in the pause menu is one they can share: a stage started from the
// command line with "--seed N" says "Seed N", and N typed into the menu's seed panel builds the
// very same dungeon.
#include <gtest/gtest.h>

#include <sstream>

#include "TestWorld.h"

namespace uc {
namespace {

struct Seen {
  std::string rooms;     // each room's name and place, in the order of the dump
  std::string seedText;  // the pause menu's seed line
};

Seen Read(const std::string& dumpFile) {
  Json d = Json::parse(test::ReadFile(dumpFile));
  Seen s;
  std::ostringstream rooms;
  for (const Json& e : d["entities"])
    for (const Json& c : e["components"]) {
      if (c["type"] == "Room") rooms << e["name"].get<std::string>() << "@" << e["position"].dump() << " ";
      if (c["type"] == "UIText" && e["activeInHierarchy"].get<bool>()) {
        std::string text = c["fields"].value("text", "");
        if (text.rfind("Seed ", 0) == 0) s.seedText = text;
      }
    }
  s.rooms = rooms.str();
  return s;
}

Seen StartedFromTheCommandLine(uint32_t seed) {
  test::TempDir dir;
  test::WriteFile(dir.File("pause.txt"), "9 call GameManager.Pause\n");
  auto r =
      test::RunGame("--headless --scene 2 --seed " + std::to_string(seed) + " --seconds 9.2 --data-dir " +
                    dir.Path() + " --input " + dir.File("pause.txt") + " --dump " + dir.File("end.json"));
  EXPECT_EQ(r.status, 0) << r.err;
  return Read(dir.File("end.json"));
}

Seen TypedInTheMenu(uint32_t seed) {
  test::TempDir dir;
  test::WriteFile(dir.File("settings.cfg"), "\"Tutorial\" = 1\n\"IntroSeen\" = 1\n");
  std::ostringstream script;
  script << "0.3 call SeedMenu.Open\n";
  double t = 0.4;
  for (char digit : std::to_string(seed)) {
    script << t << " tap " << digit << "\n";
    t += 0.05;
  }
  script << t << " call SeedMenu.Confirm\n";
  // The stage starts a frame after the confirmation; it is looked at as long after its start.
  script << t + 9 << " call GameManager.Pause\n";
  test::WriteFile(dir.File("typed.txt"), script.str());
  auto r =
      test::RunGame("--headless --scene 1 --seed 3 --seconds " + std::to_string(t + 9.2) + " --data-dir " +
                    dir.Path() + " --input " + dir.File("typed.txt") + " --dump " + dir.File("end.json"));
  EXPECT_EQ(r.status, 0) << r.err;
  return Read(dir.File("end.json"));
}

TEST(SeedShownTest, TheSeedAStageShowsBuildsThatDungeonWhenTyped) {
  for (uint32_t seed : {7u, 42u, 123456789u}) {
    SCOPED_TRACE(seed);
    Seen started = StartedFromTheCommandLine(seed);
    Seen typed = TypedInTheMenu(seed);
    ASSERT_FALSE(started.rooms.empty());
    EXPECT_EQ(started.seedText, "Seed " + std::to_string(seed));
    EXPECT_EQ(typed.seedText, "Seed " + std::to_string(seed));
    EXPECT_EQ(started.rooms, typed.rooms);
  }
}

}  // namespace
}  // namespace uc
