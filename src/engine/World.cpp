/*
 * Runs a scene's entities from creation to removal. OnComponentLive is the hub: it enters a
 * component in the per-type and per-phase lists when it goes live and takes it out when it stops,
 * and Awaken and Retire both work through it. Frame then walks the phase lists with RunPhase,
 * after RunStarts has given new components their OnStart. Each component stores its own index in
 * these lists, so code that moves an entry must also update that index. Removal has two stages:
 * Retire runs callbacks and marks entities, and FreeRetired later releases their memory.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/LoadContext.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/RoutineScheduler.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/render/SpriteIndex.h"

namespace uc {

namespace {
// The sprite class's registered id, once the registry knows it.
uint32_t SpriteTypeId() {
  // A miss is not cached for good: the lookup repeats until the class is registered, so an early
  // call does no lasting harm.
  static uint32_t id = Component::kNoTypeId;
  if (id == Component::kNoTypeId) id = TypeIdOf(typeid(SpriteRenderer));
  return id;
}

// A missing reference ends the callback that followed it; the frame goes on.
template <class F>
void Guarded(Component& c, const char* phase, F&& f) {
  try {
    f();
  } catch (const MissingReference& e) {
    Log(c.TypeName() + "." + phase + " on '" + c.GetEntity().name + "': " + e.what());
  } catch (const DataError&) {
    // Passed on to the caller, unlike the two logged cases.
    throw;
  } catch (const std::out_of_range& e) {
    Log(c.TypeName() + "." + phase + " on '" + c.GetEntity().name + "': index out of range: " + e.what());
  }
}
}  // namespace

World::World(Engine& engine, std::string sceneName, int sceneIndex, bool live)
    : m_engine(engine), m_sceneName(std::move(sceneName)), m_sceneIndex(sceneIndex), m_live(live) {
  m_physics = std::make_unique<PhysicsWorld>(*this);
  m_sprites = std::make_unique<SpriteIndex>();
  m_routines = std::make_unique<RoutineScheduler>();
}

World::~World() {
  // Scene teardown: every entity goes, with its callbacks, before physics and routines.
  for (int pass = 0; pass < 8; ++pass) {
    // Roots are gathered afresh on each pass because teardown callbacks may create entities; the
    // limit of eight ends a teardown whose callbacks keep spawning.
    std::vector<Entity*> roots;
    for (auto& e : m_entities)
      if (e && !e->m_parent) roots.push_back(e.get());
    if (roots.empty()) break;
    for (Entity* r : roots) Retire(*r);
    FreeRetired();
  }
  // Whatever is left after the last pass goes without Retire.
  m_entities.clear();
  m_order.clear();
  m_routines.reset();
  m_physics.reset();
}

Random& World::Rand() const { return m_engine.Rand(); }
StoredSettings& World::Settings() const { return m_engine.Settings(); }
InputState& World::Input() const { return m_engine.Input(); }

size_t World::EntityCount() const {
  size_t n = 0;
  for (auto& e : m_entities) n += e != nullptr;
  return n;
}

void World::RegisterEntity(std::unique_ptr<Entity> e) {
  // The raw pointer is taken before the move below empties e. Both lists grow together, so m_order
  // is in creation order too.
  m_order.push_back(e.get());
  m_entities.push_back(std::move(e));
}

Entity& World::CreateEntity(const std::string& name, Entity* parent) {
  auto e = std::make_unique<Entity>(*this, name);
  Entity* raw = e.get();
  RegisterEntity(std::move(e));
  if (parent) {
    raw->m_parent = parent;
    parent->m_children.push_back(raw);
    raw->m_activeInHierarchy = parent->m_activeInHierarchy;
  }
  // In a live world, components added from now on may go live at once, since OnComponentLive asks
  // for m_born.
  raw->m_born = m_live;
  return *raw;
}

// ---- lifecycle ----

void World::OnComponentLive(Component& c, bool entityActive) {
  // Passing true brings a component up if its entity is born and active; passing false takes it
  // down. A component disabled on an active entity must come in with false, because the first
  // branch does nothing for it.
  if (!m_live) return;
  Entity& e = *c.m_entity;
  if (entityActive && e.m_born && e.m_activeInHierarchy) {
    if (!c.m_created) {
      // Set before the callback, so a nested call cannot run OnCreate twice.
      c.m_created = true;
      EntityRef guard = e.Handle();
      Guarded(c, "OnCreate", [&] { c.OnCreate(); });
      // OnCreate may have destroyed or deactivated the entity. The handle is tested first, because
      // e and c may no longer exist.
      if (!guard.Get() || !e.m_activeInHierarchy) return;
    }
    if (c.m_enabled && !c.m_live) {
      c.m_live = true;
      const TypeInfo* t = c.m_type;
      if (c.m_typeId != Component::kNoTypeId) {
        // The table grows to fit the highest id seen: id 5 with three rows gives six.
        if (c.m_typeId >= m_liveByType.size()) m_liveByType.resize(c.m_typeId + 1);
        auto& live = m_liveByType[c.m_typeId];
        c.m_typeSlot = static_cast<int>(live.size());
        live.push_back(&c);
        if (c.m_typeId == SpriteTypeId()) {
          m_sprites->Add(static_cast<SpriteRenderer&>(c));
          ++e.spriteUsers;
        }
      }
      if (t && t->hasFrame) {
        c.m_frameSlot = static_cast<int>(m_frameList.size());
        m_frameList.push_back(&c);
      }
      if (t && t->hasStep) {
        c.m_stepSlot = static_cast<int>(m_stepList.size());
        m_stepList.push_back(&c);
      }
      if (t && t->hasLateFrame) {
        c.m_lateSlot = static_cast<int>(m_lateList.size());
        m_lateList.push_back(&c);
      }
      // Runs after the lists are filled, so an OnEnable that turns the component off again finds
      // every slot to undo. The m_live test below then skips the start.
      Guarded(c, "OnEnable", [&] { c.OnEnable(); });
      if (!c.m_started && c.m_live) QueueStart(c);
    }
  } else if (c.m_live) {
    c.m_live = false;
    if (c.m_typeSlot >= 0) {
      auto& live = m_liveByType[c.m_typeId];
      // Constant-time removal that gives up order: taking A from [A, B, C] moves C to slot 0 and
      // leaves [C, B]. When c is itself last it is written over itself, which is why its slot is
      // reset only after the pop.
      live[c.m_typeSlot] = live.back();
      live[c.m_typeSlot]->m_typeSlot = c.m_typeSlot;
      live.pop_back();
      c.m_typeSlot = -1;
      if (c.m_typeId == SpriteTypeId()) {
        m_sprites->Remove(static_cast<SpriteRenderer&>(c));
        --e.spriteUsers;
      }
    }
    if (c.m_frameSlot >= 0) {
      // The entry is blanked, not erased, because RunPhase may be walking this list and the other
      // slots must stay valid. RunPhase closes the gaps afterwards.
      m_frameList[c.m_frameSlot] = nullptr;
      c.m_frameSlot = -1;
      m_listsDirty = true;
    }
    if (c.m_stepSlot >= 0) {
      m_stepList[c.m_stepSlot] = nullptr;
      c.m_stepSlot = -1;
      m_listsDirty = true;
    }
    if (c.m_lateSlot >= 0) {
      m_lateList[c.m_lateSlot] = nullptr;
      c.m_lateSlot = -1;
      m_listsDirty = true;
    }
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

const std::vector<Component*>& World::LiveOfType(uint32_t typeId) const {
  static const std::vector<Component*> none;
  // The reference points into the table, so components going live or stopping can change the list
  // or move it; don't hold it across callbacks.
  return typeId < m_liveByType.size() ? m_liveByType[typeId] : none;
}

void World::Keep(Component& c) {
  if (c.m_typeId == Component::kNoTypeId) return;
  if (c.m_typeId >= m_allByType.size()) m_allByType.resize(c.m_typeId + 1);
  auto& all = m_allByType[c.m_typeId];
  // Same slot scheme as the live lists, but without regard to state.
  c.m_allSlot = static_cast<int>(all.size());
  all.push_back(&c);
}

void World::Forget(Component& c) {
  // A negative slot means the component is not listed, so a second call does nothing.
  if (c.m_allSlot < 0) return;
  auto& all = m_allByType[c.m_typeId];
  all[c.m_allSlot] = all.back();
  all[c.m_allSlot]->m_allSlot = c.m_allSlot;
  all.pop_back();
  c.m_allSlot = -1;
}

const std::vector<Component*>& World::AllOfType(uint32_t typeId) const {
  static const std::vector<Component*> none;
  return typeId < m_allByType.size() ? m_allByType[typeId] : none;
}

uint32_t TypeIdOf(const std::type_info& type) {
  const TypeInfo* t = TypeRegistry::Instance().Find(type);
  return t ? t->id : Component::kNoTypeId;
}

void World::QueueStart(Component& c) {
  // A component switched off and on again before its start is still queued only once.
  if (c.m_startQueued) return;
  c.m_startQueued = true;
  m_startQueue.push_back(&c);
}

void World::RunStarts() {
  // OnStart may bring up more components. They land in the emptied queue, not in the batch being
  // walked, and the loop goes on until none are left.
  while (!m_startQueue.empty()) {
    std::vector<Component*> batch;
    batch.swap(m_startQueue);
    for (Component* c : batch) {
      c->m_startQueued = false;
      // One that was switched off while waiting is dropped here; as m_started is still false,
      // OnComponentLive queues it again when it comes back.
      if (!c->m_live || c->m_started) continue;
      c->m_started = true;
      Guarded(*c, "OnStart", [&] { c->OnStart(); });
    }
  }
}

namespace {
// The entity and everything below it, parents before children, children in order.
std::vector<Entity*> Subtree(Entity& root) {
  std::vector<Entity*> all;
  std::vector<Entity*> stack{&root};
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    all.push_back(e);
    // Pushed in reverse so the first child is popped first: R with children A and B, where A has
    // child C, gives R, A, C, B.
    for (auto it = e->Children().rbegin(); it != e->Children().rend(); ++it) stack.push_back(*it);
  }
  return all;
}
}  // namespace

void World::Awaken(Entity& root) {
  std::vector<Entity*> all = Subtree(root);
  // The whole tree is marked before any callback runs, so a callback that activates another part
  // of it finds that part ready.
  for (Entity* e : all) e->m_born = m_live;
  if (!m_live) return;
  for (Entity* e : all) {
    EntityRef guard = e->Handle();
    if (!guard.Get() || !e->m_activeInHierarchy) continue;
    // Walks a copy of the pointers, because a callback may add components and reallocate the
    // entity's own list.
    std::vector<Component*> comps;
    for (auto& c : e->m_components) comps.push_back(c.get());
    for (Component* c : comps) {
      if (!guard.Get() || !e->m_activeInHierarchy) break;
      OnComponentLive(*c, true);
    }
  }
}

// ---- spawning ----

Entity* World::CloneTree(const Entity& src, Entity* parent, CloneMap& map) {
  // First half of Spawn: builds the entities and default components and records each pair in the
  // map. Field values wait for CopyComponentsRecursive, as a reference may point to an entity not
  // cloned yet.
  auto e = std::make_unique<Entity>(*this, src.name);
  Entity* raw = e.get();
  RegisterEntity(std::move(e));
  raw->tag = src.tag;
  raw->layer = src.layer;
  raw->m_activeSelf = src.m_activeSelf;
  raw->m_localPos = src.m_localPos;
  raw->m_localRot = src.m_localRot;
  raw->m_localScale = src.m_localScale;
  // Keeps the half-built copy from going live before Awaken.
  raw->m_born = false;
  if (parent) {
    raw->m_parent = parent;
    parent->m_children.push_back(raw);
  }
  raw->m_activeInHierarchy = raw->m_activeSelf && (!parent || parent->m_activeInHierarchy);
  map.Add(&src, raw);
  raw->m_components.reserve(src.m_components.size());
  raw->m_children.reserve(src.m_children.size());
  for (const auto& c : src.m_components) {
    auto copy = c->Type().create();
    copy->m_enabled = c->m_enabled;
    raw->Keep(std::move(copy));
  }
  for (const Entity* child : src.m_children) CloneTree(*child, raw, map);
  return raw;
}

namespace {
void CopyComponentsRecursive(const Entity& src, const CloneMap& map) {
  // Components are paired by index, which relies on CloneTree having created them in the source's
  // order.
  Entity* dst = map.Find(&src);
  for (size_t i = 0; i < src.Components().size(); ++i) {
    const Component& from = *src.Components()[i];
    Component& to = *dst->Components()[i];
    for (const auto& f : from.Type().fields) f.copy(from, to, map);
  }
  for (const Entity* child : src.Children()) CopyComponentsRecursive(*child, map);
}
}  // namespace

Entity* World::Spawn(const Entity& original, Vec3 position, Quat rotation, Entity* parent) {
  // A parent from another world is ignored and the copy becomes a root.
  if (parent && &parent->GetWorld() != this) parent = nullptr;
  CloneMap map;
  Entity* root = CloneTree(original, parent, map);
  CopyComponentsRecursive(original, map);
  root->m_worldDirty = true;
  root->SetPosition(position);
  root->SetRotation(rotation);
  // Comes last, so OnCreate sees the copied fields and the final placement.
  Awaken(*root);
  return root->Handle().Get();  // behaviours may have destroyed it at once
}

Entity* World::Spawn(const Template& templ, Vec3 position, Quat rotation, Entity* parent) {
  return Spawn(templ.Root(), position, rotation, parent);
}

// ---- destroying ----

void World::Destroy(Entity& e, float delay) {
  // The queues and the clock used below must be those of the entity's own world.
  if (&e.GetWorld() != this) {
    e.GetWorld().Destroy(e, delay);
    return;
  }
  if (delay > 0) {
    // The deadline is in scaled game time: a delay of 2 at time 10 falls due at 12, and a time
    // scale of 0 holds it off.
    m_delayedDestroys.push_back({e.Handle(), m_clock.time + delay});
    return;
  }
  // Marked at once so the Find methods skip the subtree for the rest of the frame, while callbacks
  // and freeing wait for ProcessDestroys.
  for (Entity* x : Subtree(e)) x->m_destroying = true;
  m_destroyQueue.push_back(e.Handle());
}

void World::DestroyImmediate(Entity& e) { DestroyTree(e); }

void World::DestroyTree(Entity& root) {
  Retire(root);
  FreeRetired();
}

void World::Retire(Entity& root) {
  std::vector<Entity*> all = Subtree(root);
  for (Entity* e : all) e->m_destroying = true;
  // Callbacks first, on a still whole tree.
  for (Entity* e : all) {
    // Indexed, with the size read each time, because a callback may add components.
    for (size_t i = 0; i < e->m_components.size(); ++i) {
      Component* c = e->m_components[i].get();
      if (c->m_live) OnComponentLive(*c, false);
      // OnDestroy is paired with OnCreate: a component that was never created gets neither.
      if (c->m_created) {
        Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        c->m_created = false;
      }
      m_routines->StopAll(*c);
      if (c->m_startQueued) {
        // Otherwise RunStarts would later follow a pointer to a freed component.
        m_startQueue.erase(std::remove(m_startQueue.begin(), m_startQueue.end(), c), m_startQueue.end());
        c->m_startQueued = false;
      }
    }
  }
  // Only the root is unlinked; links inside the tree go with it.
  if (Entity* p = root.m_parent) {
    auto& sib = p->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), &root), sib.end());
    root.m_parent = nullptr;
  }
  for (Entity* e : all) e->m_slot_pendingDelete = true;
  m_retired += all.size();
}

void World::FreeRetired() {
  if (m_retired == 0) return;
  m_retired = 0;
  // One sweep over the owning list, keeping creation order for the rest.
  std::vector<std::unique_ptr<Entity>> freed;
  for (auto& slot : m_entities)
    if (slot && slot->m_slot_pendingDelete) freed.push_back(std::move(slot));
  if (freed.empty()) return;
  m_entities.erase(std::remove(m_entities.begin(), m_entities.end(), nullptr), m_entities.end());
  // Must precede the release below, since the test reads the entities themselves.
  m_order.erase(
      std::remove_if(m_order.begin(), m_order.end(), [](Entity* e) { return e->m_slot_pendingDelete; }),
      m_order.end());
  // Children before parents, so no entity outlives the one it hangs from.
  for (auto it = freed.rbegin(); it != freed.rend(); ++it) it->reset();
}

void World::ProcessDestroys() {
  // Delayed entries come first, so those now due join the queue and go in this same call.
  if (!m_delayedDestroys.empty()) {
    std::vector<PendingDestroy> keep;
    for (auto& d : m_delayedDestroys) {
      if (!d.entity.Get()) continue;
      if (m_clock.time >= d.at - 1e-9)
        Destroy(*d.entity, 0);
      else
        keep.push_back(d);
    }
    m_delayedDestroys.swap(keep);
  }
  // OnDestroy may queue further entities, so this repeats until the queue stays empty. Memory is
  // released once, after the loop.
  while (!m_destroyQueue.empty()) {
    std::vector<EntityRef> queue;
    queue.swap(m_destroyQueue);
    for (auto& h : queue) {
      Entity* e = h.Get();
      // A parent queued in the same frame may already have taken this one with it.
      if (e && !e->m_slot_pendingDelete) Retire(*e);
    }
  }
  FreeRetired();
}

// ---- finding ----

Entity* World::FindWithTag(const std::string& tag) const {
  for (Entity* e : m_order)
    if (e->tag == tag && e->ActiveInHierarchy() && !e->IsDestroying()) return e;
  return nullptr;
}

std::vector<Entity*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<Entity*> out;
  for (Entity* e : m_order)
    if (e->tag == tag && e->ActiveInHierarchy() && !e->IsDestroying()) out.push_back(e);
  return out;
}

Entity* World::FindByPath(const std::string& path) const {
  size_t slash = path.find('/');
  // "Root/Child" splits into "Root" and "Child"; with no slash the whole path is the name. If one
  // root lacks the child, the next root of that name is tried.
  std::string first = path.substr(0, slash);
  for (Entity* e : m_order) {
    if (e->m_parent || e->name != first || e->IsDestroying()) continue;
    if (slash == std::string::npos) return e;
    if (Entity* f = e->Find(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

Component* World::FindByTypeName(const std::string& typeName, bool includeInactive) const {
  for (Entity* e : m_order) {
    if (e->IsDestroying() || (!includeInactive && !e->ActiveInHierarchy())) continue;
    if (Component* c = e->GetComponentByType(typeName)) return c;
  }
  return nullptr;
}

void World::LoadScene(int index) { m_engine.RequestScene(index); }

// ---- the frame ----

template <class F>
void World::RunPhase(std::vector<Component*>& list, F&& call) {
  // The count is fixed up front, so components that go live during the phase wait for its next
  // run.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->m_started) continue;
    call(*c);
  }
  // Gaps are closed only after the walk, in all three lists, as one flag serves them all: [A,
  // null, C] becomes [A, C] and C's slot goes from 2 to 1.
  if (m_listsDirty) {
    auto compact = [](std::vector<Component*>& l, int Component::*slot) {
      l.erase(std::remove(l.begin(), l.end(), nullptr), l.end());
      for (size_t i = 0; i < l.size(); ++i) l[i]->*slot = static_cast<int>(i);
    };
    compact(m_frameList, &Component::m_frameSlot);
    compact(m_stepList, &Component::m_stepSlot);
    compact(m_lateList, &Component::m_lateSlot);
    m_listsDirty = false;
  }
}

void World::PhysicsStep(float dt) {
  m_inStep = true;
  // Starts components that an earlier step of this frame brought up, as RunPhase passes over
  // unstarted ones.
  RunStarts();
  RunPhase(m_stepList, [dt](Component& c) { Guarded(c, "OnStep", [&] { c.OnStep(dt); }); });
  m_physics->Step(dt);
  ++m_clock.stepCount;
  m_inStep = false;
}

void World::Frame(float realDt) {
  // Negative time counts as zero, and the cap limits how many physics steps a long stall can
  // cause.
  float capped = std::min(std::max(realDt, 0.0f), Clock::kMaxFrameTime);
  m_clock.unscaledDeltaTime = capped;
  m_clock.deltaTime = capped * m_clock.timeScale;
  m_clock.time += m_clock.deltaTime;
  m_clock.unscaledTime += capped;
  ++m_clock.frameCount;

  RunStarts();
  m_clock.accumulator += m_clock.deltaTime;
  // Time worth two and a half steps runs two and carries the half to the next frame. The small
  // tolerance keeps rounding from delaying a step that is due.
  while (m_clock.accumulator >= Clock::kFixedStep - 1e-6) {
    m_clock.accumulator -= Clock::kFixedStep;
    PhysicsStep(Clock::kFixedStep);
  }
  // Lets components brought up by the physics steps take part in this frame's OnFrame.
  RunStarts();
  float dt = m_clock.deltaTime;
  RunPhase(m_frameList, [dt](Component& c) { Guarded(c, "OnFrame", [&] { c.OnFrame(dt); }); });
  m_routines->Run(m_clock);
  RunPhase(m_lateList, [dt](Component& c) { Guarded(c, "OnLateFrame", [&] { c.OnLateFrame(dt); }); });
}

void World::EndFrame() { ProcessDestroys(); }

}  // namespace uc
