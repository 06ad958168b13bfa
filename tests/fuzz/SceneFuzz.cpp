// libFuzzer target: any bytes as a scene file load or are refused naming the file; a scene that
// loads runs a few frames.
#include "FuzzSupport.h"
#include "engine/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uc;
  Engine& engine = fuzz::SharedEngine();
  fuzz::Expect([&] {
    Json doc = ParseJson(fuzz::Text(data, size), "scenes/fuzz.json");
    engine.LoadSceneFromJson(doc, "scenes/fuzz.json", -1);
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  });
  return 0;
}
