/*
 * Keeps one request at a time: StartPath only records it, and OnLateFrame runs the whole search in
 * one call, stores the result and passes it to the callback.
 */
#include "engine/PathRequester.h"

#include "engine/Entity.h"
#include "engine/LoadContext.h"
#include "engine/PathService.h"
#include "engine/World.h"

namespace uc {

void PathRequester::StartPath(Vec3 start, Vec3 end, Callback callback) {
  m_pending = true;
  m_askedFrame = GetWorld().Time().frameCount;
  m_start = start.xy();
  m_end = end.xy();
  m_callback = std::move(callback);
}

void PathRequester::CheckData(LoadContext& ctx) const {
  // An empty reference passes, since OnLateFrame then falls back to PathService::Find.
  if (!graph.IsEmpty() && !(graph.Get() && graph->GetComponent<PathService>()))
    ctx.FailAt("graph", "names no entity with a path-finding service");
}

void PathRequester::OnLateFrame(float) {
  if (!m_pending) return;
  PathResult result;
  const Entity* own = graph.Get();
  const PathService* service = own ? own->GetComponent<PathService>() : nullptr;
  if (!service) service = PathService::Find(GetWorld());
  if (service) {
    service->FindPath(m_start, m_end, result);
  } else {
    result.error = true;
    result.errorLog = "no navigation graph in this scene";
  }
  m_result = std::move(result);
  // Cleared before the callback runs, so a StartPath made inside it stays pending for the next
  // OnLateFrame.
  m_pending = false;
  // Taken out first: the callback may ask for the next path at once.
  Callback done = std::move(m_callback);
  // A moved-from std::function holds an unspecified value, so it is emptied explicitly.
  m_callback = nullptr;
  if (done) done(m_result);
}

}  // namespace uc
