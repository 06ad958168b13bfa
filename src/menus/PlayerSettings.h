#pragma once
// The player's settings: sound, touch controls, the picture and advertising, kept in the
// stored settings and applied to the engine at start-up and whenever they change. Values read
// from the store are brought into their ranges, so a damaged file never breaks the game.
#include <string>

namespace uc {

class Engine;
class StoredSettings;

struct PlayerSettings {
  // The stored-setting keys.
  static constexpr const char* kMusicVolume = "MusicVolume";
  static constexpr const char* kEffectsVolume = "EffectsVolume";
  static constexpr const char* kTouchSize = "TouchSize";
  static constexpr const char* kTouchOpacity = "TouchOpacity";
  static constexpr const char* kTouchLeftHanded = "TouchLeftHanded";
  static constexpr const char* kTouchStick = "TouchStick";
  static constexpr const char* kFillScreen = "FillScreen";
  static constexpr const char* kNoAds = "NoAds";
  /// Read by the window every frame: 30 or 60 frames a second, anything else the display's rate.
  static constexpr const char* kFrameCap = "FrameCap";
  /// Read by the window every frame: the frame counter in the picture's corner.
  static constexpr const char* kFrameCounter = "FrameCounter";

  // The ranges of the sliders.
  static constexpr float kMinTouchSize = 0.75f, kMaxTouchSize = 1.5f;
  static constexpr float kMinTouchOpacity = 0.15f, kMaxTouchOpacity = 1;

  float musicVolume = 1;
  float effectsVolume = 1;
  float touchSize = 1;
  float touchOpacity = 0.5f;
  bool leftHanded = false;
  /// -1: as the bindings file lays out the controls; 0: the left/right pad; 1: the floating stick.
  int touchStick = -1;
  bool fillScreen = false;
  bool noAds = false;
  /// 30 or 60; 0 is the display's own rate.
  int frameCap = 0;
  bool frameCounter = false;

  /// What is stored; a missing key keeps the default above.
  static PlayerSettings Read(const StoredSettings& settings);
  /// Stores every value (only those that differ are written).
  void Write(StoredSettings& settings) const;
  /// Hands the values to the engine: the volume groups, the touch controls and the picture.
  void Apply(Engine& engine) const;
};

}  // namespace uc
