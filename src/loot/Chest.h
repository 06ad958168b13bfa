#pragma once
#include "engine/Behaviour.h"
#include "loot/Bow.h"
#include "loot/Consumable.h"
#include "loot/Offer.h"
#include "loot/Weapon.h"

namespace uc {

class Animator;
class Randomizer;

/// A chest in a room: shows its prompt while the player is near, and when opened draws a
/// weapon, a bow, a consumable, gold and a bomb from the stage's loot tables and spawns what
/// came out. The "r" key closes every chest again (a designer's key for trying loot).
class Chest : public Behaviour, public Offer {
 private:
  Ref<Animator> anim;

 public:
  TemplateRef displayW;
  TemplateRef displayB;
  TemplateRef displayC;
  TemplateRef coinD;
  TemplateRef bombD;
  RecordRef<Weapon> weapon;
  RecordRef<Bow> bow;
  RecordRef<Consumable> consumable;

 private:
  bool hasOpened = false;

 public:
  EntityRef chestUI;

 private:
  Ref<Randomizer> randomizer;
  // The player's "UI" sensor touches the chest now.
  bool playerNear = false;

 public:
  /// The prompt's control.
  void OpenChest();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  bool CardWanted() const override { return playerNear && !IsOpen(); }
  bool InReach() const override { return CardWanted(); }
  void TakeOffer() override { OpenChest(); }
  Vec3 OfferPosition() const override { return GetEntity().Position(); }

 private:
  bool IsOpen() const;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("anim", &Chest::anim),
                                            Field("displayW", &Chest::displayW),
                                            Field("displayB", &Chest::displayB),
                                            Field("displayC", &Chest::displayC),
                                            Field("coinD", &Chest::coinD),
                                            Field("bombD", &Chest::bombD),
                                            Field("weapon", &Chest::weapon),
                                            Field("bow", &Chest::bow),
                                            Field("consumable", &Chest::consumable),
                                            Field("hasOpened", &Chest::hasOpened),
                                            Field("chestUI", &Chest::chestUI),
                                            Field("randomizer", &Chest::randomizer),
                                            Field("playerNear", &Chest::playerNear)};
  static constexpr auto operations = std::tuple{Op("OpenChest", &Chest::OpenChest)};
};

}  // namespace uc
