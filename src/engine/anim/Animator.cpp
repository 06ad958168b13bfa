/*
 * Drives a controller's states from an accumulated stateTime. Each Advance makes the caches ready,
 * adds time, fires the events of newly reached frames, takes at most one transition and then
 * writes the pose. EnsureReady is the gate: it rebuilds caches when the controller, set or state
 * name no longer matches them, and m_state may be used as an index only after it succeeds. Frame
 * events run arbitrary component operations that can destroy the entity or re-enter this class, so
 * callers check again after firing them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace uc {

namespace {
const char* ParamTypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Float:
      return "float";
    case AnimParamType::Int:
      return "int";
    case AnimParamType::Bool:
      return "bool";
    case AnimParamType::Trigger:
      return "trigger";
  }
  return "float";
}

// Differences below 1e-6 count as equal, which spares the pose code needless transform writes.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-6f; }
bool Near(Vec3 a, Vec3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
bool Near(Quat a, Quat b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) && Near(a.w, b.w); }

// The value of one keyed property at `time`: held before the first and after the last key,
// straight lines in between; flags switch at their keys.
template <class Get, class V>
bool Sample(const std::vector<AnimKey>& keys, float time, Get get, V& out) {
  const AnimKey* before = nullptr;
  const AnimKey* after = nullptr;
  // Keys must be in ascending time: the last match at or before the time and the first match after
  // it are taken. Keys that do not set this property are skipped.
  for (const AnimKey& k : keys) {
    if (!get(k)) continue;
    if (k.time <= time)
      before = &k;
    else if (!after)
      after = &k;
  }
  // False leaves out untouched and tells the caller to leave the property alone.
  if (!before && !after) return false;
  // A flag keeps the child's own value until its first key.
  if (std::is_same_v<V, bool> && !before) return false;
  if (!before || !after || std::is_same_v<V, bool>) {
    out = *get(before ? *before : *after);
    return true;
  }
  if constexpr (!std::is_same_v<V, bool>) {
    float span = after->time - before->time;
    // With 1 keyed at 0.2 and 3 at 0.6, time 0.3 gives t = 0.25 and a value of 1.5.
    float t = span > 0 ? (time - before->time) / span : 1.0f;
    out = *get(*before) + (*get(*after) - *get(*before)) * t;
  }
  return true;
}
}  // namespace

// ---- parameters ----

AnimatorParameter* Animator::Find(const std::string& name) {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

const AnimatorParameter* Animator::Find(const std::string& name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::Set(const std::string& name, const char* type, float value) {
  if (AnimatorParameter* p = Find(name)) {
    // An existing parameter keeps its type whichever setter is used, so SetFloat with 2.7 on an
    // "int" stores 2, and -2.7 stores -2.
    p->value = p->type == "int" ? std::trunc(value) : value;
    return;
  }
  parameters.push_back({name, type, value});
}

void Animator::SetFloat(const std::string& name, float value) { Set(name, "float", value); }
float Animator::GetFloat(const std::string& name) const {
  const AnimatorParameter* p = Find(name);
  return p ? p->value : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) { Set(name, "int", static_cast<float>(value)); }
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
void Animator::SetBool(const std::string& name, bool value) { Set(name, "bool", value ? 1.0f : 0.0f); }
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0; }
void Animator::SetTrigger(const std::string& name) { Set(name, "trigger", 1); }
void Animator::ResetTrigger(const std::string& name) { Set(name, "trigger", 0); }
bool Animator::HasParameter(const std::string& name) const { return Find(name) != nullptr; }

// ---- set-up ----

void Animator::WarnOnce(const std::string& line) {
  if (std::find(m_warned.begin(), m_warned.end(), line) != m_warned.end()) return;
  m_warned.push_back(line);
  Log("Animator on '" + GetEntity().name + "': " + line);
}

void Animator::Rebuild() {
  const AnimatorController& c = *controller.controller;
  m_ready = controller.controller.get();
  // Parameters that already exist keep their values, so those set before the controller arrived,
  // or under the previous one, survive.
  for (const AnimParamDecl& d : c.Parameters())
    if (!Find(d.name)) parameters.push_back({d.name, ParamTypeName(d.type), d.value});
  m_defaults.clear();
  for (const std::string& path : c.Children()) {
    ChildPose pose;
    if (Entity* e = GetEntity().Find(path)) {
      pose.entity = e->Handle();
      pose.position = e->LocalPosition();
      pose.rotation = e->LocalRotation();
      pose.scale = e->LocalScale();
      pose.active = e->ActiveSelf();
    } else {
      WarnOnce("no child '" + path + "' to animate");
    }
    // A missing child still gets an entry, because tracks index m_defaults by the child's position
    // in the controller's list.
    m_defaults.push_back(pose);
  }
  m_setResolved = false;
  // Makes EnsureReady enter a state again, as old indices mean nothing in the new controller.
  m_state = -1;
}

void Animator::ResolveSet() {
  const AnimatorController& c = *controller.controller;
  // The requested name is remembered even when it is unknown, so the fallback to set 0 is not
  // looked up again each frame.
  m_setName = set;
  m_setResolved = true;
  m_set = c.FindSet(set);
  if (m_set < 0) {
    WarnOnce("no animation set '" + set + "' in '" + c.Name() + "'");
    m_set = 0;
  }
  Assets& assets = GetWorld().GetEngine().GetAssets();
  // Indexed by the flat frame number across states. Frames without a sprite name stay null, and
  // ApplyPose then leaves the renderer's sprite as it is.
  m_sprites.assign(static_cast<size_t>(c.FlatFrameCount()), nullptr);
  for (int f = 0; f < c.FlatFrameCount(); ++f) {
    const std::string& n = c.SpriteName(m_set, f);
    if (!n.empty()) m_sprites[static_cast<size_t>(f)] = assets.GetSprite(n);
  }
}

bool Animator::EnsureReady() {
  if (!controller) {
    m_ready = nullptr;
    return false;
  }
  if (m_ready != controller.controller.get()) Rebuild();
  if (!m_setResolved || set != m_setName) ResolveSet();
  const auto& states = controller->States();
  // The name is compared as well as the index, because state is a registered field and can change
  // without going through Enter.
  if (m_state < 0 || states[static_cast<size_t>(m_state)].name != state) {
    int named = controller->FindState(state);
    // A copy made mid-animation carries its state and time; anything else starts at the entry.
    Enter(named >= 0 ? named : controller->EntryState(), named >= 0 && m_state < 0);
  }
  return true;
}

void Animator::OnCreate() {
  if (EnsureReady()) ApplyPose();
}

// ---- playing ----

long Animator::AbsoluteFrameAt(float time) const {
  // Returns a frame number that keeps growing over loops, so passing the end is still seen as
  // progress. With four frames starting at 0, 0.1, 0.2 and 0.3 and a duration of 0.4, time 0.95 is
  // pass 2 with 0.15 left, frame 1, giving 2 * 4 + 1 = 9.
  const AnimState& st = controller->States()[static_cast<size_t>(m_state)];
  long n = static_cast<long>(st.frames.size());
  if (n == 0) return 0;
  float dur = st.Duration();
  long pass = 0;
  float within = time;
  if (st.loop) {
    // Kept to a whole number a long holds, whatever a script sets the time to.
    pass = static_cast<long>(std::clamp(std::floor(static_cast<double>(time) / dur), -1e15, 1e15));
    within = time - static_cast<float>(pass) * dur;
  } else if (time >= dur) {
    // A state that does not loop stays on its last frame.
    return n - 1;
  }
  long frame = 0;
  while (frame + 1 < n && st.frames[static_cast<size_t>(frame + 1)].start <= within) ++frame;
  return pass * n + frame;
}

void Animator::Enter(int stateIndex, bool keepTime) {
  m_state = stateIndex;
  const AnimState& st = controller->States()[static_cast<size_t>(stateIndex)];
  state = st.name;
  if (!keepTime) stateTime = 0;
  // Starting from -1 makes frame 0 count as newly reached, so its events fire on entry.
  m_absFrame = -1;
  // Undoes what the previous state's tracks did to the children, since the new state may not key
  // the same properties.
  RestoreDefaults();
  FireFrames(-1, AbsoluteFrameAt(stateTime));
}

// Fires the events of frames after from, up to and including to. With four frames, from 2 and to
// 11, the start is max(3, 8) = 8, so frames 0 to 3 fire once each.
void Animator::FireFrames(long from, long to) {
  const AnimState& st = controller->States()[static_cast<size_t>(m_state)];
  long n = static_cast<long>(st.frames.size());
  // Stored before any event runs, so an event that calls back into the animator sees the new
  // frame.
  m_absFrame = to;
  if (n == 0 || to <= from) return;
  // A long stall runs each frame's events once, not once per skipped loop.
  long first = std::max(from + 1, to - n + 1);
  int enteredState = m_state;
  EntityRef self = GetEntity().Handle();
  for (long a = first; a <= to; ++a) {
    for (const std::string& op : st.frames[static_cast<size_t>(a % n)].calls) {
      CallEvent(op);
      // The event may have ended the entity or moved the animation elsewhere.
      if (!self.Get() || m_state != enteredState || !controller || m_ready != controller.controller.get())
        return;
    }
  }
}

void Animator::CallEvent(const std::string& operation) {
  // Collected before calling, because an operation may change the entity's component list while it
  // is being walked.
  std::vector<Component*> targets;
  for (const auto& c : GetEntity().Components())
    if (c.get() != this && c->Type().FindOperation(operation)) targets.push_back(c.get());
  if (targets.empty()) {
    WarnOnce("no component has the operation '" + operation + "' for a frame event");
    return;
  }
  EntityRef self = GetEntity().Handle();
  for (Component* c : targets) {
    if (!self.Get()) return;
    c->CallOperation(operation);
  }
}

// The first match in the controller's order wins. A negative from means the transition applies in
// whatever state is current.
int Animator::PickTransition() const {
  const auto& ts = controller->Transitions();
  float normalized = NormalizedTime();
  for (size_t i = 0; i < ts.size(); ++i) {
    const AnimTransition& t = ts[i];
    if (t.from >= 0 && t.from != m_state) continue;
    // Without this an any-state transition would restart its own target on each frame its
    // conditions hold.
    if (t.from < 0 && t.to == m_state && !t.toSelf) continue;
    // Normalized time keeps growing over loops, so an exit time of 0.5 remains met in later
    // passes.
    if (t.exitTime && normalized < *t.exitTime) continue;
    bool holds = true;
    for (const AnimCondition& c : t.conditions)
      if (!c.Holds(GetFloat(c.parameter))) {
        holds = false;
        break;
      }
    if (holds) return static_cast<int>(i);
  }
  return -1;
}

float Animator::NormalizedTime() const {
  if (!controller || m_state < 0) return 0;
  float dur = controller->States()[static_cast<size_t>(m_state)].Duration();
  // A state without duration counts as fully played, so an exit time of 1 or less does not block
  // leaving it.
  return dur > 0 ? stateTime / dur : 1.0f;
}

int Animator::CurrentFrame() const {
  if (!controller || m_state < 0) return -1;
  long n = static_cast<long>(controller->States()[static_cast<size_t>(m_state)].frames.size());
  return n == 0 ? -1 : static_cast<int>(m_absFrame % n);
}

void Animator::Advance(float seconds) {
  if (!EnsureReady()) return;
  const AnimState& st = controller->States()[static_cast<size_t>(m_state)];
  float rate = speed * st.speed * (st.speedParameter.empty() ? 1.0f : GetFloat(st.speedParameter));
  // A negative combined rate is held at 0: the animation stops rather than playing backwards.
  stateTime += seconds * std::max(0.0f, rate);
  int before = m_state;
  FireFrames(m_absFrame, AbsoluteFrameAt(stateTime));
  if (!GetEntity().Handle().Get() || !EnsureReady()) return;
  // If an event has already changed the state, transitions wait until the next Advance.
  if (m_state == before) {
    int t = PickTransition();
    if (t >= 0) {
      const AnimTransition& tr = controller->Transitions()[static_cast<size_t>(t)];
      // Cleared before entering, so a trigger set by the new state's first frame events is kept.
      // Only triggers this transition tests are used up.
      for (const AnimCondition& c : tr.conditions)
        if (c.isTrigger) ResetTrigger(c.parameter);
      Enter(tr.to, false);
      if (!GetEntity().Handle().Get() || !EnsureReady()) return;
    }
  }
  ApplyPose();
}

void Animator::OnFrame(float dt) { Advance(unscaledTime ? Time().unscaledDeltaTime : dt); }

void Animator::Play(const std::string& stateName) {
  if (!EnsureReady()) return;
  int s = controller->FindState(stateName);
  if (s < 0) return;
  Enter(s, false);
  // Events fired on entry may have swapped the controller or state, so the caches are checked
  // before posing.
  if (EnsureReady()) ApplyPose();
}

// ---- looks ----

void Animator::SetAnimationSet(const std::string& setName) {
  if (set == setName && m_setResolved) return;
  set = setName;
  // Before creation just the name is stored; OnCreate resolves it.
  if (WasCreated() && EnsureReady()) ApplyPose();
}

void Animator::SetAnimationSet(const AnimSetRef& look) {
  if (!look) return;
  if (look.controller.controller != controller.controller) {
    // Set first, because SetController may resolve sprites at once and must find the new look's
    // name.
    set = look.set;
    SetController(look.controller);
    return;
  }
  SetAnimationSet(look.set);
}

void Animator::SetController(const AnimControllerRef& newController) {
  if (controller.controller == newController.controller) return;
  // Must happen while m_defaults still describes the old controller's children. Rebuild records
  // the children's current pose as the new defaults, so a half-played offset would otherwise
  // become permanent.
  if (m_ready) RestoreDefaults();
  controller = newController;
  m_ready = nullptr;
  // Without the old name EnsureReady starts at the entry state instead of carrying on in a state
  // of the same name.
  state.clear();
  stateTime = 0;
  if (WasCreated() && EnsureReady()) ApplyPose();
}

// ---- pose ----

void Animator::RestoreDefaults() {
  for (const ChildPose& d : m_defaults) {
    Entity* e = d.entity.Get();
    if (!e) continue;
    if (!Near(e->LocalPosition(), d.position)) e->SetLocalPosition(d.position);
    if (!Near(e->LocalRotation(), d.rotation)) e->SetLocalRotation(d.rotation);
    if (!Near(e->LocalScale(), d.scale)) e->SetLocalScale(d.scale);
    if (e->ActiveSelf() != d.active) e->SetActive(d.active);
  }
}

void Animator::ApplyPose() {
  const AnimState& st = controller->States()[static_cast<size_t>(m_state)];
  long n = static_cast<long>(st.frames.size());
  if (n > 0) {
    const Sprite* s = m_sprites[static_cast<size_t>(st.frames[static_cast<size_t>(m_absFrame % n)].flat)];
    if (s) {
      if (auto* r = GetComponent<SpriteRenderer>(); r && r->sprite.sprite != s) r->sprite.sprite = s;
    }
  }
  float dur = st.Duration();
  // A looping state wraps its time for the tracks; others run past the end, where Sample holds the
  // last key.
  float t = (dur > 0 && st.loop) ? std::fmod(stateTime, dur) : stateTime;
  for (const AnimChildTrack& track : st.tracks) {
    const ChildPose& d = m_defaults[static_cast<size_t>(track.child)];
    Entity* e = d.entity.Get();
    if (!e) continue;
    Vec2 v;
    float angle = 0;
    if (Sample(
            track.keys, t, [](const AnimKey& k) { return k.position ? &*k.position : nullptr; }, v)) {
      // Keys hold x and y only, so depth comes from the recorded default.
      Vec3 p{v.x, v.y, d.position.z};
      if (!Near(e->LocalPosition(), p)) e->SetLocalPosition(p);
    }
    if (Sample(
            track.keys, t, [](const AnimKey& k) { return k.scale ? &*k.scale : nullptr; }, v)) {
      Vec3 s{v.x, v.y, d.scale.z};
      if (!Near(e->LocalScale(), s)) e->SetLocalScale(s);
    }
    if (Sample(
            track.keys, t, [](const AnimKey& k) { return k.rotation ? &*k.rotation : nullptr; }, angle)) {
      // The angle was interpolated as a plain number, so keys of 350 and 10 pass through 180
      // rather than taking the short way round.
      Quat q = Quat::Euler(0, 0, angle);
      if (!Near(e->LocalRotation(), q)) e->SetLocalRotation(q);
    }
    bool active = true;
    if (Sample(
            track.keys, t, [](const AnimKey& k) { return k.active ? &*k.active : nullptr; }, active) &&
        e->ActiveSelf() != active)
      e->SetActive(active);
  }
}

void RegisterAnimationTypes() { TypeRegistry::Instance().Register<Animator>("Animator"); }

}  // namespace uc
