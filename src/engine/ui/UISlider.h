#pragma once
/// A bar showing a value between a minimum and a maximum (health, armour, volume). The value
/// is always kept within the range, also when the range changes after it was set.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/ui/UIImage.h"

namespace uc {

class UISlider : public Component {
 public:
  /// The image whose fill amount shows the value (usually a child).
  Ref<UIImage> fill;
  /// Touch, mouse and the pad's left/right may change the value (menus); off for HUD bars.
  bool interactable = false;

  float Value() const;
  /// Sets the value, limited to minValue..maxValue.
  void SetValue(float v);
  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  /// Changes the range; the value is limited to the new range at once.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  /// Where the value lies in the range, 0..1 (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void OnStart() override;

  // UI input sets this (the keyboard's and the pad's focus).
  void SetFocused(bool f) { m_focused = f; }
  bool IsFocused() const { return m_focused; }

 private:
  void Refresh();
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool m_focused = false;

 public:
  static constexpr auto fields =
      std::tuple{Field("fill", &UISlider::fill), Field("interactable", &UISlider::interactable),
                 Field("minValue", &UISlider::minValue), Field("maxValue", &UISlider::maxValue),
                 Field("value", &UISlider::value)};
};

}  // namespace uc
