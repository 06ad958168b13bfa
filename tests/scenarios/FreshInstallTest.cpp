// A new player's first minutes, by keys only: a fresh data folder, the intro, the menu, the start
// control leading into the tutorial; then, with coins banked by a death, an upgrade bought in
// the menu and the next run starting at the higher maximum health, at full health.
#include <gtest/gtest.h>

#include "TestWorld.h"

namespace uc {
namespace {

Json Find(const Json& entities, const std::string& type) {
  for (const Json& e : entities) {
    if (e.contains("components"))
      for (const Json& c : e["components"])
        if (c.value("type", "") == type) return c;
    if (e.contains("children"))
      if (Json found = Find(e["children"], type); !found.is_null()) return found;
  }
  return nullptr;
}

// The text the menu's bank label (Menu/Bank/Coins) shows, from a state dump's flat entity list.
std::string BankShown(const Json& entities) {
  auto child = [&](const Json& parent, const std::string& name) -> const Json* {
    for (const Json& e : entities)
      if (e.value("name", "") == name && e["parent"] == (parent.is_null() ? Json() : parent)) return &e;
    return nullptr;
  };
  const Json* menu = child(nullptr, "Menu");
  const Json* bank = menu ? child((*menu)["id"], "Bank") : nullptr;
  const Json* coins = bank ? child((*bank)["id"], "Coins") : nullptr;
  if (coins)
    for (const Json& c : (*coins)["components"])
      if (c.value("type", "") == "UIText") return c["fields"]["text"];
  return "(no bank label)";
}

TEST(FreshInstallTest, IntroMenuStartAndTheTutorial) {
  test::TempDir dir;
  // The intro plays whole (13 s), then Return presses the menu's focused start control.
  test::WriteFile(dir.File("keys.txt"), "13.5 tap Return\n");
  auto r = test::RunGame("--headless --scene 0 --seed 11 --seconds 15 --data-dir " + dir.Path() +
                         " --input " + dir.File("keys.txt") + " --dump-at 13.2:" + dir.File("menu.json") +
                         " --dump " + dir.File("end.json"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Json::parse(test::ReadFile(dir.File("menu.json")))["scene"], 1);
  Json end = Json::parse(test::ReadFile(dir.File("end.json")));
  EXPECT_EQ(end["scene"], 5) << "the first start leads into the tutorial";
  EXPECT_EQ(end["settings"]["Tutorial"], 1);
}

TEST(FreshInstallTest, ABankedDeathBuysHealthAndTheNextRunStartsWithIt) {
  test::TempDir dir;
  // As a death leaves it: 60 coins banked, the tutorial seen, the intro seen.
  test::WriteFile(dir.File("settings.cfg"), "\"TotalCoins\" = 60\n\"Tutorial\" = 1\n\"IntroSeen\" = 1\n");
  // Skip the intro; Down three times to Upgrades; Return opens the panel (the focus moves to the
  // health purchase); Return buys; Escape is no menu key, so Down to Back and Return; Up to
  // Start and Return.
  test::WriteFile(dir.File("keys.txt"),
                  "0.5 tap Space\n"
                  "1.0 tap Down\n1.1 tap Down\n1.2 tap Down\n1.4 tap Return\n"
                  "1.8 tap Return\n"
                  "2.0 tap Down\n2.1 tap Down\n2.2 tap Down\n2.3 tap Down\n2.5 tap Return\n"
                  "2.8 tap Up\n2.9 tap Up\n3.0 tap Up\n3.1 tap Up\n3.2 tap Up\n3.3 tap Up\n3.5 tap Return\n");
  auto r = test::RunGame("--headless --scene 0 --seed 11 --seconds 6 --data-dir " + dir.Path() + " --input " +
                         dir.File("keys.txt") + " --dump-at 2.6:" + dir.File("menu.json") + " --dump " +
                         dir.File("end.json"));
  ASSERT_EQ(r.status, 0) << r.err;
  Json menu = Json::parse(test::ReadFile(dir.File("menu.json")));
  EXPECT_EQ(menu["scene"], 1);
  EXPECT_EQ(menu["settings"]["HealthLvl"], 1);
  EXPECT_EQ(menu["settings"]["TotalCoins"], 10);
  EXPECT_EQ(BankShown(menu["entities"]), "10") << "the menu shows the bank after the purchase";
  Json end = Json::parse(test::ReadFile(dir.File("end.json")));
  ASSERT_EQ(end["scene"], 2);
  Json stats = Find(end["entities"], "PlayerStats");
  ASSERT_FALSE(stats.is_null());
  EXPECT_EQ(stats["fields"]["maxHealth"], 120);
  EXPECT_EQ(stats["fields"]["health"], 120) << "a new run starts at full health";
}

}  // namespace
}  // namespace uc
