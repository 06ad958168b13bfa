#pragma once
/// Loads a scene by build index when asked (a button's `Load`), or on its own after `delay`
/// seconds. For title cards and simple menus that need no behaviour of their own.
#include "engine/Component.h"
#include "engine/Fields.h"

namespace uc {

class SceneLoader : public Component {
 public:
  int scene = 0;
  /// Seconds after the start at which the scene loads by itself; below 0 never.
  float delay = -1;
  /// Any key, pad button or on-screen button loads the scene (title cards).
  bool onAnyInput = false;

  /// Loads `scene` at the end of this frame.
  void Load();
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  Routine LoadLater();

 public:
  static constexpr auto fields =
      std::tuple{Field("scene", &SceneLoader::scene), Field("delay", &SceneLoader::delay),
                 Field("onAnyInput", &SceneLoader::onAnyInput)};
  static constexpr auto operations = std::tuple{Op("Load", &SceneLoader::Load)};
};

}  // namespace uc
