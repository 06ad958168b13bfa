// libFuzzer target: any bytes as the external tileset of a small room, whose cells use its
// first tiles (flipped too), convert or are refused naming the file.
#include "FuzzSupport.h"
#include "engine/Template.h"
#include "engine/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uc;
  Engine& engine = fuzz::SharedEngine();
  static const std::string map = fuzz::WriteScratch(
      "tilesets/room.tmj",
      R"({"orientation": "orthogonal", "width": 3, "height": 2, "tilewidth": 16, "tileheight": 16,
          "tilesets": [{"firstgid": 1, "source": "t.tsj"}],
          "layers": [{"type": "tilelayer", "name": "Tiles", "width": 3, "data": [1, 2, 3, 2147483652, 0, 5]},
                     {"type": "objectgroup", "name": "Things", "objects": [{"id": 1, "gid": 2, "x": 8, "y": 8}]}]})");
  fuzz::WriteScratch("tilesets/t.tsj", fuzz::Text(data, size));
  fuzz::Expect(
      [&] { engine.Templates().AddFromJson("fuzz/tileset", ConvertTiledMap(map, "tilesets/room")); });
  return 0;
}
