/*
 * Keeps live sprites in a hash grid of cells, plus one wide list for sprites that no cell can
 * vouch for. Add files a sprite as wide and queues its entity; Settle later works out the real
 * cell of everything queued, and Query settles before it collects. The slot map records which list
 * holds a sprite and at what index, so taking one out needs no search.
 */
#include "engine/render/SpriteIndex.h"

#include <cmath>

#include "engine/Entity.h"
#include "engine/SpriteRenderer.h"

namespace uc {

namespace {
// Settle looks components up by their base pointer, so the key is the address of the Component
// part, which can differ from that of the whole object.
const void* Key(const SpriteRenderer& sr) { return static_cast<const Component*>(&sr); }
}  // namespace

int64_t SpriteIndex::CellKey(int cx, int cy) {
  // The y half passes through uint32_t so that a negative cy does not sign-extend into the x half:
  // (1, -1) gives 0x00000001FFFFFFFF.
  return (static_cast<int64_t>(cx) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(cy));
}

int64_t SpriteIndex::CellOf(const SpriteRenderer& sr) const {
  const Entity& e = sr.GetEntity();
  Vec3 p = e.Position(), sc = e.LossyScale();
  float ax = std::fabs(sc.x), ay = std::fabs(sc.y);
  const Sprite* s = sr.sprite.sprite;
  if (!s) return kWide;  // what it will show is not known yet
  float ppu = s->atlas && s->atlas->pixelsPerUnit > 0 ? s->atlas->pixelsPerUnit : 16;
  // Width plus height is never less than the diagonal, so the bound holds at any rotation. A 32 by
  // 32 sprite at 16 pixels per unit and scale 1 reaches 2 + 2 = 4.
  float reach = ax * sr.tiledSize.x + ay * sr.tiledSize.y + (ax * s->w + ay * s->h) / ppu;
  // Written as a negation so that a NaN reach also lands in the wide list.
  if (!(reach <= kReach)) return kWide;
  return CellKey(static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.y / kCell)));
}

std::vector<SpriteRenderer*>& SpriteIndex::List(int64_t cell) {
  return cell == kWide ? m_wide : m_cells[cell];
}

void SpriteIndex::Place(SpriteRenderer& sr, int64_t cell) {
  auto& list = List(cell);
  m_slots[Key(sr)] = {cell, list.size()};
  list.push_back(&sr);
}

void SpriteIndex::Unplace(SpriteRenderer& sr, const Slot& slot) {
  auto& list = List(slot.cell);
  // The last sprite fills the gap, so its own slot must take over the freed index; order within a
  // list is not kept.
  SpriteRenderer* last = list.back();
  list[slot.index] = last;
  if (last != &sr) m_slots[Key(*last)].index = slot.index;
  list.pop_back();
}

void SpriteIndex::Add(SpriteRenderer& sr) {
  if (m_slots.count(Key(sr))) return;
  // Code that adds a sprite sets its fields afterwards: it is offered to every view until the
  // next query places it by what it then shows.
  Place(sr, kWide);
  Entity& e = sr.GetEntity();
  if (!e.spriteMoveNoted) {
    e.spriteMoveNoted = true;
    NoteMoved(e);
  }
}

void SpriteIndex::Remove(SpriteRenderer& sr) {
  auto it = m_slots.find(Key(sr));
  if (it == m_slots.end()) return;
  Slot slot = it->second;
  Unplace(sr, slot);
  m_slots.erase(Key(sr));
}

void SpriteIndex::NoteMoved(Entity& e) {
  // With 100 indexed sprites the 265th note settles the queue.
  m_moved.push_back(e.Handle());
  // Without drawing (headless) nothing asks: the entities destroyed since must not pile up.
  if (m_moved.size() > 2 * m_slots.size() + 64) Settle();
}

void SpriteIndex::Settle() {
  for (const EntityRef& h : m_moved) {
    Entity* e = h.Get();
    if (!e) continue;
    e->spriteMoveNoted = false;
    for (const auto& c : e->Components()) {
      // Only sprite renderers are keys in the map, so a hit is what makes the cast below valid.
      auto it = m_slots.find(static_cast<const void*>(c.get()));
      if (it == m_slots.end()) continue;
      auto* sr = static_cast<SpriteRenderer*>(c.get());
      int64_t cell = CellOf(*sr);
      if (cell == it->second.cell) continue;
      Slot old = it->second;
      Unplace(*sr, old);
      Place(*sr, cell);
    }
  }
  m_moved.clear();
}

void SpriteIndex::Query(Vec2 lo, Vec2 hi, std::vector<SpriteRenderer*>& out) {
  Settle();
  out.insert(out.end(), m_wide.begin(), m_wide.end());
  // A sprite is filed under its entity's point but may draw up to kReach away, so the box grows by
  // that much: lo.x = 0 starts at cell floor(-12 / 8) = -2.
  int x0 = static_cast<int>(std::floor((lo.x - kReach) / kCell)),
      x1 = static_cast<int>(std::floor((hi.x + kReach) / kCell));
  int y0 = static_cast<int>(std::floor((lo.y - kReach) / kCell)),
      y1 = static_cast<int>(std::floor((hi.y + kReach) / kCell));
  // A view wider than the stage (a whole-stage picture) takes every cell.
  if (static_cast<double>(x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<double>(m_cells.size())) {
    for (const auto& [key, list] : m_cells) out.insert(out.end(), list.begin(), list.end());
    return;
  }
  for (int cx = x0; cx <= x1; ++cx)
    for (int cy = y0; cy <= y1; ++cy) {
      auto it = m_cells.find(CellKey(cx, cy));
      if (it != m_cells.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
}

}  // namespace uc
