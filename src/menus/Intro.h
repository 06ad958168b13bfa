#pragma once
#include "engine/Behaviour.h"

namespace uc {

/// The start-up sequence: the logo, then the message, then the main menu. The very first start
/// after installation plays it whole; on later starts any key, button or tap goes straight on.
class Intro : public Behaviour {
 public:
  EntityRef logo;
  EntityRef message;
  /// Shown only on starts that may skip.
  EntityRef skipHint;

  /// Goes on to the main menu now, when skipping is allowed (any input calls it too).
  void Skip();

  void OnStart() override;
  void OnFrame(float dt) override;

  /// Seconds each part is shown.
  static constexpr float kLogoSeconds = 5;
  static constexpr float kMessageSeconds = 8;
  /// Stored setting: 1 once the intro has been seen to its end.
  static constexpr const char* kSeenKey = "IntroSeen";

 private:
  Routine ShowLogo();
  Routine ShowMessage();
  void ToMenu();
  bool skippable = false;
  bool leaving = false;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{
      Field("logo", &Intro::logo), Field("message", &Intro::message), Field("skipHint", &Intro::skipHint),
      Field("skippable", &Intro::skippable), Field("leaving", &Intro::leaving)};
  static constexpr auto operations = std::tuple{Op("Skip", &Intro::Skip)};
};

}  // namespace uc
