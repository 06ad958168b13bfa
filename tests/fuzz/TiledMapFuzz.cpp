// libFuzzer target: any bytes as a Tiled room (and, after a line "#tileset", its external
// tileset t.tsj) convert and load as a template, or are refused naming the file.
#include "FuzzSupport.h"
#include "engine/Template.h"
#include "engine/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uc;
  Engine& engine = fuzz::SharedEngine();
  std::string text = fuzz::Text(data, size), tileset;
  if (size_t cut = text.find("\n#tileset\n"); cut != std::string::npos) {
    tileset = text.substr(cut + 10);
    text.resize(cut);
  }
  fuzz::WriteScratch("rooms/t.tsj", tileset);
  std::string map = fuzz::WriteScratch("rooms/fuzz.tmj", text);
  fuzz::Expect([&] {
    Json room = ConvertTiledMap(map, "rooms/fuzz");
    engine.Templates().AddFromJson("fuzz/room", room);
  });
  return 0;
}
