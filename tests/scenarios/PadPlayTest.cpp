// A player with a game pad and nothing else: a virtual controller attached to SDL drives the
// window as a real one would (SDL's own device events, mapping and button events), from the
// menu's start through the first stage: run, jump, strike, shoot, bomb, bounce pad, a chest's
// card, the pause menu and back.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "TestWorld.h"
#include "app/Window.h"
#include "engine/ads/LocalAdService.h"
#include "loot/Chest.h"
#include "loot/CoinDispencer.h"
#include "player/PlayerAttack.h"
#include "player/PlayerStats.h"

namespace uc {
namespace {

struct Pad {
  SDL_Joystick* joy = nullptr;
  int device = -1;
  Pad() {
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device >= 0) joy = SDL_JoystickOpen(device);
  }
  ~Pad() {
    if (joy) SDL_JoystickClose(joy);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
  }
  void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joy, b, down ? 1 : 0); }
  void Stick(int x) { SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x)); }
};

struct PadGame {
  test::TempDir dir;
  std::unique_ptr<test::TestWorld> tw;
  std::unique_ptr<Pad> pad;
  std::shared_ptr<LocalAdService> ads;
  std::string error;
  ~PadGame() {
    // The pad and the window go before the engine they serve; SDL's pad layer goes with the window.
    pad.reset();
    CloseWindow();
    InstallAdService(nullptr);
  }

  bool Open() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The offscreen window never has the keyboard focus, without which SDL holds back a pad.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A player who has seen the intro and played the tutorial.
    test::WriteFile(dir.File("settings.cfg"), "\"Tutorial\" = 1\n\"IntroSeen\" = 1\n");
    tw = std::make_unique<test::TestWorld>(7, dir.Path());
    AppOptions options;
    if (!OpenWindow(tw->engine(), options, error)) return false;
    // The house ads of the shipped game: a banner once the stage has loaded, a card after a death.
    ads = std::make_shared<LocalAdService>(AdConfig::Load(std::string(UNDERCROFT_TEST_ASSETS) + "/ads.json"));
    ads->Attach(tw->engine());
    InstallAdService(ads);
    pad = std::make_unique<Pad>();
    if (!pad->joy) {
      error = SDL_GetError();
      return false;
    }
    return true;
  }
  World& world() { return tw->engine().CurrentWorld() ? *tw->engine().CurrentWorld() : tw->world(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(WindowFrame(tw->engine(), 1.0f / 60));
  }
  // A press of one frame's length and a little more, as a thumb gives it.
  void Press(SDL_GameControllerButton b) {
    pad->Button(b, true);
    Frames(3);
    pad->Button(b, false);
    Frames(2);
  }
  bool Until(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
};

TEST(PadPlayTest, APadAloneStartsARunAndWorksEveryControlOfTheStage) {
  PadGame g;
  if (!g.Open()) GTEST_SKIP() << "no offscreen video or virtual pad here: " << g.error;
  g.tw->LoadScene(1);
  g.Frames(30);
  // The menu's start has the focus; the pad's A presses it.
  g.Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(g.Until([&] { return g.world().SceneIndex() == 2; }, 2)) << "the pad's A did not start the run";
  PlayerStats* stats = nullptr;
  ASSERT_TRUE(g.Until(
      [&] {
        stats = g.world().FindByType<PlayerStats>();
        return stats && stats->GetEntity().ActiveInHierarchy();
      },
      3))
      << "the player never came in";
  g.Frames(8 * 60);  // the stage builds itself and the load screen lifts
  Entity& player = stats->GetEntity();

  // Run both ways: the stick, then the d-pad.
  const float x0 = player.Position().x;
  g.pad->Stick(32767);
  g.Frames(40);
  g.pad->Stick(0);
  g.Frames(10);
  const float x1 = player.Position().x;
  EXPECT_GT(x1, x0 + 0.5f) << "the stick did not run right";
  g.pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  g.Frames(40);
  g.pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  g.Frames(10);
  EXPECT_LT(player.Position().x, x1 - 0.5f) << "the d-pad did not run left";

  // Jump: the feet leave the ground and rise.
  g.Frames(30);
  const float y0 = player.Position().y;
  float highest = y0;
  g.pad->Button(SDL_CONTROLLER_BUTTON_A, true);
  for (int i = 0; i < 30; ++i) {
    g.Frames(1);
    highest = std::max(highest, player.Position().y);
  }
  g.pad->Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_GT(highest, y0 + 0.5f) << "the pad's A did not jump";
  g.Frames(60);

  // Strike and shoot start their cool-downs; bomb and pad spend what the touch buttons spend.
  PlayerAttack* attack = player.GetComponent<PlayerAttack>();
  ASSERT_TRUE(attack);
  g.Press(SDL_CONTROLLER_BUTTON_X);
  EXPECT_GT(attack->timeBtwAttack, 0) << "the pad's X did not strike";
  g.Frames(60);
  g.Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_GT(attack->timeBtwShoot, 0) << "the pad's B did not shoot";
  const int bombs = stats->bombAmmout;
  g.Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_EQ(stats->bombAmmout, bombs - 1) << "the left shoulder placed no bomb";
  g.Frames(200);  // away from the blast
  g.Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_GT(stats->timeBtwBounce, 0) << "the right shoulder placed no bounce pad";

  // A chest beside the player: its card's action is the pad's Y.
  const Vec3 at = player.Position();
  Entity* chestEntity =
      g.world().Spawn(g.tw->engine().Templates().Get("loot/chest"), {at.x + 1.2f, at.y - 0.125f, at.z});
  ASSERT_TRUE(chestEntity);
  Chest* chest = chestEntity->GetComponent<Chest>();
  ASSERT_TRUE(g.Until([&] { return chest->InReach(); }, 2)) << "the chest never saw the player";
  const size_t payouts = g.world().FindAllByType<CoinDispencer>().size();
  g.Press(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_FALSE(chest->InReach()) << "the pad's Y did not open the chest";
  EXPECT_EQ(g.world().FindAllByType<CoinDispencer>().size(), payouts + 1) << "the chest paid nothing";

  // Pause with Start; the pause menu's focused control resumes with A.
  g.Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(g.world().Time().timeScale, 0) << "Start did not pause";
  g.Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(g.world().Time().timeScale, 1) << "A on the pause menu did not resume";
  EXPECT_EQ(g.world().SceneIndex(), 2);

  // Death: the card that follows "You died" and the death screen's own buttons.
  stats->health = 0;
  g.Frames(4 * 60);
  auto& ads = g.ads;
  ASSERT_TRUE(ads->FullScreenAd()) << "no card after the death";
  // The card's close control has the pad's focus: A closes it.
  g.Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(ads->FullScreenAd()) << "the pad could not close the card";
  // Then the death screen's first control, a new run.
  g.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  g.Press(SDL_CONTROLLER_BUTTON_A);
  g.Frames(30);
  stats = g.world().FindByType<PlayerStats>();
  ASSERT_TRUE(stats);
  EXPECT_TRUE(stats->GetEntity().ActiveInHierarchy()) << "no new run from the death screen";
}

}  // namespace
}  // namespace uc
