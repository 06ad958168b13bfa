// libFuzzer target: any bytes as an atlas's frames file load or are refused naming the file;
// every frame that loads is read pixel by pixel (the collider hull) without leaving the image.
#include "FuzzSupport.h"
#include "engine/Assets.h"
#include "engine/Physics.h"
#include "engine/StoredSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uc;
  static bool image = [] {
    std::string png;
    if (!ReadWholeFile(std::string(UNDERCROFT_ASSETS) + "/sprites/doors.png", png)) std::abort();
    fuzz::WriteScratch("sprites/a.png", png);
    return true;
  }();
  (void)image;
  fuzz::WriteScratch("sprites/a.json", fuzz::Text(data, size));
  Assets assets(fuzz::Scratch());
  std::string error;
  const SpriteAtlas* atlas = assets.GetAtlas("a", &error);
  if (!atlas) {
    if (error.find("sprites/a.") == std::string::npos)
      fuzz::Finding("an atlas refusal names no file: " + error);
    return 0;
  }
  for (const Sprite* s : assets.FramesOf("a")) {
    std::vector<Vec2> hull = PolygonCollider2D::HullOfSprite(*s);
    (void)hull;
  }
  return 0;
}
