/*
 * Runs a chest from closed to looted. Sensor contact raises a near flag, RunOfferFrame turns that
 * into a prompt and a key press, and opening rolls the five loot kinds in turn. The animator's
 * isOpen bool decides whether the prompt is wanted and whether opening draws loot, while hasOpened
 * sets it again each frame.
 */
#include "loot/Chest.h"

#include "engine/anim/Animator.h"
#include "loot/DisplayEquip.h"
#include "loot/DisplayItem.h"
#include "loot/Randomizer.h"
#include "menus/AudioManager.h"

namespace uc {

void Chest::OnCreate() {
  randomizer = GetWorld().FindByType<Randomizer>();
  weapon = {};
  bow = {};
  consumable = {};
}

void Chest::OnStart() {
  if (Entity* ui = chestUI.Get()) ui->SetActive(false);
  anim = GetComponentInChildren<Animator>();
  anim->SetBool("isOpen", false);
}

bool Chest::IsOpen() const {
  const Animator* a = anim.Get();
  return a && a->GetBool("isOpen");
}

void Chest::OnFrame(float) {
  if (hasOpened) {
    anim->SetBool("isOpen", true);
    if (Entity* ui = chestUI.Get()) ui->SetActive(false);
  }
  // Both flags have to fall together: with hasOpened left true, the block above would open the
  // chest again next frame.
  if (Input().GetKeyDown("R")) {
    hasOpened = false;
    anim->SetBool("isOpen", false);
  }
  RunOfferFrame(*this, *this, chestUI);
}

void Chest::OnTriggerEnter(Collider& other) {
  Entity& o = other.GetEntity();
  // Two chests dropped on one spot: both hear of it, and only the younger one goes, so the
  // spot keeps a chest.
  if (o.CompareTag("Chest") && o.Root() != GetEntity().Root() && o.Id() < GetEntity().Id())
    Destroy(GetEntity());
}

void Chest::OnTriggerStay(Collider& other) {
  if (other.GetEntity().CompareTag("UI")) playerNear = true;
}

void Chest::OnTriggerExit(Collider& other) {
  if (other.GetEntity().CompareTag("UI")) playerNear = false;
}

void Chest::OpenChest() {
  if (auto* audio = GetWorld().FindByType<AudioManager>()) audio->Play("Chest", 1);
  hasOpened = true;
  // Loot comes only from the change from closed to open; a chest already open gets no second draw.
  if (IsOpen()) return;
  anim->SetBool("isOpen", true);
  Randomizer& loot = *randomizer;
  const Vec3 at = GetEntity().Position();

  // The roll is a whole number from 0 to 100 and misses above the chance, so 20 lets 21 of 101
  // values through.
  loot.CalculateLootW(20);
  if ((weapon = loot.resultWeapon)) {
    // Written into the template before the spawn, since a pedestal that starts with neither weapon
    // nor bow destroys itself.
    displayW->Root().GetComponent<DisplayEquip>()->weapon = weapon;
    Spawn(*displayW, at);
  }
  loot.CalculateLootB(15);
  if ((bow = loot.resultBow)) {
    displayB->Root().GetComponent<DisplayEquip>()->bow = bow;
    Spawn(*displayB, at);
  }
  loot.CalculateLootC(50);
  if ((consumable = loot.resultConsu)) {
    displayC->Root().GetComponent<DisplayItem>()->consumable = consumable;
    Spawn(*displayC, at);
  }
  // No roll exceeds 100, so gold fails only when the table walk yields nothing.
  loot.CalculateLootG(100);
  if ((coinD = loot.resultGold)) Spawn(*coinD, at);
  loot.CalculateLootE(80);
  if ((bombD = loot.resultBomb)) Spawn(*bombD, at);
}

}  // namespace uc
