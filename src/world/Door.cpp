/*
 * Runs a door off its animator's isOpen flag: OpenDoor sets it, DoorSensor clears it, and OnFrame
 * reads it back to switch the solid collider, sound the closing cue and update the Fog areas the
 * lighting box touches. The trigger notices show and hide the open control.
 */
#include "world/Door.h"

#include "engine/TriggerCount.h"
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
  // The first collider that is not a trigger is the one that blocks the way; triggers stay on
  // while the door is open.
  for (BoxCollider2D* c : GetEntity().GetComponents<BoxCollider2D>())
    if (!c->isTrigger) {
      box = c;
      break;
    }
  anim = GetComponent<Animator>();
  if (Entity* ui = openUI.Get()) ui->SetActive(false);
}

bool Door::IsOpen() const { return anim->GetBool("isOpen"); }

void Door::OnTriggerEnter(Collider& other) { CountIn(playerParts, other, "Player"); }

void Door::OnTriggerStay(Collider& other) {
  if (other.GetEntity().CompareTag("Player"))
    if (Entity* ui = openUI.Get()) ui->SetActive(true);
}

void Door::OnTriggerExit(Collider& other) {
  if (CountOutLast(playerParts, other, "Player"))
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
  pausedPrompt.Frame(openUI.Get(), Time().timeScale <= 0, playerParts > 0);
  const bool open = IsOpen();
  // playS is false only between an opening and its closing cue, so a door that starts closed makes
  // no sound.
  if (!open && !playS) {
    PlayCue(GetWorld(), "Door Close");
    playS = true;
  }
  doorOpen = open;
  DoorDetect* detect = GetComponentInChildren<DoorDetect>(true);
  if (!detect) return;
  playerIn = detect->playerIn;
  if (BoxCollider2D* b = box.Get()) b->SetEnabled(!open);

  // The areas whose colliders the lighting box touches. Asked of the few live areas rather than
  // of the box, which would meet every tile under it; each area gets the same whatever the order.
  const BoxProbe lighting(GetEntity().Position().xy(), size, angle);
  PhysicsWorld& physics = GetWorld().Physics();
  for (Component* c : GetWorld().LiveOfType<Fog>()) {
    auto* f = static_cast<Fog*>(c);
    Entity& e = f->GetEntity();
    if (e.GetComponent<Fog>() != f || !physics.BoxTouchesAny(e, lighting)) continue;
    if (doorOpen) f->doorOpen = true;
    // seen outranks playerIn. Once DoorSensor clears it, a player still in the detection box
    // darkens the touched areas, though Fog::OnTriggerStay lights the one they stand in again.
    if (seen)
      f->isSeen = true;
    else if (playerIn)
      f->isSeen = false;
  }
}

}  // namespace uc
