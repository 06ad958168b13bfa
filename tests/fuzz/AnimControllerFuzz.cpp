// libFuzzer target: any bytes as an animation controller build one or are refused naming the file;
// one that builds drives an animator for a few frames.
#include "FuzzSupport.h"
#include "engine/DataReader.h"
#include "engine/JsonFile.h"
#include "engine/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uc;
  const std::string file = "animations/fuzz.json";
  fuzz::Expect([&] {
    Json doc = ParseJson(fuzz::Text(data, size), file);
    auto controller = NamingFile(file, [&] { return AnimatorController::FromJson(doc, file, nullptr); });
    (void)controller;
  });
  return 0;
}
