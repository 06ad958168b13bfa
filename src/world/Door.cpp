#include "world/Door.h"

#include "menus/AudioManager.h"
#include "world/DoorDetect.h"
#include "world/Fog.h"

namespace uc {

namespace {

void PlayCue(World& world, const char* cue) {
  if (AudioManager* a = world.FindByType<AudioManager>()) a->Play(cue, 1);
}

}  // namespace

void Door::OnStart() {
  playS = true;
  for (BoxCollider2D* c : GetEntity().GetComponents<BoxCollider2D>())
    if (!c->isTrigger) {
      box = c;
      break;
    }
  anim = GetComponent<Animator>();
  if (Entity* ui = openUI.Get()) ui->SetActive(false);
}

bool Door::IsOpen() const { return anim->GetBool("isOpen"); }

void Door::OnTriggerEnter(Collider& other) {
  if (other.GetEntity().CompareTag("Player")) ++playerParts;
}

void Door::OnTriggerStay(Collider& other) {
  if (other.GetEntity().CompareTag("Player"))
    if (Entity* ui = openUI.Get()) ui->SetActive(true);
}

void Door::OnTriggerExit(Collider& other) {
  if (!other.GetEntity().CompareTag("Player")) return;
  if (playerParts > 0) --playerParts;
  if (playerParts == 0)
    if (Entity* ui = openUI.Get()) ui->SetActive(false);
}

void Door::OpenDoor() {
  PlayCue(GetWorld(), "Door Open");
  playS = false;
  anim->SetBool("isOpen", true);
  doorOpen = true;
  seen = true;
}

void Door::OnFrame(float) {
  const bool open = IsOpen();
  if (!open && !playS) {
    PlayCue(GetWorld(), "Door Close");
    playS = true;
  }
  doorOpen = open;
  DoorDetect* detect = GetComponentInChildren<DoorDetect>(true);
  if (!detect) return;
  playerIn = detect->playerIn;
  if (BoxCollider2D* b = box.Get()) b->SetEnabled(!open);

  const Vec2 at = GetEntity().Position().xy();
  for (Collider* c : GetWorld().Physics().OverlapBoxAll(at, size, angle)) {
    Fog* f = c->GetEntity().GetComponent<Fog>();
    if (!f) continue;
    if (doorOpen) f->doorOpen = true;
    if (seen)
      f->isSeen = true;
    else if (playerIn)
      f->isSeen = false;
  }
}

}  // namespace uc
