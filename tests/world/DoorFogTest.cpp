// Doors between lit areas, the areas' lights, backdrops and short-lived effects.
#include <gtest/gtest.h>

#include <set>

#include "../player/PlayerFixture.h"
#include "engine/render/Light2D.h"
#include "engine/ui/UIText.h"
#include "menus/AudioManager.h"
#include "world/Background.h"
#include "world/Door.h"
#include "world/Effects.h"
#include "world/Fog.h"

namespace uc::test {
namespace {

// A door at x = 0 on a floor, an 8 x 6 light area on each side of it, the player on the right.
// The door's sensor stands 2.5 to its left, so the door shuts once the player is through.
struct DoorFixture : PlayerFixture {
  DoorFixture() {
    Floor(-10, 10, -1);
    left = &AreaAt(-4.5f);
    right = &AreaAt(4.5f);
    door = &tw.Spawn({{"base", "template:world/door"}}, {0, 1});
    Player(6, 0);
    audio = tw.world().FindByType<AudioManager>();
    Steps(3);
  }
  Fog& AreaAt(float x) {
    Entity& e = tw.Spawn({{"base", "template:world/fog"},
                          {"components",
                           {{{"type", "Light2D"}, {"fields", {{"size", {8, 6}}}}},
                            {{"type", "BoxCollider2D"}, {"fields", {{"size", {8, 6}}}}}}}},
                         {x, 2});
    return *e.GetComponent<Fog>();
  }
  void MoveTo(float x) {
    player->SetPosition({x, kFeetBelowOrigin, 0});
    Steps(3);
  }
  Door& D() { return *door->GetComponent<Door>(); }
  bool Open() { return door->GetComponent<Animator>()->GetBool("isOpen"); }
  bool Solid() {
    for (BoxCollider2D* c : door->GetComponents<BoxCollider2D>())
      if (!c->isTrigger) return c->IsEnabled();
    return false;
  }
  bool PromptShown() { return door->Find("OpenUI")->ActiveSelf(); }
  bool Sounding(const char* cue) {
    for (const Sound& s : audio->sounds)
      if (s.name == cue) return s.source->IsPlaying();
    ADD_FAILURE() << "no cue " << cue;
    return false;
  }
  float Light(Fog& f) { return f.GetEntity().GetComponent<Light2D>()->intensity; }

  Entity* door = nullptr;
  Fog* left = nullptr;
  Fog* right = nullptr;
  AudioManager* audio = nullptr;
};

TEST(Door, ClosedPromptOpenShutBehindAndTheLightsItHolds) {
  DoorFixture f;
  // Closed: solid, no prompt away from it; only the area the player stands in is lit.
  EXPECT_FALSE(f.Open());
  EXPECT_TRUE(f.Solid());
  EXPECT_FALSE(f.PromptShown());
  EXPECT_FLOAT_EQ(f.Light(*f.right), Fog::kLit);
  EXPECT_FLOAT_EQ(f.Light(*f.left), 0);

  // At the door the open control shows; E presses it.
  f.MoveTo(1.5f);
  EXPECT_TRUE(f.PromptShown());
  // Its label names the key of the device in hand.
  for (auto [device, text] : {std::pair{"pad", "Y  Open"}, {"touch", "Open"}, {"keyboard", "E  Open"}}) {
    f.tw.engine().Input().SetLastDevice(device);
    f.Steps(1);
    EXPECT_EQ(f.door->Find("OpenUI/Label")->GetComponent<UIText>()->text, text);
  }
  f.tw.Hold("E", true);
  f.Steps(1);
  f.tw.Hold("E", false);
  f.Steps(2);
  EXPECT_TRUE(f.Open());
  EXPECT_TRUE(f.D().seen);
  EXPECT_FALSE(f.Solid());
  EXPECT_TRUE(f.Sounding("Door Open"));
  // Open, it holds the far side lit too, and both areas remember an open door touched them.
  EXPECT_FLOAT_EQ(f.Light(*f.left), Fog::kLit);
  EXPECT_TRUE(f.left->doorOpen);
  EXPECT_TRUE(f.right->doorOpen);

  // Through the doorway into the sensor: the door shuts, "Door Close" sounds once, and the
  // area behind goes dark while the one the player stands in is lit by its own rule.
  f.MoveTo(-2.5f);
  f.MoveTo(-1.5f);
  EXPECT_FALSE(f.Open());
  EXPECT_FALSE(f.D().seen);
  EXPECT_TRUE(f.Solid());
  EXPECT_TRUE(f.Sounding("Door Close"));
  EXPECT_TRUE(f.D().playerIn);
  // At the doorway the shut door darkens both sides; the player's own area is lit again by
  // its own rule at the next step, the one behind stays dark.
  EXPECT_FLOAT_EQ(f.Light(*f.right), 0);
  f.MoveTo(-5);
  EXPECT_FLOAT_EQ(f.Light(*f.left), Fog::kLit);
  EXPECT_FLOAT_EQ(f.Light(*f.right), 0);

  // Touching the sensor again with the door already shut plays nothing.
  f.audio->Stop("Door Close");
  f.MoveTo(-6);
  f.MoveTo(-2.5f);
  EXPECT_FALSE(f.Sounding("Door Close"));
}

TEST(Door, OpenedAndNeverPassedStaysOpenAndPressingAgainChangesNothing) {
  DoorFixture f;
  f.MoveTo(1.5f);
  f.D().OpenDoor();
  f.Steps(5);
  f.audio->Stop("Door Open");
  f.D().OpenDoor();
  f.Steps(1);
  EXPECT_TRUE(f.Sounding("Door Open"));
  EXPECT_TRUE(f.Open());
  EXPECT_TRUE(f.D().seen);
  f.MoveTo(7);
  f.Steps(30);
  EXPECT_TRUE(f.Open());
  EXPECT_FLOAT_EQ(f.Light(*f.left), Fog::kLit);
  EXPECT_FLOAT_EQ(f.Light(*f.right), Fog::kLit);
  EXPECT_FALSE(f.PromptShown());
}

TEST(Door, ThePromptStaysUpWhileAnyPartOfThePlayerIsAtTheDoor) {
  DoorFixture f;
  f.MoveTo(1.5f);
  ASSERT_TRUE(f.PromptShown());
  // Crouching swaps the player's standing body for the crouching one: a part leaves the door's
  // area while the others stay, and the button under the finger must not blink away.
  for (bool crouched : {true, false, true, false}) {
    f.tw.Hold("Crouch", crouched);
    for (int i = 0; i < 3; ++i) {
      f.Steps(1);
      EXPECT_TRUE(f.PromptShown()) << (crouched ? "crouched" : "standing") << ", step " << i;
    }
  }
  // Walking away, and through the opened door into its sensor (it shuts) and on: hidden once
  // the last part has left each time, and it stays hidden.
  auto walk = [&](float from, float to) {
    for (float x = from; from < to ? x < to : x > to; x += from < to ? 0.25f : -0.25f) {
      f.player->SetPosition({x, PlayerFixture::kFeetBelowOrigin, 0});
      f.Steps(1);
    }
  };
  walk(2, 6);
  for (int i = 0; i < 3; ++i, f.Steps(1)) EXPECT_FALSE(f.PromptShown());
  walk(6, 1.5f);
  EXPECT_TRUE(f.PromptShown());
  f.D().OpenDoor();
  walk(1.5f, -7);
  EXPECT_FALSE(f.Open()) << "shut behind the player";
  for (int i = 0; i < 3; ++i, f.Steps(1)) EXPECT_FALSE(f.PromptShown());
}

// Paused at a door: its open control is hidden (it would lie over the pause menu and take its
// taps) and comes back when the game goes on.
TEST(Door, APausedGameHidesTheOpenControlUntilTheGameGoesOn) {
  DoorFixture f;
  f.MoveTo(1.5f);
  ASSERT_TRUE(f.PromptShown());
  f.tw.clock().timeScale = 0;
  f.Steps(3);
  EXPECT_FALSE(f.PromptShown());
  f.tw.clock().timeScale = 1;
  f.Steps(1);
  EXPECT_TRUE(f.PromptShown());
  f.D().OpenDoor();
  f.Steps(3);
  EXPECT_TRUE(f.Open());
}

TEST(Fog, DarkUntilSeenAndLeavingOnlyDarkensWithoutAnOpenDoor) {
  PlayerFixture f;
  f.Floor(-10, 10, -1);
  Entity& area = f.tw.Spawn({{"base", "template:world/fog"}}, {0, 2});
  Fog& fog = *area.GetComponent<Fog>();
  Light2D& light = *area.GetComponent<Light2D>();
  // Lit when created, until its first frame.
  EXPECT_FLOAT_EQ(light.intensity, Fog::kLit);
  f.Steps(1);
  EXPECT_FLOAT_EQ(light.intensity, 0);

  f.Player(0, 0);
  f.Steps(1);
  EXPECT_TRUE(fog.isSeen);
  EXPECT_FLOAT_EQ(light.intensity, Fog::kLit);

  // Out of the area: one collider of the player leaving first does not flicker it dark.
  f.player->SetPosition({30, 0, 0});
  f.Steps(1);
  EXPECT_FALSE(fog.isSeen);
  EXPECT_FLOAT_EQ(light.intensity, 0);

  f.player->SetPosition({0, PlayerFixture::kFeetBelowOrigin, 0});
  f.Steps(2);
  fog.doorOpen = true;
  f.player->SetPosition({30, 0, 0});
  f.Steps(2);
  EXPECT_TRUE(fog.isSeen);
  EXPECT_FLOAT_EQ(light.intensity, Fog::kLit);
}

TEST(Background, EveryDisplayDrawsItsOwnLookFromTheListBySeed) {
  const Json node = {
      {"components",
       {{{"type", "Background"},
         {"fields",
          {{"stoneBackSprites",
            {"sprite:backdrop/wall_0", "sprite:backdrop/wall_1", "sprite:backdrop/wall_2"}}}}}}},
      {"children",
       {{{"name", "A"}, {"components", {{{"type", "SpriteRenderer"}}}}},
        {{"name", "B"}, {"components", {{{"type", "SpriteRenderer"}}}}},
        {{"name", "C"}, {"children", {{{"name", "D"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}}}}};
  auto looks = [&](uint64_t seed) {
    TestWorld tw(seed);
    Entity& e = tw.Spawn(node);
    tw.Frames(1);
    std::vector<std::string> out;
    for (const char* path : {"A", "B", "C/D"})
      out.push_back(e.Find(path)->GetComponent<SpriteRenderer>()->sprite->name);
    return out;
  };
  std::set<std::string> seen;
  bool differ = false;
  for (uint64_t seed = 1; seed <= 1000; ++seed) {
    auto l = looks(seed);
    for (const auto& s : l) seen.insert(s);
    differ = differ || l[0] != l[1] || l[1] != l[2];
    if (seed % 250 == 0) {
      EXPECT_EQ(looks(seed), l) << "a seed reproduces its backdrop";
    }
  }
  EXPECT_EQ(seen, (std::set<std::string>{"backdrop/wall_0", "backdrop/wall_1", "backdrop/wall_2"}))
      << "the whole list and nothing else";
  EXPECT_TRUE(differ) << "each display draws for itself";
}

TEST(Effects, GoneInTheFrameWhoseTimeAddsUpToItsLife) {
  struct Case {
    float dt;
    int framesAlive;  // frames after which it is still there; gone after one more
  } cases[] = {{0.25f, 3}, {0.3f, 3}, {0.125f, 7}, {1.0f / 3, 2}};
  for (const Case& c : cases) {
    TestWorld tw;
    Entity& e = tw.Create("Burst");
    e.AddComponent<Effects>();
    const EntityRef ref = e.Handle();
    tw.Frames(c.framesAlive, c.dt);
    EXPECT_TRUE(ref.Get()) << c.dt;
    tw.Frames(1, c.dt);
    EXPECT_FALSE(ref.Get()) << c.dt;
  }
}

}  // namespace
}  // namespace uc::test
