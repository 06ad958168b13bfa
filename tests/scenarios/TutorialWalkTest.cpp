// The tutorial walked end to end with the controls alone, as a new player does it: run and jump,
// bomb the cracked stone, bounce over the tall pillar, tear out of the web, open the chest, take
// the pedestal's weapon and leave by the stairs into the first stage.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "loot/Chest.h"
#include "loot/DisplayEquip.h"
#include "player/Inventory.h"

namespace uc {
namespace {

constexpr int kTutorialScene = 5;
constexpr int kStageScene = 2;

struct Walker {
  test::TestWorld& tw;
  Vec3 at() { return tw.world().FindWithTag("Player")->Position(); }
  void Press(const char* control, float seconds = 0.05f) {
    tw.Hold(control, true);
    tw.Seconds(seconds);
    tw.Hold(control, false);
    tw.Seconds(0.05f);
  }
  void Walk(const char* side, float seconds) {
    tw.Hold(side, true);
    tw.Seconds(seconds);
    tw.Hold(side, false);
  }
  void JumpRight() {
    tw.Hold("Horizontal+", true);
    Press("Jump", 0.35f);
    tw.Seconds(0.3f);
    tw.Hold("Horizontal+", false);
  }
};

TEST(TutorialWalkTest, TheControlsAloneLeadFromTheHallIntoTheFirstStage) {
  test::TempDir dir;
  test::TestWorld tw{3, dir.Path()};
  tw.LoadScene(kTutorialScene);
  tw.Seconds(0.5f);
  Walker w{tw};
  float last = w.at().x;
  int stuck = 0;
  bool askedChest = false, askedPedestal = false;
  Chest* chest = tw.world().FindByType<Chest>();
  ASSERT_NE(chest, nullptr);
  const float chestX = chest->GetEntity().Position().x;
  const float pedestalX = tw.world().FindByType<DisplayEquip>()->GetEntity().Position().x;
  bool chestOpened = false;
  float weaponInTheEnd = 0;
  for (int step = 0; step < 300 && tw.world().SceneIndex() == kTutorialScene; ++step) {
    w.Walk("Horizontal+", 0.3f);
    Vec3 now = w.at();
    // A chest and a pedestal by the way: stand by each and take what it holds.
    if (!askedChest && std::abs(now.x - chestX) < 1.2f) {
      askedChest = true;
      w.Press("E");
      tw.Seconds(0.5f);
      chestOpened = chest->Type().FindField("hasOpened")->write(*chest) == true;
    }
    if (!askedPedestal && std::abs(now.x - pedestalX) < 1.2f) {
      askedPedestal = true;
      w.Press("E");
      tw.Seconds(0.5f);
    }
    if (Inventory* inv = tw.world().FindByType<Inventory>(); inv && inv->weapon)
      weaponInTheEnd = inv->weapon->ID;
    if (now.x - last > 0.05f) {
      last = now.x;
      stuck = 0;
      continue;
    }
    last = now.x;
    ++stuck;
    // What the signs teach, at the obstacle the player stands at.
    if (stuck == 1) {
      w.JumpRight();
    } else if (now.x < -20) {
      // Too tall to jump: back under the wooden ledge, up through it, and on from there.
      w.Walk("Horizontal-", 0.4f);
      w.Press("Jump", 0.35f);
      tw.Seconds(0.5f);
      w.JumpRight();
      w.JumpRight();
    } else if (now.x < 10) {
      w.Press("B");  // cracked stone: a bomb, and out of its blast
      w.Walk("Horizontal-", 0.8f);
      tw.Seconds(2.5f);
    } else if (now.x < 20) {
      tw.Hold("Horizontal+", true);  // too high: a bounce pad underfoot throws the player up
      w.Press("V");
      tw.Seconds(1.5f);
      tw.Hold("Horizontal+", false);
    } else {
      for (int i = 0; i < 6; ++i) w.Press("Fire1");  // a web: strike free
      w.Press("E");                                  // chests, pedestals and the door
    }
    last = w.at().x;
  }
  EXPECT_EQ(tw.world().SceneIndex(), kStageScene) << "stopped at x " << w.at().x;
  EXPECT_TRUE(askedChest && chestOpened) << "E by the chest opens it";
  EXPECT_TRUE(askedPedestal);
  EXPECT_EQ(weaponInTheEnd, 2) << "the pedestal's iron sword in hand";
}

}  // namespace
}  // namespace uc
