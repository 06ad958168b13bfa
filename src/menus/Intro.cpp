#include "menus/Intro.h"

namespace uc {

namespace {
constexpr int kMenuScene = 1;
}

void Intro::OnStart() {
  skippable = Settings().Get(kSeenKey) != 0;
  if (Entity* hint = skipHint.Get()) hint->SetActive(skippable);
  StartRoutine(ShowLogo());
}

void Intro::OnFrame(float) {
  if (Input().AnyDown()) Skip();
}

Routine Intro::ShowLogo() {
  logo->SetActive(true);
  co_await Seconds(kLogoSeconds);
  logo->SetActive(false);
  message->SetActive(true);
  StartRoutine(ShowMessage());
}

Routine Intro::ShowMessage() {
  co_await Seconds(kMessageSeconds);
  message->SetActive(false);
  ToMenu();
}

void Intro::Skip() {
  if (skippable) ToMenu();
}

void Intro::ToMenu() {
  if (leaving) return;
  leaving = true;
  // Seen once to the end (or skipped, which needs it seen before): later starts may skip.
  Settings().Set(kSeenKey, 1);
  GetWorld().LoadScene(kMenuScene);
}

}  // namespace uc
