// The sprite index must offer every sprite that can draw into a view, however the sprites were
// made, moved, scaled, hidden or destroyed since the last look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "TestWorld.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/SpriteIndex.h"

namespace uc {
namespace {

// What the renderer must draw: live sprites whose bounding circle reaches into the view.
bool ShowsIn(const SpriteRenderer& sr, Vec2 centre, Vec2 half) {
  // Says only what must be offered. The index may offer more, so a false here never counts against
  // it.
  const Entity& e = sr.GetEntity();
  const Sprite* s = sr.sprite.sprite;
  if (!s || !sr.IsEnabled() || !e.ActiveInHierarchy() || e.IsDestroying()) return false;
  Vec3 p = e.Position(), sc = e.LossyScale();
  float ax = std::fabs(sc.x), ay = std::fabs(sc.y);
  // Scaled width plus height is at least the diagonal, so the reach holds at every rotation, and
  // fabs keeps it positive for mirrored sprites. A 16 by 32 pixel sprite at 16 pixels per unit and
  // scale 1 reaches 1 + 2 = 3 units, against a diagonal of about 2.24.
  float reach = (ax * s->w + ay * s->h) / s->atlas->pixelsPerUnit + ax * sr.tiledSize.x + ay * sr.tiledSize.y;
  return std::fabs(p.x - centre.x) <= half.x + reach && std::fabs(p.y - centre.y) <= half.y + reach;
}

TEST(SpriteIndexTest, EverySpriteAViewCanShowIsOfferedThroughMovesScalesHidingAndDestruction) {
  test::TestWorld tw;
  World& w = tw.world();
  const Sprite* figure = tw.engine().GetAssets().GetSprite("player/plain_run_0");
  // With a null sprite ShowsIn would refuse everything and the main check below would pass without
  // testing anything.
  ASSERT_NE(figure, nullptr);
  std::mt19937 rng(21);
  std::uniform_real_distribution<float> place(-120, 120), unit(0, 1);
  std::vector<EntityRef> all;
  // Keeps handles, not pointers, because later rounds destroy some of these entities.
  auto make = [&](Entity* parent) {
    Entity& e = tw.Create("Sprite", {place(rng), place(rng)}, parent);
    auto* sr = e.AddComponent<SpriteRenderer>();
    sr->sprite.sprite = figure;
    if (unit(rng) < 0.1f) sr->tiledSize = {4, 4};
    all.push_back(e.Handle());
    return &e;
  };
  // 300 roots, of which every tenth has three children: 390 sprites to begin with.
  for (int i = 0; i < 300; ++i) {
    Entity* e = make(nullptr);
    if (i % 10 == 0)
      for (int k = 0; k < 3; ++k) make(e);  // children ride along when the parent moves
  }
  auto pick = [&]() -> Entity* {
    // A destroyed entity's handle gives null, so another is drawn. Scaling by size - 1 keeps the
    // index in range even if the draw rounds up to 1.
    for (int tries = 0; tries < 20; ++tries)
      if (Entity* e = all[static_cast<size_t>(unit(rng) * (all.size() - 1))].Get()) return e;
    return nullptr;
  };
  // Each round changes the sprites one way, looks from many views, then from the next round on.
  const std::vector<std::pair<const char*, std::function<void(Entity&)>>> changes = {
      {"moved",
       [&](Entity& e) {
         e.SetPosition({place(rng), place(rng)});
       }},
      {"nudged",
       [&](Entity& e) {
         e.SetPosition(e.Position() + Vec3{unit(rng) * 9 - 4.5f, 3, 0});
       }},
      {"scaled up",
       [&](Entity& e) {
         // The sprite stays where it is but reaches further, so the index has to notice a change
         // of scale alone.
         e.SetLocalScale({6, 6, 1});
       }},
      {"hidden", [&](Entity& e) { e.SetActive(false); }},
      {"shown again", [&](Entity& e) { e.SetActive(true); }},
      {"sprite disabled", [&](Entity& e) { e.GetComponent<SpriteRenderer>()->SetEnabled(false); }},
      {"sprite enabled", [&](Entity& e) { e.GetComponent<SpriteRenderer>()->SetEnabled(true); }},
      {"destroyed", [&](Entity& e) { w.DestroyImmediate(e); }},
      {"destroyed at the end of the frame", [&](Entity& e) { w.Destroy(e); }},
      {"a new one made", [&](Entity&) { make(nullptr); }},
  };
  std::vector<SpriteRenderer*> offered;
  size_t offeredToSmallViews = 0, smallViews = 0;
  for (int round = 0; round < 40; ++round) {
    const auto& [what, change] = changes[static_cast<size_t>(round) % changes.size()];
    for (int k = 0; k < 25; ++k)
      if (Entity* e = pick()) change(*e);
    // Ten changes against every third round: each change is looked at least once straight away and
    // at least once after a frame has run.
    if (round % 3 == 0) tw.Frames(1);
    for (int v = 0; v < 40; ++v) {
      Vec2 centre{place(rng), place(rng)}, half{15, 8.5f};
      if (v == 0) half = {400, 400};  // a picture of the whole stage
      offered.clear();
      w.Sprites().Query(centre - half, centre + half, offered);
      std::set<const SpriteRenderer*> got(offered.begin(), offered.end());
      if (v > 0) {
        offeredToSmallViews += offered.size();
        ++smallViews;
      }
      EXPECT_EQ(got.size(), offered.size()) << what << ": offered twice";
      // The plain walk over all live sprites is the reference the index is held to.
      for (Component* c : w.LiveOfType<SpriteRenderer>()) {
        auto* sr = static_cast<SpriteRenderer*>(c);
        if (ShowsIn(*sr, centre, half)) {
          ASSERT_TRUE(got.count(sr)) << "after '" << what << "' round " << round << ": the sprite at ("
                                     << sr->GetEntity().Position().x << ", " << sr->GetEntity().Position().y
                                     << ") is missed by the view at (" << centre.x << ", " << centre.y << ")";
        }
      }
      // A sprite waiting for the end of the frame to be destroyed may still be offered; a disabled
      // or inactive one may not.
      for (const SpriteRenderer* sr : offered)
        ASSERT_TRUE(sr->IsEnabled() && sr->GetEntity().ActiveInHierarchy()) << "only live sprites";
    }
  }
  EXPECT_EQ(w.Sprites().Size(), w.LiveOfType<SpriteRenderer>().size());
  // Keeps an index that offers everything from passing. With 390 live sprites, the 1560 small
  // views must average fewer than 195 each.
  EXPECT_LT(offeredToSmallViews, smallViews * w.LiveOfType<SpriteRenderer>().size() / 2)
      << "a view sees its neighbourhood, not the stage";
}

}  // namespace
}  // namespace uc
