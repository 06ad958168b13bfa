#pragma once
/// A control that calls named operations when it is clicked: a tap or a mouse click released
/// over it, or the submit key (Return, the pad's A) while it has the focus. The UIImage on the
/// same entity shows its state (pressed, focused, disabled).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace uc {

/// One call of a click: the named operation on the target entity's components.
struct ButtonAction {
  EntityRef target;
  std::string operation;

  static constexpr auto fields =
      std::tuple{Field("target", &ButtonAction::target), Field("operation", &ButtonAction::operation)};
};

class UIButton : public Component {
 public:
  /// Called in list order, on every component of the target that has the operation.
  std::vector<ButtonAction> onClick;
  bool interactable = true;
  /// The keyboard and the pad may move the focus to it (menus). Off for controls that should
  /// only be touched, so that play keys never wander through them.
  bool navigable = true;
  /// Takes the focus whenever it is shown and the focus is nowhere to be seen (a menu's first
  /// button, the first control of a panel), so a keyboard or pad player can press at once.
  bool autoFocus = false;
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  Color focusColor{1, 0.85f, 0.55f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 0.6f};

  /// Runs the onClick list now. A target that is gone or lacks the operation is skipped with
  /// a log line.
  void Click();
  /// The tint for the button's image in its present state (white when idle).
  Color Tint() const;

  // UI input sets these (the press and the focus it tracks).
  void SetPressed(bool p) { m_pressed = p; }
  void SetFocused(bool f) { m_focused = f; }
  bool IsPressed() const { return m_pressed; }
  bool IsFocused() const { return m_focused; }

 private:
  bool m_pressed = false, m_focused = false;

 public:
  static constexpr auto fields = std::tuple{Field("onClick", &UIButton::onClick),
                                            Field("interactable", &UIButton::interactable),
                                            Field("navigable", &UIButton::navigable),
                                            Field("autoFocus", &UIButton::autoFocus),
                                            Field("pressedColor", &UIButton::pressedColor),
                                            Field("focusColor", &UIButton::focusColor),
                                            Field("disabledColor", &UIButton::disabledColor)};
  static constexpr auto operations = std::tuple{Op("Click", &UIButton::Click)};
};

/// Marks a scene played by touch: while it is active and the game runs (time scale above 0),
/// the on-screen controls of the bindings file's "touch" section show and take touches.
class TouchControls : public Component {
 public:
  /// How opaque the drawn controls are (they never hide the game).
  float opacity = 0.5f;

  static constexpr auto fields = std::tuple{Field("opacity", &TouchControls::opacity)};
};

}  // namespace uc
