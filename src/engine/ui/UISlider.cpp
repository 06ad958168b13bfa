/*
 * Keeps a value within its range and hands its share of that range to the fill image; the value
 * and range setters all end in SetValue, which limits first and then refreshes.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/Entity.h"

namespace uc {

namespace {
float Limit(float v, float lo, float hi) {
  if (std::isnan(v)) return lo;
  // A range given upside down still holds the value between its two ends.
  if (hi < lo) std::swap(lo, hi);
  return Clamp(v, lo, hi);
}
}  // namespace

float UISlider::Value() const { return Limit(value, minValue, maxValue); }

void UISlider::SetValue(float v) {
  value = Limit(v, minValue, maxValue);
  Refresh();
}

void UISlider::SetMinValue(float v) {
  minValue = v;
  SetValue(value);
}

void UISlider::SetMaxValue(float v) {
  maxValue = v;
  SetValue(value);
}

float UISlider::NormalizedValue() const {
  float span = maxValue - minValue;
  // An empty range would divide by zero. An upside-down one works: min 10, max 0 and value 8 give
  // -2 / -10 = 0.2.
  if (span == 0 || std::isnan(span)) return 0;
  return Clamp((Value() - minValue) / span, 0.0f, 1.0f);
}

void UISlider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * Clamp(t, 0.0f, 1.0f));
}

// Brings the starting value into range and the image into step with it.
void UISlider::OnStart() { SetValue(value); }

void UISlider::Refresh() {
  if (UIImage* img = fill.Get()) img->SetFillAmount(NormalizedValue());
}

}  // namespace uc
