/*
 * Turns SDL events into the engine's input state, pointer actions and UI focus moves. HandleEvent
 * sorts the events: keys and pad buttons pass through Key and PadButton, which forward only real
 * changes to the bindings, while fingers and the left mouse button share the Pointer methods. The
 * sets of held keys and buttons and the stick values remember what the devices are doing, so
 * OnSceneLoaded can put it back after a load and ReleaseAll can undo it. The last layout seen is
 * kept because focus moves need the logical picture size.
 */
#include "engine/detail/SdlInputDevices.h"

#include <SDL.h>

#include <fstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/DataError.h"
#include "engine/DataReader.h"
#include "engine/Engine.h"
#include "engine/JsonFile.h"
#include "engine/detail/SdlKeyNames.h"
#include "engine/ui/UIButton.h"

namespace uc::detail {

namespace {
// Finger ids are masked to be non-negative in HandleEvent, so the mouse can't collide with a
// finger.
constexpr int64_t kMouseId = -1;

// Returns the fallback when the file can't be read, isn't a JSON object or has no "padStick". The
// upper limit of 0.95 is the one StickValue clamps to.
float ReadPadDeadZone(const std::string& file, float fallback) {
  Json j;
  if (!ReadJsonFile(file, j) || !j.is_object() || !j.contains("padStick")) return fallback;
  LoadContext ctx(nullptr, file);
  ctx.PushField("padStick");
  return ReadOr(ReadObject(j, "padStick", ctx), "deadZone", fallback, ctx, Range(0, 0.95));
}

// A phone or tablet: its player needs the touch controls before the first touch.
bool HasTouchScreen() {
#ifdef __EMSCRIPTEN__
  // The browser's SDL always reports a touch device; the page knows what the screen is.
  return MAIN_THREAD_EM_ASM_INT({
           return (navigator.maxTouchPoints > 0 ||
                   (window.matchMedia && matchMedia("(pointer: coarse)").matches))
                      ? 1
                      : 0;
         }) != 0;
#else
  return SDL_GetNumTouchDevices() > 0;
#endif
}
}  // namespace

// Starts from the default bindings and loads the file over them. The dead zone passes its own
// initial value, 0.25, as the fallback.
SdlInputDevices::SdlInputDevices(Engine& engine) : m_engine(engine), m_bindings(Bindings::Defaults()) {
  std::string file = engine.Config().assetsDir + "/input/bindings.json";
  m_bindings.Load(file);
  m_padDeadZone = ReadPadDeadZone(file, m_padDeadZone);
  engine.Pointers().Overlay().SetTouchScreen(HasTouchScreen());
  // Touches are handled as touches; SDL's imitation mouse clicks would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // This covers the opposite direction: a mouse click must not come back as an imitation finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlInputDevices::~SdlInputDevices() {
  for (auto& [id, pad] : m_pads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

const TouchOverlay& SdlInputDevices::Overlay() const { return m_engine.Pointers().Overlay(); }
float SdlInputDevices::OverlayOpacity() const { return m_engine.Pointers().Opacity(); }

void SdlInputDevices::BeginFrame(const ViewLayout& layout) {
  m_layout = layout;
  m_engine.Pointers().BeginFrame(m_engine.CurrentWorld(), static_cast<float>(layout.logicalWidth),
                                 static_cast<float>(layout.logicalHeight), m_engine.Input());
}

// Applies the held sets to the bindings directly. Going through Key or PadButton would do nothing,
// because the names are still recorded as held and would be taken for repeats.
void SdlInputDevices::OnSceneLoaded() {
  InputState& in = m_engine.Input();
  m_engine.Pointers().Reset(in);
  // A mouse button held through the load no longer drags: its motion is ignored until it is
  // pressed again.
  m_mouseDown = false;
  // A run button held through the load keeps running, but is not pressed anew.
  for (const auto& k : m_heldKeys) m_bindings.ApplyKey(in, k, true);
  for (const auto& [pad, b] : m_heldPad) m_bindings.ApplyPad(in, b, true);
  for (const auto& [id, v] : m_sticks) in.SetAxis("Horizontal", "pad:stick:" + std::to_string(id), v);
  // Has to follow the reapplied holds: ending the frame here is what keeps them from counting as
  // fresh presses.
  in.EndFrame();
}

void SdlInputDevices::ReleaseAll() {
  // Loops over a copy, because Key erases from m_heldKeys and would invalidate the iterator. The
  // pad buttons below need the same.
  for (const auto& k : std::set<std::string>(m_heldKeys)) Key(k, false);
  for (const auto& [pad, b] : std::set<std::pair<int32_t, std::string>>(m_heldPad)) PadButton(pad, b, false);
  for (const auto& [id, v] : m_sticks)
    m_engine.Input().SetAxis("Horizontal", "pad:stick:" + std::to_string(id), 0);
  m_sticks.clear();
  // Forgetting the directions means a stick still pushed gives one new focus step at its next
  // event.
  m_padNavY.clear();
  m_engine.Pointers().ReleaseAll(m_engine.CurrentWorld(), m_engine.Input());
  m_mouseDown = false;
}

void SdlInputDevices::Key(const std::string& name, bool down) {
  // Drops presses of a key already held and releases of one that isn't, such as the real key-up
  // arriving after ReleaseAll has let go of it.
  if (down == (m_heldKeys.count(name) > 0)) return;
  if (down)
    m_heldKeys.insert(name);
  else
    m_heldKeys.erase(name);
  m_bindings.ApplyKey(m_engine.Input(), name, down);
}

void SdlInputDevices::PadButton(int32_t pad, const std::string& name, bool down) {
  // Keyed by pad and name, so the same button on two pads makes two entries.
  auto key = std::make_pair(pad, name);
  if (down == (m_heldPad.count(key) > 0)) return;
  if (down)
    m_heldPad.insert(key);
  else
    m_heldPad.erase(key);
  m_bindings.ApplyPad(m_engine.Input(), name, down);
}

void SdlInputDevices::Navigate(int dx, int dy) {
  if (World* w = m_engine.CurrentWorld())
    m_engine.Pointers().UI().Navigate(*w, dx, dy, static_cast<float>(m_layout.logicalWidth),
                                      static_cast<float>(m_layout.logicalHeight));
}

// The horizontal axis drives movement and the vertical one only the UI focus; other axes are
// ignored.
void SdlInputDevices::PadAxis(int32_t pad, int axis, int value) {
  float v = StickValue(value, m_padDeadZone);
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    // Each pad writes under its own source name, so one stick returning to rest doesn't overwrite
    // another's value.
    m_engine.Input().SetAxis("Horizontal", "pad:stick:" + std::to_string(pad), v);
    m_sticks[pad] = v;
    // A stick resting inside the dead zone reads 0, so its jitter doesn't make the pad the last
    // used device.
    if (v != 0) {
      m_engine.Input().SetLastDevice("pad");
      m_engine.Pointers().Overlay().OnOtherDevice();
    }
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    // One focus step per push of the stick, like a d-pad press.
    int dir = v > 0.5f ? 1 : (v < -0.5f ? -1 : 0);
    // Readings of 0.6, 0.9, 0.3 and 0.7 give two steps, at 0.6 and 0.7: falling to 0.5 or below
    // stores 0 and arms the next step. SDL's vertical axis grows downwards, as dy does.
    if (dir != 0 && dir != m_padNavY[pad]) Navigate(0, dir);
    m_padNavY[pad] = dir;
  }
}

void SdlInputDevices::PointerDown(int64_t id, Vec2 p, bool finger) {
  // The mouse of a desktop goes with its keyboard: the game speaks of keys to it, unless it is
  // working the touch controls on screen.
  m_engine.Input().SetLastDevice(finger || m_engine.Pointers().Overlay().Shown() ? "touch" : "keyboard");
  if (World* w = m_engine.CurrentWorld()) m_engine.Pointers().Down(*w, id, p, finger, m_engine.Input());
}

void SdlInputDevices::PointerMove(int64_t id, Vec2 p) {
  if (World* w = m_engine.CurrentWorld()) m_engine.Pointers().Move(*w, id, p, m_engine.Input());
}

// Unlike a press or a move, a release is passed on even when there is no world, so the pointer
// doesn't stay down.
void SdlInputDevices::PointerUp(int64_t id, Vec2 p) {
  m_engine.Pointers().Up(m_engine.CurrentWorld(), id, p, m_engine.Input());
}

void SdlInputDevices::HandleEvent(const SDL_Event& e, const ViewLayout& layout, float pointScale) {
  m_layout = layout;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so holding an arrow key moves the focus once.
      if (e.key.repeat) return;
      bool down = e.type == SDL_KEYDOWN;
      std::string name = KeyName(e.key.keysym.sym);
      if (name.empty()) return;
      Key(name, down);
      // A release only updates the held state; changing the last device and moving the focus
      // belong to presses.
      if (!down) return;
      m_engine.Input().SetLastDevice("keyboard");
      m_engine.Pointers().Overlay().OnOtherDevice();
      SDL_Keycode k = e.key.keysym.sym;
      // Negative dy is up. Return and keypad Enter use the focused control, except with Alt held.
      if (k == SDLK_UP)
        Navigate(0, -1);
      else if (k == SDLK_DOWN)
        Navigate(0, 1);
      else if (k == SDLK_LEFT)
        Navigate(-1, 0);
      else if (k == SDLK_RIGHT)
        Navigate(1, 0);
      else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && !(e.key.keysym.mod & KMOD_ALT))
        if (World* w = m_engine.CurrentWorld()) m_engine.Pointers().UI().Submit(*w);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event which is a device index, valid only for opening. The removal, button and
      // axis events carry the instance id, so that is the key for m_pads.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // Opening a controller that is already open adds a reference to the same handle; closing
        // it here gives back just that extra reference.
        if (m_pads.count(id))
          SDL_GameControllerClose(pad);
        else
          m_pads[id] = pad;
      }
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      int32_t id = e.cdevice.which;
      // The unplugged pad sends no releases of its own, so its buttons are let go here and its
      // axis is set to 0 below. Without this the player would keep running.
      for (const auto& [pad, b] : std::set<std::pair<int32_t, std::string>>(m_heldPad))
        if (pad == id) PadButton(pad, b, false);
      m_engine.Input().SetAxis("Horizontal", "pad:stick:" + std::to_string(id), 0);
      m_sticks.erase(id);
      if (auto it = m_pads.find(id); it != m_pads.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        m_pads.erase(it);
      }
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      std::string name = PadButtonName(e.cbutton.button);
      if (name.empty()) return;
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      PadButton(e.cbutton.which, name, down);
      if (!down) return;
      m_engine.Input().SetLastDevice("pad");
      m_engine.Pointers().Overlay().OnOtherDevice();
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          Navigate(0, -1);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          Navigate(0, 1);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          Navigate(-1, 0);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          Navigate(1, 0);
          break;
        case SDL_CONTROLLER_BUTTON_A:
          if (World* w = m_engine.CurrentWorld()) m_engine.Pointers().UI().Submit(*w);
          break;
        default:
          break;
      }
      return;
    }
    case SDL_CONTROLLERAXISMOTION:
      PadAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      Vec2 p = layout.WindowToLogical(e.tfinger.x * layout.windowWidth, e.tfinger.y * layout.windowHeight);
      // Clears the top bit, which keeps the id at 0 or above and apart from kMouseId.
      auto id = static_cast<int64_t>(e.tfinger.fingerId & 0x7fffffffffffffffLL);
      if (e.type == SDL_FINGERDOWN)
        PointerDown(id, p, true);
      else if (e.type == SDL_FINGERMOTION)
        PointerMove(id, p);
      else
        PointerUp(id, p);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Skips mouse events that SDL made from touches, since the finger events already cover them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Vec2 p = layout.WindowToLogical(e.button.x * pointScale, e.button.y * pointScale);
      m_mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
      if (m_mouseDown)
        PointerDown(kMouseId, p, false);
      else
        PointerUp(kMouseId, p);
      return;
    }
    case SDL_MOUSEMOTION: {
      // Motion counts only as a drag with the left button down; there is no hover.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return;
      PointerMove(kMouseId, layout.WindowToLogical(e.motion.x * pointScale, e.motion.y * pointScale));
      return;
    }
    default:
      return;
  }
}

}  // namespace uc::detail
