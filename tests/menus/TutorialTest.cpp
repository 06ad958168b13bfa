// The tutorial as shipped: its signs teach in order, each speaks the words of the device in
// use while the player stands by it, and the hall does not count as a stage of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestWorld.h"
#include "enemies/TrainingDummy.h"
#include "menus/TutorialSign.h"
#include "player/PlayerStats.h"

namespace uc {
namespace {

constexpr int kTutorialScene = 5;

struct TutorialTest : ::testing::Test {
  test::TempDir dir;
  test::TestWorld tw{3, dir.Path()};
  void SetUp() override {
    tw.LoadScene(kTutorialScene);
    tw.Seconds(0.5f);
  }
  std::vector<TutorialSign*> SignsLeftToRight() {
    auto signs = tw.world().FindAllByType<TutorialSign>(true);
    std::sort(signs.begin(), signs.end(), [](TutorialSign* a, TutorialSign* b) {
      return a->GetEntity().Position().x < b->GetEntity().Position().x;
    });
    return signs;
  }
};

TEST_F(TutorialTest, TheSignsTeachInOrder) {
  const char* lessons[] = {"Run",    "Jump", "ledges", "Strike",   "Shoot", "bomb",
                           "bounce", "Webs", "Chests", "pedestal", "stairs"};
  auto signs = SignsLeftToRight();
  ASSERT_EQ(signs.size(), std::size(lessons));
  for (size_t i = 0; i < signs.size(); ++i) {
    SCOPED_TRACE(lessons[i]);
    for (const char* d : {"keyboard", "pad", "touch"})
      EXPECT_NE(signs[i]->TextFor(d).find(lessons[i]), std::string::npos) << signs[i]->TextFor(d);
  }
  // Each lesson's thing stands after its sign and before the next.
  auto x = [&](const std::string& name) {
    for (Entity* e : tw.world().Entities())
      if (e->name == name) return e->Position().x;
    ADD_FAILURE() << "no " << name;
    return 0.0f;
  };
  EXPECT_GT(x("Dummy"), signs[3]->GetEntity().Position().x);
  EXPECT_LT(x("Dummy"), signs[4]->GetEntity().Position().x);
  EXPECT_GT(x("Chest"), signs[8]->GetEntity().Position().x);
  EXPECT_GT(x("Pedestal"), signs[9]->GetEntity().Position().x);
  EXPECT_GT(x("Exit"), signs[10]->GetEntity().Position().x);
}

TEST_F(TutorialTest, ASignSpeaksForTheDeviceInUseWhileThePlayerIsNear) {
  TutorialSign* first = SignsLeftToRight().front();
  Entity& box = *first->captionBox;
  Entity* player = tw.world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  tw.Frames(2);
  EXPECT_TRUE(box.ActiveSelf()) << "the player starts by the first sign";
  struct Case {
    const char* device;
    const char* words;
  } cases[] = {{"keyboard", "A and D"}, {"pad", "left stick"}, {"touch", "left and right buttons"}};
  for (const Case& c : cases) {
    tw.engine().Input().SetLastDevice(c.device);
    tw.Frames(1);
    EXPECT_NE(first->caption->text.find(c.words), std::string::npos) << first->caption->text;
  }
  // Crouching swaps the standing body for the crouching one; the lesson stays on screen.
  for (bool crouched : {true, false, true, false}) {
    tw.Hold("Crouch", crouched);
    for (int i = 0; i < 4; ++i) {
      tw.Frames(1);
      EXPECT_TRUE(box.ActiveSelf()) << (crouched ? "crouched" : "standing") << ", frame " << i;
    }
  }
  player->SetPosition(player->Position() + Vec3{14, 1, 0});
  tw.Frames(3);
  EXPECT_FALSE(box.ActiveSelf()) << "walked away";
}

// A new player who holds right and keeps jumping comes to a pillar too tall for a jump. The wooden
// ledge before it reaches the pillar, so a jump that lands on the ledge ends up against the pillar
// at ledge height, and the next jump goes over: whatever the rhythm of the jumps, the hall goes on.
TEST(TutorialJumperTest, AJumperWhoOnlyHoldsRightGetsPastTheFirstTallPillar) {
  constexpr float kPillarRightEdge = -20;
  struct Rhythm {
    float hold, rest;
  } rhythms[] = {{0.1f, 0.35f}, {0.1f, 0.9f}, {0.2f, 0.5f}, {0.3f, 0.35f},
                 {0.3f, 0.7f},  {0.3f, 1.2f}, {0.45f, 0.9f}};
  for (const Rhythm& r : rhythms) {
    SCOPED_TRACE(testing::Message() << "jump held " << r.hold << " s, then " << r.rest << " s on the ground");
    test::TempDir dir;
    test::TestWorld tw{3, dir.Path()};
    tw.LoadScene(kTutorialScene);
    tw.Seconds(0.5f);
    Entity* player = tw.world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    tw.Hold("Horizontal+", true);
    for (float t = 0; t < 14 && player->Position().x < kPillarRightEdge; t += r.hold + r.rest) {
      tw.Hold("Jump", true);
      tw.Seconds(r.hold);
      tw.Hold("Jump", false);
      tw.Seconds(r.rest);
    }
    EXPECT_GT(player->Position().x, kPillarRightEdge);
  }
}

// The lessons with the dummies, as taught: a strike on the near one, then an arrow shot from the
// bow sign that flies on through the sign's own area to the far one. Walking past costs nothing.
TEST_F(TutorialTest, TheDummiesTakeTheStrikeAndTheArrowTheirSignsAskFor) {
  Entity* player = tw.world().FindWithTag("Player");
  Entity* nearDummy = nullptr;
  Entity* farDummy = nullptr;
  for (TrainingDummy* d : tw.world().FindAllByType<TrainingDummy>())
    (d->GetEntity().name == "FarDummy" ? farDummy : nearDummy) = &d->GetEntity();
  ASSERT_TRUE(player && nearDummy && farDummy);
  auto hits = [](Entity* dummy) { return dummy->GetComponent<TrainingDummy>()->hits; };
  const float health = player->GetComponent<PlayerStats>()->health;
  player->SetPosition({nearDummy->Position().x - 1, player->Position().y, 0});
  tw.Frames(2);
  tw.Tap("Fire1");
  tw.Seconds(1);
  EXPECT_EQ(hits(nearDummy), 1);

  // The bow's sign stands between the two dummies.
  TutorialSign* bowSign = nullptr;
  for (TutorialSign* s : SignsLeftToRight())
    if (s->keyboard.find("bow") != std::string::npos) bowSign = s;
  ASSERT_NE(bowSign, nullptr);
  const float x = bowSign->GetEntity().Position().x;
  ASSERT_LT(x, farDummy->Position().x - 4);
  tw.Hold("Horizontal+", true);
  while (player->Position().x < x) tw.Frames(1);
  tw.Hold("Horizontal+", false);
  tw.Frames(10);
  tw.Tap("Fire2");
  tw.Seconds(1.5f);
  EXPECT_EQ(hits(farDummy), 1) << "the arrow flew on through the sign's area";
  EXPECT_EQ(player->GetComponent<PlayerStats>()->health, health) << "walking past the near dummy";
}

// The pad's lesson: its pillar is too tall for a jump, and a pad placed before it (the pad
// control, then on toward the pillar) carries the player over.
TEST_F(TutorialTest, ThePadLessonsPillarNeedsThePadAndThePadClearsIt) {
  Entity* player = tw.world().FindWithTag("Player");
  TutorialSign* padSign = nullptr;
  for (TutorialSign* s : SignsLeftToRight())
    if (s->keyboard.find("bounce pad") != std::string::npos) padSign = s;
  ASSERT_TRUE(player && padSign);
  const float signX = padSign->GetEntity().Position().x;
  // Where the run ends, and whether the player was still held there at the end.
  struct Run {
    float x;
    bool held;
  };
  auto runAtThePillar = [&](bool withPad) {
    player->SetPosition({signX - 2, player->Position().y, 0});
    tw.Seconds(3.5f);  // settled, and past the pad's cool-down
    if (withPad) tw.Tap("V");
    tw.Hold("Horizontal+", true);
    if (!withPad) tw.Tap("Jump");
    tw.Seconds(1.5f);
    const float x = player->Position().x;
    tw.Seconds(0.3f);
    tw.Hold("Horizontal+", false);
    return Run{player->Position().x, std::abs(player->Position().x - x) < 0.05f};
  };
  const Run jumped = runAtThePillar(false);
  ASSERT_TRUE(jumped.held) << "a jump meets the pillar, at x " << jumped.x;
  const Run padded = runAtThePillar(true);
  EXPECT_GT(padded.x, jumped.x + 2) << "the pad carries the player over it";
}

TEST_F(TutorialTest, TheHallIsNoStageOfTheRun) {
  tw.Seconds(0.5f);
  Entity* player = tw.world().FindWithTag("Player");
  const Component* stats = player->GetComponentByType("PlayerStats");
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->Type().FindField("dificulty")->write(*stats), 0.0);
  EXPECT_EQ(stats->Type().FindField("level")->write(*stats), 0);
}

}  // namespace
}  // namespace uc
