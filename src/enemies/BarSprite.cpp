/*
 * Each late frame, stretches a sprite to a bar's fraction and shifts it so that its left end stays
 * put.
 */
#include "enemies/BarSprite.h"

#include "player/ProgressBar.h"

namespace uc {

void BarSprite::OnStart() {
  if (!bar) bar = GetComponentInChildren<ProgressBar>(true);
}

void BarSprite::OnLateFrame(float) {
  float f = bar->Fraction();
  Entity& e = *fill;
  Vec3 at = e.LocalPosition();
  e.SetLocalScale({fullScale.x * f, fullScale.y, 1});
  // Scaling works about the centre: at width 2 and fraction 0.5 the centre moves to -0.5, keeping
  // the left end at -1.
  e.SetLocalPosition({-width * (1 - f) / 2, at.y, at.z});
}

}  // namespace uc
