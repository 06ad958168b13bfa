#include "engine/ui/UILayout.h"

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
  std::vector<UIRect*> roots;
  for (Entity* e : world.Entities()) {
    if (e->IsDestroying() || !e->ActiveInHierarchy()) continue;
    if (UIRect* r = e->GetComponent<UIRect>(); r && !r->ParentRect()) roots.push_back(r);
  }
  LayoutUIFrom(roots, width, height, out);
}

}  // namespace uc
