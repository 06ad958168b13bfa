#include "menus/EndAnimation.h"

#include <initializer_list>

#include "engine/anim/Animator.h"
#include "menus/AudioManager.h"

namespace uc {

void EndAnimation::OnTriggerEnter(Collider& other) {
  if (!other.GetEntity().CompareTag("Player")) return;
  Entity& anim = *endAnim;
  anim.SetActive(true);
  // Shown again, the animation starts over rather than holding its last pose.
  if (Animator* a = anim.GetComponent<Animator>(); a && a->controller.controller)
    a->Play(a->controller->States()[static_cast<size_t>(a->controller->EntryState())].name);
  if (auto* audio = GetWorld().FindByType<AudioManager>()) {
    audio->Stop("Theme");
    audio->Stop("Battle Music");
    audio->Play("Happy Music", 1);
  }
  StartRoutine(ShowEndScreen());
}

namespace {
// The run controller is reached by its operations' names: it lives in a folder above this one.
void RunControllerDoes(World& world, std::initializer_list<const char*> operations) {
  Component* gm = world.FindByTypeName("GameManager");
  if (!gm) {
    LogLine("No run controller for the end screen");
    return;
  }
  for (const char* op : operations) gm->CallOperation(op);
}
}  // namespace

void EndAnimation::GoDeeper() { RunControllerDoes(GetWorld(), {"SavePlayer", "NextStage"}); }

void EndAnimation::ToMenu() { RunControllerDoes(GetWorld(), {"Quit"}); }

Routine EndAnimation::ShowEndScreen() {
  co_await Seconds(kAnimationSeconds);
  endScreen->SetActive(true);
  endAnim->SetActive(false);
}

}  // namespace uc
