#include "engine/ui/UIImage.h"

#include <cmath>

namespace uc {

namespace {
// A bar whose maximum is 0 divides to infinity or NaN; neither may reach the drawing.
float LimitFill(float a) { return std::isnan(a) ? 0.0f : Clamp(a, 0.0f, 1.0f); }
}  // namespace

float UIImage::FillAmount() const { return LimitFill(fillAmount); }

void UIImage::SetFillAmount(float amount) { fillAmount = LimitFill(amount); }

}  // namespace uc
