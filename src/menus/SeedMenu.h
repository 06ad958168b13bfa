#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/UIText.h"

namespace uc {

/// The menu's seeded runs: the daily descent (the same dungeon for everyone on a date) and a
/// run from a seed the player types. Either starts a fresh run in the first stage.
class SeedMenu : public Behaviour {
 public:
  /// The panel where a seed is typed, shown by Open.
  EntityRef window;
  /// Controls of the menu behind, hidden while the panel is open.
  std::vector<EntityRef> hideWhileOpen;
  Ref<UIText> typedText;
  /// Says what is wrong with a refused seed.
  Ref<UIText> message;

  void StartDaily();
  void Open();
  void Close();
  /// Starts the run from the typed seed, or refuses it with a message.
  void Confirm();
  /// Types one key into the open panel: a digit "0" to "9", or `kEraseKey` for the last one.
  void Press(const std::string& key);

  void OnStart() override;
  void OnFrame(float dt) override;

  /// The longest seed that can be typed (4294967295).
  static constexpr size_t kMaxDigits = 10;
  static constexpr const char* kEraseKey = "Erase";

 private:
  void StartSeeded(uint32_t seed);
  void ShowTyped();
  std::string typed;
  bool isOpen = false;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields =
      std::tuple{Field("window", &SeedMenu::window),       Field("hideWhileOpen", &SeedMenu::hideWhileOpen),
                 Field("typedText", &SeedMenu::typedText), Field("message", &SeedMenu::message),
                 Field("typed", &SeedMenu::typed),         Field("isOpen", &SeedMenu::isOpen)};
  static constexpr auto operations =
      std::tuple{Op("StartDaily", &SeedMenu::StartDaily), Op("Open", &SeedMenu::Open),
                 Op("Close", &SeedMenu::Close), Op("Confirm", &SeedMenu::Confirm)};
};

}  // namespace uc
