#pragma once
// The window's input devices: keyboard, game controllers, touch and mouse. Keys and pad
// buttons go through the bindings file into the engine's input; touches and clicks go to the
// touch overlay first and then to the UI; arrows, the d-pad, Return and the pad's A move and
// use the UI focus.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/Bindings.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/TouchOverlay.h"

union SDL_Event;

namespace uc {
class Engine;
class World;
}  // namespace uc

namespace uc::detail {

class SdlInputDevices {
 public:
  /// Reads the bindings file of the engine's assets ("keys", "pad", "padStick", "touch").
  explicit SdlInputDevices(Engine& engine);
  ~SdlInputDevices();

  /// One SDL event. `layout` maps window pixels to the logical picture; `pointScale` turns
  /// window coordinates (mouse) into pixels where they differ.
  void HandleEvent(const SDL_Event& e, const ViewLayout& layout, float pointScale = 1);
  /// Before each frame: whether the current scene shows the touch controls.
  void BeginFrame(const ViewLayout& layout);
  /// A new scene (its load cleared the input): keys, pad buttons and sticks still held are held
  /// again, without a fresh press; touches and the UI focus of the old scene are dropped.
  void OnSceneLoaded();
  /// Lets go of everything the devices hold (the window lost the focus).
  void ReleaseAll();

  const TouchOverlay& Overlay() const;
  float OverlayOpacity() const;

 private:
  void PointerDown(int64_t id, Vec2 p, bool finger);
  void PointerMove(int64_t id, Vec2 p);
  void PointerUp(int64_t id, Vec2 p);
  void Key(const std::string& name, bool down);
  void PadButton(int32_t pad, const std::string& name, bool down);
  void PadAxis(int32_t pad, int axis, int value);
  void Navigate(int dx, int dy);

  Engine& m_engine;
  Bindings m_bindings;
  float m_padDeadZone = 0.25f;
  ViewLayout m_layout;
  std::set<std::string> m_heldKeys;
  std::set<std::pair<int32_t, std::string>> m_heldPad;
  std::map<int32_t, void*> m_pads;    // instance id -> SDL_GameController
  std::map<int32_t, float> m_sticks;  // each pad's stick as it last pushed the axis
  std::map<int32_t, int> m_padNavY;   // last stick direction per pad, for one focus step per push
  bool m_mouseDown = false;
};

}  // namespace uc::detail
