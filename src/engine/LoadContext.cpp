/*
 * Turns JSON field values into vectors, colours and entity references, and reports bad data with
 * its file, entity and field path. The FieldTraits readers share one LoadContext: its stack of
 * field names feeds the error message, and its owner and scene roots are the starting points for
 * resolving references. Every failure throws through Fail, so code after a failed check can rely
 * on that check. CloneMap serves the step after loading, when references in a copied tree are
 * moved to the copies.
 */
#include "engine/LoadContext.h"

#include <algorithm>
#include <functional>

#include "engine/DataError.h"
#include "engine/Entity.h"

namespace uc {

std::string LoadContext::FieldPath() const {
  std::string s;
  // Joins the stacked names with dots: "drops" then "item" gives "drops.item".
  for (const auto& f : m_fields) s += (s.empty() ? "" : ".") + f;
  return s;
}

void LoadContext::Fail(const std::string& message) const {
  throw DataError(m_file, m_entityPath, FieldPath(), message);
}

// Pushes the name first so that the reported path ends in `field`. Fail throws, so no pop follows
// here.
void LoadContext::FailAt(const std::string& field, const std::string& message) {
  PushField(field);
  Fail(message);
}

// These free functions forward to the context's methods. A caller needs only a forward declaration
// of LoadContext, which matters because LoadContext.h itself includes engine/Fields.h.
void FailField(LoadContext& ctx, const std::string& message) { ctx.Fail(message); }
void FailUnknownField(LoadContext& ctx, const std::string& key) { ctx.Fail("unknown field '" + key + "'"); }
void PushFieldName(LoadContext& ctx, const char* name) { ctx.PushField(name); }
const FieldLimits& CurrentLimits(const LoadContext& ctx) { return ctx.Limits(); }
// The outer limits are taken in the initialiser list, before the body replaces them, so that the
// destructor can put them back, also when a read throws.
LimitsScope::LimitsScope(LoadContext& ctx, const FieldLimits& limits) : m_ctx(ctx), m_saved(ctx.Limits()) {
  ctx.SetLimits(limits);
}
LimitsScope::~LimitsScope() { m_ctx.SetLimits(m_saved); }
void PopFieldName(LoadContext& ctx) { ctx.PopField(); }

// Just appends; the sort is left to the next Find, so adding a whole tree costs one sort rather
// than one per entity.
void CloneMap::Add(const Entity* from, Entity* to) {
  m_pairs.emplace_back(from, to);
  m_sorted = false;
}

Entity* CloneMap::Find(const Entity* from) const {
  auto bySource = [](const std::pair<const Entity*, Entity*>& a, const std::pair<const Entity*, Entity*>& b) {
    // std::less gives a total order over unrelated pointers, which a plain < does not promise.
    return std::less<const Entity*>()(a.first, b.first);
  };
  if (!m_sorted) {
    // The last pair added for a source is the one that counts, as a map's assignment would have it.
    std::stable_sort(m_pairs.begin(), m_pairs.end(), bySource);
    // Running unique backwards keeps the last of each group of equal sources and packs the
    // survivors at the end of the vector. With A->1, A->2, B->3 it keeps A->2 and B->3, and the
    // erase drops the one leftover slot in front. The sort must be stable, or "last added" would
    // be lost.
    auto last = std::unique(m_pairs.rbegin(), m_pairs.rend(),
                            [](const auto& a, const auto& b) { return a.first == b.first; });
    m_pairs.erase(m_pairs.begin(), last.base());
    m_sorted = true;
  }
  auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(),
                             std::make_pair(from, static_cast<Entity*>(nullptr)), bySource);
  return it != m_pairs.end() && it->first == from ? it->second : nullptr;
}

namespace {
// Reads an array of minN to maxN numbers. `what` describes the expected form and is used only in
// the error text.
std::vector<float> Numbers(const Json& j, LoadContext& ctx, size_t minN, size_t maxN, const char* what) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) ctx.Fail(std::string("expected ") + what);
  std::vector<float> v;
  for (const auto& e : j) {
    if (!e.is_number()) ctx.Fail(std::string("expected ") + what);
    v.push_back(CheckedNumber<float>(e.get<double>(), ctx));
  }
  return v;
}

// {"x": 1, "y": 2}: missing parts read as `fallback`, present ones as numbers of the field.
float Part(const Json& j, const char* key, float fallback, LoadContext& ctx) {
  auto it = j.find(key);
  return it == j.end() ? fallback : ReadNumber<float>(*it, ctx);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldTraits<Vec2>::Read(const Json& j, Vec2& v, LoadContext& ctx) {
  if (j.is_object()) {
    v = {Part(j, "x", 0, ctx), Part(j, "y", 0, ctx)};
    return;
  }
  // A third number is accepted and ignored, so a 3D position can be given for a 2D field.
  auto n = Numbers(j, ctx, 2, 3, "[x, y]");
  v = {n[0], n[1]};
}

void FieldTraits<Vec3>::Read(const Json& j, Vec3& v, LoadContext& ctx) {
  if (j.is_object()) {
    v = {Part(j, "x", 0, ctx), Part(j, "y", 0, ctx), Part(j, "z", 0, ctx)};
    return;
  }
  auto n = Numbers(j, ctx, 2, 3, "[x, y, z]");
  v = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

void FieldTraits<Color>::Read(const Json& j, Color& v, LoadContext& ctx) {
  if (j.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    const std::string& s = j.get_ref<const std::string&>();
    // The length check comes first, so the digit pairs read below always lie inside the string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("expected a colour \"#rrggbb\"");
    auto hex = [&](size_t i) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) ctx.Fail("expected a colour \"#rrggbb\", got \"" + s + "\"");
      // Two digits make 0..255, scaled to 0..1: "80" is 8 * 16 + 0 = 128, about 0.502.
      return static_cast<float>(hi * 16 + lo) / 255.0f;
    };
    // Without an alpha pair or a fourth number the colour is opaque.
    v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  auto n = Numbers(j, ctx, 3, 4, "[r, g, b, a]");
  v = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

// References inside a tree arrive as "^<levels up>/<path of names>" (the loader rewrites the
// designers' "#Child/Grandchild" relative to the entity whose field it is); a bare "#path"
// (harness, code) is looked up from the scene's top level.
void FieldTraits<EntityRef>::Read(const Json& j, EntityRef& v, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) ctx.Fail("expected a reference \"#Path/To/Entity\"");
  std::string s = j.get<std::string>();
  Entity* start = ctx.Owner();
  std::string path;
  bool atSceneTop = false;
  if (!s.empty() && s[0] == '^') {
    size_t slash = s.find('/');
    std::string levels = s.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    // At most four digits, so stoi gets no more than 9999 and can't overflow.
    if (levels.empty() || levels.size() > 4 || levels.find_first_not_of("0123456789") != std::string::npos)
      ctx.Fail("expected a reference \"#Path/To/Entity\", got \"" + s + "\"");
    int up = std::stoi(levels);
    path = slash == std::string::npos ? "" : s.substr(slash + 1);
    // Climbs one parent per level. Only the last step may go past a root, and only while scene
    // roots are known; it then means the scene's top level. From a child of a root, "^2/Door"
    // climbs to the root, then to the top level, and looks for a root named Door.
    for (int i = 0; i < up; ++i) {
      if (start && start->Parent())
        start = start->Parent();
      else if (start && i == up - 1 && ctx.sceneRoots) {
        atSceneTop = true;
        start = nullptr;
      } else
        ctx.Fail("reference '" + s + "' leaves its tree");
    }
  } else if (!s.empty() && s[0] == '#') {
    path = s.substr(1);
    // Without scene roots a "#path" is looked up from the root of the owner's tree instead.
    atSceneTop = ctx.sceneRoots != nullptr;
    if (!atSceneTop && start) start = start->Root();
  } else {
    ctx.Fail("expected a reference \"#Path/To/Entity\", got \"" + s + "\"");
  }
  Entity* found = nullptr;
  if (atSceneTop) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (Entity* r : *ctx.sceneRoots) {
      // Roots may share a name, so the search goes on until one also holds the rest of the path.
      // For "A/B", a first A without a B is passed over for a later A that has one.
      if (r->name != first) continue;
      found = slash == std::string::npos ? r : r->Find(path.substr(slash + 1));
      if (found) break;
    }
  } else if (start) {
    found = path.empty() ? start : start->Find(path);
  }
  if (!found) ctx.Fail("no entity at reference '#" + path + "'");
  v = found->Handle();
}

Json FieldTraits<EntityRef>::Write(const EntityRef& v) {
  Entity* e = v.Get();
  return e ? Json(e->Id()) : Json(nullptr);
}

void FieldTraits<EntityRef>::Remap(EntityRef& v, const CloneMap& map) {
  // A source that isn't in the map was not copied, so the reference keeps its target.
  if (Entity* copy = map.Find(v.Get())) v = copy->Handle();
}

}  // namespace uc
