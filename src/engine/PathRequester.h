#pragma once
/// A per-entity path requester: asks the scene's path-finding service for a path and answers
/// through a callback on the main thread, after the frame work of every behaviour.
#include <functional>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/NavGrid.h"

namespace uc {

class PathService;

class PathRequester : public Component {
 public:
  using Callback = std::function<void(const PathResult&)>;

  /// The entity whose path-finding service answers (a graph sized for a large body); empty, or
  /// without a service: the scene's first.
  EntityRef graph;

  /// Whether the last request has been answered (true before the first request).
  bool IsDone() const { return !m_pending; }
  /// Asks for a path from start to end. The callback runs later in this frame (after every
  /// behaviour's frame work and the routines) or, for a request made after that, in the next
  /// frame; never inside this call. A new request replaces one that is still waiting: the
  /// earlier callback is dropped. Requests wait while the entity is inactive.
  void StartPath(Vec3 start, Vec3 end, Callback callback);
  /// The answer to the last request that was answered.
  const PathResult& LastPath() const { return m_result; }

  void OnLateFrame(float dt) override;
  void CheckData(LoadContext& ctx) const override;

 private:
  bool m_pending = false;
  long m_askedFrame = -1;
  Vec2 m_start, m_end;
  Callback m_callback;
  PathResult m_result;

 public:
  static constexpr auto fields = std::tuple{Field("graph", &PathRequester::graph)};
};

}  // namespace uc
