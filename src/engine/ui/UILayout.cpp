#include "engine/ui/UILayout.h"

#include <algorithm>

#include "engine/World.h"

namespace uc {

namespace {
void Visit(Entity& e, const ScreenRect& parentBox, std::vector<UINode>& out) {
  if (!e.ActiveInHierarchy() || e.IsDestroying()) return;
  ScreenRect box = parentBox;
  if (UIRect* r = e.GetComponent<UIRect>(); r && r->IsEnabled()) {
    box = r->RectIn(parentBox);
    out.push_back({&e, r, box});
  }
  for (Entity* c : e.Children()) Visit(*c, box, out);
}
}  // namespace

void LayoutUIFrom(const std::vector<UIRect*>& roots, float width, float height, std::vector<UINode>& out) {
  out.clear();
  ScreenRect screen{0, 0, width, height};
  for (UIRect* r : roots) Visit(r->GetEntity(), screen, out);
}

void LayoutUI(World& world, float width, float height, std::vector<UINode>& out) {
  // The roots are the topmost boxes, in creation order. Only a root above a live box can lay
  // out anything, so the roots are found from the live boxes up, not by a walk of every entity.
  std::vector<Entity*> roots;
  for (Component* c : world.LiveOfType<UIRect>()) {
    Entity* root = nullptr;
    for (Entity* e = &c->GetEntity(); e; e = e->Parent())
      if (e->GetComponent<UIRect>()) root = e;
    if (root && !root->IsDestroying()) roots.push_back(root);
  }
  std::sort(roots.begin(), roots.end(), [](const Entity* a, const Entity* b) { return a->Id() < b->Id(); });
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  out.clear();
  ScreenRect screen{0, 0, width, height};
  for (Entity* e : roots) Visit(*e, screen, out);
}

}  // namespace uc
