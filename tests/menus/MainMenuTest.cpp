// The main menu as shipped: the price table and purchases of the three upgrades, the panel
// opened through its animator, where the start control leads, the testing keys, quitting, and
// stored values that are out of range or damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "TestWorld.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIText.h"
#include "menus/MainMenu.h"
#include "menus/RunSeed.h"

namespace uc {
namespace {

constexpr int kMenuScene = 1;

struct Upgrade {
  const char* key;
  void (MainMenu::*buy)();
  const char* row;  // the panel's row
};
const Upgrade kUpgrades[] = {{"HealthLvl", &MainMenu::HealthUP, "Health"},
                             {"BowLvl", &MainMenu::BowUP, "Bow"},
                             {"AttackLvl", &MainMenu::AttackUP, "Attack"}};

struct MainMenuTest : ::testing::Test {
  test::TestWorld tw;
  MainMenu* menu = nullptr;

  // The shipped menu over stored settings prepared by `prepare`.
  void Open(const std::function<void(StoredSettings&)>& prepare = {}) {
    if (prepare) prepare(tw.engine().Settings());
    tw.LoadScene(kMenuScene);
    tw.Frames(1);
    menu = tw.world().FindByType<MainMenu>();
    ASSERT_NE(menu, nullptr);
  }
  float Stored(const std::string& key) { return tw.engine().Settings().Get(key); }
  Entity& Row(const Upgrade& u) {
    Entity* e = tw.world().FindByPath(std::string("Menu/UpgradePanel/Window/Rows/") + u.row);
    EXPECT_NE(e, nullptr);
    return *e;
  }
  std::string Text(Entity& row, const std::string& child) {
    return row.Find(child)->GetComponent<UIText>()->text;
  }
  int MarksShown(Entity& row) {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += row.Find("Mark" + std::to_string(i))->ActiveSelf() ? 1 : 0;
    return n;
  }
  bool PanelShown() { return tw.world().FindByPath("Menu/UpgradePanel")->ActiveInHierarchy(); }
};

// The torches either side of the buttons, drawn with and without them on every screen shape:
// none of what they draw lies on a button of the menu's column or its rim.
TEST_F(MainMenuTest, TheTorchesStandClearOfTheButtons) {
  Open();
  Entity* torches[] = {tw.world().FindByPath("TorchLeft"), tw.world().FindByPath("TorchRight")};
  ASSERT_TRUE(torches[0] && torches[1]);
  for (int w : {360, 480, 600}) {
    SCOPED_TRACE(testing::Message() << w << " x 270");
    auto draw = [&](bool lit) {
      for (Entity* t : torches) t->SetActive(lit);
      auto c = std::make_unique<SoftwareCanvas>(tw.engine(), w, 270);
      RenderView view = ViewOfWorld(tw.world(), w, 270);
      view.lights = false;
      c->Draw(tw.world(), view);
      return c;
    };
    auto without = draw(false), with = draw(true);
    std::vector<UINode> nodes;
    LayoutUI(tw.world(), static_cast<float>(w), 270, nodes);
    int changed = 0;
    for (const UINode& n : nodes) {
      if (!n.entity->GetComponent<UIButton>()) continue;
      const ScreenRect& b = n.box;
      for (int y = static_cast<int>(b.y) - 3; y <= static_cast<int>(b.y + b.h) + 3; ++y)
        for (int x = static_cast<int>(b.x) - 3; x <= static_cast<int>(b.x + b.w) + 3; ++x)
          if (x >= 0 && y >= 0 && x < w && y < 270 && without->PixelAt(x, y) != with->PixelAt(x, y)) {
            ADD_FAILURE() << "a torch draws on " << n.entity->name << " at " << x << "," << y;
            x = w, y = 270;  // one report per button
          }
    }
    for (int y = 0; y < 270; ++y)
      for (int x = 0; x < w; ++x) changed += without->PixelAt(x, y) != with->PixelAt(x, y);
    EXPECT_GT(changed, 20) << "the torches are drawn at all";
  }
}

TEST_F(MainMenuTest, PricesFollowTheTableAndPurchasesSpendTheBank) {
  for (const Upgrade& u : kUpgrades) {
    SCOPED_TRACE(u.key);
    Open([](StoredSettings& s) { s.Set("TotalCoins", 1749); });
    menu->Appear();
    tw.Frames(20);
    Entity& row = Row(u);
    const int prices[] = {50, 100, 200, 400, 1000};
    int bank = 1749;
    for (int level = 0; level < 5; ++level) {
      EXPECT_EQ(Text(row, "Level"), "Lvl " + std::to_string(level));
      EXPECT_EQ(Text(row, "Price"), std::to_string(prices[level]));
      EXPECT_EQ(MarksShown(row), level);
      (menu->*u.buy)();
      tw.Frames(1);
      if (bank < prices[level]) {
        // One coin short of the last level: nothing changes, nothing is said.
        EXPECT_EQ(level, 4);
        EXPECT_EQ(Stored(u.key), 4);
        EXPECT_EQ(Stored("TotalCoins"), bank);
        EXPECT_EQ(Text(row, "Level"), "Lvl 4");
        tw.engine().Settings().Set("TotalCoins", static_cast<float>(bank + 1));
        tw.Frames(1);
        (menu->*u.buy)();
        bank += 1;
      }
      bank -= prices[level];
      EXPECT_EQ(Stored(u.key), level + 1);
      EXPECT_EQ(Stored("TotalCoins"), bank);
    }
    EXPECT_EQ(bank, 0) << "the five levels cost 1750 together";
    EXPECT_EQ(Text(row, "Level"), "Lvl 5");
    EXPECT_EQ(Text(row, "Buy/Label"), "Max");
    EXPECT_FALSE(row.Find("Price")->ActiveSelf());
    EXPECT_FALSE(row.Find("Coin")->ActiveSelf());
    EXPECT_EQ(MarksShown(row), 5);
    // At "Max" a rich bank buys nothing more.
    tw.engine().Settings().Set("TotalCoins", 5000);
    tw.Frames(1);
    (menu->*u.buy)();
    EXPECT_EQ(Stored(u.key), 5);
    EXPECT_EQ(Stored("TotalCoins"), 5000);
    tw.engine().Settings().Set(u.key, 0);
    tw.engine().Settings().Set("TotalCoins", 0);
  }
}

TEST_F(MainMenuTest, FortyNineCoinsBuyNothingAndFiftyBuyTheFirstLevel) {
  Open([](StoredSettings& s) { s.Set("TotalCoins", 49); });
  menu->Appear();
  tw.Frames(20);
  Entity& row = Row(kUpgrades[0]);
  menu->HealthUP();
  EXPECT_EQ(Stored("HealthLvl"), 0);
  EXPECT_EQ(Stored("TotalCoins"), 49);
  tw.engine().Settings().Set("TotalCoins", 50);
  tw.Frames(1);
  menu->HealthUP();
  EXPECT_EQ(Stored("HealthLvl"), 1);
  EXPECT_EQ(Stored("TotalCoins"), 0);
  EXPECT_EQ(Text(row, "Level"), "Lvl 1");
  EXPECT_EQ(Text(row, "Price"), "100");
  EXPECT_EQ(MarksShown(row), 1);
  tw.Frames(2);
  EXPECT_EQ(tw.world().FindByPath("Menu/Bank/Coins")->GetComponent<UIText>()->text, "0");
}

TEST_F(MainMenuTest, ThePanelOpensAndClosesThroughItsAnimator) {
  Open();
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(tw.world().FindByPath("Menu/Buttons")->ActiveInHierarchy());
  menu->Appear();
  tw.Frames(20);
  EXPECT_TRUE(menu->GetComponent<Animator>()->GetBool("Appear"));
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(tw.world().FindByPath("Menu/Buttons")->ActiveInHierarchy()) << "the panel is modal";
  for (const Upgrade& u : kUpgrades) EXPECT_TRUE(Row(u).ActiveInHierarchy()) << u.row;
  menu->Appear();
  tw.Frames(2);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(tw.world().FindByPath("Menu/Buttons")->ActiveInHierarchy());
}

TEST_F(MainMenuTest, StartGoesToTheTutorialOnceThenToTheStage) {
  struct Case {
    float tutorial, firstTime;
    int scene;
    float tutorialAfter, firstTimeAfter;
  };
  const Case cases[] = {
      {0, 0, 5, 1, 0},  // first game ever: the tutorial, and nothing else changes
      {1, 0, 2, 1, 1},
      {1, 1, 2, 1, 1},
      {1, 2, 2, 1, 0},  // back from a run left through the pause menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Tutorial " << c.tutorial << " FirstTime " << c.firstTime);
    test::TestWorld fresh;
    fresh.engine().Settings().Set("Tutorial", c.tutorial);
    fresh.engine().Settings().Set("FirstTime", c.firstTime);
    fresh.LoadScene(kMenuScene);
    fresh.Frames(1);
    fresh.world().FindByType<MainMenu>()->StartGame();
    fresh.Frames(1);
    EXPECT_EQ(fresh.world().SceneIndex(), c.scene);
    EXPECT_EQ(fresh.engine().Settings().Get("Tutorial"), c.tutorialAfter);
    EXPECT_EQ(fresh.engine().Settings().Get("FirstTime"), c.firstTimeAfter);
  }
}

// A run started without a stored seed takes the program's seed, so the seed the pause menu shows
// and "--seed" are one number; a stored seed (a death drew the next one) is kept.
TEST_F(MainMenuTest, StartGivesTheRunTheProgramsSeedWhenNoneIsStored) {
  for (uint64_t seed : {7ull, 4294967295ull}) {
    test::TestWorld fresh(seed);
    fresh.engine().Settings().Set("Tutorial", 1);
    fresh.LoadScene(kMenuScene);
    fresh.Frames(1);
    fresh.world().FindByType<MainMenu>()->StartGame();
    EXPECT_EQ(runseed::Stored(fresh.engine().Settings()), static_cast<uint32_t>(seed));
  }
  test::TestWorld kept(7);
  runseed::Store(kept.engine().Settings(), 1234);
  kept.LoadScene(kMenuScene);
  kept.Frames(1);
  kept.world().FindByType<MainMenu>()->StartGame();
  EXPECT_EQ(runseed::Stored(kept.engine().Settings()), 1234u);
}

TEST_F(MainMenuTest, TestingKeysAddCoinsAndClearEverything) {
  Open([](StoredSettings& s) {
    s.Set("TotalCoins", 30);
    s.Set("HealthLvl", 3);
    s.Set("BowLvl", 5);
  });
  tw.Tap("C");
  tw.Tap("C");
  EXPECT_EQ(Stored("TotalCoins"), 230);
  menu->Appear();
  tw.Frames(20);
  tw.Tap("R");
  for (const char* k : {"TotalCoins", "HealthLvl", "BowLvl", "AttackLvl"}) EXPECT_EQ(Stored(k), 0) << k;
  // The open panel keeps what it showed until it is opened again.
  EXPECT_EQ(Text(Row(kUpgrades[0]), "Level"), "Lvl 3");
  EXPECT_EQ(Text(Row(kUpgrades[1]), "Buy/Label"), "Max");
  menu->Appear();
  tw.Frames(2);
  menu->Appear();
  tw.Frames(20);
  EXPECT_EQ(Text(Row(kUpgrades[0]), "Level"), "Lvl 0");
  EXPECT_EQ(Text(Row(kUpgrades[1]), "Buy/Label"), "Buy") << "a cleared upgrade can be bought again";
  EXPECT_TRUE(Row(kUpgrades[1]).Find("Price")->ActiveSelf());
}

TEST_F(MainMenuTest, APurchaseRightAfterClearingTheBankCannotGoIntoDebt) {
  Open([](StoredSettings& s) { s.Set("TotalCoins", 1000); });
  menu->Appear();
  tw.Frames(20);
  // The clear and the purchase in the same frame: the shown bank is still 1000.
  tw.engine().Settings().Set("TotalCoins", 0);
  menu->HealthUP();
  EXPECT_EQ(Stored("TotalCoins"), 0);
  EXPECT_EQ(Stored("HealthLvl"), 0);
}

TEST_F(MainMenuTest, DamagedStoredValuesReadAsTheNearestValidOnes) {
  struct Case {
    float health, bank;
    const char* shownLevel;
    const char* shownBank;
    float healthAfterBuy, bankAfterBuy;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {9, 5000, "Lvl 5", "5000", 9, 5000},    // above the top: "Max", and no sixth level sold
      {-3, 50, "Lvl 0", "50", 1, 0},          // below the bottom: level 0 at its price
      {2.7f, 250.9f, "Lvl 2", "250", 3, 50},  // cut to whole numbers
      {0, -50, "Lvl 0", "0", 0, -50},         // a debt is an empty bank, never a purchase
      {nan, nan, "Lvl 0", "0", nan, nan},     // not a number: nothing
      {inf, inf, "Lvl 0", "0", inf, inf},     // damage, not riches
      {1e30f, 1e30f, "Lvl 5", "999999999", 1e30f, 1e30f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "HealthLvl " << c.health << " TotalCoins " << c.bank);
    test::TestWorld fresh;
    fresh.engine().Settings().Set("HealthLvl", c.health);
    fresh.engine().Settings().Set("TotalCoins", c.bank);
    fresh.LoadScene(kMenuScene);
    fresh.Frames(2);
    auto* m = fresh.world().FindByType<MainMenu>();
    m->Appear();
    fresh.Frames(20);
    Entity& row = *fresh.world().FindByPath("Menu/UpgradePanel/Window/Rows/Health");
    EXPECT_EQ(row.Find("Level")->GetComponent<UIText>()->text, c.shownLevel);
    EXPECT_EQ(fresh.world().FindByPath("Menu/Bank/Coins")->GetComponent<UIText>()->text, c.shownBank);
    m->HealthUP();
    auto same = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    EXPECT_PRED2(same, fresh.engine().Settings().Get("HealthLvl"), c.healthAfterBuy);
    EXPECT_PRED2(same, fresh.engine().Settings().Get("TotalCoins"), c.bankAfterBuy);
  }
}

TEST_F(MainMenuTest, QuitAsksTheHostToEnd) {
  Open();
  EXPECT_FALSE(tw.engine().QuitRequested());
  menu->QuitGame();
  EXPECT_TRUE(tw.engine().QuitRequested());
}

}  // namespace
}  // namespace uc
