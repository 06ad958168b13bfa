#include "engine/PathService.h"

#include <algorithm>
#include <cmath>

#include "engine/Entity.h"
#include "engine/PathRequester.h"
#include "engine/Physics.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace uc {

namespace {
// The physics world reports a polygon's bounds with its collision skin around it; without it a
// floor would block the row of nodes resting on it.
constexpr float kPhysicsSkin = 0.01f;

// World bounds of a collider's shapes from its entity's transform: what it will cover once its
// entity is active again (the physics world holds no shapes for inactive entities).
bool ShapeBounds(const Collider& c, Vec2& lo, Vec2& hi) {
  const Entity& e = c.GetEntity();
  lo = {1e30f, 1e30f};
  hi = {-1e30f, -1e30f};
  auto grow = [&](Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  for (const ShapeDesc& s : c.Shapes()) {
    if (s.kind == ShapeDesc::Kind::Circle) {
      Vec2 centre = e.TransformPoint(Vec3(s.center)).xy();
      Vec3 scale = e.LossyScale();
      float r = s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
      grow(centre - Vec2{r, r});
      grow(centre + Vec2{r, r});
    } else {
      for (Vec2 p : s.points) grow(e.TransformPoint(Vec3(p)).xy());
    }
  }
  return lo.x <= hi.x;
}
}  // namespace

void PathService::OnStart() {
  if (scanOnStart) Scan();
}

void PathService::Configure() {
  NavGridSettings s;
  s.center = center;
  s.size = size;
  s.nodeSize = nodeSize;
  s.snapDistance = snapDistance;
  s.simplify = simplify;
  m_grid.Configure(s);
  m_configured = true;
}

NavGrid::Rect PathService::Grown(Vec2 lo, Vec2 hi) const {
  const Vec2 half{std::max(bodySize.x, 0.0f) / 2, std::max(bodySize.y, 0.0f) / 2};
  return {lo - half, hi + half};
}

void PathService::Scan() {
  Configure();
  std::vector<NavGrid::Rect> rects;
  for (const auto& [lo, hi] : GetWorld().Physics().SolidBounds(obstacleMask))
    rects.push_back(Grown(lo + Vec2{kPhysicsSkin, kPhysicsSkin}, hi - Vec2{kPhysicsSkin, kPhysicsSkin}));
  if (includeInactive) {
    for (const Entity* e : GetWorld().Entities()) {
      if (e->ActiveInHierarchy() || e->IsDestroying() || !obstacleMask.Contains(e->layer)) continue;
      for (const Collider* c : e->GetComponents<Collider>()) {
        Vec2 lo, hi;
        if (c->IsEnabled() && !c->isTrigger && ShapeBounds(*c, lo, hi)) rects.push_back(Grown(lo, hi));
      }
    }
  }
  m_grid.ScanRects(rects);
  ++m_scans;
}

void PathService::ScanArea(Vec2 min, Vec2 max) {
  if (!m_configured) {
    Scan();
    return;
  }
  // A change reaches as far as half the body beyond it, and so do the obstacles that count there.
  const NavGrid::Rect area = Grown(min, max);
  const NavGrid::Rect reach = Grown(area.min, area.max);
  auto overlaps = [&](Vec2 lo, Vec2 hi) {
    return lo.x < reach.max.x && hi.x > reach.min.x && lo.y < reach.max.y && hi.y > reach.min.y;
  };
  std::vector<NavGrid::Rect> rects;
  // The query box reaches a node further out so colliders covering the area's edge nodes count.
  const Vec2 pad{m_grid.NodeSize(), m_grid.NodeSize()};
  for (Collider* c : GetWorld().Physics().OverlapBoxAll((reach.min + reach.max) * 0.5f,
                                                        reach.max - reach.min + pad * 2, 0, obstacleMask)) {
    const Entity& e = c->GetEntity();
    if (c->isTrigger || e.IsDestroying() || (e.Parent() && e.Parent()->IsDestroying())) continue;
    const auto [lo, hi] = c->Bounds();
    rects.push_back(Grown(lo + Vec2{kPhysicsSkin, kPhysicsSkin}, hi - Vec2{kPhysicsSkin, kPhysicsSkin}));
  }
  if (includeInactive) {
    for (const Entity* e : GetWorld().Entities()) {
      if (e->ActiveInHierarchy() || e->IsDestroying() || !obstacleMask.Contains(e->layer)) continue;
      for (const Collider* c : e->GetComponents<Collider>()) {
        Vec2 lo, hi;
        if (c->IsEnabled() && !c->isTrigger && ShapeBounds(*c, lo, hi) && overlaps(lo, hi))
          rects.push_back(Grown(lo, hi));
      }
    }
  }
  m_grid.ScanRectsIn(area, rects);
  ++m_areaScans;
}

void PathService::RescanAll() {
  for (PathService* p : GetWorld().FindAllByType<PathService>(true)) p->Scan();
}

bool PathService::FindPath(Vec2 start, Vec2 end, PathResult& out) const {
  if (!m_configured) {
    out.error = true;
    out.errorLog = "the navigation graph has not been scanned";
    out.waypoints.clear();
    return false;
  }
  return m_grid.FindPath(start, end, out);
}

PathService* PathService::Find(const World& world) { return world.FindByType<PathService>(true); }

void RegisterNavigationTypes() {
  auto& r = TypeRegistry::Instance();
  r.Register<PathService>("PathService");
  r.Register<PathRequester>("PathRequester");
}

}  // namespace uc
