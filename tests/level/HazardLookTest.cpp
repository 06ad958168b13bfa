// The hazards a stage scatters over its floors must read apart from the decorations lying beside
// them: by colour (the hues they are drawn in), by motion (frames that change) and, for poison in
// the dark, by its own glow. Poison once bubbled in the very greens of the moss next to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/Light2D.h"
#include "level/Details.h"
#include "level/SpawnPoint.h"

namespace uc {
namespace {

// The share of a look's opaque pixels in each hue: twelve bins of 30 degrees, and bin -1 for
// what has too little colour or light to show a hue (greys, blacks, bone whites).
using Hues = std::map<int, float>;

int HueBin(uint32_t px) {
  const float r = (px & 0xff) / 255.0f, g = ((px >> 8) & 0xff) / 255.0f, b = ((px >> 16) & 0xff) / 255.0f;
  const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi < 0.15f || hi - lo < 0.25f * hi) return -1;
  float h = hi == r ? (g - b) / (hi - lo) : hi == g ? 2 + (b - r) / (hi - lo) : 4 + (r - g) / (hi - lo);
  h = std::fmod(h * 60 + 360, 360);
  return static_cast<int>(h / 30) % 12;
}

void Count(const Sprite& s, std::map<int, long>& counts) {
  const SpriteAtlas& a = *s.atlas;
  for (int y = s.y; y < s.y + s.h; ++y)
    for (int x = s.x; x < s.x + s.w; ++x)
      if (a.AlphaAt(x, y) >= 128) ++counts[HueBin(a.pixels[static_cast<size_t>(y) * a.width + x])];
}

Hues Shares(const std::map<int, long>& counts) {
  long total = 0;
  for (const auto& [bin, n] : counts) total += n;
  Hues out;
  for (const auto& [bin, n] : counts) out[bin] = static_cast<float>(n) / std::max(1L, total);
  return out;
}

// How much of two looks falls in the same hues: 1 for the same palette use, 0 for none shared.
float Overlap(const Hues& a, const Hues& b) {
  float sum = 0;
  for (const auto& [bin, share] : a)
    if (auto it = b.find(bin); it != b.end()) sum += std::min(share, it->second);
  return sum;
}

struct Look {
  Hues hues;
  size_t frames = 0;  // different pictures shown
  bool glows = false;
};

// A hazard as a player sees it: every picture its displays show over a second of play.
Look Watch(test::TestWorld& tw, const TemplateRef& hazard) {
  Entity& e = tw.Spawn({{"base", "template:" + hazard->Name()}}, {0, 0});
  std::set<const Sprite*> shown;
  for (int i = 0; i < 60; ++i) {
    tw.Frames(1);
    for (SpriteRenderer* r : e.GetComponentsInChildren<SpriteRenderer>())
      if (r->sprite && r->IsEnabled()) shown.insert(r->sprite.sprite);
  }
  std::map<int, long> counts;
  for (const Sprite* s : shown) Count(*s, counts);
  Look look{Shares(counts), shown.size(), false};
  for (Light2D* l : e.GetComponentsInChildren<Light2D>())
    if (l->IsEnabled() && l->intensity > 0) look.glows = true;
  return look;
}

// A decoration's looks: the pictures its placement picks from, and what it shows besides.
Hues Pictures(const TemplateRef& decoration) {
  std::map<int, long> counts;
  const Entity& root = decoration->Root();
  for (Details* d : root.GetComponentsInChildren<Details>(true))
    for (const SpriteRef& s : d->detailsToShow)
      if (s) Count(*s.sprite, counts);
  for (SpriteRenderer* r : root.GetComponentsInChildren<SpriteRenderer>(true))
    if (r->sprite) Count(*r->sprite.sprite, counts);
  return Shares(counts);
}

std::vector<TemplateRef> Table(test::TestWorld& tw, const char* spawnPoint) {
  Entity& e = tw.Spawn({{"base", spawnPoint}}, {0, -100});
  std::vector<TemplateRef> out;
  for (const SpawnObject& o : e.GetComponent<SpawnPoint>()->lootTable)
    if (o.item && o.dropRarity > 0) out.push_back(o.item);
  return out;
}

TEST(HazardLookTest, FloorHazardsReadApartFromTheDecorationsBesideThem) {
  // What each floor hazard must show; a web is left out of the colour rule: it hangs across the
  // air between walls, where no decoration goes, and reads by its threads.
  struct Expect {
    bool hueRule, glows;
  };
  const std::map<std::string, Expect> expect = {
      {"hazards/poison", {true, true}}, {"hazards/fire", {true, false}}, {"hazards/web", {false, false}}};
  test::TestWorld tw(3);
  std::vector<std::pair<std::string, Hues>> decorations;
  for (const TemplateRef& d : Table(tw, "template:level/spawn_decor"))
    if (d->Root().GetComponent<Details>()) decorations.push_back({d->Name(), Pictures(d)});
  ASSERT_GE(decorations.size(), 5u);
  const std::vector<TemplateRef> hazards = Table(tw, "template:level/spawn_hazard");
  ASSERT_EQ(hazards.size(), expect.size());
  for (const TemplateRef& h : hazards) {
    SCOPED_TRACE(h->Name());
    ASSERT_TRUE(expect.count(h->Name())) << "a new hazard: say what it must show";
    const Expect& want = expect.at(h->Name());
    const Look look = Watch(tw, h);
    if (!want.hueRule) continue;
    EXPECT_GE(look.frames, 3u) << "it moves";
    if (want.glows) {
      EXPECT_TRUE(look.glows) << "it glows in the dark";
    }
    for (const auto& [name, hues] : decorations)
      EXPECT_LT(Overlap(look.hues, hues), 0.6f) << "drawn in the hues of " << name;
  }
}

}  // namespace
}  // namespace uc
