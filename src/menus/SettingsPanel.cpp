/*
 * Runs the settings panel on a working copy of the settings, `current`. Open reads the copy afresh
 * from the store, and OnFrame polls the sliders while the toggles edit the copy directly. Both
 * ways end in Changed, which stores the copy, applies it and redraws the controls. Open hides the
 * controls behind the panel and Close shows them again.
 */
#include "menus/SettingsPanel.h"

#include "engine/ui/PointerRouter.h"
#include "menus/AdMobScript.h"

namespace uc {

namespace {
void Label(Ref<UIText>& text, const char* value) {
  if (UIText* t = text.Get()) t->SetText(value);
}
// The limits are set before the value, so the value meets the range it belongs to.
void Range(Ref<UISlider>& slider, float lo, float hi, float value) {
  if (UISlider* s = slider.Get()) {
    s->SetMinValue(lo);
    s->SetMaxValue(hi);
    s->SetValue(value);
  }
}
// Reads a slider the player may have moved; `value` is kept when there is no slider.
void Take(Ref<UISlider>& slider, float& value) {
  if (UISlider* s = slider.Get()) value = s->Value();
}
}  // namespace

void SettingsPanel::OnStart() {
  current = PlayerSettings::Read(Settings());
  if (Entity* w = window.Get()) w->SetActive(false);
  isOpen = false;
}

void SettingsPanel::Open() {
  // The store may have changed since OnStart, for instance through the frame counter key, so the
  // copy is read again.
  current = PlayerSettings::Read(Settings());
  for (EntityRef& e : hideWhileOpen)
    if (Entity* h = e.Get()) h->SetActive(false);
  window->SetActive(true);
  isOpen = true;
  Show();
}

void SettingsPanel::Close() {
  // OnDisable calls this as well. Without the test, a panel that was never opened would switch on
  // everything in hideWhileOpen.
  if (!isOpen) return;
  // Cleared before the window is hidden: should that disable this component, the nested Close
  // returns at once.
  isOpen = false;
  if (Entity* w = window.Get()) w->SetActive(false);
  for (EntityRef& e : hideWhileOpen)
    if (Entity* h = e.Get()) h->SetActive(true);
}

// The menu behind closes (the pause menu resumed): the panel closes with it, so it does not
// stand open the next time that menu shows.
void SettingsPanel::OnDisable() { Close(); }

void SettingsPanel::Show() {
  Range(musicSlider, 0, 1, current.musicVolume);
  Range(effectsSlider, 0, 1, current.effectsVolume);
  Range(touchSizeSlider, PlayerSettings::kMinTouchSize, PlayerSettings::kMaxTouchSize, current.touchSize);
  Range(touchOpacitySlider, PlayerSettings::kMinTouchOpacity, PlayerSettings::kMaxTouchOpacity,
        current.touchOpacity);
  Label(leftHandedText, current.leftHanded ? "On" : "Off");
  // While the player has made no choice (-1), the label shows what the current layout uses.
  bool stick = current.touchStick >= 0 ? current.touchStick == 1
                                       : GetWorld().GetEngine().Pointers().Overlay().Layout().floatingStick;
  Label(stickText, stick ? "Stick" : "Pad");
  Label(pictureText, current.fillScreen ? "Fill screen" : "Whole pixels");
  Label(adsText, current.noAds ? "Off" : "Shown");
  Label(frameRateText, current.frameCap == 30   ? "30 a second"
                       : current.frameCap == 60 ? "60 a second"
                                                : "Display's rate");
  Label(frameCounterText, current.frameCounter ? "Shown" : "Off");
}

void SettingsPanel::OnFrame(float) {
  if (!isOpen) return;
  // The window's F3 key shows and hides the counter too.
  if (bool stored = PlayerSettings::Read(Settings()).frameCounter; stored != current.frameCounter) {
    // Taken into the copy, because the next Changed writes every setting and would otherwise put
    // the old counter choice back.
    current.frameCounter = stored;
    Show();
  }
  PlayerSettings moved = current;
  Take(musicSlider, moved.musicVolume);
  Take(effectsSlider, moved.effectsVolume);
  Take(touchSizeSlider, moved.touchSize);
  Take(touchOpacitySlider, moved.touchOpacity);
  // Ends the frame when no slider has moved, so an idle panel does not store and apply every
  // frame. A missing slider leaves its value equal here.
  if (moved.musicVolume == current.musicVolume && moved.effectsVolume == current.effectsVolume &&
      moved.touchSize == current.touchSize && moved.touchOpacity == current.touchOpacity)
    return;
  current = moved;
  Changed();
}

void SettingsPanel::Changed() {
  current.Write(Settings());
  current.Apply(GetWorld().GetEngine());
  // Runs after every change made while advertising is off, not just at the switch itself, so
  // HideAds can be called repeatedly.
  if (current.noAds)
    for (AdMobScript* ads : GetWorld().FindAllByType<AdMobScript>(true)) ads->HideAds();
  Show();
}

void SettingsPanel::ToggleLeftHanded() {
  current.leftHanded = !current.leftHanded;
  Changed();
}

void SettingsPanel::ToggleStick() {
  // -1 is first resolved to what the layout shows, so the first press visibly flips it: a floating
  // stick becomes 0, a pad becomes 1. From then on the choice is explicit and never returns to -1.
  bool stick = current.touchStick >= 0 ? current.touchStick == 1
                                       : GetWorld().GetEngine().Pointers().Overlay().Layout().floatingStick;
  current.touchStick = stick ? 0 : 1;
  Changed();
}

void SettingsPanel::TogglePicture() {
  current.fillScreen = !current.fillScreen;
  Changed();
}

void SettingsPanel::ToggleFrameRate() {
  // Goes from 0 to 30 to 60 and back to 0.
  current.frameCap = current.frameCap == 0 ? 30 : current.frameCap == 30 ? 60 : 0;
  Changed();
}

void SettingsPanel::ToggleFrameCounter() {
  current.frameCounter = !current.frameCounter;
  Changed();
}

void SettingsPanel::ToggleAds() {
  current.noAds = !current.noAds;
  Changed();
}

}  // namespace uc
