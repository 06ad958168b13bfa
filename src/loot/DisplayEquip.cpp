/*
 * Drives a pedestal from spawn to pickup. Steps run the card timer and refill the card from the
 * record, frames let RunOfferFrame show the card or take the offer, and equipping passes the
 * item's ID to the wearer and destroys the pedestal. The record has to be in place before OnStart.
 */
#include "loot/DisplayEquip.h"

#include "loot/Hop.h"

namespace uc {

void DisplayEquip::OnCreate() {
  sprite = GetComponentInChildren<SpriteRenderer>();
  rgbd = GetComponent<RigidBody2D>();
  inventory = FindWearer(GetWorld());
}

void DisplayEquip::OnStart() {
  if (!weapon && !bow) {
    Destroy(GetEntity());
    return;
  }
  HopSideways(*this, *rgbd, randomDirect, 50);
}

void DisplayEquip::OnStep(float dt) {
  CardTimer::Step(showUITime, startCount, dt);
  if (weapon) Show(*weapon);
  // A bow is shown through its Weapon part, so its range does not reach the card.
  if (bow) Show(*bow);
}

void DisplayEquip::Show(const Weapon& item) {
  if (SpriteRenderer* s = sprite.Get()) s->sprite = item.artwork;
  if (UIText* t = nameText.Get()) t->SetText(item.name);
  if (UIText* t = descripText.Get()) t->SetText(OneLine(item.description));
  if (UIText* t = damageText.Get()) t->SetNumber(item.damage);
  if (UIText* t = speedText.Get()) t->SetNumber(item.attackDelay);
}

void DisplayEquip::OnFrame(float) { RunOfferFrame(*this, *this, UI); }

void DisplayEquip::OnTriggerStay(Collider& other) {
  if (other.GetEntity().CompareTag("UI")) CardTimer::Stay(showUITime, startCount);
}

void DisplayEquip::OnTriggerExit(Collider& other) {
  // Leaving only starts the countdown; the card stays wanted until the remaining time runs out,
  // but the action key stops working at once.
  if (other.GetEntity().CompareTag("UI")) startCount = true;
}

void DisplayEquip::Equip() {
  EquipWeapon();
  EquipBow();
}

void DisplayEquip::EquipWeapon() {
  if (!weapon) return;
  inventory->EquipWeapon(weapon->ID);
  Destroy(GetEntity());
}

void DisplayEquip::EquipBow() {
  if (!bow) return;
  inventory->EquipBow(bow->ID);
  Destroy(GetEntity());
}

}  // namespace uc
