#pragma once
#include "engine/Behaviour.h"

namespace uc {

class GameManager;
class UIImage;
class UIText;

/// The load screen's progress: a bar that fills and a count as the stage's rooms report
/// themselves loaded, so a long build never looks like a hang.
class LoadProgress : public Behaviour {
 public:
  Ref<UIImage> bar;
  Ref<UIText> label;

 private:
  Ref<GameManager> manager;

 public:
  void OnStart() override;
  void OnFrame(float dt) override;

  static constexpr auto fields =
      std::tuple{Field("bar", &LoadProgress::bar), Field("label", &LoadProgress::label),
                 Field("manager", &LoadProgress::manager)};
};

}  // namespace uc
