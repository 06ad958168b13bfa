/*
 * Turns pointer events, direction steps and submit into clicks, slider changes and focus moves.
 * Hit testing and navigation lay the UI out afresh into the shared m_nodes, which is in drawing
 * order, so a backward walk meets the topmost box first. A press is remembered by pointer id and
 * entity handle: later moves drag its slider, and the release clicks its button if that button is
 * still the control under the pointer. The focus and the modal box are handles too, looked up
 * again at each use because entities may go between calls.
 */
#include "engine/ui/UISystem.h"

#include <cmath>

#include "engine/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"

namespace uc {

namespace {
UIButton* LiveButton(Entity& e) {
  UIButton* b = e.GetComponent<UIButton>();
  return b && b->IsEnabled() && b->interactable ? b : nullptr;
}
UISlider* LiveSlider(Entity& e) {
  UISlider* s = e.GetComponent<UISlider>();
  return s && s->IsEnabled() && s->interactable ? s : nullptr;
}
// A button or slider counts even when disabled, so a press on it does not fall through to what
// lies beneath. An image counts only while enabled and not fully transparent.
bool Catches(Entity& e) {
  if (e.GetComponent<UIButton>() || e.GetComponent<UISlider>()) return true;
  UIImage* img = e.GetComponent<UIImage>();
  return img && img->IsEnabled() && img->color.a > 0;
}
}  // namespace

Entity* UISystem::ControlAt(World& world, Vec2 p, float width, float height) {
  LayoutUI(world, width, height, m_nodes);
  // The topmost box under the point decides; a label or icon on a button passes the press to it.
  for (size_t i = m_nodes.size(); i-- > 0;) {
    const UINode& n = m_nodes[i];
    if (!n.box.Contains(p) || !Catches(*n.entity)) continue;
    for (Entity* e = n.entity; e; e = e->Parent())
      if (LiveButton(*e) || LiveSlider(*e)) return e;
    // With no live control at or above the hit box, the box itself is returned, so PointerDown
    // still reports the press as taken.
    return n.entity;
  }
  return nullptr;
}

bool UISystem::PointerDown(World& world, int64_t id, Vec2 p, float width, float height) {
  // Drops an older press of the same id without a click, so an id holds at most one control.
  PointerUp(world, id, p, -1, -1);
  Entity* e = ControlAt(world, p, width, height);
  if (!e) return false;
  // Hides the highlight but keeps the focus, so the next Navigate can move on from that control.
  SetFocus(m_focus.Get(), false);
  if (UIButton* b = LiveButton(*e)) {
    b->SetPressed(true);
    m_presses.push_back({id, e->Handle()});
  } else if (LiveSlider(*e)) {
    m_presses.push_back({id, e->Handle()});
    DragSlider(*e, p, width, height);
  }
  return true;
}

void UISystem::DragSlider(Entity& e, Vec2 p, float width, float height) {
  UISlider* s = LiveSlider(e);
  UIRect* r = e.GetComponent<UIRect>();
  if (!s || !r) return;
  ScreenRect box = r->ComputeRect(width, height);
  // For a box at x 10, 40 wide, a pointer at x 20 gives 0.25; positions past the ends are limited
  // by SetNormalizedValue.
  if (box.w > 0) s->SetNormalizedValue((p.x - box.x) / box.w);
}

void UISystem::PointerMove(World& world, int64_t id, Vec2 p, float width, float height) {
  for (const auto& press : m_presses)
    if (press.id == id)
      if (Entity* e = press.entity.Get(); e && LiveSlider(*e)) DragSlider(*e, p, width, height);
}

void UISystem::PointerUp(World& world, int64_t id, Vec2 p, float width, float height) {
  for (size_t i = 0; i < m_presses.size(); ++i) {
    if (m_presses[i].id != id) continue;
    EntityRef pressed = m_presses[i].entity;
    // Erased before the click, so the press is already forgotten whatever the button's operations
    // do.
    m_presses.erase(m_presses.begin() + static_cast<long>(i));
    Entity* e = pressed.Get();
    if (!e) return;
    UIButton* b = e->GetComponent<UIButton>();
    if (!b) return;
    b->SetPressed(false);
    // width < 0: the press is only being dropped, not released over anything.
    if (width >= 0 && e->ActiveInHierarchy() && LiveButton(*e) && ControlAt(world, p, width, height) == e)
      b->Click();
    return;
  }
}

void UISystem::SetFocus(Entity* e, bool visible) {
  if (Entity* old = m_focus.Get()) {
    if (UIButton* b = old->GetComponent<UIButton>()) b->SetFocused(false);
    if (UISlider* s = old->GetComponent<UISlider>()) s->SetFocused(false);
  }
  m_focus = e ? e->Handle() : EntityRef();
  if (e && visible) {
    if (UIButton* b = e->GetComponent<UIButton>()) b->SetFocused(true);
    if (UISlider* s = e->GetComponent<UISlider>()) s->SetFocused(true);
  }
}

void UISystem::SetModal(Entity* box) { m_modal = box ? box->Handle() : EntityRef(); }

// A hidden modal box keeps its handle, so it confines the focus again once it is shown.
Entity* UISystem::Modal() const {
  Entity* m = m_modal.Get();
  return m && m->ActiveInHierarchy() && !m->IsDestroying() ? m : nullptr;
}

bool UISystem::Reachable(const Entity& e) const {
  const Entity* modal = Modal();
  if (!modal) return true;
  for (const Entity* p = &e; p; p = p->Parent())
    if (p == modal) return true;
  return false;
}

void UISystem::Navigate(World& world, int dx, int dy, float width, float height) {
  // The pointers in current and candidates lead into m_nodes, so it must not be laid out again
  // before this step ends.
  LayoutUI(world, width, height, m_nodes);
  const UINode* current = nullptr;
  std::vector<const UINode*> candidates;
  for (const UINode& n : m_nodes) {
    UIButton* b = LiveButton(*n.entity);
    if (!(b && b->navigable) && !LiveSlider(*n.entity)) continue;
    // Controls behind a full-screen card cannot be seen, so they cannot be chosen.
    if (!Reachable(*n.entity)) continue;
    candidates.push_back(&n);
    if (n.entity == m_focus.Get()) current = &n;
  }
  if (candidates.empty()) return;
  if (!current) {
    // The first step only shows where the focus is: the top-left control.
    const UINode* first = candidates.front();
    for (const UINode* n : candidates)
      if (n->box.y < first->box.y - 0.5f ||
          (std::fabs(n->box.y - first->box.y) <= 0.5f && n->box.x < first->box.x))
        first = n;
    SetFocus(first->entity, true);
    return;
  }
  if (dx != 0 && dy == 0)
    if (UISlider* s = LiveSlider(*current->entity)) {
      s->SetNormalizedValue(s->NormalizedValue() + 0.1f * static_cast<float>(dx));
      return;
    }
  Vec2 dir{static_cast<float>(dx), static_cast<float>(dy)};
  Vec2 from = current->box.Center();
  const UINode* best = nullptr;
  float bestScore = 0;
  // Sideways distance counts double: stepping right, a level control 40 ahead scores 40, while one
  // 20 ahead and 15 off scores 50, so the first wins.
  for (const UINode* n : candidates) {
    if (n == current) continue;
    Vec2 d = n->box.Center() - from;
    float along = Vec2::Dot(d, dir);
    if (along <= 0.5f) continue;
    float across = std::fabs(dir.x != 0 ? d.y : d.x);
    float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = n;
      bestScore = score;
    }
  }
  // With nothing that way the focus stays put, and its highlight is shown again.
  SetFocus(best ? best->entity : current->entity, true);
}

void UISystem::Refresh(World& world, float width, float height) {
  Entity* focus = m_focus.Get();
  if (focus && focus->ActiveInHierarchy() && (LiveButton(*focus) || LiveSlider(*focus)) && Reachable(*focus))
    return;
  LayoutUI(world, width, height, m_nodes);
  for (const UINode& n : m_nodes) {
    UIButton* b = LiveButton(*n.entity);
    if (b && b->navigable && b->autoFocus && Reachable(*n.entity)) {
      SetFocus(n.entity, true);
      return;
    }
  }
}

bool UISystem::Submit(World& world) {
  UIButton* b = FocusedButton();
  if (!b || !b->GetEntity().ActiveInHierarchy() || !b->interactable || !b->IsEnabled() ||
      !Reachable(b->GetEntity()))
    return false;
  // The highlight is set first because the click may destroy the button.
  SetFocus(&b->GetEntity(), true);
  b->Click();
  return true;
}

UIButton* UISystem::FocusedButton() const {
  Entity* e = m_focus.Get();
  return e ? e->GetComponent<UIButton>() : nullptr;
}

void UISystem::Reset() {
  m_presses.clear();
  m_focus = EntityRef();
  m_modal = EntityRef();
}

}  // namespace uc
