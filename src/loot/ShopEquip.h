#pragma once
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIText.h"
#include "loot/Bow.h"
#include "loot/Offer.h"
#include "loot/Weapon.h"
#include "loot/Wearer.h"

namespace uc {

class Randomizer;

/// A shop stand: draws one weapon or bow for sale before its first frame and sells it for the
/// run's coins. A bought item comes out on a pedestal, to be taken like any other.
class ShopEquip : public Behaviour, public Offer {
 public:
  RecordRef<Weapon> weapon;
  RecordRef<Bow> bow;
  TemplateRef displayW;
  TemplateRef displayB;
  float showUITime = 0;
  bool startCount = false;
  EntityRef UI;
  Ref<UIText> nameText;
  Ref<UIText> descripText;
  Ref<UIText> damageText;
  Ref<UIText> speedText;
  Ref<UIText> priceText;
  /// The ware's price in whole coins (the record's price cut towards zero).
  int price = 0;

 private:
  Ref<SpriteRenderer> sprite;
  Ref<Randomizer> randomizer;

 public:
  /// Who pays: the player's purse.
  Ref<Wearer> player;

  /// The card's buy control.
  void Buy();

  void OnCreate() override;
  void OnStart() override;
  void OnStep(float dt) override;
  void OnFrame(float dt) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  bool CardWanted() const override { return showUITime > 0; }
  bool InReach() const override { return showUITime > 0 && !startCount; }
  void TakeOffer() override { Buy(); }
  Vec3 OfferPosition() const override { return GetEntity().Position(); }

 private:
  void Show(const Weapon& item);

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("weapon", &ShopEquip::weapon),
                                            Field("bow", &ShopEquip::bow),
                                            Field("displayW", &ShopEquip::displayW),
                                            Field("displayB", &ShopEquip::displayB),
                                            Field("showUITime", &ShopEquip::showUITime),
                                            Field("startCount", &ShopEquip::startCount),
                                            Field("UI", &ShopEquip::UI),
                                            Field("nameText", &ShopEquip::nameText),
                                            Field("descripText", &ShopEquip::descripText),
                                            Field("damageText", &ShopEquip::damageText),
                                            Field("speedText", &ShopEquip::speedText),
                                            Field("priceText", &ShopEquip::priceText),
                                            Field("price", &ShopEquip::price),
                                            Field("sprite", &ShopEquip::sprite),
                                            Field("randomizer", &ShopEquip::randomizer),
                                            Field("player", &ShopEquip::player)};
  static constexpr auto operations = std::tuple{Op("Buy", &ShopEquip::Buy)};
};

}  // namespace uc
