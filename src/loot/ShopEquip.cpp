/*
 * Offers one randomly chosen weapon or bow and trades it for coins. OnCreate empties both wares
 * and finds the Randomizer and the payer, OnStart fills one ware, and OnStep keeps the card and
 * the price that Buy charges in line with it.
 */
#include "loot/ShopEquip.h"

#include "loot/DisplayEquip.h"
#include "loot/Randomizer.h"

namespace uc {

void ShopEquip::OnCreate() {
  weapon = {};
  bow = {};
  sprite = GetComponentInChildren<SpriteRenderer>();
  randomizer = GetWorld().FindByType<Randomizer>();
  player = FindWearer(GetWorld());
}

void ShopEquip::OnStart() {
  Randomizer& loot = *randomizer;
  if (Rand().Range(0, 2) == 1) {
    // The draw leaves its result in a field of the Randomizer, so it is copied out at once, before
    // another draw can replace it.
    loot.CalculateLootB(100);
    bow = loot.resultBow;
  } else {
    loot.CalculateLootW(100);
    weapon = loot.resultWeapon;
  }
}

void ShopEquip::OnStep(float dt) {
  CardTimer::Step(showUITime, startCount, dt);
  if (weapon) Show(*weapon);
  if (bow) Show(*bow);
  if (!weapon && !bow) Destroy(GetEntity());
}

void ShopEquip::Show(const Weapon& item) {
  if (SpriteRenderer* s = sprite.Get()) s->sprite = item.artwork;
  if (UIText* t = nameText.Get()) t->SetText(item.name);
  if (UIText* t = descripText.Get()) t->SetText(OneLine(item.description));
  if (UIText* t = damageText.Get()) t->SetNumber(item.damage);
  if (UIText* t = speedText.Get()) t->SetNumber(item.attackDelay);
  if (UIText* t = priceText.Get()) t->SetNumber(item.price);
  price = static_cast<int>(item.price);
}

void ShopEquip::OnFrame(float) { RunOfferFrame(*this, *this, UI); }

void ShopEquip::OnTriggerStay(Collider& other) {
  if (other.GetEntity().CompareTag("UI")) CardTimer::Stay(showUITime, startCount);
}

void ShopEquip::OnTriggerExit(Collider& other) {
  // InReach turns false at once, while CardWanted holds until showUITime has run down.
  if (other.GetEntity().CompareTag("UI")) startCount = true;
}

void ShopEquip::Buy() {
  Wearer& purse = *player;
  // Exactly enough is accepted: a record price of 12.9 is cut to 12, and 12 coins buy it.
  if (purse.Coins() < price) return;
  purse.Pay(price);
  const Vec3 at = GetEntity().Position();
  if (weapon) {
    displayW->Root().GetComponent<DisplayEquip>()->weapon = weapon;
    Spawn(*displayW, at);
    weapon = {};
  }
  if (bow) {
    displayB->Root().GetComponent<DisplayEquip>()->bow = bow;
    Spawn(*displayB, at);
    bow = {};
  }
  Destroy(GetEntity());
}

}  // namespace uc
