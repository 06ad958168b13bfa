/*
 * Places a box from its parent's box, found by walking up to the nearest ancestor with a UIRect,
 * or from the screen when there is none.
 */
#include "engine/ui/UIRect.h"

#include "engine/Entity.h"

namespace uc {

UIRect* UIRect::ParentRect() const {
  for (Entity* p = GetEntity().Parent(); p; p = p->Parent())
    if (UIRect* r = p->GetComponent<UIRect>()) return r;
  return nullptr;
}

ScreenRect UIRect::RectIn(const ScreenRect& parent) const {
  if (stretch) {
    return {parent.x + offset.x, parent.y + offset.y, parent.w, parent.h};
  }
  ScreenRect r;
  r.w = size.x;
  r.h = size.y;
  // With parent x 0 and w 320, anchor 1, pivot 1, offset -4 and size 100, x is 0 + 320 - 4 - 100 =
  // 216.
  r.x = parent.x + anchor.x * parent.w + offset.x - pivot.x * size.x;
  r.y = parent.y + anchor.y * parent.h + offset.y - pivot.y * size.y;
  return r;
}

ScreenRect UIRect::ComputeRect(float screenWidth, float screenHeight) const {
  const UIRect* parent = ParentRect();
  ScreenRect p =
      parent ? parent->ComputeRect(screenWidth, screenHeight) : ScreenRect{0, 0, screenWidth, screenHeight};
  return RectIn(p);
}

}  // namespace uc
