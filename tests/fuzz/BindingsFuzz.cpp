// libFuzzer target: any bytes as the input bindings file (keys, pad, the touch section and the
// pad stick) load or are refused naming the file.
#include "FuzzSupport.h"
#include "engine/Bindings.h"
#include "engine/ui/TouchOverlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uc;
  std::string file = fuzz::WriteScratch("input/bindings.json", fuzz::Text(data, size));
  fuzz::Expect([&] {
    Bindings b = Bindings::Defaults();
    b.Load(file);
  });
  fuzz::Expect([&] { TouchLayout::Load(file); });
  return 0;
}
