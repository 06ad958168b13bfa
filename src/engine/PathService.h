#pragma once
/// The path-finding service: the owner of a scene's navigation graph, a grid over a rectangle of
/// the world in which a node is walkable where no solid collider of the obstacle layers overlaps
/// it. Behaviours find it by type; PathRequester asks it for paths.
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Layers.h"
#include "engine/NavGrid.h"

namespace uc {

class World;

class PathService : public Component {
 public:
  /// Centre and size of the covered rectangle, in world units.
  Vec2 center;
  Vec2 size{64, 64};
  /// Side of one node in world units; half a unit or less keeps a one-tile gap walkable.
  float nodeSize = 0.5f;
  /// Layers whose solid colliders block nodes (triggers never do).
  LayerMask obstacleMask;
  /// How far a path's ends may move to reach a walkable node (see NavGridSettings).
  float snapDistance = 1;
  /// Keep only the turns of a path (see NavGridSettings).
  bool simplify = false;
  /// Also count the colliders of inactive entities: parts of a stage put to sleep keep their
  /// walls in the graph, and a scan does not depend on where the player happens to stand.
  bool includeInactive = true;
  /// Scan once before the first frame; otherwise the graph is empty (all walkable) until Scan.
  bool scanOnStart = true;
  /// Width and height of the body this graph is for: a node is walkable only where a box of this
  /// size centred on it clears every obstacle (zero: a point, as for bodies no bigger than a
  /// node). A large body asks a graph of its own size, or its paths would graze walls it cannot
  /// pass.
  Vec2 bodySize;

  void OnStart() override;

  /// Rebuilds this graph from the colliders present now. Synchronous; main thread.
  void Scan();
  /// Rebuilds only the part of this graph under the box from `min` to `max` (world units), from
  /// the colliders present now, leaving out those whose entities are being destroyed (a blast
  /// that removed terrain this frame). Far cheaper than Scan for a local change. Main thread.
  void ScanArea(Vec2 min, Vec2 max);
  /// Rebuilds every graph of the scene (every PathService in it, active or not).
  void RescanAll();
  /// Shortest path over the current graph. Returns !out.error; out.errorLog says why on failure
  /// (the graph was never scanned, an end lies outside it, or the end cannot be reached).
  bool FindPath(Vec2 start, Vec2 end, PathResult& out) const;
  /// The graph as last scanned.
  const NavGrid& Graph() const { return m_grid; }
  /// Number of scans so far (tests, benchmarks).
  int ScanCount() const { return m_scans; }
  /// Number of local rescans (ScanArea) so far.
  int AreaScanCount() const { return m_areaScans; }
  /// The scene's first path-finding service, or nullptr.
  static PathService* Find(const World& world);

 private:
  void Configure();
  /// An obstacle's box grown by half the body on each side.
  NavGrid::Rect Grown(Vec2 lo, Vec2 hi) const;
  NavGrid m_grid;
  bool m_configured = false;
  int m_scans = 0;
  int m_areaScans = 0;

 public:
  static constexpr auto fields = std::tuple{Field("center", &PathService::center),
                                            Field("size", &PathService::size, Range(0, 10000)),
                                            Field("nodeSize", &PathService::nodeSize, Range(0.05, 100)),
                                            Field("obstacleMask", &PathService::obstacleMask),
                                            Field("snapDistance", &PathService::snapDistance),
                                            Field("simplify", &PathService::simplify),
                                            Field("includeInactive", &PathService::includeInactive),
                                            Field("scanOnStart", &PathService::scanOnStart),
                                            Field("bodySize", &PathService::bodySize)};
  static constexpr auto operations =
      std::tuple{Op("Scan", &PathService::Scan), Op("RescanAll", &PathService::RescanAll)};
};

}  // namespace uc
