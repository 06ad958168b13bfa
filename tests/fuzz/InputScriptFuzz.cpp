// libFuzzer target: any bytes as an input script parse or are refused naming file and line; a
// script that parses is applied to a running stage.
#include "FuzzSupport.h"
#include "engine/Bindings.h"
#include "engine/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uc;
  Engine& engine = fuzz::SharedEngine();
  static Bindings bindings = Bindings::Defaults();
  static bool stage = (engine.LoadSceneNow(2), true);
  (void)stage;
  fuzz::Expect([&] {
    InputScript script = InputScript::Parse(fuzz::Text(data, size), "fuzz.txt");
    script.Apply(engine, bindings, 1e9);
    engine.Frame(1.0f / 60);
    script.Apply(engine, bindings, 1e9);
  });
  return 0;
}
