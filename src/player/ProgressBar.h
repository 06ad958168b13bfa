#pragma once
// A bar-shaped control: shows `current` out of `maximum` as the fill of an image.
#include "engine/Behaviour.h"
#include "engine/ui/UIImage.h"

namespace uc {

class ProgressBar : public Behaviour {
 public:
  float maximum = 1;
  float current = 0;
  Ref<UIImage> mask;

  /// The part of the bar shown, 0..1: empty when there is no positive maximum.
  float Fraction() const;
  /// Writes the fill at once (the bar also does it every frame).
  void Refresh();

  void OnFrame(float dt) override;

 public:
  static constexpr auto fields =
      std::tuple{Field("maximum", &ProgressBar::maximum), Field("current", &ProgressBar::current),
                 Field("mask", &ProgressBar::mask)};
};

}  // namespace uc
