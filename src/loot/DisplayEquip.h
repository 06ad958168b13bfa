#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIText.h"
#include "loot/Bow.h"
#include "loot/Offer.h"
#include "loot/Weapon.h"
#include "loot/Wearer.h"

namespace uc {

/// A pedestal carrying a weapon or a bow. The card shows its figures; its equip control (or the
/// action key) hands the item to the player, whose old one drops as a new pedestal.
class DisplayEquip : public Behaviour, public Offer {
 public:
  RecordRef<Weapon> weapon;
  RecordRef<Bow> bow;
  float showUITime = 0;
  bool startCount = false;
  EntityRef UI;
  Ref<UIText> nameText;
  Ref<UIText> descripText;
  Ref<UIText> damageText;
  Ref<UIText> speedText;

 private:
  Ref<SpriteRenderer> sprite;
  Ref<RigidBody2D> rgbd;
  std::vector<float> randomDirect{100, -100};
  Ref<Wearer> inventory;

 public:
  /// The card's equip control.
  void Equip();

  void OnCreate() override;
  void OnStart() override;
  void OnStep(float dt) override;
  void OnFrame(float dt) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  bool CardWanted() const override { return showUITime > 0; }
  bool InReach() const override { return showUITime > 0 && !startCount; }
  void TakeOffer() override { Equip(); }
  Vec3 OfferPosition() const override { return GetEntity().Position(); }

 private:
  void EquipWeapon();
  void EquipBow();
  void Show(const Weapon& item);

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("weapon", &DisplayEquip::weapon),
                                            Field("bow", &DisplayEquip::bow),
                                            Field("showUITime", &DisplayEquip::showUITime),
                                            Field("startCount", &DisplayEquip::startCount),
                                            Field("UI", &DisplayEquip::UI),
                                            Field("nameText", &DisplayEquip::nameText),
                                            Field("descripText", &DisplayEquip::descripText),
                                            Field("damageText", &DisplayEquip::damageText),
                                            Field("speedText", &DisplayEquip::speedText),
                                            Field("sprite", &DisplayEquip::sprite),
                                            Field("rgbd", &DisplayEquip::rgbd),
                                            Field("randomDirect", &DisplayEquip::randomDirect),
                                            Field("inventory", &DisplayEquip::inventory)};
  static constexpr auto operations = std::tuple{Op("Equip", &DisplayEquip::Equip)};
};

}  // namespace uc
