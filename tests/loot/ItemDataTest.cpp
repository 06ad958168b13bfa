// Item records and the catalogues: every shipped record loads with its art, bad records fail
// at load naming the file and the field, and a record the stage uses must be in its catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "LootFixture.h"
#include "engine/DataError.h"
#include "loot/Consumable.h"

namespace uc {
namespace {

namespace fs = std::filesystem;

TEST(ItemDataTest, EveryShippedRecordLoadsAndTheCataloguesHoldEveryWeaponAndBow) {
  test::TestWorld tw;
  RecordLibrary& lib = tw.engine().Records();
  const fs::path dir = lib.Dir();
  for (const char* kind : {"weapons", "bows", "consumables"}) {
    for (const auto& f : fs::directory_iterator(dir / kind)) {
      const std::string name = std::string(kind) + "/" + f.path().stem().string();
      SCOPED_TRACE(name);
      if (std::string(kind) == "weapons")
        EXPECT_TRUE(lib.Get<Weapon>(name).artwork);
      else if (std::string(kind) == "bows")
        EXPECT_TRUE(lib.Get<Bow>(name).artwork);
      else
        EXPECT_TRUE(lib.Get<Consumable>(name).artwork);
    }
  }
  // With every record loaded, the stage's run controller accepts them all (it checks when created).
  test::LootWorld w;
  EXPECT_NO_THROW(w.Load());
  std::set<float> weaponIDs, bowIDs;
  for (auto& r : w.manager->weapons)
    EXPECT_TRUE(weaponIDs.insert(r->ID).second) << "ID " << r->ID << " twice";
  for (auto& r : w.manager->bows) EXPECT_TRUE(bowIDs.insert(r->ID).second) << "ID " << r->ID << " twice";
  EXPECT_GE(weaponIDs.size(), 8u);
  EXPECT_GE(bowIDs.size(), 6u);
}

TEST(ItemDataTest, ABadRecordFailsNamingItsFileAndField) {
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"name": "A", "artwork": "sprite:player/sword_0", "ID": 9, "price": -5})", "price"},
      {R"({"name": "A", "artwork": "sprite:player/sword_0", "ID": 9, "damage": "ten"})", "damage"},
      {R"({"name": "A", "ID": 9, "damage": 3})", "artwork"},
      {R"({"name": "A", "artwork": "sprite:player/no_such_frame", "ID": 9})", "artwork"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    test::TestWorld tw;
    test::TempDir items;
    fs::create_directories(items.Path() + "/weapons");
    test::WriteFile(items.File("weapons/bad.json"), c.json);
    RecordLibrary lib(tw.engine(), items.Path());
    try {
      lib.Get<Weapon>("weapons/bad");
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("weapons/bad.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

TEST(ItemDataTest, ARecordMissingFromItsCatalogueStopsTheStageNamingTheFile) {
  test::LootWorld w;
  // The rapier is in the stage's weapon table, but this run controller leaves it out.
  Json scene = test::LootScene();
  for (auto& e : scene["entities"]) {
    if (e["name"] != "GameManager") continue;
    Json weapons = Json::array();
    for (const char* n : {"short_sword", "iron_sword"}) weapons.push_back(std::string("item:weapons/") + n);
    e["components"][0]["fields"]["weapons"] = weapons;
  }
  try {
    w.tw.LoadScene(scene);
    w.tw.Frames(1);
    ADD_FAILURE() << "the stage started";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("weapons/"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("catalogue"), std::string::npos) << e.what();
    // The catalogue may be what is wrong: it is named too.
    EXPECT_NE(std::string(e.what()).find("entity 'GameManager': field 'GameManager.weapons'"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace uc
