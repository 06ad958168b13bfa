/*
 * Works out which solid boxes a room can contain by reading its template, without spawning
 * anything. The walk goes down the entity tree and, at a layout spot, on into the templates the
 * Choice picks, and at a spawn point into its loot entries. Coordinates are shifted on the way, so
 * that each box ends up relative to the room's root, with a path that tells where its collider
 * sits.
 */
#include "level/RoomLayout.h"

#include <algorithm>

#include "level/SpawnPoint.h"
#include "level/SpawnTile.h"

namespace uc {

namespace {
// Layout spots may hold spots of their own; a template that spawns itself must not hang the check.
constexpr int kMaxDepth = 8;

struct Walker {
  LayerMask solid;
  const RoomLayout::Choice& choose;
  std::vector<SolidBox>& out;

  // `offset` moves the tree's own coordinates (relative to `treeRoot`) into the room's.
  void Collect(const Entity& e, const Entity& treeRoot, Vec2 offset, const std::string& prefix, int depth) {
    // Depth grows only on entering another template, not from parent to child. A rigid body is
    // left out together with everything below it.
    if (depth > kMaxDepth || e.GetComponent<RigidBody2D>()) return;
    Vec2 base = treeRoot.Position().xy();
    for (const Collider* c : e.GetComponents<Collider>()) {
      if (c->isTrigger || !solid.Contains(e.layer)) continue;
      for (const ShapeDesc& s : c->Shapes()) {
        // Starts inside out, so the first point sets both corners; a shape without points stays
        // that way and is skipped below.
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        auto grow = [&](Vec2 p) {
          lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
          hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        };
        if (s.kind == ShapeDesc::Kind::Circle) {
          Vec2 centre = e.TransformPoint(Vec3(s.center)).xy();
          // The larger scale is used, so the box covers the circle under uneven scaling.
          float r = s.radius * std::max(e.LossyScale().x, e.LossyScale().y);
          grow(centre - Vec2{r, r});
          grow(centre + Vec2{r, r});
        } else {
          for (Vec2 p : s.points) grow(e.TransformPoint(Vec3(p)).xy());
        }
        if (lo.x > hi.x) continue;
        out.push_back(
            {lo - base + offset, hi - base + offset, c->oneWay, e.tag, prefix + RelativePath(e, treeRoot)});
      }
    }
    // A spot 3 right of the room's root gives an offset of 3; a collider 1 right of the
    // alternative's own root then lands at 1 + 3 = 4.
    Vec2 here = e.Position().xy() - base + offset;
    if (const SpawnTile* spot = e.GetComponent<SpawnTile>()) {
      for (size_t k : choose(*spot)) {
        // Indices past the end and empty entries are passed over, so a Choice need not check them.
        if (k >= spot->objectsToSpawn.size() || !spot->objectsToSpawn[k]) continue;
        const Entity& alt = spot->objectsToSpawn[k]->Root();
        Collect(alt, alt, here,
                prefix + RelativePath(e, treeRoot) + " > " + spot->objectsToSpawn[k]->Name() + "/",
                depth + 1);
      }
    }
    if (const SpawnPoint* point = e.GetComponent<SpawnPoint>()) {
      // Loot is not subject to the Choice: every entry counts.
      for (const SpawnObject& entry : point->lootTable) {
        if (!entry.item) continue;
        const Entity& item = entry.item->Root();
        Collect(item, item, here, prefix + RelativePath(e, treeRoot) + " > " + entry.item->Name() + "/",
                depth + 1);
      }
    }
    for (const Entity* child : e.Children()) Collect(*child, treeRoot, offset, prefix, depth);
  }

  static std::string RelativePath(const Entity& e, const Entity& root) {
    std::string path;
    // The root's own name is left out, so the root itself gives an empty path.
    for (const Entity* p = &e; p && p != &root; p = p->Parent())
      path = path.empty() ? p->name : p->name + "/" + path;
    return path;
  }
};

void CollectSpots(const Entity& e, std::vector<const SpawnTile*>& out) {
  if (const SpawnTile* spot = e.GetComponent<SpawnTile>()) out.push_back(spot);
  for (const Entity* child : e.Children()) CollectSpots(*child, out);
}
}  // namespace

RoomLayout::Choice RoomLayout::Every() {
  return [](const SpawnTile& spot) {
    std::vector<size_t> all(spot.objectsToSpawn.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
  };
}

LayerMask RoomLayout::PlayerSolidLayers() {
  int player = Layers::NameToLayer("Player");
  LayerMask m;
  // Without a layer of that name, every layer counts as solid.
  if (player < 0) return LayerMask::All();
  for (int l = 0; l < 32; ++l)
    if (Layers::Collide(l, player)) m.bits |= 1u << l;
  return m;
}

std::vector<SolidBox> RoomLayout::Solids(const Entity& root, LayerMask solidLayers, const Choice& choose) {
  std::vector<SolidBox> out;
  Walker w{solidLayers, choose, out};
  w.Collect(root, root, {}, "", 0);
  return out;
}

// Parents come before their children, and templates named by a spot are not entered. The pointers
// lead into the tree of `root`, which must outlive them.
std::vector<const SpawnTile*> RoomLayout::Spots(const Entity& root) {
  std::vector<const SpawnTile*> out;
  CollectSpots(root, out);
  return out;
}

}  // namespace uc
