#pragma once
/// A screen-space box, laid out in logical pixels (x right, y down, origin at the top-left of
/// the picture) against the screen or against the nearest parent entity's UIRect. Anchoring
/// to a corner or an edge keeps a control there whatever the screen's aspect ratio.
#include "engine/Component.h"
#include "engine/Fields.h"

namespace uc {

/// A rectangle in logical pixels.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool operator==(const ScreenRect&) const = default;
};

class UIRect : public Component {
 public:
  /// The point of the parent box the control hangs from, in fractions: (0, 0) top-left,
  /// (1, 1) bottom-right, (0.5, 0) the middle of the top edge.
  Vec2 anchor{0.5f, 0.5f};
  /// The point of the control itself placed at the anchor, in fractions of its size.
  Vec2 pivot{0.5f, 0.5f};
  /// Logical pixels from the anchor to the pivot (x right, y down).
  Vec2 offset;
  /// Logical pixels.
  Vec2 size{100, 20};
  /// Covers the parent box instead (moved by `offset`; anchor, pivot and size are not used).
  bool stretch = false;

  /// Where the control lies on a screen of that logical size (walks up the parent boxes).
  ScreenRect ComputeRect(float screenWidth, float screenHeight) const;
  /// The same, given the parent box already laid out.
  ScreenRect RectIn(const ScreenRect& parent) const;
  /// The nearest UIRect on a parent entity, or nullptr when the parent box is the screen.
  UIRect* ParentRect() const;

  static constexpr auto fields = std::tuple{Field("anchor", &UIRect::anchor), Field("pivot", &UIRect::pivot),
                                            Field("offset", &UIRect::offset), Field("size", &UIRect::size),
                                            Field("stretch", &UIRect::stretch)};
};

}  // namespace uc
