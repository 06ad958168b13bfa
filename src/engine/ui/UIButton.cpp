#include "engine/ui/UIButton.h"

#include "engine/Entity.h"
#include "engine/Log.h"

namespace uc {

void UIButton::Click() {
  if (!interactable) return;
  // The list is copied: an operation may change this button (or destroy it).
  std::vector<ButtonAction> actions = onClick;
  for (const ButtonAction& a : actions) {
    Entity* target = a.target.Get();
    if (!target) {
      LogLine("UIButton '", GetEntity().name, "': the target of '", a.operation, "' is gone");
      continue;
    }
    bool called = false;
    // Snapshot: the call may add or remove components.
    std::vector<Component*> comps;
    for (const auto& c : target->Components()) comps.push_back(c.get());
    for (Component* c : comps) called = c->CallOperation(a.operation) || called;
    if (!called)
      LogLine("UIButton '", GetEntity().name, "': no operation '", a.operation, "' on '", target->name, "'");
  }
}

Color UIButton::Tint() const {
  if (!interactable) return disabledColor;
  if (m_pressed) return pressedColor;
  if (m_focused) return focusColor;
  return {1, 1, 1, 1};
}

}  // namespace uc
