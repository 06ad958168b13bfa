// The devices feeding the game's input through the shipped bindings file: keyboard keys, game
// controller buttons and stick, and the on-screen touch controls (by finger and by mouse).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/detail/SdlInputDevices.h"
#include "engine/detail/SdlKeyNames.h"
#include "engine/ui/TouchOverlay.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace uc {
namespace {

// Feeds hand-built SDL events to SdlInputDevices, and pointer positions to TouchOverlay, then
// reads the resulting keys, buttons and Horizontal axis from InputState. Most tests go through
// Devices: Send delivers an event at once, and Frame advances the world so that one-frame states
// such as GetKeyDown expire before the next check. Two touch tests instead load the layout from
// this bindings file and drive the overlay directly, in units of the 480x270 picture.
std::string BindingsFile() { return std::string(UNDERCROFT_TEST_ASSETS) + "/input/bindings.json"; }

// Sets the keycode but no scancode, so these tests cover lookup by keycode.
SDL_Event KeyEvent(SDL_Keycode k, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}
// Uses the same controller id, 3, as StickEvent, so buttons and stick look like one pad.
SDL_Event PadEvent(SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = 3;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}
// The axis is a signed 16-bit number, so value must lie between -32768 and 32767 or the cast
// changes it.
SDL_Event StickEvent(int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 3;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

// A click target: the operations table gives Hit a name, which a button's onClick entry refers to
// as text.
struct Counter : Behaviour {
  int n = 0;
  void Hit() { ++n; }
  static constexpr auto operations = std::tuple{Op("Hit", &Counter::Hit)};
};

// The member order matters: devices and in are both built from tw.engine(), so tw has to come
// first. The fixed layout goes along with every event, as pointer positions need it to get from
// window pixels to the picture.
struct Devices {
  test::TestWorld tw;
  ViewLayout layout = ComputeViewLayout(1920, 1080);
  detail::SdlInputDevices devices{tw.engine()};
  InputState& in = tw.engine().Input();
  void Send(const SDL_Event& e) { devices.HandleEvent(e, layout); }
  void Frame() { tw.Frames(1); }
};

// Each row is one full press: down, a repeat, up. The axis is checked in every row, so a key
// without a direction also has to leave it at 0.
TEST(InputDevicesTest, KeyboardKeysPressTheirKeysAndTheirBoundControls) {
  Devices d;
  struct Case {
    SDL_Keycode key;
    const char* keyName;
    const char* button;
    float axis;
  } cases[] = {{SDLK_SPACE, "Space", "Jump", 0},
               {SDLK_UP, "Up", "Jump", 0},
               {SDLK_w, "W", "Jump", 0},
               {SDLK_DOWN, "Down", "Crouch", 0},
               {SDLK_s, "S", "Crouch", 0},
               {SDLK_j, "J", "Fire1", 0},
               {SDLK_z, "Z", "Fire1", 0},
               {SDLK_k, "K", "Fire2", 0},
               {SDLK_x, "X", "Fire2", 0},
               {SDLK_LEFT, "Left", nullptr, -1},
               {SDLK_a, "A", nullptr, -1},
               {SDLK_RIGHT, "Right", nullptr, 1},
               {SDLK_d, "D", nullptr, 1},
               {SDLK_LCTRL, "LeftControl", nullptr, 0},
               {SDLK_ESCAPE, "Escape", nullptr, 0},
               {SDLK_c, "C", nullptr, 0},
               {SDLK_r, "R", nullptr, 0}};
  for (const auto& c : cases) {
    d.Send(KeyEvent(c.key, true));
    EXPECT_TRUE(d.in.GetKeyDown(c.keyName)) << c.keyName;
    if (c.button) {
      EXPECT_TRUE(d.in.GetButtonDown(c.button)) << c.keyName;
    }
    // Left Control reloads the stage; a crouch on it would throw the stage away.
    if (!c.button) {
      EXPECT_FALSE(d.in.GetButton("Crouch")) << c.keyName;
    }
    EXPECT_EQ(d.in.GetAxis("Horizontal"), c.axis) << c.keyName;
    // Ends the frame of the press. Without this GetKeyDown would still be true from the first
    // event, and the check on the repeat would fail.
    d.Frame();
    d.Send(KeyEvent(c.key, true, true));  // the keyboard's own repeats are not presses
    EXPECT_FALSE(d.in.GetKeyDown(c.keyName)) << c.keyName;
    d.Send(KeyEvent(c.key, false));
    EXPECT_TRUE(d.in.GetKeyUp(c.keyName)) << c.keyName;
    if (c.button) {
      EXPECT_FALSE(d.in.GetButton(c.button)) << c.keyName;
    }
    EXPECT_EQ(d.in.GetAxis("Horizontal"), 0) << c.keyName;
    // Lets the release expire too, so the next row starts with nothing pressed or just released.
    d.Frame();
  }
}

TEST(InputDevicesTest, PadButtonsAndTheStickWithItsDeadZone) {
  Devices d;
  // A null button or key means the row does not check it. Pad buttons may press a named control,
  // as A does Jump, or a keyboard key, as Start does Escape.
  struct Case {
    SDL_GameControllerButton b;
    const char* button;
    const char* key;
    float axis;
  } cases[] = {{SDL_CONTROLLER_BUTTON_A, "Jump", nullptr, 0},
               {SDL_CONTROLLER_BUTTON_X, "Fire1", nullptr, 0},
               {SDL_CONTROLLER_BUTTON_B, "Fire2", nullptr, 0},
               {SDL_CONTROLLER_BUTTON_START, nullptr, "Escape", 0},
               {SDL_CONTROLLER_BUTTON_DPAD_LEFT, nullptr, nullptr, -1},
               {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, nullptr, nullptr, 1},
               {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Crouch", nullptr, 0},
               {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, nullptr, "B", 0},
               {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, nullptr, "V", 0}};
  for (const auto& c : cases) {
    d.Send(PadEvent(c.b, true));
    if (c.button) {
      EXPECT_TRUE(d.in.GetButtonDown(c.button)) << c.b;
    }
    if (c.key) {
      EXPECT_TRUE(d.in.GetKeyDown(c.key)) << c.b;
    }
    EXPECT_EQ(d.in.GetAxis("Horizontal"), c.axis) << c.b;
    d.Send(PadEvent(c.b, false));
    if (c.button) {
      EXPECT_FALSE(d.in.GetButton(c.button)) << c.b;
    }
    if (c.key) {
      EXPECT_FALSE(d.in.GetKey(c.key)) << c.b;
    }
    EXPECT_EQ(d.in.GetAxis("Horizontal"), 0) << c.b;
    // The press and release above share one frame; this ends it before the next row.
    d.Frame();
  }
  // Raw values and the axis they should give. 20000 / 32767 is about 0.61, and with a dead zone of
  // 0.25 that becomes (0.61 - 0.25) / 0.75 = 0.48. -8000 is about -0.244, just inside the dead
  // zone, so it gives 0.
  struct Stick {
    int raw;
    float want;
  } sticks[] = {{32767, 1}, {-32768, -1}, {4000, 0}, {-8000, 0}, {20000, 0.48f}};
  for (const auto& s : sticks) {
    d.Send(StickEvent(s.raw));
    EXPECT_NEAR(d.in.GetAxis("Horizontal"), s.want, 0.01f) << s.raw;
  }
  // The stick and a key at once: the stronger push wins, and letting go of one leaves the other.
  d.Send(StickEvent(20000));
  // The key's -1 replaces the stick's 0.48; a sum would give -0.52.
  d.Send(KeyEvent(SDLK_LEFT, true));
  EXPECT_EQ(d.in.GetAxis("Horizontal"), -1);
  d.Send(KeyEvent(SDLK_LEFT, false));
  EXPECT_NEAR(d.in.GetAxis("Horizontal"), 0.48f, 0.01f);
  // Losing the window's focus lets go of everything held.
  d.Send(PadEvent(SDL_CONTROLLER_BUTTON_A, true));
  // The stick is still at 20000 and A is still down, with no event to say otherwise, so the
  // release has to come from this call alone.
  d.devices.ReleaseAll();
  EXPECT_FALSE(d.in.GetButton("Jump"));
  EXPECT_EQ(d.in.GetAxis("Horizontal"), 0);
}

// The input state is wiped by a load while the player's fingers stay where they were.
// OnSceneLoaded puts back what the devices still hold, and has to come after the load or the wipe
// would undo it.
TEST(InputDevicesTest, KeysHeldThroughASceneLoadStayHeldWithoutAFreshPress) {
  Devices d;
  d.Send(KeyEvent(SDLK_RIGHT, true));
  d.Send(PadEvent(SDL_CONTROLLER_BUTTON_A, true));
  d.Frame();
  d.tw.LoadScene(Json{{"entities", Json::array()}});
  EXPECT_EQ(d.in.GetAxis("Horizontal"), 0) << "a load clears the input";
  d.devices.OnSceneLoaded();
  EXPECT_EQ(d.in.GetAxis("Horizontal"), 1);
  EXPECT_TRUE(d.in.GetButton("Jump"));
  // Held, but not newly pressed: a jump held through the load must not set off another in the new
  // stage.
  EXPECT_FALSE(d.in.GetButtonDown("Jump"));
  EXPECT_FALSE(d.in.GetKeyDown("Right"));
  // The restored state has to react to real releases as usual, including the one-frame
  // GetButtonUp.
  d.Send(KeyEvent(SDLK_RIGHT, false));
  d.Send(PadEvent(SDL_CONTROLLER_BUTTON_A, false));
  EXPECT_EQ(d.in.GetAxis("Horizontal"), 0);
  EXPECT_TRUE(d.in.GetButtonUp("Jump"));
}

TEST(InputDevicesTest, TouchControlsPressTheirControlsWithinHitAreasLargerThanTheirCircles) {
  test::TestWorld tw;
  InputState& in = tw.engine().Input();
  TouchOverlay o(TouchLayout::Load(BindingsFile()));
  o.SetScreen(480, 270);
  o.SetLive(true, in);
  // Returns a reference into the overlay's own layout, so the address can be compared with what
  // HitTest returns. An unknown name records a failure and falls back to the first control, which
  // lets the test carry on.
  auto control = [&](const std::string& name) -> const TouchButton& {
    for (const auto& c : o.Layout().controls)
      if (c.name == name) return c;
    ADD_FAILURE() << "no touch control " << name;
    return o.Layout().controls.front();
  };
  struct Case {
    const char* name;
    const char* button;
    const char* key;
    float axis;
  } cases[] = {
      {"Jump", "Jump", nullptr, 0},   {"Attack", "Fire1", nullptr, 0}, {"Shoot", "Fire2", nullptr, 0},
      {"Left", nullptr, nullptr, -1}, {"Right", nullptr, nullptr, 1},  {"Bomb", nullptr, "B", 0},
      {"Bounce", nullptr, "V", 0},    {"Pause", nullptr, "Escape", 0}, {"Crouch", "Crouch", nullptr, 0}};
  for (const auto& c : cases) {
    const TouchButton& s = control(c.name);
    EXPECT_GT(s.hitRadius, s.radius) << c.name;
    // Just outside the drawn circle, still inside the hit area, toward the screen's middle.
    Vec2 centre = o.CenterOf(s);
    // (240, 135) is the middle of the 480x270 screen; heading for it keeps the probe point on the
    // screen. The probe lies two units past the drawn edge, so a hit margin narrower than that
    // fails.
    Vec2 toMiddle = (Vec2{240, 135} - centre).Normalized();
    Vec2 at = centre + toMiddle * (s.radius + 2);
    ASSERT_EQ(o.HitTest(at), &s) << c.name;
    // The first argument identifies the pointer; PointerUp with the same 7 releases what this
    // press took.
    EXPECT_TRUE(o.PointerDown(7, at, in)) << c.name;
    if (c.button) {
      EXPECT_TRUE(in.GetButton(c.button)) << c.name;
    }
    if (c.key) {
      EXPECT_TRUE(in.GetKey(c.key)) << c.name;
    }
    EXPECT_EQ(in.GetAxis("Horizontal"), c.axis) << c.name;
    EXPECT_TRUE(o.IsPressed(s));
    o.PointerUp(7, in);
    if (c.button) {
      EXPECT_FALSE(in.GetButton(c.button)) << c.name;
    }
    if (c.key) {
      EXPECT_FALSE(in.GetKey(c.key)) << c.name;
    }
    EXPECT_EQ(in.GetAxis("Horizontal"), 0) << c.name;
  }
  // False means that no control took the pointer, which leaves the press for others to handle.
  EXPECT_FALSE(o.PointerDown(8, {240, 135}, in)) << "the middle of the screen is the game's";

  // A thumb slides from the left pad to the right one without lifting; a second finger jumps.
  o.PointerDown(1, o.CenterOf(control("Left")), in);
  o.PointerDown(2, o.CenterOf(control("Jump")), in);
  EXPECT_EQ(in.GetAxis("Horizontal"), -1);
  // The move has to release Left as well as press Right, or the axis would not reach a clean 1.
  // Pointer 2 keeps its Jump throughout.
  o.PointerMove(1, o.CenterOf(control("Right")), in);
  EXPECT_EQ(in.GetAxis("Horizontal"), 1);
  EXPECT_TRUE(in.GetButton("Jump"));
  o.PointerUp(1, in);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0);
  EXPECT_TRUE(in.GetButton("Jump"));
  // The keyboard hides the overlay; a touch shows it again. Going dead lets go of everything.
  o.OnOtherDevice();
  EXPECT_FALSE(o.Shown());
  // Pointer 2 was never lifted, so Jump has to be released here without a PointerUp.
  o.SetLive(false, in);
  EXPECT_FALSE(in.GetButton("Jump"));
  EXPECT_FALSE(o.PointerDown(3, o.CenterOf(control("Jump")), in)) << "a dead overlay takes no touches";
  o.SetLive(true, in);
  // This lands on no control, and still brings the overlay back.
  o.PointerDown(3, {240, 135}, in);
  EXPECT_TRUE(o.Shown());
}

TEST(InputDevicesTest, TheFloatingStickGoesDownWhereTheThumbLands) {
  test::TestWorld tw;
  InputState& in = tw.engine().Input();
  TouchLayout layout = TouchLayout::Load(BindingsFile());
  // Switched on before the overlay gets the layout, so the test does not depend on the file's own
  // setting.
  layout.floatingStick = true;
  TouchOverlay o(layout);
  o.SetScreen(480, 270);
  o.SetLive(true, in);
  for (const auto& c : o.Layout().controls)
    if (c.IsHorizontal()) {
      EXPECT_EQ(o.HitTest(o.CenterOf(c)), nullptr) << "the pad gives way to the stick";
    }
  float r = layout.stickRadius;
  // The landing point becomes the stick's centre, so touching down gives no push yet, wherever in
  // the zone it is.
  ASSERT_TRUE(o.PointerDown(5, {120, 200}, in));
  EXPECT_EQ(in.GetAxis("Horizontal"), 0);
  o.PointerMove(5, {120 + r * 0.1f, 200}, in);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0) << "inside the dead zone";
  // Three radii out still counts as a full push of -1, and the knob is drawn one radius from the
  // centre.
  o.PointerMove(5, {120 - 3 * r, 200}, in);
  EXPECT_EQ(in.GetAxis("Horizontal"), -1);
  EXPECT_NEAR(o.StickState().knob.x, 120 - r, 0.5f) << "the knob stays on the rim";
  // Measured from the first landing point at 120, so the overshoot before did not drag the centre
  // along. The push is rescaled past the dead zone: were that 0.2, a reach of 0.6 would give (0.6
  // - 0.2) / 0.8 = 0.5.
  o.PointerMove(5, {120 + r * 0.6f, 200}, in);
  EXPECT_NEAR(in.GetAxis("Horizontal"), (0.6f - layout.stickDeadZone) / (1 - layout.stickDeadZone), 0.01f);
  o.PointerUp(5, in);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0);
  EXPECT_FALSE(o.PointerDown(6, {400, 60}, in)) << "outside the stick's zone";
}

TEST(InputDevicesTest, FingersAndTheMouseReachTheOverlayAndTheUIThroughTheWindowLayout) {
  Devices d;
  // A 1920x1080 window shows the 480x270 picture four times over.
  d.tw.Create("HUD").AddComponent<TouchControls>();
  // Comes after the touch controls are added and before the first event, so the overlay is set up
  // for this window when it is asked where Jump lies.
  d.devices.BeginFrame(d.layout);
  const TouchButton* jump = nullptr;
  for (const auto& c : d.devices.Overlay().Layout().controls)
    if (c.control == "Jump") jump = &c;
  ASSERT_NE(jump, nullptr);
  // From picture units to window pixels: 1920 / 480 and 1080 / 270 are both 4.
  Vec2 at = d.devices.Overlay().CenterOf(*jump) * 4;
  SDL_Event mouse{};
  // One event serves for every click below. The type is shared by all kinds of SDL event, so
  // changing it between down and up leaves the button and position in place.
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = static_cast<int>(at.x);
  mouse.button.y = static_cast<int>(at.y);
  // Without a touch screen the controls stay off the picture until a finger touches it, and a
  // click where they would be is the game's.
  EXPECT_FALSE(d.devices.Overlay().Shown()) << "no controls on a desktop before any touch";
  mouse.type = SDL_MOUSEBUTTONDOWN;
  d.Send(mouse);
  EXPECT_FALSE(d.in.GetButton("Jump"));
  EXPECT_FALSE(d.devices.Overlay().Shown()) << "a click does not bring the controls";
  EXPECT_EQ(d.in.LastDevice(), "keyboard") << "a desktop's mouse is spoken to in keys";
  mouse.type = SDL_MOUSEBUTTONUP;
  d.Send(mouse);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 11;
  // SDL gives finger positions as fractions of the window, not pixels, hence the division by its
  // size.
  finger.tfinger.x = at.x / 1920;
  finger.tfinger.y = at.y / 1080;
  d.Send(finger);
  EXPECT_TRUE(d.in.GetButtonDown("Jump"));
  EXPECT_TRUE(d.devices.Overlay().Shown()) << "the first touch brings the controls";
  EXPECT_EQ(d.in.LastDevice(), "touch");
  finger.type = SDL_FINGERUP;
  d.Send(finger);
  EXPECT_FALSE(d.in.GetButton("Jump"));
  // The same click that was ignored before the first touch now presses Jump, because the overlay
  // is showing.
  mouse.type = SDL_MOUSEBUTTONDOWN;
  d.Send(mouse);
  EXPECT_TRUE(d.in.GetButton("Jump"));
  EXPECT_EQ(d.in.LastDevice(), "touch") << "the mouse working the touch controls";
  mouse.type = SDL_MOUSEBUTTONUP;
  d.Send(mouse);
  EXPECT_FALSE(d.in.GetButton("Jump"));
  d.Send(KeyEvent(SDLK_SPACE, true));
  EXPECT_FALSE(d.devices.Overlay().Shown()) << "hidden while the keyboard is used";
  d.Send(KeyEvent(SDLK_SPACE, false));

  // A click away from the controls goes to a UI button there.
  Entity& b = d.tw.Create("Button");
  auto* rect = b.AddComponent<UIRect>();
  rect->size = {40, 20};
  b.AddComponent<UIImage>();
  // Counter belongs to this test alone, so it is registered before an entity is given one.
  TypeRegistry::Instance().Register<Counter>("Counter");
  auto* counter = b.AddComponent<Counter>();
  b.AddComponent<UIButton>()->onClick.push_back({b.Handle(), "Hit"});
  // The middle of the window, (240, 135) in the picture, which is where a UIRect with nothing but
  // a size ends up.
  mouse.button.x = 960;
  mouse.button.y = 540;
  mouse.type = SDL_MOUSEBUTTONDOWN;
  d.Send(mouse);
  mouse.type = SDL_MOUSEBUTTONUP;
  d.Send(mouse);
  EXPECT_EQ(counter->n, 1);
  // Return clicks the button the arrows focused.
  d.Send(KeyEvent(SDLK_DOWN, true));
  d.Send(KeyEvent(SDLK_RETURN, true));
  EXPECT_EQ(counter->n, 2);
}

TEST(InputDevicesTest, ATouchScreenShowsTheControlsBeforeTheFirstTouchAndKeepsThemAcrossStages) {
  Devices d;
  // Set through the engine and read back below through the devices: both lead to the same overlay.
  d.tw.engine().Pointers().Overlay().SetTouchScreen(true);
  d.tw.Create("HUD").AddComponent<TouchControls>();
  d.devices.BeginFrame(d.layout);
  EXPECT_TRUE(d.devices.Overlay().Shown());
  d.Send(KeyEvent(SDLK_SPACE, true));
  d.Send(KeyEvent(SDLK_SPACE, false));
  // Fatal, because the last check means nothing unless the keyboard has really hidden the controls
  // first.
  ASSERT_FALSE(d.devices.Overlay().Shown());
  // A new stage: a desktop player who used the keyboard does not get the controls back.
  d.tw.LoadScene(Json{{"entities", Json::array()}});
  d.devices.OnSceneLoaded();
  d.tw.Create("HUD").AddComponent<TouchControls>();
  // Neither the fresh TouchControls nor the new frame may undo the hiding, even though the touch
  // screen flag is still set.
  d.devices.BeginFrame(d.layout);
  EXPECT_FALSE(d.devices.Overlay().Shown());
}

TEST(InputDevicesTest, ATapOrAClickOnATitleCardCountsAsAnyInput) {
  // A title card that leads on at any input, as the game's cards do.
  const Json card = Json::parse(R"({"entities": [
      {"name": "Main Camera", "components": [{"type": "Camera2D", "fields": {}}]},
      {"name": "Loader", "components": [{"type": "SceneLoader", "fields": {"scene": 2, "onAnyInput": true}}]}]})");
  {
    for (bool finger : {true, false}) {
      SCOPED_TRACE(std::string(finger ? "finger" : "mouse") + " on a title card");
      // A new world for each pass, as the first one has already moved on to scene 2.
      Devices d;
      d.tw.LoadScene(card);
      d.devices.OnSceneLoaded();
      // Gives the card one frame to start before the input arrives.
      d.Frame();
      d.devices.BeginFrame(d.layout);
      SDL_Event e{};
      // Both branches aim at nearly the same spot: (0.5, 0.4) of the window is pixel (960, 432).
      // The card has no touch controls and no UI button, so nothing else can take the press.
      if (finger) {
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 4;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.4f;
      } else {
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 960;
        e.button.y = 430;
      }
      d.Send(e);
      // The loader acts on the input during a frame, so the scene index is read only after this
      // one.
      d.Frame();
      EXPECT_EQ(d.tw.world().SceneIndex(), 2) << "the card leads on to the descent";
    }
  }
}

TEST(InputDevicesTest, SdlKeysAndButtonsHaveTheGamesNames) {
  // SDLK_AC_BACK, the Back button on Android, shares the name Escape, so it works wherever Escape
  // is bound.
  struct Key {
    SDL_Keycode k;
    const char* name;
  } keys[] = {{SDLK_LCTRL, "LeftControl"}, {SDLK_RCTRL, "RightControl"}, {SDLK_c, "C"}, {SDLK_SPACE, "Space"},
              {SDLK_ESCAPE, "Escape"},     {SDLK_RETURN, "Return"},      {SDLK_5, "5"}, {SDLK_F11, "F11"},
              {SDLK_LSHIFT, "LeftShift"},  {SDLK_AC_BACK, "Escape"}};
  for (const auto& k : keys) EXPECT_EQ(detail::KeyName(k.k), k.name);
  struct Pad {
    SDL_GameControllerButton b;
    const char* name;
  } pads[] = {{SDL_CONTROLLER_BUTTON_A, "A"},
              {SDL_CONTROLLER_BUTTON_START, "Start"},
              {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DPadLeft"},
              {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"}};
  for (const auto& p : pads) EXPECT_EQ(detail::PadButtonName(p.b), p.name);
  // Zero, full and half deflection with a dead zone of 0.25. -16384 is half of the negative range,
  // so it gives -(0.5 - 0.25) / 0.75, about -0.333; full deflection must be exactly 1.
  EXPECT_EQ(detail::StickValue(0, 0.25f), 0);
  EXPECT_EQ(detail::StickValue(32767, 0.25f), 1);
  EXPECT_NEAR(detail::StickValue(-16384, 0.25f), -(0.5f - 0.25f) / 0.75f, 1e-3f);
}

}  // namespace
}  // namespace uc
