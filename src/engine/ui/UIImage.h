#pragma once
/// A picture in a UIRect: a sprite stretched over the box, or a plain colour box when it has
/// none. The fill amount shows only part of it (bars, cool-downs).
#include <string>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace uc {

class UIImage : public Component {
 public:
  /// None draws a box of `color`.
  SpriteRef sprite;
  /// Tint multiplied into the sprite; alpha fades it.
  Color color;
  /// Which way a partial fill grows: "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom".
  std::string fillDirection = "LeftToRight";

  /// The shown part, 0..1.
  float FillAmount() const;
  /// Sets the shown part; values outside 0..1 are limited to it (not-a-number shows nothing).
  void SetFillAmount(float amount);

 private:
  float fillAmount = 1;

 public:
  static constexpr auto fields =
      std::tuple{Field("sprite", &UIImage::sprite), Field("color", &UIImage::color),
                 Field("fillDirection", &UIImage::fillDirection), Field("fillAmount", &UIImage::fillAmount)};
};

}  // namespace uc
