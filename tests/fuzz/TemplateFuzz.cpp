// libFuzzer target: any bytes as a template file load or are refused naming the file; what loads
// is spawned into a live scene and runs a frame.
#include "FuzzSupport.h"
#include "engine/JsonFile.h"
#include "engine/Template.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uc;
  Engine& engine = fuzz::SharedEngine();
  static bool scene =
      (engine.LoadSceneFromJson(Json{{"entities", Json::array()}}, "scenes/fuzz.json", -1), true);
  (void)scene;
  fuzz::Expect([&] {
    Json doc = ParseJson(fuzz::Text(data, size), "templates/fuzz/input.json");
    const Template& t = engine.Templates().AddFromJson("fuzz/input", doc);
    World& w = *engine.CurrentWorld();
    Entity* copy = w.Spawn(t, {0, 0, 0});
    EntityRef ref = copy ? copy->Handle() : EntityRef();
    engine.Frame(1.0f / 60);
    if (Entity* still = ref.Get()) w.Destroy(*still);
    engine.Frame(1.0f / 60);
  });
  return 0;
}
