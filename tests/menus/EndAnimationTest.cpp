// The ending in the second boss's arena: the player walks into the trigger, the happy tune
// replaces the music, the animation shows, and two seconds later the end screen with its two
// ways on; a second entry plays it again; nothing else sets it off.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "menus/AudioManager.h"
#include "menus/EndAnimation.h"

namespace uc {
namespace {

// Loads the second boss's arena and moves the player in and out of the ending's trigger, checking
// what is shown and heard. SetUp activates the Ending entity itself instead of fighting the boss.
// Enter and Leave then place the player directly and step two frames so that the trigger can
// react. The ending, player and audio pointers belong to the loaded world, so SetUp must run again
// after a scene change.
constexpr int kSecondBossScene = 4;

struct EndAnimationTest : ::testing::Test {
  test::TempDir dir;
  test::TestWorld tw{3, dir.Path()};
  Entity* ending = nullptr;
  Entity* player = nullptr;
  AudioManager* audio = nullptr;

  void SetUp() override {
    tw.LoadScene(kSecondBossScene);
    tw.Seconds(0.5f);
    ending = tw.world().FindByPath("Ending");
    ASSERT_NE(ending, nullptr);
    EXPECT_FALSE(ending->ActiveSelf()) << "it waits for the second boss's death";
    ending->SetActive(true);
    player = tw.world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    audio = tw.world().FindByType<AudioManager>();
  }
  // The first record with the name decides. An unknown cue also reads as false, so a misspelt name
  // would pass an EXPECT_FALSE.
  bool Sounding(const std::string& cue) {
    for (const Sound& s : audio->sounds)
      if (s.name == cue) return s.source && s.source->IsPlaying();
    return false;
  }
  bool Shown(const char* child) { return ending->Find(child)->ActiveSelf(); }
  void Enter() {
    player->SetPosition({ending->Position().x, ending->Position().y + 0.5f, 0});
    tw.Frames(2);
  }
  // Eight units to the left is outside the trigger, which makes the next Enter a new entry.
  void Leave() {
    player->SetPosition({ending->Position().x - 8, ending->Position().y + 0.5f, 0});
    tw.Frames(2);
  }
};

TEST_F(EndAnimationTest, TheAnimationThenTheEndScreenAfterTwoSecondsAndAgainOnASecondEntry) {
  audio->Play("Battle Music", 1);
  audio->Play("Theme", 1);
  for (int entry = 1; entry <= 2; ++entry) {
    SCOPED_TRACE(testing::Message() << "entry " << entry);
    Enter();
    EXPECT_TRUE(Shown("EndAnim"));
    EXPECT_FALSE(Sounding("Battle Music"));
    EXPECT_FALSE(Sounding("Theme"));
    EXPECT_TRUE(Sounding("Happy Music"));
    // With Enter's two frames this is just under two seconds; the further 0.3 s below goes past
    // it.
    tw.Seconds(1.8f);
    EXPECT_TRUE(Shown("EndAnim"));
    EXPECT_EQ(Shown("EndScreen"), entry == 2) << "the first end screen stays up";
    tw.Seconds(0.3f);
    EXPECT_FALSE(Shown("EndAnim"));
    EXPECT_TRUE(Shown("EndScreen"));
    Leave();
  }
}

TEST_F(EndAnimationTest, OtherCollidersAreIgnored) {
  Entity& stranger = tw.Create("Bat", {ending->Position().x - 6, ending->Position().y, 0});
  stranger.tag = "Enemy";
  auto* body = stranger.AddComponent<RigidBody2D>();
  // Without gravity the bat stays where it is put, so it remains in the trigger for the whole
  // wait.
  body->gravityScale = 0;
  stranger.AddComponent<BoxCollider2D>()->isTrigger = true;
  tw.Frames(2);
  stranger.SetPosition(ending->Position());
  // Longer than the two-second animation, so a late end screen would be caught too.
  tw.Seconds(2.5f);
  EXPECT_FALSE(Shown("EndAnim"));
  EXPECT_FALSE(Shown("EndScreen"));
  EXPECT_FALSE(Sounding("Happy Music"));
}

TEST_F(EndAnimationTest, TheEndScreenLeadsDeeperOrToTheMenu) {
  Enter();
  tw.Seconds(2.2f);
  ending->GetComponent<EndAnimation>()->GoDeeper();
  tw.Frames(1);
  EXPECT_EQ(tw.world().SceneIndex(), 2) << "the run goes on in a new stage";
  EXPECT_TRUE(test::ReadFile(dir.File("player.data")).size() > 0) << "saved, as an exit saves";

  // GoDeeper replaced the world, so the arena is loaded afresh and the fixture's pointers are
  // renewed before the second way on is tried.
  SetUp();
  Enter();
  tw.Seconds(2.2f);
  ending->GetComponent<EndAnimation>()->ToMenu();
  tw.Frames(1);
  EXPECT_EQ(tw.world().SceneIndex(), 1);
}

}  // namespace
}  // namespace uc
