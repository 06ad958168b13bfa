#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "menus/PlayerSettings.h"

namespace uc {

/// The settings panel of the main menu and the pause menu: sound, touch controls, the picture
/// and advertising. Every change is stored and applied at once.
class SettingsPanel : public Behaviour {
 public:
  /// The panel itself, shown by Open and hidden by Close.
  EntityRef window;
  /// Controls of the menu behind, hidden while the panel is open so the focus stays in it.
  std::vector<EntityRef> hideWhileOpen;
  Ref<UISlider> musicSlider;
  Ref<UISlider> effectsSlider;
  Ref<UISlider> touchSizeSlider;
  Ref<UISlider> touchOpacitySlider;
  Ref<UIText> leftHandedText;
  Ref<UIText> stickText;
  Ref<UIText> pictureText;
  Ref<UIText> adsText;
  Ref<UIText> frameRateText;
  Ref<UIText> frameCounterText;

  void Open();
  void Close();
  void ToggleLeftHanded();
  void ToggleStick();
  void TogglePicture();
  void ToggleAds();
  /// The display's rate, then 30, then 60 frames a second.
  void ToggleFrameRate();
  void ToggleFrameCounter();

  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDisable() override;

 private:
  void Show();
  void Changed();
  bool isOpen = false;
  PlayerSettings current;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("window", &SettingsPanel::window),
                                            Field("hideWhileOpen", &SettingsPanel::hideWhileOpen),
                                            Field("musicSlider", &SettingsPanel::musicSlider),
                                            Field("effectsSlider", &SettingsPanel::effectsSlider),
                                            Field("touchSizeSlider", &SettingsPanel::touchSizeSlider),
                                            Field("touchOpacitySlider", &SettingsPanel::touchOpacitySlider),
                                            Field("leftHandedText", &SettingsPanel::leftHandedText),
                                            Field("stickText", &SettingsPanel::stickText),
                                            Field("pictureText", &SettingsPanel::pictureText),
                                            Field("adsText", &SettingsPanel::adsText),
                                            Field("frameRateText", &SettingsPanel::frameRateText),
                                            Field("frameCounterText", &SettingsPanel::frameCounterText),
                                            Field("isOpen", &SettingsPanel::isOpen)};
  static constexpr auto operations = std::tuple{Op("Open", &SettingsPanel::Open),
                                                Op("Close", &SettingsPanel::Close),
                                                Op("ToggleLeftHanded", &SettingsPanel::ToggleLeftHanded),
                                                Op("ToggleStick", &SettingsPanel::ToggleStick),
                                                Op("TogglePicture", &SettingsPanel::TogglePicture),
                                                Op("ToggleAds", &SettingsPanel::ToggleAds),
                                                Op("ToggleFrameRate", &SettingsPanel::ToggleFrameRate),
                                                Op("ToggleFrameCounter", &SettingsPanel::ToggleFrameCounter)};
};

}  // namespace uc
