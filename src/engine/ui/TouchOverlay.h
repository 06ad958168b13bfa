#pragma once
/// The on-screen controls for touch screens, laid out by the "touch" section of the bindings
/// file (assets/input/bindings.json):
///
///   "touch": {
///     "horizontal": "pad",            // "pad": the left/right buttons; "stick": a floating stick
///     "stick": {"zone": [0, 0.35, 0.5, 1], "radius": 24, "deadZone": 0.2,
///               "baseSprite": "sprite:touch/stick_base", "knobSprite": "sprite:touch/stick_knob"},
///     "controls": [
///       {"name": "Jump", "control": "Jump", "anchor": [1, 1], "offset": [-30, -30],
///        "radius": 16, "hitRadius": 26, "label": "A", "sprite": "sprite:touch/jump",
///        "pressedSprite": "sprite:touch/jump_pressed"}, ...]}
///
/// `control` is what the keyboard bindings name: "Horizontal-", "Horizontal+", a virtual button
/// or a key name ("B", "V", "Escape"). Positions are logical pixels from an anchor of the
/// screen (fractions, (0, 0) top-left). Hit areas (`hitRadius`) are larger than the drawn
/// circles (`radius`). A finger on the left/right pad may slide from one to the other.
///
/// The overlay shows from the start on a device with a touch screen, and elsewhere from the
/// first touch of a finger; it hides when the keyboard or a pad is used and shows again at the
/// next touch. A mouse presses the controls only while they are shown, and never shows them: a
/// desktop player who clicks through the menus keeps a clear picture. It is live only in scenes
/// that carry TouchControls while the game runs. No SDL here: the window feeds it pointer events.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace uc {

class InputState;

/// One on-screen touch button: where it sits, how big it is and which input control it presses.
struct TouchButton {
  std::string name, control, label;
  /// "sprite:atlas/frame" names drawn over the circle's box; without them a plain circle
  /// with the label is drawn.
  std::string sprite, pressedSprite;
  Vec2 anchor{1, 1}, offset;
  float radius = 16, hitRadius = 26;
  /// A left/right pad button (hidden when the floating stick replaces the pad).
  bool IsHorizontal() const { return control == "Horizontal-" || control == "Horizontal+"; }
};

struct TouchLayout {
  bool floatingStick = false;
  /// Where a finger may put the floating stick down: x0, y0, x1, y1 in screen fractions.
  float zone[4] = {0, 0.35f, 0.5f, 1};
  float stickRadius = 24, stickDeadZone = 0.2f;
  std::string stickBaseSprite, stickKnobSprite;
  std::vector<TouchButton> controls;

  /// The layout the game ships with (a left/right pad with crouch above it, Jump, Fire1, Fire2, bomb "B",
  /// bounce pad "V", pause "Escape"), drawn with the touch atlas.
  static TouchLayout Defaults();
  /// Reads the "touch" section of a bindings file; a missing file or section keeps the
  /// defaults. Throws DataError on malformed data.
  static TouchLayout Load(const std::string& bindingsFile);
};

/// The player's own choices for the controls, over the layout the bindings file gives.
struct TouchStyle {
  /// Size of every control and of its distance from its corner: 1 as laid out.
  float scale = 1;
  /// The two thumbs' sides swap: movement on the right, the actions on the left.
  bool leftHanded = false;
  /// -1 as the layout says; 0 the left/right pad; 1 the floating stick.
  int floatingStick = -1;
  bool operator==(const TouchStyle&) const = default;
};

class TouchOverlay {
 public:
  explicit TouchOverlay(TouchLayout layout = TouchLayout::Defaults())
      : m_base(layout), m_layout(std::move(layout)) {}

  /// The layout in use: the bindings file's, with the style applied.
  const TouchLayout& Layout() const { return m_layout; }
  /// Applies the player's style at once (held touches are let go).
  void SetStyle(const TouchStyle& style, InputState& input);
  const TouchStyle& Style() const { return m_style; }
  /// The logical picture size the controls are placed on.
  void SetScreen(float width, float height) {
    m_width = width;
    m_height = height;
  }
  /// What advertising covers now: a banner strip of `bannerSize` logical pixels at the bottom
  /// centre (zero: none), and whether a full-screen ad is up. The controls anchored to the
  /// bottom rise, each side's together, just clear of the strip; under a full-screen ad the
  /// controls are not live (the owner of the liveness asks `UnderFullScreenAd`).
  void SetAdCover(Vec2 bannerSize, bool fullScreen) {
    m_bannerSize = bannerSize;
    m_fullScreenAd = fullScreen;
  }
  bool UnderFullScreenAd() const { return m_fullScreenAd; }
  /// Logical pixels the bottom controls on the side of `c` rise to clear the banner strip.
  float RiseFor(const TouchButton& c) const;
  /// Live (drawn, taking touches) or not; going dead releases everything it holds.
  void SetLive(bool live, InputState& input);
  bool Live() const { return m_live; }
  /// Drawn: live and not hidden by keyboard or pad use.
  bool Shown() const { return m_live && m_visible; }
  /// The device has a touch screen: show the controls before the first touch.
  void SetTouchScreen(bool touchScreen) { m_visible = m_visible || touchScreen; }

  // ---- Pointer events in logical pixels; `id` tells fingers apart (the mouse is one) ----
  /// Returns true when the overlay took the touch (a control or the stick zone). A finger
  /// shows the overlay; the mouse (`finger` false) only uses it while it is shown.
  bool PointerDown(int64_t id, Vec2 p, InputState& input, bool finger = true);
  void PointerMove(int64_t id, Vec2 p, InputState& input);
  void PointerUp(int64_t id, InputState& input);
  /// The keyboard or a pad was used: hide (held touches stay held until lifted).
  void OnOtherDevice() { m_visible = false; }
  void ReleaseAll(InputState& input);

  /// Centre of a control on the present screen.
  Vec2 CenterOf(const TouchButton& c) const;
  /// The control a touch at `p` would press, or nullptr.
  const TouchButton* HitTest(Vec2 p) const;
  bool IsPressed(const TouchButton& c) const;
  /// Whether a control is drawn and touchable in the present mode.
  bool IsShownControl(const TouchButton& c) const { return !(m_layout.floatingStick && c.IsHorizontal()); }

  /// The floating stick: where a finger put it down and where the knob is (at rest: its
  /// resting place, `active` false).
  struct Stick {
    bool active = false;
    Vec2 origin, knob;
  };
  Stick StickState() const;

 private:
  struct Press {
    int64_t id;
    int control;  // index into the layout's controls, or -1 for the stick
    Vec2 origin;
  };
  std::string Source(int64_t id) const;
  void PressControl(int index, int64_t id, bool down, InputState& input);
  TouchLayout m_base;
  TouchStyle m_style;
  void UpdateStick(Press& p, Vec2 at, InputState& input);

  /// Centre of a control before it rises clear of the banner.
  Vec2 PlacedCenterOf(const TouchButton& c) const;

  TouchLayout m_layout;
  float m_width = 480, m_height = 270;
  Vec2 m_bannerSize;
  bool m_fullScreenAd = false;
  bool m_live = false, m_visible = false;
  std::vector<Press> m_presses;
  Vec2 m_stickKnob;
};

}  // namespace uc
