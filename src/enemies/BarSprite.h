#pragma once
#include "engine/Behaviour.h"

namespace uc {

class ProgressBar;

/// Shows a bar over a body in the world (an enemy's health): screen-space images cannot follow
/// a body, so the fill is a sprite stretched to the bar's fraction from its left end.
class BarSprite : public Behaviour {
 public:
  /// The bar whose fraction is shown; the first on this entity or its children when not set.
  Ref<ProgressBar> bar;
  /// The sprite entity that is stretched; a child of this entity.
  EntityRef fill;
  /// The fill's scale when the bar is full.
  Vec2 fullScale{1, 1};
  /// The fill's width when the bar is full, in world units.
  float width = 1;

  void OnStart() override;
  void OnLateFrame(float dt) override;

 public:
  static constexpr auto fields =
      std::tuple{Field("bar", &BarSprite::bar), Field("fill", &BarSprite::fill),
                 Field("fullScale", &BarSprite::fullScale), Field("width", &BarSprite::width)};
};

}  // namespace uc
