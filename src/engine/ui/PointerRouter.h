#pragma once
/// Where a finger or the mouse goes: the on-screen touch controls first, then the UI's buttons
/// and sliders, and otherwise a plain tap, which counts as "any input" (title cards). The window
/// feeds it from its devices and the input script's `touch` from its lines, so a scripted tap
/// takes the path a finger takes. Positions are logical pixels of the picture. No SDL here.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/ui/TouchOverlay.h"
#include "engine/ui/UISystem.h"

namespace uc {

class World;
class InputState;

class PointerRouter {
 public:
  explicit PointerRouter(TouchLayout layout = TouchLayout::Defaults()) : m_overlay(std::move(layout)) {}

  TouchOverlay& Overlay() { return m_overlay; }
  const TouchOverlay& Overlay() const { return m_overlay; }
  UISystem& UI() { return m_ui; }
  /// Opacity of the touch controls: the player's choice when set, otherwise the current
  /// scene's (its TouchControls), 0.5 without.
  float Opacity() const { return m_opacityChoice >= 0 ? m_opacityChoice : m_opacity; }
  /// The player's opacity for the controls in every scene, 0..1; below 0 leaves it to the scenes.
  void SetOpacityChoice(float opacity) { m_opacityChoice = opacity; }
  float OpacityChoice() const { return m_opacityChoice; }

  /// Before each frame: the logical picture size, and whether the scene shows the touch
  /// controls (it carries enabled TouchControls and the clock runs).
  void BeginFrame(World* world, float width, float height, InputState& input);

  /// A finger (`finger`) or the mouse went down, moved, came up. `id` tells fingers apart.
  void Down(World& world, int64_t id, Vec2 p, bool finger, InputState& input);
  void Move(World& world, int64_t id, Vec2 p, InputState& input);
  void Up(World* world, int64_t id, Vec2 p, InputState& input);
  /// Lets go of every pointer (focus lost).
  void ReleaseAll(World* world, InputState& input);
  /// A new scene: touches and the UI focus of the old one are dropped.
  void Reset(InputState& input);

  /// Keeps the places of presses that went to the UI or the picture (not to the touch controls,
  /// whose virtual controls the input state shows) until TakeTaps, for a recorder.
  void KeepTaps(bool keep) { m_keepTaps = keep; }
  std::vector<Vec2> TakeTaps() { return std::exchange(m_taps, {}); }

  float Width() const { return m_width; }
  float Height() const { return m_height; }

 private:
  enum class Target { None, Overlay, UI };
  TouchOverlay m_overlay;
  UISystem m_ui;
  std::map<int64_t, Target> m_pointers;
  std::vector<Vec2> m_taps;
  bool m_keepTaps = false;
  float m_width = 480, m_height = 270, m_opacity = 0.5f, m_opacityChoice = -1;
};

}  // namespace uc
