#include "player/ProgressBar.h"

#include <cmath>

namespace uc {

float ProgressBar::Fraction() const {
  // A bar whose maximum is not set yet (or was set to nothing) reads as empty rather than
  // full: 5 / 0 would otherwise show a full bar and 0 / 0 nothing at all.
  if (!(maximum > 0) || !std::isfinite(current)) return 0;
  const float f = current / maximum;
  return f < 0 ? 0 : (f > 1 ? 1 : f);
}

void ProgressBar::Refresh() {
  if (UIImage* m = mask.Get()) m->SetFillAmount(Fraction());
}

void ProgressBar::OnFrame(float) { Refresh(); }

}  // namespace uc
