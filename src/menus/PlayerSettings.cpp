/*
 * Carries the player's settings between the key-value store, a plain struct and the engine. Read
 * builds a struct from the store, replacing or limiting bad numbers, Write puts the struct back,
 * and Apply hands over the sound, touch and picture values. The advertising choice, the frame cap
 * and the frame counter are not passed on by Apply.
 */
#include "menus/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/PointerRouter.h"

namespace uc {

namespace {
// The finite test must come before the clamp, because a NaN compares false with both bounds and
// std::clamp would return it. A stored touch size of 9 becomes 1.5; a NaN gives the fallback.
float Within(const StoredSettings& s, const char* key, float fallback, float lo, float hi) {
  if (!s.Has(key)) return fallback;
  float v = s.Get(key);
  if (!std::isfinite(v)) return fallback;
  return std::clamp(v, lo, hi);
}
bool Flag(const StoredSettings& s, const char* key) {
  float v = s.Get(key);
  return std::isfinite(v) && v >= 0.5f;
}
// A missing key is written even if Get returns the same number, so that Has finds it afterwards.
void Store(StoredSettings& s, const char* key, float v) {
  if (!s.Has(key) || s.Get(key) != v) s.Set(key, v);
}
}  // namespace

PlayerSettings PlayerSettings::Read(const StoredSettings& s) {
  PlayerSettings p;
  p.musicVolume = Within(s, kMusicVolume, p.musicVolume, 0, 1);
  p.effectsVolume = Within(s, kEffectsVolume, p.effectsVolume, 0, 1);
  p.touchSize = Within(s, kTouchSize, p.touchSize, kMinTouchSize, kMaxTouchSize);
  p.touchOpacity = Within(s, kTouchOpacity, p.touchOpacity, kMinTouchOpacity, kMaxTouchOpacity);
  p.leftHanded = Flag(s, kTouchLeftHanded);
  // Has is asked first: without the key touchStick must stay -1, which is different from a stored
  // 0.
  if (s.Has(kTouchStick)) p.touchStick = Flag(s, kTouchStick) ? 1 : 0;
  p.fillScreen = Flag(s, kFillScreen);
  p.noAds = Flag(s, kNoAds);
  float cap = s.Get(kFrameCap);
  // Only exactly 30 or 60 passes; 45 or a NaN becomes 0, the display's rate.
  p.frameCap = cap == 30 || cap == 60 ? static_cast<int>(cap) : 0;
  p.frameCounter = Flag(s, kFrameCounter);
  return p;
}

void PlayerSettings::Write(StoredSettings& s) const {
  Store(s, kMusicVolume, musicVolume);
  Store(s, kEffectsVolume, effectsVolume);
  Store(s, kTouchSize, touchSize);
  Store(s, kTouchOpacity, touchOpacity);
  Store(s, kTouchLeftHanded, leftHanded ? 1.0f : 0.0f);
  // -1 is not stored, so a player who never chose a control keeps following the bindings file.
  if (touchStick >= 0) Store(s, kTouchStick, static_cast<float>(touchStick));
  Store(s, kFillScreen, fillScreen ? 1.0f : 0.0f);
  Store(s, kNoAds, noAds ? 1.0f : 0.0f);
  Store(s, kFrameCap, static_cast<float>(frameCap));
  Store(s, kFrameCounter, frameCounter ? 1.0f : 0.0f);
}

void PlayerSettings::Apply(Engine& engine) const {
  AudioSystem::Get().SetVolume("Music", musicVolume);
  AudioSystem::Get().SetVolume("Effects", effectsVolume);
  TouchStyle style;
  style.scale = touchSize;
  style.leftHanded = leftHanded;
  style.floatingStick = touchStick;
  engine.Pointers().Overlay().SetStyle(style, engine.Input());
  engine.Pointers().SetOpacityChoice(touchOpacity);
  engine.SetFillScreen(fillScreen);
}

}  // namespace uc
