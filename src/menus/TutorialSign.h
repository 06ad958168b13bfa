#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/UIText.h"

namespace uc {

/// A sign of the tutorial: while the player stands by it, its lesson shows on screen in the
/// words of the device the player is using (keys, pad buttons or touch controls).
class TutorialSign : public Behaviour {
 public:
  std::string keyboard;
  std::string pad;
  std::string touch;
  /// The on-screen box and its label.
  EntityRef captionBox;
  Ref<UIText> caption;

  /// The lesson for a device: "keyboard", "pad" or "touch" (the keyboard's when the device has
  /// none of its own).
  const std::string& TextFor(const std::string& device) const;

  void OnStart() override;
  void OnFrame(float dt) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  bool playerNear = false;
  // Player colliders by the sign: the player is several (and swaps its body when it crouches),
  // and the lesson hides only when the last of them has left.
  int playerParts = 0;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields =
      std::tuple{Field("keyboard", &TutorialSign::keyboard), Field("pad", &TutorialSign::pad),
                 Field("touch", &TutorialSign::touch),       Field("captionBox", &TutorialSign::captionBox),
                 Field("caption", &TutorialSign::caption),   Field("playerNear", &TutorialSign::playerNear)};
};

}  // namespace uc
