#pragma once
/// Touch, mouse and focus input for a world's UI: presses and releases over UIButtons and
/// interactable UISliders, and focus moved by the keyboard or the pad. Positions are logical
/// pixels on a screen of the given size. No SDL here: the window feeds it.
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/UILayout.h"

namespace uc {

class World;
class UIButton;

class UISystem {
 public:
  /// A finger or the mouse went down. Returns true when the UI took it (a control, or a
  /// picture covering the spot).
  bool PointerDown(World& world, int64_t id, Vec2 p, float width, float height);
  /// Drags a slider held by this pointer.
  void PointerMove(World& world, int64_t id, Vec2 p, float width, float height);
  /// A button released under the pointer that pressed it is clicked.
  void PointerUp(World& world, int64_t id, Vec2 p, float width, float height);
  /// Moves the focus one step (dx, dy: -1, 0 or 1; y down) to the nearest navigable control
  /// that way, or nudges a focused slider left/right. The first step focuses a control.
  void Navigate(World& world, int dx, int dy, float width, float height);
  /// Once a frame, before input: when the focused control has gone or is hidden, the first
  /// shown `autoFocus` button (in drawing order) takes the focus.
  void Refresh(World& world, float width, float height);
  /// Clicks the focused button. Returns true when one was clicked.
  bool Submit(World& world);
  /// A box that holds the focus while it is shown (a full-screen advertisement): only the
  /// controls inside it take the focus, its `autoFocus` button first; nullptr lets go.
  void SetModal(Entity* box);
  /// Whether this pointer holds a button or a slider down.
  bool Holds(int64_t id) const {
    for (const auto& p : m_presses)
      if (p.id == id) return true;
    return false;
  }
  /// The focused button (nullptr if none or if the focus is on a slider).
  UIButton* FocusedButton() const;
  /// Forgets presses and focus (a new scene).
  void Reset();

 private:
  struct Press {
    int64_t id;
    EntityRef entity;
  };
  Entity* ControlAt(World& world, Vec2 p, float width, float height);
  // The shown modal box, or nullptr; and whether `e` may take the focus now.
  Entity* Modal() const;
  bool Reachable(const Entity& e) const;
  void SetFocus(Entity* e, bool visible);
  void DragSlider(Entity& e, Vec2 p, float width, float height);

  std::vector<Press> m_presses;
  std::vector<UINode> m_nodes;
  EntityRef m_focus;
  EntityRef m_modal;
};

}  // namespace uc
