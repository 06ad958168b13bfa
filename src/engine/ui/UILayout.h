#pragma once
/// Lays out every active UI box of a world: parents before children, siblings in order, which
/// is also the drawing order (later boxes cover earlier ones).
#include <vector>

#include "engine/ui/UIRect.h"

namespace uc {

class World;

struct UINode {
  Entity* entity = nullptr;
  UIRect* rect = nullptr;
  ScreenRect box;
};

/// Fills `out` (cleared first) for a screen of `width` x `height` logical pixels.
void LayoutUI(World& world, float width, float height, std::vector<UINode>& out);
/// Lays out the UI trees below the given roots only (boxes without a parent box).
void LayoutUIFrom(const std::vector<UIRect*>& roots, float width, float height, std::vector<UINode>& out);

}  // namespace uc
