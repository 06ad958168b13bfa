// libFuzzer target: any bytes as an item record of each kind load or are refused naming the file.
#include "FuzzSupport.h"
#include "engine/Records.h"
#include "loot/Bow.h"
#include "loot/Consumable.h"
#include "loot/Relic.h"
#include "loot/Weapon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uc;
  Engine& engine = fuzz::SharedEngine();
  std::string text = fuzz::Text(data, size);
  for (const char* kind : {"weapons", "bows", "consumables", "relics"})
    fuzz::WriteScratch(std::string("items/") + kind + "/fuzz.json", text);
  RecordLibrary records(engine, fuzz::Scratch() + "/items");
  fuzz::Expect([&] { records.Get<Weapon>("weapons/fuzz"); });
  fuzz::Expect([&] { records.Get<Bow>("bows/fuzz"); });
  fuzz::Expect([&] { records.Get<Consumable>("consumables/fuzz"); });
  fuzz::Expect([&] { records.Get<Relic>("relics/fuzz"); });
  return 0;
}
