// Box2D glue. Game code sees only Physics.h.
#include "engine/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/Entity.h"
#include "engine/GroundGrid.h"
#include "engine/GroundQueryCache.h"
#include "engine/LoadContext.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace uc {

namespace detail {

struct BodyImpl;

// Maps the collider entity's local plane into the body's frame (2x3 affine).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx ; y' = b x + d y + ty
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  bool Near(const Affine& o) const {
    auto n = [](float x, float y) { return std::fabs(x - y) < 1e-5f; };
    return n(a, o.a) && n(b, o.b) && n(c, o.c) && n(d, o.d) && n(tx, o.tx) && n(ty, o.ty);
  }
  float Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

struct ColliderImpl;

// A fixture's shape where its body now places it, as the touch test's shortcuts want it: its
// bounds with the skin, and an unturned rectangle's own box or a circle's centre.
struct PlacedShape {
  b2Fixture* fixture = nullptr;
  b2AABB bounds;
  std::optional<b2AABB> core;
  std::optional<b2Vec2> centre;
  float radius = 0;
};

// A ground fixture met by a trigger's box; whether the two touch is tested once, when first
// asked, and holds while neither moves (fixtures on the ground body never do). `fat` is the
// fixture's box in the broad phase, the one a query of the broad phase tests.
struct Near {
  b2Fixture* fixture;
  ColliderImpl* impl;
  b2AABB fat;
  int8_t touches;  // -1: not tested yet
};

// The ground fixtures found around one fixture of a trigger, grouped by layer so that a trigger
// deaf to a layer passes over its fixtures at once (a room-wide area meets every tile of its
// room). Static fixtures only come and go (a static collider that moves is built again, and a
// collider's layer is taken when it is built), so the list holds until one appears or vanishes
// within `box`, the box it was found with. For a trigger on the ground that is its own box; for
// one on a moving body, the body's box grown by kRoamMargin, kept while the body's box stays
// inside it: each pass takes the fixtures the body's own box meets, as a query of the broad
// phase would, and whether they touch holds while the body stays at `at`.
struct TriggerArea {
  bool current = false;
  std::vector<Near> near;
  struct Run {
    int layer;
    uint32_t begin, end;
  };
  std::vector<Run> runs;
  b2AABB box;
  b2Transform at;
  // A trigger on the ground's own shape, worked out when first needed (it never moves).
  std::optional<PlacedShape> shape;
  // Takes the ground fixtures among `found` (other than `self`), grouped by layer.
  void Fill(const std::vector<b2Fixture*>& found, const BodyImpl* ground, const ColliderImpl* self,
            const b2BroadPhase& broadPhase);
};

struct ColliderImpl {
  Collider* collider = nullptr;
  BodyImpl* owner = nullptr;
  std::vector<b2Fixture*> fixtures;
  std::vector<uint32_t> gridSlots;  // a ground collider's fixtures' places in the ground's grid
  Affine toBody;
  int layer = 0;
  size_t bodySlot = 0, worldSlot = 0;  // places in the body's and the world's lists
  bool inTriggers = false;
  std::vector<TriggerArea> areas;  // a trigger's, one for each of its fixtures
};

// Colliders in the order they joined, forgotten in constant time: a removed one leaves a hole,
// and the holes are closed up, in order, once they make half the list. `Slot` names the member
// of ColliderImpl that holds the item's place.
template <size_t ColliderImpl::*Slot>
class JoinOrder {
 public:
  void Add(ColliderImpl* ci);
  void Remove(ColliderImpl* ci);
  size_t Size() const { return m_items.size() - m_holes; }
  /// Calls `f` on each item in order.
  template <class F>
  void ForEach(F&& f) const {
    for (ColliderImpl* ci : m_items)
      if (ci) f(ci);
  }

 private:
  std::vector<ColliderImpl*> m_items;
  size_t m_holes = 0;
};

struct BodyImpl {
  b2Body* body = nullptr;
  RigidBody2D* rb = nullptr;  // nullptr: the static body of one collider
  Entity* entity = nullptr;
  JoinOrder<&ColliderImpl::bodySlot> colliders;
  BodyType type = BodyType::Static;
  bool fixedRotation = false, bullet = false;
  Vec2 lastPos;
  float lastAngle = 0;
};

template <size_t ColliderImpl::*Slot>
void JoinOrder<Slot>::Add(ColliderImpl* ci) {
  ci->*Slot = m_items.size();
  m_items.push_back(ci);
}

template <size_t ColliderImpl::*Slot>
void JoinOrder<Slot>::Remove(ColliderImpl* ci) {
  m_items[ci->*Slot] = nullptr;
  if (++m_holes * 2 < m_items.size()) return;
  size_t n = 0;
  for (ColliderImpl* kept : m_items)
    if (kept) {
      kept->*Slot = n;
      m_items[n++] = kept;
    }
  m_items.resize(n);
  m_holes = 0;
}

// A trigger and a collider it touches: their ids (lower first) and the colliders as the pass
// found them. Pairs compare by ids alone.
struct TriggerPair {
  uint64_t lo = 0, hi = 0;
  Collider* a = nullptr;  // the collider with id `lo`
  Collider* b = nullptr;
  friend bool operator==(const TriggerPair& x, const TriggerPair& y) { return x.lo == y.lo && x.hi == y.hi; }
  friend bool operator<(const TriggerPair& x, const TriggerPair& y) {
    return x.lo < y.lo || (x.lo == y.lo && x.hi < y.hi);
  }
};

struct PhysicsImpl : b2ContactListener, b2ContactFilter {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<BodyImpl*> moving;  // bodies of RigidBody2D components
  BodyImpl ground;                // the static colliders, on static bodies at the origin
  // The bodies that carry the ground, one per square of the stage (`ground.body` carries none
  // and stands for them all): Box2D finds a fixture it removes by a walk of its body's list, and
  // one body for the whole stage made that walk as long as the stage. All rest at the origin
  // and never move, so a fixture behaves the same on any of them.
  std::unordered_map<int64_t, b2Body*> groundBodies;
  std::vector<EntityRef> moved;  // entities with colliders or bodies whose pose changed
  JoinOrder<&ColliderImpl::worldSlot> colliders;
  std::vector<ColliderImpl*> triggers;
  std::unordered_map<uint64_t, Collider*> live;
  std::vector<TriggerPair> overlapping;  // sorted, no repeats
  std::vector<TriggerPair> lostPairs;    // ended by a collider leaving the world
  std::vector<uint64_t> leftSinceStep;   // colliders that left, in order
  std::vector<std::pair<uint64_t, uint64_t>> contactBegin, contactEnd;
  uint64_t nextId = 1;

  // Boxes where ground fixtures appeared or vanished since the last trigger pass.
  std::vector<b2AABB> staticChanges;
  // Queries and the trigger pass skip their shortcuts and ask Box2D about every candidate (to
  // check the shortcuts).
  bool exactQueries = false;
  GroundQueryCache groundQueries;
  // The ground's fixtures by place, for the queries' own look-ups.
  GroundGrid groundGrid;
  // Lists a query fills and empties again (no query runs inside another).
  std::vector<b2Fixture*> queryFound;
  std::vector<const GroundGrid::Entry*> queryNear;
  std::vector<ColliderImpl*> queryGround, queryMoving;
  // The trigger pass's pairs as found, in two parts: the ground's own (areas and tiles, which
  // rarely change) and those with a moving side. For each, the last step's list, the same sorted
  // without repeats, and the pass's scratch list; `lastSorted` is both parts together.
  struct FoundPairs {
    std::vector<TriggerPair> last, sorted, scratch;
    // Takes the pass's pairs; false when they are the last step's.
    bool Update() {
      if (scratch == last) return false;
      last.swap(scratch);
      sorted = last;
      std::sort(sorted.begin(), sorted.end());
      sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
      return true;
    }
  };
  FoundPairs groundPairs, movingPairs;
  std::vector<TriggerPair> lastSorted;
  // The trigger pass's fixtures on moving bodies, with their boxes reached out as `CloseBy`
  // reaches them.
  struct Rider {
    b2Fixture* fixture;
    const b2Body* body;
    b2AABB reach;                      // the lower corner moved out by kReach, the upper as it is
    std::optional<PlacedShape> shape;  // worked out when first needed in a pass
  };
  std::vector<Rider> riders;
  // The riders of one body, and the box that holds all their reached-out boxes.
  struct RiderGroup {
    const b2Body* body;
    b2AABB reach;
    uint32_t begin, end;
  };
  std::vector<RiderGroup> riderGroups;

  PhysicsImpl() {
    b2BodyDef def;
    def.type = b2_staticBody;
    ground.body = world.CreateBody(&def);
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetAllowSleeping(true);
  }

  static ColliderImpl* Of(b2Fixture* f) { return reinterpret_cast<ColliderImpl*>(f->GetUserData().pointer); }

  // The ground body for a static collider whose entity stands at `at`.
  b2Body* GroundBodyAt(Vec3 at) {
    constexpr float kSquare = 16;
    auto cell = [](float v) {
      return std::isfinite(v) ? static_cast<int64_t>(std::clamp(std::floor(v / kSquare), -1e6f, 1e6f)) : 0;
    };
    const int64_t key = (cell(at.x) << 32) ^ static_cast<uint32_t>(cell(at.y));
    b2Body*& body = groundBodies[key];
    if (!body) {
      b2BodyDef def;
      def.type = b2_staticBody;
      body = world.CreateBody(&def);
    }
    return body;
  }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // Trigger areas are found by our own overlap pass; Box2D never builds contacts for them.
    if (a->IsSensor() || b->IsSensor()) return false;
    return b2ContactFilter::ShouldCollide(a, b);
  }
  void BeginContact(b2Contact* c) override {
    contactBegin.push_back(
        {Of(c->GetFixtureA())->collider->ColliderId(), Of(c->GetFixtureB())->collider->ColliderId()});
  }
  void EndContact(b2Contact* c) override {
    ColliderImpl* a = Of(c->GetFixtureA());
    ColliderImpl* b = Of(c->GetFixtureB());
    if (a && b && a->collider && b->collider)
      contactEnd.push_back({a->collider->ColliderId(), b->collider->ColliderId()});
  }
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    ColliderImpl* a = Of(contact->GetFixtureA());
    ColliderImpl* b = Of(contact->GetFixtureB());
    auto check = [&](ColliderImpl* platform, b2Fixture* pf, ColliderImpl* otherCollider, b2Fixture* other) {
      if (!platform->collider->oneWay) return;
      // Solid only for what is above the platform's top and not rising through it. The shapes'
      // own bounds, not the broad phase's (those are fattened and lag behind a moving body).
      // The bottom is the whole collider's: a capsule is built of several fixtures, and its
      // middle one stood on a ledge whose top the capsule's feet had not reached.
      b2AABB platformBox, otherBox;
      pf->GetShape()->ComputeAABB(&platformBox, pf->GetBody()->GetTransform(), 0);
      other->GetShape()->ComputeAABB(&otherBox, other->GetBody()->GetTransform(), 0);
      float bottom = otherBox.lowerBound.y;
      if (otherCollider)
        for (b2Fixture* f : otherCollider->fixtures) {
          f->GetShape()->ComputeAABB(&otherBox, f->GetBody()->GetTransform(), 0);
          bottom = std::min(bottom, otherBox.lowerBound.y);
        }
      float top = platformBox.upperBound.y;
      float vy = other->GetBody()->GetLinearVelocity().y;
      if (bottom < top - 0.05f || vy > 0.01f) contact->SetEnabled(false);
    };
    check(a, contact->GetFixtureA(), b, contact->GetFixtureB());
    check(b, contact->GetFixtureB(), a, contact->GetFixtureA());
  }
};

namespace {
// The box the broad phase keeps for a fixture (its own box grown by b2_aabbExtension when it was
// placed), the one its queries test.
const b2AABB& FatBox(const b2Fixture& f, const b2BroadPhase& broadPhase) {
  static_assert(std::is_standard_layout_v<b2FixtureProxy> && offsetof(b2FixtureProxy, aabb) == 0);
  const auto* proxy = reinterpret_cast<const b2FixtureProxy*>(&f.GetAABB(0));
  return broadPhase.GetFatAABB(proxy->proxyId);
}
}  // namespace

void TriggerArea::Fill(const std::vector<b2Fixture*>& found, const BodyImpl* ground, const ColliderImpl* self,
                       const b2BroadPhase& broadPhase) {
  near.clear();
  runs.clear();
  for (b2Fixture* of : found) {
    ColliderImpl* oi = PhysicsImpl::Of(of);
    if (oi != self && oi->owner == ground) near.push_back({of, oi, FatBox(*of, broadPhase), -1});
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const Near& a, const Near& b) { return a.impl->layer < b.impl->layer; });
  for (uint32_t i = 0; i < near.size(); ++i)
    if (runs.empty() || runs.back().layer != near[i].impl->layer)
      runs.push_back({near[i].impl->layer, i, i + 1});
    else
      runs.back().end = i + 1;
  current = true;
}

}  // namespace detail

using detail::Affine;
using detail::BodyImpl;
using detail::ColliderImpl;
using detail::PhysicsImpl;
using detail::TriggerPair;

namespace {

float PlanarAngleRad(const Entity& e) { return e.Rotation().PlanarAngle() * kDeg2Rad; }

Affine EntityToWorld2D(const Entity& e) {
  Vec3 o = e.Position();
  Vec3 ax = e.TransformPoint({1, 0, 0}) - o;
  Vec3 ay = e.TransformPoint({0, 1, 0}) - o;
  return {ax.x, ax.y, ay.x, ay.y, o.x, o.y};
}

Affine WorldToBody(const b2Transform& xf) {
  // inverse of rotation(q) then translation(p)
  float c = xf.q.c, s = xf.q.s;
  Affine r{c, -s, s, c, 0, 0};
  Vec2 t = r.Apply({xf.p.x, xf.p.y});
  r.tx = -t.x;
  r.ty = -t.y;
  return r;
}

Affine Compose(const Affine& outer, const Affine& inner) {
  Affine r;
  r.a = outer.a * inner.a + outer.c * inner.b;
  r.b = outer.b * inner.a + outer.d * inner.b;
  r.c = outer.a * inner.c + outer.c * inner.d;
  r.d = outer.b * inner.c + outer.d * inner.d;
  Vec2 t = outer.Apply({inner.tx, inner.ty});
  r.tx = t.x;
  r.ty = t.y;
  return r;
}

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    default:
      return b2_staticBody;
  }
}

RigidBody2D* NearestBody(const Collider& c) {
  for (Entity* e = &c.GetEntity(); e; e = e->Parent())
    if (auto* rb = e->GetComponent<RigidBody2D>())
      if (rb->IsActiveAndEnabled() && rb->InPhysicsWorld()) return rb;
  return nullptr;
}

bool Overlaps(const b2Shape& query, const b2Transform& qxf, b2Fixture* f) {
  return b2TestOverlap(&query, 0, f->GetShape(), 0, qxf, f->GetBody()->GetTransform());
}

}  // namespace

// ---- enums ----

void FieldTraits<BodyType>::Read(const Json& j, BodyType& v, LoadContext& ctx) {
  std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "Dynamic")
    v = BodyType::Dynamic;
  else if (s == "Kinematic")
    v = BodyType::Kinematic;
  else if (s == "Static")
    v = BodyType::Static;
  else
    ctx.Fail("expected \"Dynamic\", \"Kinematic\" or \"Static\"");
}

Json FieldTraits<BodyType>::Write(const BodyType& v) {
  return v == BodyType::Dynamic ? "Dynamic" : (v == BodyType::Kinematic ? "Kinematic" : "Static");
}

// ---- components ----

bool RigidBody2D::InPhysicsWorld() const { return m_impl != nullptr; }
namespace {
bool Sane(float v) { return std::isfinite(v) && std::fabs(v) <= kPhysicsLimit; }
bool Sane(Vec2 v) { return Sane(v.x) && Sane(v.y); }
void Refused(const RigidBody2D& rb, const char* what, Vec2 v) {
  LogLine("Physics: ", what, " (", v.x, ", ", v.y, ") refused for '", rb.GetEntity().name, "'");
}
}  // namespace

void RigidBody2D::SetVelocity(Vec2 v) {
  if (!Sane(v)) return Refused(*this, "velocity", v);
  velocity = v;
}
void RigidBody2D::SetAngularVelocity(float degPerSec) {
  if (!Sane(degPerSec)) return Refused(*this, "angular velocity", {degPerSec, 0});
  angularVelocity = degPerSec;
}
void RigidBody2D::AddForce(Vec2 force) {
  if (!Sane(force) || !Sane(m_force + force)) return Refused(*this, "force", force);
  m_force += force;
}
void RigidBody2D::AddImpulse(Vec2 impulse) {
  Vec2 next = velocity + impulse * (mass > 0 ? 1.0f / mass : 0.0f);
  if (!Sane(impulse) || !Sane(next)) return Refused(*this, "impulse", impulse);
  velocity = next;
}

void RigidBody2D::OnEnable() { GetWorld().Physics().Attach(*this); }
void RigidBody2D::OnDisable() { GetWorld().Physics().Detach(*this); }
RigidBody2D::~RigidBody2D() {
  if (m_impl && GetEntity().GetWorld().IsLive()) GetWorld().Physics().Detach(*this);
}

namespace {
// Every collider that exists, attached or not: an exit notice may name one that just left.
std::unordered_map<uint64_t, Collider*>& AllColliders() {
  static std::unordered_map<uint64_t, Collider*> all;
  return all;
}
uint64_t g_nextColliderId = 1;
uint64_t g_collidersGone = 0;  // counts destructions: a pointer found before one still holds
}  // namespace

Collider::Collider() : m_colliderId(g_nextColliderId++) { AllColliders()[m_colliderId] = this; }
void Collider::OnEnable() { GetWorld().Physics().Attach(*this); }
void Collider::OnDisable() { GetWorld().Physics().Detach(*this); }
Collider::~Collider() {
  if (m_impl) GetWorld().Physics().Detach(*this);
  AllColliders().erase(m_colliderId);
  ++g_collidersGone;
}
void Collider::ShapeChanged() {
  if (m_impl) GetWorld().Physics().Rebuild(*this);
}

RigidBody2D* Collider::AttachedBody() const { return m_impl && m_impl->owner ? m_impl->owner->rb : nullptr; }

std::pair<Vec2, Vec2> Collider::Bounds() const {
  if (!m_impl || m_impl->fixtures.empty()) {
    Vec2 p = GetEntity().Position().xy();
    return {p, p};
  }
  b2AABB box = m_impl->fixtures[0]->GetAABB(0);
  for (size_t i = 1; i < m_impl->fixtures.size(); ++i) box.Combine(m_impl->fixtures[i]->GetAABB(0));
  // Proxies are fattened; report the shape's own bounds.
  b2AABB exact;
  bool first = true;
  for (b2Fixture* f : m_impl->fixtures) {
    b2AABB a;
    f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), 0);
    if (first)
      exact = a;
    else
      exact.Combine(a);
    first = false;
  }
  return {{exact.lowerBound.x, exact.lowerBound.y}, {exact.upperBound.x, exact.upperBound.y}};
}

static ShapeDesc Box(Vec2 center, Vec2 size) {
  ShapeDesc s;
  float hx = size.x / 2, hy = size.y / 2;
  s.points = {{center.x - hx, center.y - hy},
              {center.x + hx, center.y - hy},
              {center.x + hx, center.y + hy},
              {center.x - hx, center.y + hy}};
  return s;
}

std::vector<ShapeDesc> BoxCollider2D::Shapes() const { return {Box(offset, size)}; }

std::vector<ShapeDesc> CircleCollider2D::Shapes() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Circle;
  s.center = offset;
  s.radius = radius;
  return {s};
}

std::vector<ShapeDesc> CapsuleCollider2D::Shapes() const {
  float w = horizontal ? size.y : size.x;  // diameter of the round ends
  float len = std::max(0.0f, (horizontal ? size.x : size.y) - w);
  std::vector<ShapeDesc> out;
  Vec2 axis = horizontal ? Vec2{1, 0} : Vec2{0, 1};
  if (len > 0.001f) out.push_back(Box(offset, horizontal ? Vec2{len, w} : Vec2{w, len}));
  for (float sgn : {-1.0f, 1.0f}) {
    ShapeDesc c;
    c.kind = ShapeDesc::Kind::Circle;
    c.center = offset + axis * (sgn * len / 2);
    c.radius = w / 2;
    out.push_back(c);
  }
  return out;
}

std::vector<ShapeDesc> PolygonCollider2D::Shapes() const {
  ShapeDesc s;
  s.points = points;
  if (s.points.size() < 3 && fromSprite) s.points = HullOfSprite(*fromSprite.sprite);
  for (auto& p : s.points) p += offset;
  if (s.points.size() < 3) return {};
  return {s};
}

std::vector<Vec2> PolygonCollider2D::HullOfSprite(const Sprite& s) {
  // Corners of opaque pixels, then a monotone-chain hull, then the fewest corners that keep
  // the most area until at most 8 remain (Box2D's limit).
  std::vector<Vec2> pts;
  const SpriteAtlas& a = *s.atlas;
  for (int y = 0; y < s.h; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < s.w; ++x)
      if (a.AlphaAt(s.x + x, s.y + y) >= 128) {
        if (first < 0) first = x;
        last = x;
      }
    if (first < 0) continue;
    for (int dy = 0; dy <= 1; ++dy) {
      pts.push_back({static_cast<float>(first), static_cast<float>(y + dy)});
      pts.push_back({static_cast<float>(last + 1), static_cast<float>(y + dy)});
    }
  }
  if (pts.size() < 3) return {};
  std::sort(pts.begin(), pts.end(), [](Vec2 p, Vec2 q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  auto cross = [](Vec2 o, Vec2 p, Vec2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
  std::vector<Vec2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  hull.resize(k - 1);
  while (hull.size() > 8) {
    size_t best = 0;
    float bestArea = 1e30f;
    for (size_t i = 0; i < hull.size(); ++i) {
      Vec2 p = hull[(i + hull.size() - 1) % hull.size()], q = hull[i], r = hull[(i + 1) % hull.size()];
      float area = std::fabs(cross(p, q, r));
      if (area < bestArea) {
        bestArea = area;
        best = i;
      }
    }
    hull.erase(hull.begin() + static_cast<long>(best));
  }
  float ppu = a.pixelsPerUnit;
  float px = s.pivot.x * s.w, py = (1 - s.pivot.y) * s.h;  // pivot in image rows (top down)
  for (auto& p : hull) p = {(p.x - px) / ppu, (py - p.y) / ppu};
  return hull;
}

// ---- the physics world ----

PhysicsWorld::PhysicsWorld(World& world) : m_world(world), m_impl(std::make_unique<PhysicsImpl>()) {}

PhysicsWorld::~PhysicsWorld() {
  m_impl->colliders.ForEach([](ColliderImpl* c) {
    c->collider->m_impl = nullptr;
    delete c;
  });
  for (auto* b : m_impl->moving) {
    if (b->rb) b->rb->m_impl = nullptr;
    delete b;
  }
}

Vec2 PhysicsWorld::Gravity() const { return {m_impl->world.GetGravity().x, m_impl->world.GetGravity().y}; }
void PhysicsWorld::SetGravity(Vec2 g) {
  if (!Sane(g)) {
    LogLine("Physics: gravity (", g.x, ", ", g.y, ") refused");
    return;
  }
  m_impl->world.SetGravity({g.x, g.y});
}
size_t PhysicsWorld::BodyCount() const { return static_cast<size_t>(m_impl->world.GetBodyCount()); }
size_t PhysicsWorld::ColliderCount() const { return m_impl->colliders.Size(); }

namespace {

std::optional<b2AABB> UprightRectangle(const b2Shape& shape, const b2Transform& xf);

void BuildFixtures(ColliderImpl& ci, PhysicsImpl& P) {
  Collider& c = *ci.collider;
  b2Body* body = ci.owner == &P.ground ? P.GroundBodyAt(c.GetEntity().Position()) : ci.owner->body;
  ci.toBody = Compose(WorldToBody(body->GetTransform()), EntityToWorld2D(c.GetEntity()));
  ci.layer = c.GetEntity().layer;
  b2FixtureDef def;
  def.isSensor = c.isTrigger;
  def.friction = c.friction;
  def.restitution = c.bounciness;
  def.density = c.isTrigger ? 0.0f : 1.0f;
  def.filter.categoryBits = static_cast<uint16_t>(1u << (ci.layer & 15));
  def.filter.maskBits = 0;
  for (int l = 0; l < 16; ++l)
    if (Layers::Collide(ci.layer, l)) def.filter.maskBits |= static_cast<uint16_t>(1u << l);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&ci);
  const size_t before = ci.fixtures.size();
  for (const ShapeDesc& s : c.Shapes()) {
    if (s.kind == ShapeDesc::Kind::Circle) {
      b2CircleShape circle;
      Vec2 p = ci.toBody.Apply(s.center);
      if (!Sane(p) || !Sane(s.radius * ci.toBody.Scale())) {
        LogLine("Physics: a circle of '", c.GetEntity().name, "' with no finite size or place is left out");
        continue;
      }
      circle.m_p.Set(p.x, p.y);
      circle.m_radius = std::max(0.005f, s.radius * ci.toBody.Scale());
      def.shape = &circle;
      ci.fixtures.push_back(body->CreateFixture(&def));
    } else {
      if (s.points.size() < 3 || s.points.size() > b2_maxPolygonVertices) continue;
      b2Vec2 v[b2_maxPolygonVertices];
      bool placed = true;
      for (size_t i = 0; i < s.points.size(); ++i) {
        Vec2 p = ci.toBody.Apply(s.points[i]);
        placed = placed && Sane(p);
        v[i].Set(p.x, p.y);
      }
      if (!placed) {
        LogLine("Physics: a shape of '", c.GetEntity().name, "' with no finite size or place is left out");
        continue;
      }
      // Box2D rejects slivers; skip shapes with next to no area.
      float area2 = 0;
      for (size_t i = 0; i < s.points.size(); ++i) {
        const b2Vec2& p = v[i];
        const b2Vec2& q = v[(i + 1) % s.points.size()];
        area2 += p.x * q.y - p.y * q.x;
      }
      if (!std::isfinite(area2) || std::fabs(area2) > kPhysicsLimit) {
        LogLine("Physics: a shape of '", c.GetEntity().name, "' with no finite size or place is left out");
        continue;
      }
      if (std::fabs(area2) < 1e-5f) continue;
      b2PolygonShape poly;
      poly.Set(v, static_cast<int32>(s.points.size()));
      def.shape = &poly;
      ci.fixtures.push_back(body->CreateFixture(&def));
    }
  }
  if (ci.owner == &P.ground)
    for (size_t i = before; i < ci.fixtures.size(); ++i) {
      P.staticChanges.push_back(ci.fixtures[i]->GetAABB(0));
      P.groundQueries.NoteChange(ci.fixtures[i]->GetAABB(0));
      ci.gridSlots.push_back(P.groundGrid.Add(
          ci.fixtures[i], UprightRectangle(*ci.fixtures[i]->GetShape(), body->GetTransform())));
    }
}

void DestroyFixtures(ColliderImpl& ci, PhysicsImpl& P) {
  for (uint32_t slot : ci.gridSlots) P.groundGrid.Remove(slot);
  ci.gridSlots.clear();
  ci.areas.clear();
  for (b2Fixture* f : ci.fixtures) {
    if (ci.owner == &P.ground) {
      P.staticChanges.push_back(f->GetAABB(0));
      P.groundQueries.NoteChange(f->GetAABB(0));
    }
    f->GetBody()->DestroyFixture(f);
  }
  ci.fixtures.clear();
}

void ApplyMass(BodyImpl& b) {
  if (!b.rb || b.type != BodyType::Dynamic) return;
  b.body->ResetMassData();
  b2MassData md;
  b.body->GetMassData(&md);
  float mass = std::max(1e-4f, b.rb->mass);
  if (md.mass > 0) {
    float k = mass / md.mass;
    md.I *= k;
    md.mass = mass;
  } else {
    md.mass = mass;
    md.center.SetZero();
    md.I = mass * 0.1f;
  }
  b.body->SetMassData(&md);
}

}  // namespace

void PhysicsWorld::Attach(Collider& c) {
  if (c.m_impl || !m_world.IsLive()) return;
  auto* ci = new ColliderImpl();
  ci->collider = &c;
  RigidBody2D* rb = NearestBody(c);
  ci->owner = rb ? rb->m_impl : &m_impl->ground;
  ci->owner->colliders.Add(ci);
  ++c.GetEntity().physicsUsers;
  c.m_impl = ci;
  BuildFixtures(*ci, *m_impl);
  c.GetEntity().physicsDirty = false;
  ApplyMass(*ci->owner);
  m_impl->colliders.Add(ci);
  if (c.isTrigger) m_impl->triggers.push_back(ci);
  ci->inTriggers = c.isTrigger;
  m_impl->live[c.m_colliderId] = &c;
}

void PhysicsWorld::Detach(Collider& c) {
  ColliderImpl* ci = c.m_impl;
  if (!ci) return;
  uint64_t id = c.m_colliderId;
  // Its pairs end at the next step; found there in one walk for every collider that left.
  m_impl->leftSinceStep.push_back(id);
  DestroyFixtures(*ci, *m_impl);
  ci->owner->colliders.Remove(ci);
  ApplyMass(*ci->owner);
  --c.GetEntity().physicsUsers;
  m_impl->colliders.Remove(ci);
  if (ci->inTriggers) {
    auto& trig = m_impl->triggers;
    trig.erase(std::remove(trig.begin(), trig.end(), ci), trig.end());
  }
  m_impl->live.erase(id);
  c.m_impl = nullptr;
  delete ci;
}

void PhysicsWorld::NoteMoved(Entity& e) { m_impl->moved.push_back(e.Handle()); }

void PhysicsWorld::Rebuild(Collider& c) {
  if (!c.m_impl) return;
  DestroyFixtures(*c.m_impl, *m_impl);
  BuildFixtures(*c.m_impl, *m_impl);
  ApplyMass(*c.m_impl->owner);
}

void PhysicsWorld::Attach(RigidBody2D& rb) {
  if (rb.m_impl || !m_world.IsLive()) return;
  Entity& e = rb.GetEntity();
  auto* b = new BodyImpl();
  b2BodyDef def;
  def.type = ToB2(rb.bodyType);
  Vec3 p = e.Position();
  def.position.Set(p.x, p.y);
  def.angle = PlanarAngleRad(e);
  def.fixedRotation = rb.freezeRotation;
  def.bullet = rb.bullet;
  def.gravityScale = rb.gravityScale;
  def.linearDamping = rb.drag;
  def.angularDamping = rb.angularDrag;
  def.linearVelocity.Set(rb.velocity.x, rb.velocity.y);
  b->body = m_impl->world.CreateBody(&def);
  b->rb = &rb;
  b->entity = &e;
  b->type = rb.bodyType;
  b->fixedRotation = rb.freezeRotation;
  b->bullet = rb.bullet;
  b->lastPos = {p.x, p.y};
  b->lastAngle = def.angle;
  rb.m_impl = b;
  ++e.physicsUsers;
  m_impl->moving.push_back(b);
  // Colliders below that were static (or on an outer body) now ride on this one.
  for (Collider* c : e.GetComponentsInChildren<Collider>()) {
    if (!c->m_impl || NearestBody(*c) != &rb) continue;
    Detach(*c);
    Attach(*c);
  }
  ApplyMass(*b);
}

void PhysicsWorld::Detach(RigidBody2D& rb) {
  BodyImpl* b = rb.m_impl;
  if (!b) return;
  std::vector<Collider*> riders;
  b->colliders.ForEach([&](ColliderImpl* ci) { riders.push_back(ci->collider); });
  for (Collider* c : riders) Detach(*c);
  m_impl->world.DestroyBody(b->body);
  --rb.GetEntity().physicsUsers;
  auto& mv = m_impl->moving;
  mv.erase(std::remove(mv.begin(), mv.end(), b), mv.end());
  rb.m_impl = nullptr;
  delete b;
  // Colliders still in the world find a new home (an outer body, or their own static one).
  for (Collider* c : riders)
    if (c->IsActiveAndEnabled() && !c->GetEntity().IsDestroying()) Attach(*c);
}

namespace {

// A few components, kept in place; more go to the heap.
class SmallList {
 public:
  void push_back(Component* c) {
    if (m_size < kInPlace)
      m_inPlace[m_size] = c;
    else
      m_more.push_back(c);
    ++m_size;
  }
  Component* operator[](size_t i) const { return i < kInPlace ? m_inPlace[i] : m_more[i - kInPlace]; }
  size_t size() const { return m_size; }

 private:
  static constexpr size_t kInPlace = 8;
  Component* m_inPlace[kInPlace] = {};
  std::vector<Component*> m_more;
  size_t m_size = 0;
};

// Whether two fixtures' own bounds come near enough for the broad phase to pair them: its boxes
// are the bounds grown by b2_aabbExtension, and a little more keeps rounding out of it.
constexpr float kReach = 2 * b2_aabbExtension + 0.01f;
bool CloseBy(const b2AABB& a, const b2AABB& b) {
  return a.lowerBound.x - kReach <= b.upperBound.x && b.lowerBound.x - kReach <= a.upperBound.x &&
         a.lowerBound.y - kReach <= b.upperBound.y && b.lowerBound.y - kReach <= a.upperBound.y;
}

// How far around a moving trigger its ground is gathered: it looks again only once its box
// leaves the box grown by this much (a walking enemy's sight crosses a unit in a dozen steps).
constexpr float kRoamMargin = 1.0f;

// Whether the trigger `ti` hears of `oi`: the layers each side listens to.
inline bool Listens(const ColliderImpl& ti, const ColliderImpl& oi) {
  if (!ti.collider->triggerLayers.Contains(oi.layer)) return false;
  return !oi.collider->isTrigger || oi.collider->triggerLayers.Contains(ti.layer);
}

using detail::PlacedShape;
PlacedShape Placed(b2Fixture* f);
// Whether two fixtures touch, as Box2D's exact test answers (defined with the queries' shortcuts).
// With `exact`, Box2D's test alone (to check the shortcuts).
bool ShapesTouch(const PlacedShape& a, const PlacedShape& b, bool exact);

inline void AddPair(const ColliderImpl& ti, const ColliderImpl& oi, std::vector<TriggerPair>& out) {
  Collider* a = ti.collider;
  Collider* b = oi.collider;
  if (b->ColliderId() < a->ColliderId()) std::swap(a, b);
  out.push_back({a->ColliderId(), b->ColliderId(), a, b});
}

}  // namespace

// Every pair of a trigger and what its shape touches, as (lower id, higher id), repeats allowed.
// Parts of one moving body never trigger each other; static colliders all share the ground.
// A trigger on the ground keeps what it meets of the ground between passes; the few fixtures
// on moving bodies are tried against it each pass. A trigger on a moving body asks the broad
// phase each pass.
static void TriggerPass(PhysicsImpl& P, std::vector<TriggerPair>& grounded, std::vector<TriggerPair>& out) {
  struct Q : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } q;
  // Ground fixtures that came or went make the static areas they reach look again.
  if (!P.staticChanges.empty()) {
    for (ColliderImpl* ti : P.triggers)
      for (detail::TriggerArea& area : ti->areas) {
        if (!area.current) continue;
        for (const b2AABB& c : P.staticChanges)
          if (CloseBy(area.box, c)) {
            area.current = false;
            break;
          }
      }
    P.staticChanges.clear();
  }
  // Fixtures on moving bodies, tried against every trigger.
  using Rider = PhysicsImpl::Rider;
  std::vector<Rider>& riders = P.riders;
  std::vector<PhysicsImpl::RiderGroup>& groups = P.riderGroups;
  riders.clear();
  groups.clear();
  for (BodyImpl* b : P.moving) {
    const uint32_t begin = static_cast<uint32_t>(riders.size());
    for (b2Fixture* f = b->body->GetFixtureList(); f; f = f->GetNext()) {
      const b2AABB& box = f->GetAABB(0);
      b2AABB reach;
      reach.lowerBound = {box.lowerBound.x - kReach, box.lowerBound.y - kReach};
      reach.upperBound = box.upperBound;
      riders.push_back({f, f->GetBody(), reach, std::nullopt});
    }
    if (riders.size() == begin) continue;
    b2AABB all = riders[begin].reach;
    for (uint32_t i = begin + 1; i < riders.size(); ++i) all.Combine(riders[i].reach);
    groups.push_back({b->body, all, begin, static_cast<uint32_t>(riders.size())});
  }
  // `CloseBy(trigger, rider)`, from the two boxes reached out once each; true for a body's
  // group whenever it is for one of its riders.
  auto closeBy = [](const b2AABB& t, const b2AABB& r) {
    return t.lowerBound.x <= r.upperBound.x && r.lowerBound.x <= t.upperBound.x &&
           t.lowerBound.y <= r.upperBound.y && r.lowerBound.y <= t.upperBound.y;
  };

  const BodyImpl* ground = &P.ground;
  const b2BroadPhase& broadPhase = P.world.GetContactManager().m_broadPhase;
  for (ColliderImpl* ti : P.triggers) {
    const bool onGround = ti->owner == &P.ground;
    const LayerMask heard = ti->collider->triggerLayers;
    // Whether the trigger hears of a ground fixture it may touch (see Listens), and then whether
    // they touch: tested once while neither moves.
    auto pairsWithGround = [&](detail::TriggerArea& area, std::optional<PlacedShape>& own, b2Fixture* tf,
                               const b2AABB* within, std::vector<TriggerPair>& into) {
      for (const detail::TriggerArea::Run& run : area.runs) {
        if (!heard.Contains(run.layer)) continue;
        for (uint32_t i = run.begin; i < run.end; ++i) {
          detail::Near& n = area.near[i];
          if (n.touches == 0) continue;
          const Collider& other = *n.impl->collider;
          if (other.isTrigger && !other.triggerLayers.Contains(ti->layer)) continue;
          if (within && !b2TestOverlap(*within, n.fat)) continue;
          if (n.touches < 0) {
            if (!own) own = Placed(tf);
            n.touches = ShapesTouch(*own, Placed(n.fixture), P.exactQueries) ? 1 : 0;
          }
          if (n.touches) AddPair(*ti, *n.impl, into);
        }
      }
    };
    if (ti->areas.size() != ti->fixtures.size()) ti->areas.resize(ti->fixtures.size());
    // The pairs of the trigger's fixture with the riders that come near it.
    auto pairsWithRiders = [&](b2Fixture* tf, std::optional<PlacedShape>& own, const b2AABB& reach) {
      const b2Body* body = tf->GetBody();
      for (const PhysicsImpl::RiderGroup& g : groups) {
        if (g.body == body || !closeBy(reach, g.reach)) continue;
        for (uint32_t i = g.begin; i < g.end; ++i) {
          Rider& r = riders[i];
          if (!closeBy(reach, r.reach)) continue;
          ColliderImpl* oi = PhysicsImpl::Of(r.fixture);
          if (!Listens(*ti, *oi)) continue;
          if (!r.shape) r.shape = Placed(r.fixture);
          if (!own) own = Placed(tf);
          if (ShapesTouch(*own, *r.shape, P.exactQueries)) AddPair(*ti, *oi, out);
        }
      }
    };
    for (size_t k = 0; k < ti->fixtures.size(); ++k) {
      b2Fixture* tf = ti->fixtures[k];
      detail::TriggerArea& area = ti->areas[k];
      const b2AABB& box = tf->GetAABB(0);
      b2AABB reach = box;
      reach.lowerBound = {box.lowerBound.x - kReach, box.lowerBound.y - kReach};
      if (!onGround) {
        // The ground it meets, then every fixture of the other bodies. The pairs are those the
        // broad phase would give, in another order (they are sorted).
        const b2Transform& at = tf->GetBody()->GetTransform();
        if (!area.current || !area.box.Contains(box)) {
          area.box = box;
          area.box.lowerBound -= b2Vec2(kRoamMargin, kRoamMargin);
          area.box.upperBound += b2Vec2(kRoamMargin, kRoamMargin);
          q.found.clear();
          P.world.QueryAABB(&q, area.box);
          area.Fill(q.found, ground, ti, broadPhase);
          area.at = at;
        } else if (at.p.x != area.at.p.x || at.p.y != area.at.p.y || at.q.s != area.at.q.s ||
                   at.q.c != area.at.q.c) {
          for (detail::Near& n : area.near) n.touches = -1;
          area.at = at;
        }
        std::optional<PlacedShape> own;
        pairsWithGround(area, own, tf, &box, out);
        pairsWithRiders(tf, own, reach);
        continue;
      }
      if (!area.current) {
        q.found.clear();
        P.world.QueryAABB(&q, box);
        area.Fill(q.found, ground, ti, broadPhase);
        area.box = box;
      }
      pairsWithGround(area, area.shape, tf, nullptr, grounded);
      pairsWithRiders(tf, area.shape, reach);
    }
  }
}

namespace {
// Moves the pairs of the colliders that left the world since the last step from the overlapping
// list to the lost ones: grouped by the collider that left first, each group in the list's order,
// as taking them out one collider at a time would.
// True when it took any.
bool TakeLostPairs(PhysicsImpl& P) {
  if (P.leftSinceStep.empty()) return false;
  std::unordered_map<uint64_t, size_t> turn;
  for (uint64_t id : P.leftSinceStep) turn.emplace(id, turn.size());
  P.leftSinceStep.clear();
  auto turnOf = [&](uint64_t id) {
    auto it = turn.find(id);
    return it == turn.end() ? turn.size() : it->second;
  };
  std::vector<std::vector<TriggerPair>> groups(turn.size());
  size_t kept = 0;
  for (const auto& p : P.overlapping) {
    size_t t = std::min(turnOf(p.lo), turnOf(p.hi));
    if (t < groups.size())
      groups[t].push_back(p);
    else
      P.overlapping[kept++] = p;
  }
  const bool took = kept != P.overlapping.size();
  P.overlapping.resize(kept);
  for (const auto& g : groups) P.lostPairs.insert(P.lostPairs.end(), g.begin(), g.end());
  return took;
}
}  // namespace

void PhysicsWorld::Step(float dt) {
  PhysicsImpl& P = *m_impl;
  // 1. Entities moved by code since the last step move their bodies.
  for (BodyImpl* b : P.moving) {
    RigidBody2D& rb = *b->rb;
    if (b->type != rb.bodyType) {
      b->body->SetType(ToB2(rb.bodyType));
      b->type = rb.bodyType;
      ApplyMass(*b);
    }
    if (b->fixedRotation != rb.freezeRotation) {
      b->body->SetFixedRotation(rb.freezeRotation);
      b->fixedRotation = rb.freezeRotation;
    }
    if (b->bullet != rb.bullet) {
      b->body->SetBullet(rb.bullet);
      b->bullet = rb.bullet;
    }
    // Values written straight into the fields by code get the checks the setters make.
    if (!Sane(rb.gravityScale) || !Sane(rb.drag) || rb.drag < 0 || !Sane(rb.angularDrag) ||
        rb.angularDrag < 0) {
      LogLine("Physics: gravityScale ", rb.gravityScale, ", drag ", rb.drag, " refused for '",
              b->entity->name, "'");
      rb.gravityScale = b->body->GetGravityScale();
      rb.drag = b->body->GetLinearDamping();
      rb.angularDrag = b->body->GetAngularDamping();
    }
    if (!Sane(rb.velocity)) {
      Refused(rb, "velocity", rb.velocity);
      rb.velocity = {b->body->GetLinearVelocity().x, b->body->GetLinearVelocity().y};
    }
    if (!Sane(rb.angularVelocity)) rb.angularVelocity = b->body->GetAngularVelocity() * kRad2Deg;
    if (!Sane(rb.m_force)) {
      Refused(rb, "force", rb.m_force);
      rb.m_force = {};
    }
    b->body->SetGravityScale(rb.gravityScale);
    b->body->SetLinearDamping(rb.drag);
    b->body->SetAngularDamping(rb.angularDrag);
    Vec2 v = rb.velocity;
    if (rb.freezeX) v.x = 0;
    if (rb.freezeY) v.y = 0;
    b2Vec2 cur = b->body->GetLinearVelocity();
    if (cur.x != v.x || cur.y != v.y) b->body->SetLinearVelocity({v.x, v.y});
    float av = rb.angularVelocity * kDeg2Rad;
    if (b->body->GetAngularVelocity() != av) b->body->SetAngularVelocity(av);
    if (rb.m_force.x != 0 || rb.m_force.y != 0) {
      b->body->ApplyForceToCenter({rb.m_force.x, rb.m_force.y}, true);
      rb.m_force = {};
    }
    b->lastPos = {b->body->GetPosition().x, b->body->GetPosition().y};
  }
  // Entities moved by code: their bodies first, then the colliders riding on them.
  std::vector<EntityRef> moved;
  moved.swap(P.moved);
  for (const EntityRef& h : moved) {
    Entity* e = h.Get();
    if (!e || !e->physicsDirty) continue;
    auto* rb = e->GetComponent<RigidBody2D>();
    if (rb && rb->m_impl) {
      Vec3 p = e->Position();
      float angle = PlanarAngleRad(*e);
      if (!Sane(p.xy()) || !std::isfinite(angle)) {
        LogLine("Physics: position (", p.x, ", ", p.y, ") refused for '", e->name, "'");
        continue;
      }
      rb->m_impl->body->SetTransform({p.x, p.y}, angle);
      // Box2D keeps a resting body asleep through a teleport; it would hang where it was put.
      rb->m_impl->body->SetAwake(true);
    }
  }
  std::vector<Collider*> rehome;
  for (const EntityRef& h : moved) {
    Entity* e = h.Get();
    if (!e || !e->physicsDirty) continue;
    e->physicsDirty = false;
    for (const auto& comp : e->Components()) {
      auto* c = detail::CastComponent<Collider>(comp.get());
      if (!c || !c->m_impl) continue;
      ColliderImpl* ci = c->m_impl;
      if (NearestBody(*c) != ci->owner->rb) {
        rehome.push_back(c);
        continue;
      }
      Affine now = Compose(WorldToBody(ci->owner->body->GetTransform()), EntityToWorld2D(*e));
      if (!now.Near(ci->toBody)) {
        DestroyFixtures(*ci, P);
        BuildFixtures(*ci, P);
        ApplyMass(*ci->owner);
      }
    }
  }
  for (Collider* c : rehome) {
    Detach(*c);
    Attach(*c);
  }

  // 2. Simulate.
  P.world.Step(dt, 8, 3);

  // 3. Bodies move their entities.
  for (BodyImpl* b : P.moving) {
    RigidBody2D& rb = *b->rb;
    b2Vec2 pos = b->body->GetPosition();
    b2Vec2 vel = b->body->GetLinearVelocity();
    if (!Sane(Vec2{pos.x, pos.y}) || !Sane(Vec2{vel.x, vel.y}) || !std::isfinite(b->body->GetAngle())) {
      // Never seen with the checks above; if the solver still diverges, the body stops where it was.
      LogLine("Physics: '", b->entity->name, "' left the finite world; put back");
      pos = {b->lastPos.x, b->lastPos.y};
      vel.SetZero();
      b->body->SetTransform(pos, 0);
      b->body->SetLinearVelocity(vel);
      b->body->SetAngularVelocity(0);
    }
    if (rb.freezeX) {
      pos.x = b->lastPos.x;
      vel.x = 0;
    }
    if (rb.freezeY) {
      pos.y = b->lastPos.y;
      vel.y = 0;
    }
    if (rb.freezeX || rb.freezeY) {
      if (pos.x != b->body->GetPosition().x || pos.y != b->body->GetPosition().y)
        b->body->SetTransform(pos, b->body->GetAngle());
      b->body->SetLinearVelocity(vel);
    }
    rb.velocity = {vel.x, vel.y};
    rb.angularVelocity = b->body->GetAngularVelocity() * kRad2Deg;
    Vec3 old = b->entity->Position();
    float angle = b->body->GetAngle();
    bool moved = std::fabs(old.x - pos.x) > 1e-7f || std::fabs(old.y - pos.y) > 1e-7f;
    bool turned = !rb.freezeRotation && std::fabs(angle - PlanarAngleRad(*b->entity)) > 1e-6f;
    if (moved || turned) {
      Quat r = b->entity->Rotation();
      if (turned) {
        bool mirrored = r.IsMirroredX();
        r = Quat::Euler(0, mirrored ? 180.0f : 0.0f, angle * kRad2Deg);
      }
      b->entity->SetWorldPoseFromPhysics({pos.x, pos.y, old.z}, r);
    }
  }
  // 4. Trigger areas: what overlaps now, compared with the last step.
  P.groundPairs.scratch.clear();
  P.movingPairs.scratch.clear();
  TriggerPass(P, P.groundPairs.scratch, P.movingPairs.scratch);
  // A settled stage finds the same pairs in the same order step after step: sorted once, and
  // nothing begins or ends unless a collider left in between.
  std::vector<TriggerPair> entered, exited;
  const bool groundedChanged = P.groundPairs.Update();
  const bool movingChanged = P.movingPairs.Update();
  const bool sameAsLast = !groundedChanged && !movingChanged;
  if (!sameAsLast) {  // the two parts never share a pair: one side of a moving pair is not on the ground
    P.lastSorted.clear();
    std::merge(P.groundPairs.sorted.begin(), P.groundPairs.sorted.end(), P.movingPairs.sorted.begin(),
               P.movingPairs.sorted.end(), std::back_inserter(P.lastSorted));
  }
  // The pass found only colliders in the world, and ids are never reused: the colliders it
  // names are the ones the ids name, until a notice destroys one.
  const std::vector<TriggerPair>& now = P.lastSorted;
  // The pairs of colliders that left since the last step end first.
  const bool cut = TakeLostPairs(P);
  if (!sameAsLast || cut) {
    std::set_difference(now.begin(), now.end(), P.overlapping.begin(), P.overlapping.end(),
                        std::back_inserter(entered));
    std::set_difference(P.overlapping.begin(), P.overlapping.end(), now.begin(), now.end(),
                        std::back_inserter(exited));
    P.overlapping = now;
  }
  exited.insert(exited.end(), P.lostPairs.begin(), P.lostPairs.end());
  P.lostPairs.clear();

  auto find = [&](uint64_t id) -> Collider* {
    auto it = AllColliders().find(id);
    return it == AllColliders().end() ? nullptr : it->second;
  };
  enum class Kind { Enter, Stay, Exit, Hit, Part };
  // Whether any component of `e` may act on a notice of this kind about `other`.
  auto hears = [](Entity& e, const Collider& other, Kind k) {
    if (e.listenersCounted != e.m_components.size()) {
      e.listens = 0;
      e.triggerTagOfAll = {};
      bool anyTag = false;
      for (const auto& c : e.m_components) {
        const TypeInfo& t = c->Type();
        if (t.hasCollisions) e.listens |= 2;
        if (!t.hasTriggers) continue;
        if (!(e.listens & 1)) e.triggerTagOfAll = t.triggerTag;
        e.listens |= 1;
        if (t.triggerTag.empty() || t.triggerTag != e.triggerTagOfAll) anyTag = true;
      }
      if (anyTag) e.triggerTagOfAll = {};
      e.listenersCounted = static_cast<uint32_t>(e.m_components.size());
    }
    if (k == Kind::Hit || k == Kind::Part) return (e.listens & 2) != 0;
    if (!(e.listens & 1)) return false;
    return e.triggerTagOfAll.empty() || std::string_view(other.GetEntity().tag) == e.triggerTagOfAll;
  };
  // Sure that no component of `e` acts on a trigger notice about `other` (false: perhaps).
  auto deaf = [](const Entity& e, const Entity& other) {
    if (e.listenersCounted != e.m_components.size()) return false;
    return !(e.listens & 1) ||
           (!e.triggerTagOfAll.empty() && std::string_view(other.tag) != e.triggerTagOfAll);
  };
  auto deliver = [&](Collider* self, Collider* other, Kind k) {
    Entity& e = self->GetEntity();
    if (!hears(e, *other, k) || !e.ActiveInHierarchy()) return;
    const bool collision = k == Kind::Hit || k == Kind::Part;
    SmallList comps;
    for (auto& c : e.Components()) {
      const TypeInfo& t = c->Type();
      if (collision ? !t.hasCollisions : !t.hasTriggers) continue;
      if (!collision && !t.triggerTag.empty() && std::string_view(other->GetEntity().tag) != t.triggerTag)
        continue;
      comps.push_back(c.get());
    }
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i];
      if (!c->IsActiveAndEnabled()) continue;
      try {
        switch (k) {
          case Kind::Enter:
            c->OnTriggerEnter(*other);
            break;
          case Kind::Stay:
            c->OnTriggerStay(*other);
            break;
          case Kind::Exit:
            c->OnTriggerExit(*other);
            break;
          case Kind::Hit:
            c->OnCollisionEnter(*other);
            break;
          case Kind::Part:
            c->OnCollisionExit(*other);
            break;
        }
      } catch (const MissingReference& ex) {
        Log(c->TypeName() + " trigger on '" + e.name + "': " + ex.what());
      }
    }
  };
  // Each side hears of the pair only while its own entity is active; a collider that left the
  // world (deactivated) is still named to the side that remains. `a` and `b` are the colliders
  // as found, good while no collider has been destroyed since; nullptr: look them up.
  const uint64_t goneAtPass = g_collidersGone;
  auto both = [&](uint64_t lo, uint64_t hi, Collider* a, Collider* b, Kind k) {
    if (!a || g_collidersGone != goneAtPass) {
      a = find(lo);
      b = find(hi);
      if (!a || !b) return;
    }
    const uint64_t gone = g_collidersGone;
    deliver(a, b, k);
    if (g_collidersGone != gone) {  // the notice destroyed colliders: look both up again
      a = find(lo);
      b = find(hi);
    }
    if (a && b) deliver(b, a, k);
  };
  auto fresh = entered.begin();  // both sorted: one walk finds the pairs that began
  for (const TriggerPair& p : now) {
    while (fresh != entered.end() && *fresh < p) ++fresh;
    // Most pairs are an area and a tile that nobody listens to: passed over without a look-up.
    if (g_collidersGone == goneAtPass) {
      const Entity& a = p.a->GetEntity();
      const Entity& b = p.b->GetEntity();
      if (deaf(a, b) && deaf(b, a)) continue;
    }
    if (fresh != entered.end() && *fresh == p) both(p.lo, p.hi, p.a, p.b, Kind::Enter);
    both(p.lo, p.hi, p.a, p.b, Kind::Stay);
  }
  for (const TriggerPair& p : exited) both(p.lo, p.hi, nullptr, nullptr, Kind::Exit);

  // 5. Solid contacts.
  auto begins = std::move(P.contactBegin);
  auto ends = std::move(P.contactEnd);
  P.contactBegin.clear();
  P.contactEnd.clear();
  for (const auto& p : begins) both(p.first, p.second, nullptr, nullptr, Kind::Hit);
  for (const auto& p : ends) both(p.first, p.second, nullptr, nullptr, Kind::Part);
}

// ---- queries ----

namespace {
struct Collect : b2QueryCallback {
  std::vector<b2Fixture*> own;
  std::vector<b2Fixture*>& found;
  Collect() : found(own) {}
  explicit Collect(std::vector<b2Fixture*>& into) : found(into) { found.clear(); }
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

std::vector<Collider*> Finish(std::vector<Collider*> v) {
  std::sort(v.begin(), v.end(), [](Collider* a, Collider* b) { return a->ColliderId() < b->ColliderId(); });
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}
}  // namespace

namespace {
// Far beyond the rounding of Box2D's distance test at any coordinate the world allows.
constexpr float kSureMargin = 1e-3f;

// The polygon's own box in world space (its skin left out) when it is an unturned rectangle.
std::optional<b2AABB> UprightRectangle(const b2Shape& shape, const b2Transform& xf) {
  if (shape.GetType() != b2Shape::e_polygon) return std::nullopt;
  const auto& poly = static_cast<const b2PolygonShape&>(shape);
  if (poly.m_count != 4) return std::nullopt;
  b2Vec2 placed[4];
  for (int i = 0; i < 4; ++i) placed[i] = b2Mul(xf, poly.m_vertices[i]);
  b2AABB box;
  box.lowerBound = box.upperBound = placed[0];
  for (int i = 1; i < 4; ++i) {
    box.lowerBound = b2Min(box.lowerBound, placed[i]);
    box.upperBound = b2Max(box.upperBound, placed[i]);
  }
  for (const b2Vec2& v : placed) {
    bool cornerX = v.x == box.lowerBound.x || v.x == box.upperBound.x;
    bool cornerY = v.y == box.lowerBound.y || v.y == box.upperBound.y;
    if (!cornerX || !cornerY) return std::nullopt;
  }
  return box;
}

// Signed distance between two boxes along the axis where they are furthest apart.
float Separation(const b2AABB& a, const b2AABB& b) {
  return std::max(std::max(a.lowerBound.x - b.upperBound.x, b.lowerBound.x - a.upperBound.x),
                  std::max(a.lowerBound.y - b.upperBound.y, b.lowerBound.y - a.upperBound.y));
}

// What a query shape is, worked out once for the shortcuts of `SureAnswer`.
struct QueryShapeInfo {
  b2AABB bounds;                 // with the skin, as the shapes' own bounds are
  std::optional<b2AABB> core;    // an unturned rectangle's own box
  std::optional<b2Vec2> centre;  // a circle's centre
  float radius = 0;

  explicit QueryShapeInfo(const b2Shape& shape) {
    b2Transform id;
    id.SetIdentity();
    shape.ComputeAABB(&bounds, id, 0);
    core = UprightRectangle(shape, id);
    if (shape.GetType() == b2Shape::e_circle) {
      centre = static_cast<const b2CircleShape&>(shape).m_p;
      radius = shape.m_radius;
    }
  }
};

enum class Sure { No, Yes, Unsure };

// What Box2D's exact overlap test would answer for the query and the fixture, where the bounds
// alone settle it beyond rounding: bounds apart means no; two unturned rectangles whose cores
// cross, or a circle whose centre comes within its radius of a rectangle's core, means yes. The
// exact test is needed only in the thin band between.
Sure SureByCore(const QueryShapeInfo& q, const std::optional<b2AABB>& core) {
  if (!core) return Sure::Unsure;
  if (q.core) return Separation(*q.core, *core) < -kSureMargin ? Sure::Yes : Sure::Unsure;
  float dx = std::max(std::max(core->lowerBound.x - q.centre->x, q.centre->x - core->upperBound.x), 0.0f);
  float dy = std::max(std::max(core->lowerBound.y - q.centre->y, q.centre->y - core->upperBound.y), 0.0f);
  float reach = q.radius - kSureMargin;
  return reach > 0 && dx * dx + dy * dy < reach * reach ? Sure::Yes : Sure::Unsure;
}

PlacedShape Placed(b2Fixture* f) {
  PlacedShape p;
  p.fixture = f;
  const b2Shape& shape = *f->GetShape();
  const b2Transform& xf = f->GetBody()->GetTransform();
  shape.ComputeAABB(&p.bounds, xf, 0);
  p.core = UprightRectangle(shape, xf);
  if (shape.GetType() == b2Shape::e_circle)
    p.centre = b2Mul(xf, static_cast<const b2CircleShape&>(shape).m_p);
  p.radius = shape.m_radius;
  return p;
}

// Where the shortcuts are taken between two fixtures: within this of the origin Box2D's rounding
// stays far below kSureMargin (a stage spans a few hundred units); beyond, the exact test.
constexpr float kSureRange = 1000;

bool WithinSureRange(const b2AABB& b) {
  return std::fabs(b.lowerBound.x) < kSureRange && std::fabs(b.lowerBound.y) < kSureRange &&
         std::fabs(b.upperBound.x) < kSureRange && std::fabs(b.upperBound.y) < kSureRange;
}

// Whether a circle surely reaches into a rectangle's core.
bool SurelyReaches(const PlacedShape& circle, const b2AABB& core) {
  const b2Vec2& c = *circle.centre;
  float dx = std::max(std::max(core.lowerBound.x - c.x, c.x - core.upperBound.x), 0.0f);
  float dy = std::max(std::max(core.lowerBound.y - c.y, c.y - core.upperBound.y), 0.0f);
  float reach = circle.radius - kSureMargin;
  return reach > 0 && dx * dx + dy * dy < reach * reach;
}

// Bounds apart beyond rounding: no. Two unturned rectangles whose cores come closer than their
// two skins (edges meeting included, a door's sensor and the stones beside it), or a circle whose
// centre comes within its radius of a rectangle's core: yes. Otherwise Box2D's exact test.
bool ShapesTouch(const PlacedShape& a, const PlacedShape& b, bool exact) {
  if (!exact && WithinSureRange(a.bounds) && WithinSureRange(b.bounds)) {
    if (Separation(a.bounds, b.bounds) > kSureMargin) return false;
    if (a.core && b.core) {
      const float gx = std::max(
          std::max(a.core->lowerBound.x - b.core->upperBound.x, b.core->lowerBound.x - a.core->upperBound.x),
          0.0f);
      const float gy = std::max(
          std::max(a.core->lowerBound.y - b.core->upperBound.y, b.core->lowerBound.y - a.core->upperBound.y),
          0.0f);
      const float reach = a.radius + b.radius - kSureMargin;
      if (reach > 0 && gx * gx + gy * gy < reach * reach) return true;
    } else if (a.centre && b.core) {
      if (SurelyReaches(a, *b.core)) return true;
    } else if (b.centre && a.core) {
      if (SurelyReaches(b, *a.core)) return true;
    }
  }
  return b2TestOverlap(a.fixture->GetShape(), 0, b.fixture->GetShape(), 0,
                       a.fixture->GetBody()->GetTransform(), b.fixture->GetBody()->GetTransform());
}

Sure SureAnswer(const QueryShapeInfo& q, const b2Fixture& f) {
  const b2Transform& xf = f.GetBody()->GetTransform();
  b2AABB bounds;
  f.GetShape()->ComputeAABB(&bounds, xf, 0);
  if (Separation(q.bounds, bounds) > kSureMargin) return Sure::No;
  if (!q.core && !q.centre) return Sure::Unsure;
  return SureByCore(q, UprightRectangle(*f.GetShape(), xf));
}

// The same for a ground fixture from what its grid entry keeps (the ground never moves, so its
// bounds and core are those the fixture would give now).
Sure SureAnswer(const QueryShapeInfo& q, const detail::GroundGrid::Entry& g) {
  if (Separation(q.bounds, g.bounds) > kSureMargin) return Sure::No;
  if (!q.core && !q.centre) return Sure::Unsure;
  return SureByCore(q, g.core);
}
}  // namespace

namespace {
bool Touches(const b2Shape& shape, const QueryShapeInfo& info, b2Fixture* f, bool exact) {
  b2Transform id;
  id.SetIdentity();
  Sure sure = exact ? Sure::Unsure : SureAnswer(info, *f);
  return sure == Sure::Yes || (sure == Sure::Unsure && Overlaps(shape, id, f));
}

bool Touches(const b2Shape& shape, const QueryShapeInfo& info, const detail::GroundGrid::Entry& g) {
  b2Transform id;
  id.SetIdentity();
  Sure sure = SureAnswer(info, g);
  return sure == Sure::Yes || (sure == Sure::Unsure && Overlaps(shape, id, g.fixture));
}

bool Passes(const ColliderImpl& ci, LayerMask mask) {
  const Entity& e = ci.collider->GetEntity();
  return mask.Contains(e.layer) && e.ActiveInHierarchy();
}

bool OlderCollider(const ColliderImpl* a, const ColliderImpl* b) {
  return a->collider->ColliderId() < b->collider->ColliderId();
}
}  // namespace

// The colliders the shape touches, oldest first. A query asked again with nothing changed on the
// ground near it takes the ground's part from the cache and asks only the moving bodies.
static std::vector<Collider*> QueryShape(PhysicsImpl& P, const b2Shape& shape, LayerMask mask,
                                         const detail::GroundQueryCache::Key& key) {
  const QueryShapeInfo info(shape);
  detail::GroundQueryCache::Answer kept;
  if (!P.exactQueries) kept = P.groundQueries.Find(key, info.bounds);
  std::vector<ColliderImpl*>& ground = P.queryGround;
  std::vector<ColliderImpl*>& moving = P.queryMoving;
  ground.clear();
  moving.clear();
  if (kept.ground) {
    for (BodyImpl* b : P.moving)
      for (b2Fixture* f = b->body->GetFixtureList(); f; f = f->GetNext()) {
        ColliderImpl* ci = PhysicsImpl::Of(f);
        if (Passes(*ci, mask) && Touches(shape, info, f, false)) moving.push_back(ci);
      }
  } else if (P.exactQueries) {  // Box2D's tree, as the reference for the look-ups below
    Collect q(P.queryFound);
    P.world.QueryAABB(&q, info.bounds);
    for (b2Fixture* f : q.found) {
      ColliderImpl* ci = PhysicsImpl::Of(f);
      const bool onGround = ci->owner == &P.ground;
      // What the cache keeps is met whatever the mask: the mask is applied as it is asked.
      if (!(kept.store && onGround) && !Passes(*ci, mask)) continue;
      if (Touches(shape, info, f, true)) (onGround ? ground : moving).push_back(ci);
    }
    std::sort(ground.begin(), ground.end(), OlderCollider);
    ground.erase(std::unique(ground.begin(), ground.end()), ground.end());
    if (kept.store) P.groundQueries.Store(key, ground);
  } else {
    // The ground from its grid, the moving bodies one by one. Each leaves out only fixtures whose
    // bounds are too far for `SureAnswer` to say anything but no (a moving fixture's proxy box
    // holds its shape where its body now is), so the answer is the tree's.
    P.queryNear.clear();
    P.groundGrid.Near(info.bounds, kSureMargin, P.queryNear);
    for (const detail::GroundGrid::Entry* g : P.queryNear) {
      ColliderImpl* ci = PhysicsImpl::Of(g->fixture);
      if (!kept.store && !Passes(*ci, mask)) continue;
      if (Touches(shape, info, *g)) ground.push_back(ci);
    }
    for (BodyImpl* b : P.moving)
      for (b2Fixture* f = b->body->GetFixtureList(); f; f = f->GetNext()) {
        if (Separation(info.bounds, f->GetAABB(0)) > kSureMargin) continue;
        ColliderImpl* ci = PhysicsImpl::Of(f);
        if (Passes(*ci, mask) && Touches(shape, info, f, false)) moving.push_back(ci);
      }
    std::sort(ground.begin(), ground.end(), OlderCollider);
    ground.erase(std::unique(ground.begin(), ground.end()), ground.end());
    if (kept.store) P.groundQueries.Store(key, ground);
  }
  std::sort(moving.begin(), moving.end(), OlderCollider);
  moving.erase(std::unique(moving.begin(), moving.end()), moving.end());
  const std::vector<ColliderImpl*>& fromGround = kept.ground ? *kept.ground : ground;
  std::vector<Collider*> out;
  out.reserve(fromGround.size() + moving.size());
  auto g = fromGround.begin();
  auto add = [&](ColliderImpl* ci) {
    if (Passes(*ci, mask)) out.push_back(ci->collider);
  };
  for (ColliderImpl* m : moving) {
    for (; g != fromGround.end() && OlderCollider(*g, m); ++g) add(*g);
    out.push_back(m->collider);
  }
  for (; g != fromGround.end(); ++g) add(*g);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) const {
  b2CircleShape c;
  c.m_p.Set(center.x, center.y);
  c.m_radius = std::max(radius, 1e-4f);
  return QueryShape(*m_impl, c, mask, {1, center.x, center.y, radius, radius, 0});
}

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
  auto all = OverlapCircleAll(center, radius, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg,
                                                   LayerMask mask) const {
  b2PolygonShape box;
  box.SetAsBox(std::max(size.x / 2, 1e-4f), std::max(size.y / 2, 1e-4f), {center.x, center.y},
               angleDeg * kDeg2Rad);
  return QueryShape(*m_impl, box, mask, {2, center.x, center.y, size.x, size.y, angleDeg});
}

void PhysicsWorld::SetExactQueries(bool exact) { m_impl->exactQueries = exact; }

BoxProbe::BoxProbe(Vec2 center, Vec2 size, float angleDeg)
    : m_center(center),
      m_half{std::max(size.x / 2, 1e-4f), std::max(size.y / 2, 1e-4f)},
      m_angleRad(angleDeg * kDeg2Rad) {
  b2PolygonShape box;
  box.SetAsBox(m_half.x, m_half.y, {center.x, center.y}, m_angleRad);
  b2Transform id;
  id.SetIdentity();
  b2AABB bounds;
  box.ComputeAABB(&bounds, id, 0);
  m_boundsMin = {bounds.lowerBound.x, bounds.lowerBound.y};
  m_boundsMax = {bounds.upperBound.x, bounds.upperBound.y};
  if (const std::optional<b2AABB> core = UprightRectangle(box, id)) {
    m_upright = true;
    m_coreMin = {core->lowerBound.x, core->lowerBound.y};
    m_coreMax = {core->upperBound.x, core->upperBound.y};
  }
}

bool PhysicsWorld::BoxTouches(const Collider& collider, Vec2 center, Vec2 size, float angleDeg,
                              LayerMask mask) const {
  return BoxTouches(collider, BoxProbe(center, size, angleDeg), mask);
}

bool PhysicsWorld::BoxFindsHolderOf(const TypeInfo& type, const BoxProbe& box, LayerMask mask) const {
  // Few entities hold a given class (the player's vitals): each holder's colliders are tested,
  // rather than every collider under the box, which meets every tile there. A collider in the
  // world that the box test says touches is one the box's look-up finds.
  for (const Component* holder : m_world.AllOfType(type.id))
    if (BoxTouchesAny(holder->GetEntity(), box, mask)) return true;
  return false;
}

bool PhysicsWorld::BoxTouchesAny(const Entity& entity, const BoxProbe& box, LayerMask mask) const {
  for (const auto& owned : entity.Components())
    if (auto* c = detail::CastComponent<Collider>(owned.get()); c && BoxTouches(*c, box, mask)) return true;
  return false;
}

bool PhysicsWorld::BoxTouches(const Collider& collider, const BoxProbe& probe, LayerMask mask) const {
  const ColliderImpl* ci = collider.m_impl;
  const Entity& e = collider.GetEntity();
  if (!ci || !mask.Contains(e.layer) || !e.ActiveInHierarchy()) return false;
  b2AABB queryBounds;
  queryBounds.lowerBound = {probe.m_boundsMin.x, probe.m_boundsMin.y};
  queryBounds.upperBound = {probe.m_boundsMax.x, probe.m_boundsMax.y};
  // A ground collider's bounds and core are those its grid entry keeps (the ground never moves).
  const bool onGround = ci->owner == &m_impl->ground;
  for (size_t i = 0; i < ci->fixtures.size(); ++i) {
    b2Fixture* f = ci->fixtures[i];
    const b2Transform& xf = f->GetBody()->GetTransform();
    const detail::GroundGrid::Entry* filed = onGround ? &m_impl->groundGrid.At(ci->gridSlots[i]) : nullptr;
    b2AABB bounds;
    if (filed)
      bounds = filed->bounds;
    else
      f->GetShape()->ComputeAABB(&bounds, xf, 0);
    // Apart by more than rounding: the exact test would say no.
    if (Separation(queryBounds, bounds) > kSureMargin) continue;
    // Two unturned rectangles whose cores cross: the exact test would say yes.
    if (probe.m_upright) {
      b2AABB queryCore;
      queryCore.lowerBound = {probe.m_coreMin.x, probe.m_coreMin.y};
      queryCore.upperBound = {probe.m_coreMax.x, probe.m_coreMax.y};
      if (std::optional<b2AABB> core = filed ? filed->core : UprightRectangle(*f->GetShape(), xf);
          core && Separation(queryCore, *core) < -kSureMargin)
        return true;
    }
    b2PolygonShape box;
    box.SetAsBox(probe.m_half.x, probe.m_half.y, {probe.m_center.x, probe.m_center.y}, probe.m_angleRad);
    b2Transform id;
    id.SetIdentity();
    if (Overlaps(box, id, f)) return true;
  }
  return false;
}

Collider* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDeg, LayerMask mask) const {
  auto all = OverlapBoxAll(center, size, angleDeg, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 p, LayerMask mask) const {
  Collect q;
  b2AABB box;
  box.lowerBound.Set(p.x - 1e-4f, p.y - 1e-4f);
  box.upperBound.Set(p.x + 1e-4f, p.y + 1e-4f);
  m_impl->world.QueryAABB(&q, box);
  std::vector<Collider*> out;
  for (b2Fixture* f : q.found) {
    ColliderImpl* ci = PhysicsImpl::Of(f);
    if (!mask.Contains(ci->collider->GetEntity().layer)) continue;
    if (f->TestPoint({p.x, p.y})) out.push_back(ci->collider);
  }
  return Finish(std::move(out));
}

std::optional<RayHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                            LayerMask mask) const {
  Vec2 d = direction.Normalized();
  if (d.SqrLength() == 0 || distance <= 0) return std::nullopt;
  struct R : b2RayCastCallback {
    LayerMask mask;
    std::optional<RayHit> hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      ColliderImpl* ci = PhysicsImpl::Of(f);
      if (f->IsSensor() || !mask.Contains(ci->collider->GetEntity().layer)) return -1;
      hit = RayHit{ci->collider, {p.x, p.y}, {n.x, n.y}, fraction};
      return fraction;
    }
  } r;
  r.mask = mask;
  Vec2 end = origin + d * distance;
  m_impl->world.RayCast(&r, {origin.x, origin.y}, {end.x, end.y});
  if (r.hit) r.hit->distance *= distance;
  return r.hit;
}

std::vector<std::pair<Vec2, Vec2>> PhysicsWorld::SolidBounds(LayerMask mask) const {
  std::vector<std::pair<Vec2, Vec2>> out;
  m_impl->colliders.ForEach([&](ColliderImpl* ci) {
    if (ci->collider->isTrigger || !mask.Contains(ci->collider->GetEntity().layer)) return;
    out.push_back(ci->collider->Bounds());
  });
  return out;
}

// ---- registration ----

void RegisterPhysicsTypes() {
  auto& r = TypeRegistry::Instance();
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<RigidBody2D>("RigidBody2D");
  r.Register<BoxCollider2D>("BoxCollider2D");
  r.Register<CircleCollider2D>("CircleCollider2D");
  r.Register<CapsuleCollider2D>("CapsuleCollider2D");
  r.Register<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace uc
