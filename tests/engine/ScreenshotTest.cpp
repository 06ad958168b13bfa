// Pictures drawn in software: sprites land on their pixels, mirror with their facing (children
// too), sort by layer and order, the darkness layer and its lights, UI fills, and the PNG file.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "TestWorld.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace uc {
namespace {

constexpr uint32_t kBackground = 0x102030;

struct Picture {
  test::TestWorld tw{3};
  Entity& camera = tw.Create("Camera", {0, 0});
  Camera2D* cam = camera.AddComponent<Camera2D>();
  Picture() { cam->backgroundColor = {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}; }

  const Sprite& SpriteNamed(const std::string& name) {
    const Sprite* s = tw.engine().GetAssets().GetSprite(name);
    EXPECT_NE(s, nullptr) << name;
    return *s;
  }
  SpriteRenderer& Show(const std::string& sprite, Vec3 at, Entity* parent = nullptr) {
    Entity& e = tw.Create(sprite, at, parent);
    auto* sr = e.AddComponent<SpriteRenderer>();
    sr->sprite.sprite = &SpriteNamed(sprite);
    return *sr;
  }
  std::unique_ptr<SoftwareCanvas> Draw() {
    auto canvas = std::make_unique<SoftwareCanvas>(tw.engine(), 480, 270);
    EXPECT_TRUE(canvas->Ok()) << canvas->Error();
    canvas->Draw(tw.world(), ViewOfWorld(tw.world(), 480, 270));
    return canvas;
  }
};

uint8_t AlphaOf(const Sprite& s, int x, int y) { return s.atlas->AlphaAt(s.x + x, s.y + y); }
uint32_t RgbOf(const Sprite& s, int x, int y) {
  uint32_t p = s.atlas->pixels[static_cast<size_t>(s.y + y) * s.atlas->width + s.x + x];
  return ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
}

// Every fully opaque pixel of the sprite is at (left + x, top + y), read mirrored if asked, and
// every fully clear one shows the background. Returns how many pixels were compared.
int ExpectSpriteAt(const SoftwareCanvas& c, const Sprite& s, int left, int top, bool mirrored) {
  int compared = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      int sx = mirrored ? s.w - 1 - x : x;
      uint8_t a = AlphaOf(s, sx, y);
      if (a != 0 && a != 255) continue;
      uint32_t want = a == 255 ? RgbOf(s, sx, y) : kBackground;
      EXPECT_EQ(c.PixelAt(left + x, top + y), want)
          << s.name << " at " << x << "," << y << (mirrored ? " mirrored" : "");
      if (c.PixelAt(left + x, top + y) != want) return compared;
      ++compared;
    }
  return compared;
}

bool IsMirrorSymmetric(const Sprite& s) {
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x)
      if (AlphaOf(s, x, y) != AlphaOf(s, s.w - 1 - x, y) || RgbOf(s, x, y) != RgbOf(s, s.w - 1 - x, y))
        return false;
  return true;
}

TEST(ScreenshotTest, SpritesLandOnTheirPixelsAndMirrorWithTheirFacing) {
  Picture p;
  // 16 pixels a unit from the centre of a 480x270 picture; y grows upwards in the world.
  const Sprite& tile = p.SpriteNamed("terrain/middle_0");
  p.Show("terrain/middle_0", {2, 1});
  const Sprite& hero = p.SpriteNamed("player/plain_idle_0");
  ASSERT_FALSE(IsMirrorSymmetric(hero)) << "the check needs a sprite that differs from its mirror image";
  p.Show("player/plain_idle_0", {-3, 0}).GetEntity().SetRotation(Quat::Euler(0, 180, 0));
  p.Show("player/plain_idle_0", {8, 0});
  // A child of a turned parent is mirrored with it and stands on the mirrored side.
  Entity& parent = p.tw.Create("Parent", {-3, 5});
  parent.SetRotation(Quat::Euler(0, 180, 0));
  p.Show("player/plain_idle_0", {0, 0}, &parent).GetEntity().SetLocalPosition({3, 0, 0});

  auto c = p.Draw();
  EXPECT_GT(ExpectSpriteAt(*c, tile, 240 + 32 - 8, 135 - 16 - 8, false), 200);
  int pivotDown = static_cast<int>(std::floor((1 - hero.pivot.y) * hero.h + 0.5f));
  int pivotAcross = static_cast<int>(std::floor(hero.pivot.x * hero.w + 0.5f));
  EXPECT_GT(ExpectSpriteAt(*c, hero, 240 + 128 - pivotAcross, 135 - pivotDown, false), 100);
  int mirroredAcross = static_cast<int>(std::floor((1 - hero.pivot.x) * hero.w + 0.5f));
  EXPECT_GT(ExpectSpriteAt(*c, hero, 240 - 48 - mirroredAcross, 135 - pivotDown, true), 100);
  EXPECT_GT(ExpectSpriteAt(*c, hero, 240 - 96 - mirroredAcross, 135 - 80 - pivotDown, true), 100);
}

TEST(ScreenshotTest, SortingLayerThenOrderThenCreationDecideWhatCovers) {
  Picture p;
  const Sprite& top = p.SpriteNamed("terrain/top_0");
  const Sprite& middle = p.SpriteNamed("terrain/middle_0");
  // Made first but in a band further front: covers.
  p.Show("terrain/top_0", {0, 0}).sortingLayer = "Foreground";
  p.Show("terrain/middle_0", {0, 0});
  // Same band: the higher order covers the later one.
  p.Show("terrain/top_0", {4, 0}).order = 2;
  p.Show("terrain/middle_0", {4, 0}).order = 1;
  // Same band and order: the later one covers.
  p.Show("terrain/middle_0", {-4, 0});
  p.Show("terrain/top_0", {-4, 0});
  auto c = p.Draw();
  for (int x : {0, 4, -4}) {
    // Where the front sprite is opaque its own pixel shows; checked on the opaque ones only.
    int left = 240 + 16 * x - 8, topY = 135 - 8, seen = 0;
    for (int y = 0; y < 16; ++y)
      for (int i = 0; i < 16; ++i)
        if (AlphaOf(top, i, y) == 255 && RgbOf(top, i, y) != RgbOf(middle, i, y)) {
          EXPECT_EQ(c->PixelAt(left + i, topY + y), RgbOf(top, i, y)) << "tile at x=" << x;
          ++seen;
        }
    EXPECT_GT(seen, 20);
  }
}

TEST(ScreenshotTest, TiledDisplaysRepeatTheirSpriteAndParticlesShowWhereTheyFly) {
  Picture p;
  const Sprite& tile = p.SpriteNamed("terrain/middle_3");
  // 2.5 x 2 units from a pivot at the sprite's centre: the area's centre is at (-6, 3).
  p.Show("terrain/middle_3", {-6, 3}).tiledSize = {2.5f, 2};
  Entity& sparks = p.tw.Create("Sparks", {5, -3});
  auto* em = sparks.AddComponent<ParticleEmitter>();
  em->rateOverTime = 0;
  em->startSpeed = 0;
  em->startSize = em->endSize = 0.5f;
  em->startColor = em->endColor = {1, 0, 1, 1};
  em->Emit(1);
  auto c = p.Draw();
  int left = 240 - 96 - 20, top = 135 - 48 - 16;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col)
      EXPECT_GT(ExpectSpriteAt(*c, tile, left + col * 16, top + row * 16, false), 200);
  // The third column is cut in half: its left half shows, and nothing beyond.
  int shown = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      if (AlphaOf(tile, x, y) == 255) shown += c->PixelAt(left + 32 + x, top + y) == RgbOf(tile, x, y);
  EXPECT_GT(shown, 90);
  for (int y = 0; y < 32; ++y) EXPECT_EQ(c->PixelAt(left + 40, top + y), kBackground);
  // An 8-pixel square of the particle's colour around its place.
  EXPECT_EQ(c->PixelAt(240 + 80, 135 + 48), 0xff00ffu);
  EXPECT_EQ(c->PixelAt(240 + 80 - 3, 135 + 48 + 3), 0xff00ffu);
  EXPECT_EQ(c->PixelAt(240 + 80 + 6, 135 + 48), kBackground);
}

TEST(ScreenshotTest, LightsBrightenTheDarknessByTheirColourIntensityAndShape) {
  Picture p;
  p.cam->backgroundColor = {1, 1, 1, 1};
  p.cam->ambientLight = {0, 0, 0, 1};
  auto light = [&](Vec3 at) -> Light2D& { return *p.tw.Create("Light", at).AddComponent<Light2D>(); };
  Light2D& point = light({-8, 0});
  point.color = {1, 0, 0, 1};
  point.radius = 3;
  Light2D& area = light({6, 0});
  area.lightType = "Area";
  area.size = {4, 2};
  area.radius = 1;
  area.color = {0, 1, 0, 1};
  area.intensity = 0.5f;
  light({0, 6}).intensity = 0;  // switched off by its intensity, as area lights are when unseen

  auto c = p.Draw();
  uint32_t centre = c->PixelAt(240 - 128, 135);
  EXPECT_GE(centre >> 16, 0xe0u);
  EXPECT_EQ(centre & 0xffff, 0u);
  EXPECT_EQ(c->PixelAt(240 - 128 + 16 * 3 + 4, 135), 0u) << "beyond the radius";
  // Inside the box the light is even: intensity 0.5 of green over white.
  for (Vec2 at : {Vec2{6, 0}, Vec2{4.2f, 0.8f}, Vec2{7.8f, -0.8f}}) {
    uint32_t px = c->PixelAt(240 + static_cast<int>(at.x * 16), 135 - static_cast<int>(at.y * 16));
    EXPECT_NEAR(static_cast<int>((px >> 8) & 0xff), 128, 2);
    EXPECT_EQ(px & 0xff00ff, 0u);
  }
  EXPECT_EQ(c->PixelAt(240 + 6 * 16, 135 - 3 * 16 - 4), 0u) << "beyond the area light's rim";
  EXPECT_EQ(c->PixelAt(240, 135 - 96), 0u) << "a light at intensity 0";

  // White ambient light turns the darkness layer off.
  p.cam->ambientLight = {1, 1, 1, 1};
  EXPECT_EQ(p.Draw()->PixelAt(240 + 100, 135 - 100), 0xffffffu);
}

TEST(ScreenshotTest, AnImageFillsFromItsChosenEdgeAndThePngMatchesThePicture) {
  Picture p;
  Entity& bar = p.tw.Create("Bar");
  auto* rect = bar.AddComponent<UIRect>();
  rect->anchor = {1, 1};
  rect->pivot = {1, 1};
  rect->offset = {-4, -4};
  rect->size = {40, 10};
  auto* img = bar.AddComponent<UIImage>();
  img->color = {1, 0, 0, 1};
  img->SetFillAmount(0.25f);
  auto c = p.Draw();
  // The box spans x 436..475, y 256..265; a quarter from the left is red.
  EXPECT_EQ(c->PixelAt(436, 260), 0xff0000u);
  EXPECT_EQ(c->PixelAt(445, 265), 0xff0000u);
  EXPECT_EQ(c->PixelAt(446, 260), kBackground);
  EXPECT_EQ(c->PixelAt(475, 260), kBackground);
  img->fillDirection = "RightToLeft";
  c = p.Draw();
  EXPECT_EQ(c->PixelAt(475, 260), 0xff0000u);
  EXPECT_EQ(c->PixelAt(436, 260), kBackground);

  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(RenderScreenToPng(p.tw.engine(), p.tw.world(), dir.File("shot.png"), error)) << error;
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load(dir.File("shot.png").c_str(), &w, &h, &n, 3);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 480);
  EXPECT_EQ(h, 270);
  for (auto [x, y] : {std::pair{475, 260}, std::pair{10, 10}, std::pair{240, 135}}) {
    const unsigned char* px = png + (static_cast<size_t>(y) * w + x) * 3;
    EXPECT_EQ((uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2], c->PixelAt(x, y)) << x << "," << y;
  }
  stbi_image_free(png);
}

TEST(ScreenshotTest, ARegionPictureShowsEverySpriteOfTheRegionWithoutLights) {
  Picture p;
  p.cam->ambientLight = {0, 0, 0, 1};
  const Sprite& tile = p.SpriteNamed("terrain/middle_0");
  p.Show("terrain/middle_0", {40.5f, 20.5f});
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(
      RenderRegionToPng(p.tw.engine(), p.tw.world(), {40, 20}, {44, 22}, 16, dir.File("map.png"), error))
      << error;
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load(dir.File("map.png").c_str(), &w, &h, &n, 3);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  // The tile's centre is half a unit in from the region's top-left corner: its pixels start at
  // (0, 16), undimmed although the camera's darkness is total.
  int compared = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (AlphaOf(tile, x, y) == 255) {
        const unsigned char* px = png + (static_cast<size_t>(16 + y) * w + x) * 3;
        EXPECT_EQ((uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2], RgbOf(tile, x, y));
        ++compared;
      }
  EXPECT_GT(compared, 200);
  stbi_image_free(png);
  EXPECT_FALSE(
      RenderRegionToPng(p.tw.engine(), p.tw.world(), {0, 0}, {0, 5}, 16, dir.File("none.png"), error));
}

}  // namespace
}  // namespace uc
