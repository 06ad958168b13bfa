/*
 * Declares a pedestal that competes for the card display like other offers but never answers the
 * action key. Sensor contact refills the card time, steps run it down once contact ends, and the
 * frame hook shows or hides the card accordingly. The item's figures are a snapshot taken in
 * OnStart, so changing the record afterwards does not alter them.
 */
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIText.h"
#include "loot/Consumable.h"
#include "loot/Offer.h"

namespace uc {

/// A pedestal carrying a consumable (tagged "Item"): the player takes it by touch, and the
/// pickup reads the figures copied here, not the record.
class DisplayItem : public Behaviour, public Offer {
 public:
  RecordRef<Consumable> consumable;
  // Seconds the card has left. It keeps falling below zero after the card is gone, which is
  // harmless because only values above 0 count.
  float showUITime = 0;
  // True from the sensor's leaving until its next contact; the time falls only meanwhile.
  bool startCount = false;
  EntityRef UI;
  Ref<UIText> nameText;
  Ref<UIText> descripText;

 private:
  Ref<SpriteRenderer> sprite;
  Ref<RigidBody2D> rgbd;
  // One entry is drawn as the sideways push; an empty list means no hop at all, not even upwards.
  std::vector<float> randomDirect{200, -200};

 public:
  // Whatever these seven hold beforehand, OnStart overwrites them from the record.
  float healthModfier = 0;
  float armorModfier = 0;
  float shieldModfier = 0;
  bool fireAttack = false;
  bool poisonAttack = false;
  bool iceAttack = false;
  bool shockAttack = false;

  void OnStart() override;
  void OnStep(float dt) override;
  void OnFrame(float dt) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Outlasts the contact: 2 s after the sensor left, about 1 s remains and the card can still be
  // drawn.
  bool CardWanted() const override { return showUITime > 0; }
  // Taken by touch alone; the card only informs.
  bool InReach() const override { return false; }
  // Has to exist because Offer declares it pure virtual; RunOfferFrame does not reach it while
  // InReach is false.
  void TakeOffer() override {}
  // Decides which card is drawn: the distance from here to the player is compared in x and y only.
  Vec3 OfferPosition() const override { return GetEntity().Position(); }

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("consumable", &DisplayItem::consumable),
                                            Field("showUITime", &DisplayItem::showUITime),
                                            Field("startCount", &DisplayItem::startCount),
                                            Field("UI", &DisplayItem::UI),
                                            Field("nameText", &DisplayItem::nameText),
                                            Field("descripText", &DisplayItem::descripText),
                                            Field("sprite", &DisplayItem::sprite),
                                            Field("rgbd", &DisplayItem::rgbd),
                                            Field("randomDirect", &DisplayItem::randomDirect),
                                            Field("healthModfier", &DisplayItem::healthModfier),
                                            Field("armorModfier", &DisplayItem::armorModfier),
                                            Field("shieldModfier", &DisplayItem::shieldModfier),
                                            Field("fireAttack", &DisplayItem::fireAttack),
                                            Field("poisonAttack", &DisplayItem::poisonAttack),
                                            Field("iceAttack", &DisplayItem::iceAttack),
                                            Field("shockAttack", &DisplayItem::shockAttack)};
};

}  // namespace uc
