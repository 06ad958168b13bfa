#include "engine/Handle.h"

#include <vector>

#include "engine/Entity.h"

namespace uc {

namespace {
struct Slot {
  Entity* entity = nullptr;
  uint32_t gen = 1;
};
std::vector<Slot>& Slots() {
  static std::vector<Slot> s(1);  // slot 0 unused
  return s;
}
std::vector<uint32_t>& FreeList() {
  static std::vector<uint32_t> f;
  return f;
}
}  // namespace

uint32_t detail::EntitySlots::Add(Entity* e, uint32_t& genOut) {
  auto& s = Slots();
  uint32_t index;
  if (!FreeList().empty()) {
    index = FreeList().back();
    FreeList().pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.push_back({});
  }
  s[index].entity = e;
  genOut = s[index].gen;
  return index;
}

void detail::EntitySlots::Remove(uint32_t index) {
  auto& s = Slots();
  if (index == 0 || index >= s.size()) return;
  s[index].entity = nullptr;
  if (++s[index].gen == 0) s[index].gen = 1;
  // Room for every slot at once: a stage torn down frees thousands of them in a row, and growing
  // the list step by step then makes the allocator sweep up all the small blocks just freed.
  auto& free = FreeList();
  if (free.size() == free.capacity()) free.reserve(s.size());
  free.push_back(index);
}

Entity* detail::EntitySlots::Lookup(uint32_t index, uint32_t gen) {
  auto& s = Slots();
  if (gen == 0 || index >= s.size() || s[index].gen != gen) return nullptr;
  return s[index].entity;
}

EntityRef::EntityRef(const Entity* e) {
  if (e) *this = e->Handle();
}

Entity* EntityRef::Get() const { return detail::EntitySlots::Lookup(m_index, m_gen); }

Entity& EntityRef::operator*() const {
  Entity* e = Get();
  if (!e)
    throw MissingReference(m_gen == 0 ? "missing reference (not set)" : "missing reference (destroyed)");
  return *e;
}

}  // namespace uc
