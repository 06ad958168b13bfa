/*
 * Runs the struggle against the web: each press adds 1 to the bar, which drains by 2 a second, so
 * only pressing faster than twice a second gains ground.
 */
#include "player/Web.h"

#include "player/PlayerStats.h"

namespace uc {

void Web::OnCreate() { stats = GetComponentInParent<PlayerStats>(); }

void Web::OnStart() {
  slider->SetValue(0);
  particleNumber = 0;
}

void Web::OnFrame(float dt) {
  // Tested before the drain below: a press that lifts 9 to 10 would otherwise have slipped under
  // 10 again.
  if (slider->Value() >= 10) {
    stats->onWeb = false;
    webGFX->SetActive(false);
  }
  particle->rateOverTime = particleNumber;
  if (particleNumber > 0) particleNumber -= 2 * dt;
  if (stats->onWeb) {
    webGFX->SetActive(true);
  } else {
    webGFX->SetActive(false);
    slider->SetValue(0);
    particleNumber = 0;
  }
  if (slider->Value() > 0) slider->SetValue(slider->Value() - 2 * dt);
  // Both attack buttons count: "Fire1" strikes, "Fire2" shoots, and either tears at the web.
  if (Input().GetButtonDown("Fire1") && stats->onWeb) Struggle();
  if (Input().GetButtonDown("Fire2") && stats->onWeb) Struggle();
}

void Web::Struggle() {
  slider->SetValue(slider->Value() + 1);
  particleNumber += 1;
}

}  // namespace uc
