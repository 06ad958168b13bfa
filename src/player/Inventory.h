#pragma once
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"
#include "loot/Bow.h"
#include "loot/Weapon.h"
#include "loot/Wearer.h"

namespace uc {

class Animator;
class AudioManager;
class GameManager;
class PlayerAttack;
class PlayerStats;

/// The player's equipment, always addressed by identifier through the run controller's
/// catalogues: applies the weapon and bow to the attack figures, shows them on the player, and
/// collects what the player walks into ("Item" pedestals, "Coin", "Bomb").
class Inventory : public Behaviour, public Wearer {
 public:
  RecordRef<Weapon> weapon;
  TemplateRef displayW;
  TemplateRef displayB;
  RecordRef<Bow> bow;
  RecordRef<Weapon> lastWeapon;
  RecordRef<Bow> lastBow;
  float pickCTime = 0;
  EntityRef ironShield;
  EntityRef goldShield;
  /// The weapon entity that carries the melee hit area (tagged "Weapon").
  EntityRef coll;

 private:
  Ref<PlayerStats> stats;
  Ref<PlayerAttack> attack;
  Ref<Animator> anim;

 public:
  Ref<SpriteRenderer> weaponSprite;
  Ref<SpriteRenderer> bowSprite;
  /// The weapon as the player carries it between strikes (at the side); hidden while the
  /// strike's blade (the entity of `coll`) shows.
  Ref<SpriteRenderer> carriedWeapon;

 private:
  Ref<GameManager> manager;
  Ref<AudioManager> audioM;

 public:
  /// Equips the weapon with that identifier quietly (stage start).
  void WeaponLoad(float WeaponID);
  /// Equips the bow with that identifier quietly.
  void BowLoad(float BowID);
  void EquipWeapon(float ID) override;
  void EquipBow(float ID) override;
  int Coins() const override;
  void Pay(int coins) override;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnStep(float dt) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void LookupWeapon(float ID);
  void LookupBow(float ID);
  void ApplyWeapon();
  void ApplyBow();
  void ApplyItem(Entity& pedestal);
  void PlayCue(const char* cue);

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("weapon", &Inventory::weapon),
                                            Field("displayW", &Inventory::displayW),
                                            Field("displayB", &Inventory::displayB),
                                            Field("bow", &Inventory::bow),
                                            Field("lastWeapon", &Inventory::lastWeapon),
                                            Field("lastBow", &Inventory::lastBow),
                                            Field("pickCTime", &Inventory::pickCTime),
                                            Field("ironShield", &Inventory::ironShield),
                                            Field("goldShield", &Inventory::goldShield),
                                            Field("coll", &Inventory::coll),
                                            Field("stats", &Inventory::stats),
                                            Field("attack", &Inventory::attack),
                                            Field("anim", &Inventory::anim),
                                            Field("weaponSprite", &Inventory::weaponSprite),
                                            Field("bowSprite", &Inventory::bowSprite),
                                            Field("carriedWeapon", &Inventory::carriedWeapon),
                                            Field("manager", &Inventory::manager),
                                            Field("audioM", &Inventory::audioM)};
};

}  // namespace uc
