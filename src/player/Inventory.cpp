/*
 * Turns an identifier into a weapon or bow record, then copies that record's figures and artwork
 * to the attack component and the sprites. Stage loading and equipping share the lookup and apply
 * steps; equipping also plays a cue, drops the previous item and refreshes the UI. The last-item
 * fields hold the previous record until the drop is made, so the order of these steps matters.
 * Trigger contacts feed pickups into the same stats and attack components, which are fetched at
 * creation.
 */
#include "player/Inventory.h"

#include "engine/anim/Animator.h"
#include "loot/DisplayEquip.h"
#include "loot/DisplayItem.h"
#include "menus/AudioManager.h"
#include "player/PlayerAttack.h"
#include "player/PlayerStats.h"
#include "player/UIManager.h"
#include "run/GameManager.h"

namespace uc {

namespace {

// Every record whose ID matches exactly; the last one wins.
template <class T>
bool Lookup(const std::vector<RecordRef<T>>& catalogue, float ID, RecordRef<T>& out) {
  // On a miss the output keeps its former record, so callers must act on the returned flag.
  bool found = false;
  for (const RecordRef<T>& r : catalogue) {
    if (r && r->ID == ID) {
      out = r;
      found = true;
    }
  }
  return found;
}

}  // namespace

void Inventory::OnCreate() {
  manager = GetWorld().FindByType<GameManager>();
  audioM = GetWorld().FindByType<AudioManager>();
  stats = GetComponent<PlayerStats>();
  attack = GetComponent<PlayerAttack>();
  anim = GetComponent<Animator>();
}

void Inventory::OnStart() {
  lastWeapon = weapon;
  lastBow = bow;
}

void Inventory::LookupWeapon(float ID) {
  stats->weaponID = ID;
  if (Lookup(manager->weapons, ID, weapon)) return;
  // An identifier no catalogue knows (an old or damaged save) would leave the stored ID and
  // the weapon in hand apart for good; the run goes on with the starter weapon instead.
  LogLine("No Weapon");
  stats->weaponID = 1;
  Lookup(manager->weapons, 1.0f, weapon);
}

void Inventory::LookupBow(float ID) {
  stats->bowID = ID;
  if (Lookup(manager->bows, ID, bow)) return;
  LogLine("No Item");
  stats->bowID = 1;
  Lookup(manager->bows, 1.0f, bow);
}

void Inventory::WeaponLoad(float WeaponID) {
  LookupWeapon(WeaponID);
  ApplyWeapon();
}

void Inventory::BowLoad(float BowID) {
  LookupBow(BowID);
  ApplyBow();
  // ApplyBow leaves lastBow alone, unlike ApplyWeapon with lastWeapon, so it is brought up to date
  // here.
  lastBow = bow;
}

void Inventory::ApplyWeapon() {
  PlayerAttack& a = *attack;
  // Assigned rather than added, so equipping again never stacks the bonus: weapon damage 10 with
  // bonus 4 gives 14 each time.
  a.damage = weapon->damage + stats->bonusDamage;
  if (SpriteRenderer* s = weaponSprite.Get()) s->sprite = weapon->artwork;
  if (SpriteRenderer* s = carriedWeapon.Get()) s->sprite = weapon->artwork;
  a.startTimeBtwAttack = weapon->attackDelay;
  if (Animator* an = anim.Get()) an->SetFloat("AttackSpeed", weapon->speed);
  // The hit area follows the blade's outline: reshaped from the sprite the weapon entity shows.
  if (Entity* c = coll.Get()) {
    if (auto* poly = c->GetComponent<PolygonCollider2D>()) {
      if (auto* shown = c->GetComponent<SpriteRenderer>()) poly->fromSprite = shown->sprite;
      poly->points.clear();
      poly->isTrigger = true;
      // Switched off and on only after the sprite, points and trigger flag are set, so the
      // collider comes back with the new setup.
      poly->SetEnabled(false);
      poly->SetEnabled(true);
    }
  }
  lastWeapon = weapon;
}

void Inventory::ApplyBow() {
  PlayerAttack& a = *attack;
  a.bowDamage = bow->damage + stats->bonusBdamage;
  if (SpriteRenderer* s = bowSprite.Get()) s->sprite = bow->artwork;
  a.startTimeBtwShoot = bow->attackDelay;
}

void Inventory::EquipWeapon(float ID) {
  PlayCue("Equip Weapon");
  LookupWeapon(ID);
  if (displayW) {
    // The lookup has already replaced the weapon, but lastWeapon still names the old one until
    // ApplyWeapon runs. It is written into the template before spawning, so the dropped display
    // offers the weapon just given up.
    displayW->Root().GetComponent<DisplayEquip>()->weapon = lastWeapon;
    Spawn(*displayW, GetEntity().Position() + GetEntity().Rotation().Rotate({0, 1, 0}));
  }
  ApplyWeapon();
  if (auto* ui = GetWorld().FindByType<UIManager>()) ui->UpDateWUI();
}

void Inventory::EquipBow(float ID) {
  PlayCue("Equip Bow");
  LookupBow(ID);
  ApplyBow();
  if (displayB) {
    displayB->Root().GetComponent<DisplayEquip>()->bow = lastBow;
    Spawn(*displayB, GetEntity().Position() + GetEntity().Rotation().Rotate({0, 1, 0}));
  }
  // Moved on only after the drop, which needs the bow being replaced.
  lastBow = bow;
  if (auto* ui = GetWorld().FindByType<UIManager>()) ui->UpDateBUI();
}

int Inventory::Coins() const { return stats->coinAmmout; }

// The balance is not checked here; the caller must first compare the price with Coins().
void Inventory::Pay(int coins) { stats->coinAmmout -= coins; }

void Inventory::OnFrame(float dt) {
  if (pickCTime > 0) pickCTime -= dt;
  if (Entity* carried = carriedWeapon.EntityHandle().Get()) {
    const Entity* blade = coll.Get();
    // A missing blade entity counts as not showing, so the carried weapon stays visible.
    const bool show = !(blade && blade->ActiveSelf());
    if (carried->ActiveSelf() != show) carried->SetActive(show);
  }
}

void Inventory::OnStep(float) {
  // Holds the hit area to a trigger at every physics step, whatever else may have changed the
  // flag.
  if (Entity* c = coll.Get())
    if (auto* poly = c->GetComponent<PolygonCollider2D>(); poly && !poly->isTrigger) poly->isTrigger = true;
}

void Inventory::OnTriggerEnter(Collider& other) {
  Entity& o = other.GetEntity();
  if (o.CompareTag("Item")) {
    // Several player colliders can touch one pedestal; the 0.2 second pause keeps its bonuses from
    // being applied twice.
    if (pickCTime <= 0) {
      ApplyItem(o);
      pickCTime = 0.2f;
    }
    Destroy(o);
  } else if (o.CompareTag("Coin")) {
    stats->coinAmmout += 1;
    PlayCue("Coin Pick");
    Destroy(o);
  } else if (o.CompareTag("Bomb")) {
    stats->bombAmmout += 1;
    Destroy(o);
  }
}

void Inventory::ApplyItem(Entity& pedestal) {
  const DisplayItem* item = pedestal.GetComponent<DisplayItem>();
  if (!item) return;
  PlayerStats& s = *stats;
  s.health += item->healthModfier;
  if (item->armorModfier > 0) {
    s.armor += item->armorModfier;
    PlayCue("Equip");
  }
  if (item->shieldModfier > 0) {
    s.shield += item->shieldModfier;
    PlayCue("Equip");
  }
  PlayerAttack& a = *attack;
  if (item->fireAttack) {
    // The first pickup switches the effect on; a later one, while it is still on, resets its timer
    // to the maximum. Poison below follows the same rule.
    if (!a.fireDmg) {
      a.fireDmg = true;
      PlayCue("Fire Sword");
    } else {
      a.fireDmgTime = a.fireDmgMaxTime;
    }
  }
  if (item->poisonAttack) {
    if (!a.poisonDmg)
      a.poisonDmg = true;
    else
      a.poisonDmgTime = a.poisonDmgMaxTime;
  }
}

void Inventory::PlayCue(const char* cue) {
  if (AudioManager* audio = audioM.Get()) audio->Play(cue, Rand().Range(0.9f, 1.2f));
}

}  // namespace uc
