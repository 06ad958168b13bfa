/*
 * Copies a consumable's figures and texts onto its pedestal once at start, then keeps only the
 * card timer and the card's visibility going. No code here hands the item over.
 */
#include "loot/DisplayItem.h"

#include "loot/Hop.h"

namespace uc {

void DisplayItem::OnStart() {
  showUITime = 0;
  sprite = GetComponentInChildren<SpriteRenderer>();
  rgbd = GetComponent<RigidBody2D>();
  // The record is read without a test, so whoever spawns the pedestal must set it first, as Chest
  // does on the template.
  const Consumable& c = *consumable;
  sprite->sprite = c.artwork;
  if (UIText* t = nameText.Get()) t->SetText(c.name);
  if (UIText* t = descripText.Get()) t->SetText(OneLine(c.description));
  healthModfier = c.healthModfier;
  armorModfier = c.armorModfier;
  fireAttack = c.fireAttack;
  poisonAttack = c.poisonAttack;
  iceAttack = c.iceAttack;
  shockAttack = c.shockAttack;
  shieldModfier = c.shieldModfier;
  HopSideways(*this, *rgbd, randomDirect, 100);
}

void DisplayItem::OnStep(float dt) { CardTimer::Step(showUITime, startCount, dt); }

void DisplayItem::OnFrame(float) { RunOfferFrame(*this, *this, UI); }

void DisplayItem::OnTriggerStay(Collider& other) {
  // Each contact puts the time back to 3 s and stops the countdown.
  if (other.GetEntity().CompareTag("UI")) CardTimer::Stay(showUITime, startCount);
}

void DisplayItem::OnTriggerExit(Collider& other) {
  if (other.GetEntity().CompareTag("UI")) startCount = true;
}

}  // namespace uc
