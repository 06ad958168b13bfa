#include "menus/SeedMenu.h"

#include "menus/RunSeed.h"

namespace uc {

namespace {
constexpr int kStageScene = 2;
}

void SeedMenu::OnStart() {
  if (Entity* w = window.Get()) w->SetActive(false);
  isOpen = false;
}

void SeedMenu::StartDaily() { StartSeeded(runseed::DailyToday()); }

void SeedMenu::StartSeeded(uint32_t seed) {
  runseed::Store(Settings(), seed);
  Settings().Set(runseed::kNewRunKey, 1);
  // A seeded run is a run like any other: the tutorial is offered only by the start control.
  GetWorld().LoadScene(kStageScene);
}

void SeedMenu::Open() {
  typed.clear();
  if (UIText* m = message.Get()) m->SetText("");
  for (EntityRef& e : hideWhileOpen)
    if (Entity* h = e.Get()) h->SetActive(false);
  window->SetActive(true);
  isOpen = true;
  ShowTyped();
}

void SeedMenu::Close() {
  if (!isOpen) return;
  isOpen = false;
  if (Entity* w = window.Get()) w->SetActive(false);
  for (EntityRef& e : hideWhileOpen)
    if (Entity* h = e.Get()) h->SetActive(true);
}

void SeedMenu::Confirm() {
  if (auto seed = runseed::Parse(typed)) {
    StartSeeded(*seed);
    return;
  }
  message->SetText(typed.empty() ? "Type a seed first: a whole number"
                                 : "Not a seed: use only the digits 0 to 9, up to 4294967295");
}

void SeedMenu::Press(const std::string& key) {
  if (!isOpen) return;
  if (key == kEraseKey) {
    if (typed.empty()) return;
    typed.pop_back();
  } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
    if (typed.size() >= kMaxDigits) return;
    typed += key;
  } else {
    return;
  }
  if (UIText* m = message.Get()) m->SetText("");
  ShowTyped();
}

void SeedMenu::OnFrame(float) {
  if (!isOpen) return;
  // In the order typed: two keys may go down within one frame.
  for (const std::string& key : Input().KeysDownInOrder()) {
    // Normalised names: "4", "keypad4", "backspace", "a".
    const std::string digit = key.rfind("keypad", 0) == 0 ? key.substr(6) : key;
    if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9')
      Press(digit);
    else if (key == "backspace" || key == "delete")
      Press(kEraseKey);
    else if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
      // Letters are refused as they are typed, so the player sees why at once.
      message->SetText("A seed is a number: only the digits 0 to 9");
  }
}

void SeedMenu::ShowTyped() {
  if (UIText* t = typedText.Get()) t->SetText(typed.empty() ? "_" : typed + "_");
}

}  // namespace uc
