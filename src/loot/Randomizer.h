#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "loot/Bow.h"
#include "loot/Consumable.h"
#include "loot/Weapon.h"

namespace uc {

// One entry of a loot table: what may drop and its weight (larger drops more often).
struct DropWeapon {
  RecordRef<Weapon> item;
  float dropRarity = 0;
  static constexpr auto fields =
      std::tuple{Field("item", &DropWeapon::item), Field("dropRarity", &DropWeapon::dropRarity)};
};
struct DropBow {
  RecordRef<Bow> item;
  float dropRarity = 0;
  static constexpr auto fields =
      std::tuple{Field("item", &DropBow::item), Field("dropRarity", &DropBow::dropRarity)};
};
struct DropConsu {
  RecordRef<Consumable> item;
  float dropRarity = 0;
  static constexpr auto fields =
      std::tuple{Field("item", &DropConsu::item), Field("dropRarity", &DropConsu::dropRarity)};
};
struct DropGold {
  TemplateRef item;
  float dropRarity = 0;
  static constexpr auto fields =
      std::tuple{Field("item", &DropGold::item), Field("dropRarity", &DropGold::dropRarity)};
};
struct DropBomb {
  TemplateRef item;
  float dropRarity = 0;
  static constexpr auto fields =
      std::tuple{Field("item", &DropBomb::item), Field("dropRarity", &DropBomb::dropRarity)};
};

/// The stage's five loot tables (weapons, bows, consumables, gold, bombs). A caller asks for one
/// kind with a chance in percent and reads the matching result field at once: the pick, or
/// empty when the roll failed or the table is empty.
class Randomizer : public Behaviour {
 private:
  float itemWeightW = 0;
  float itemWeightB = 0;
  float itemWeightC = 0;
  float itemWeightG = 0;
  float itemWeightE = 0;
  float calDropchanceW = 0;
  float calDropchanceB = 0;
  float calDropchanceC = 0;
  float calDropchanceG = 0;
  float calDropchanceE = 0;

 public:
  std::vector<DropWeapon> lootTableW;
  RecordRef<Weapon> resultWeapon;
  std::vector<DropBow> lootTableB;
  RecordRef<Bow> resultBow;
  std::vector<DropConsu> lootTableC;
  RecordRef<Consumable> resultConsu;
  std::vector<DropGold> lootTableG;
  TemplateRef resultGold;
  std::vector<DropBomb> lootTableE;
  TemplateRef resultBomb;

  /// Each draws one item of its kind; `dropChance` is in percent (0 to 100).
  void CalculateLootW(float dropChanceW);
  void CalculateLootB(float dropChanceB);
  void CalculateLootC(float dropChanceC);
  void CalculateLootG(float dropChanceG);
  void CalculateLootE(float dropChanceE);

  void OnStart() override;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("itemWeightW", &Randomizer::itemWeightW),
                                            Field("itemWeightB", &Randomizer::itemWeightB),
                                            Field("itemWeightC", &Randomizer::itemWeightC),
                                            Field("itemWeightG", &Randomizer::itemWeightG),
                                            Field("itemWeightE", &Randomizer::itemWeightE),
                                            Field("calDropchanceW", &Randomizer::calDropchanceW),
                                            Field("calDropchanceB", &Randomizer::calDropchanceB),
                                            Field("calDropchanceC", &Randomizer::calDropchanceC),
                                            Field("calDropchanceG", &Randomizer::calDropchanceG),
                                            Field("calDropchanceE", &Randomizer::calDropchanceE),
                                            Field("lootTableW", &Randomizer::lootTableW),
                                            Field("resultWeapon", &Randomizer::resultWeapon),
                                            Field("lootTableB", &Randomizer::lootTableB),
                                            Field("resultBow", &Randomizer::resultBow),
                                            Field("lootTableC", &Randomizer::lootTableC),
                                            Field("resultConsu", &Randomizer::resultConsu),
                                            Field("lootTableG", &Randomizer::lootTableG),
                                            Field("resultGold", &Randomizer::resultGold),
                                            Field("lootTableE", &Randomizer::lootTableE),
                                            Field("resultBomb", &Randomizer::resultBomb)};
};

}  // namespace uc
