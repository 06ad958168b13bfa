#include "world/Background.h"

#include <cmath>

namespace uc {

namespace {

void Collect(Entity& e, std::vector<Ref<SpriteRenderer>>& out) {
  for (SpriteRenderer* s : e.GetComponents<SpriteRenderer>()) out.emplace_back(s);
  for (Entity* c : e.Children()) Collect(*c, out);
}

}  // namespace

void Background::OnStart() {
  sprites.clear();
  Collect(GetEntity(), sprites);
  // An empty list has nothing to give; the displays keep the look they were made with.
  if (stoneBackSprites.empty()) return;
  // Looks draw from a generator of their own, seeded by the run's seed and the backdrop's place,
  // so that a backdrop with more or fewer pieces never reshuffles a seeded stage's layout.
  const Vec3 at = GetEntity().Position();
  const auto cell = [](float v) { return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 4))); };
  Random looks(Rand().SeedValue() * 0x9E3779B97F4A7C15ull ^ cell(at.x) * 0xBF58476D1CE4E5B9ull ^
               cell(at.y) * 0x94D049BB133111EBull);
  for (auto& s : sprites) {
    const int pick = looks.Range(0, static_cast<int>(stoneBackSprites.size()));
    s->sprite = stoneBackSprites[static_cast<size_t>(pick)];
  }
}

}  // namespace uc
