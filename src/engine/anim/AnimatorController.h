#pragma once
/// Animation controllers: designer data in assets/animations/<name>.json (see README.md in this
/// folder) telling an Animator which frames to show, when to change state, which operations to
/// call at which frame and how to move child entities. Read-only once loaded, shared by every
/// animator that uses it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Math.h"

namespace uc {

class Assets;

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParamDecl {
  std::string name;
  AnimParamType type = AnimParamType::Float;
  float value = 0;  // default
};

struct AnimCondition {
  enum class Test { IsSet, IsClear, Greater, Less, AtLeast, AtMost, Equal, NotEqual };
  std::string parameter;
  Test test = Test::IsSet;
  float value = 0;
  bool isTrigger = false;  // a trigger is consumed by the transition that fires on it
  bool Holds(float parameterValue) const;
};

struct AnimTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  /// Fires only once the state has played this far (1 = one pass through its frames).
  std::optional<float> exitTime;
  /// An any-state transition may restart the state it leads to only when this is set.
  bool toSelf = false;
};

struct AnimFrame {
  float duration = 0.1f;  // seconds at speed 1
  float start = 0;        // seconds from the state's start
  int flat = 0;           // index into the controller's sprite table
  std::vector<std::string> calls;
};

/// A key of a child's pose; only the properties it names are keyed.
struct AnimKey {
  float time = 0;  // seconds from the state's start, at speed 1
  std::optional<Vec2> position;
  std::optional<float> rotation;  // degrees about the screen's axis
  std::optional<Vec2> scale;
  std::optional<bool> active;
};

struct AnimChildTrack {
  int child = 0;              // index into AnimatorController::children
  std::vector<AnimKey> keys;  // by time
};

struct AnimState {
  std::string name;
  std::vector<AnimFrame> frames;
  bool loop = true;
  float speed = 1;
  /// A float parameter multiplied into the speed ("AttackSpeed"); empty for none.
  std::string speedParameter;
  std::vector<AnimChildTrack> tracks;
  /// One pass through the frames, in seconds at speed 1.
  float Duration() const { return frames.empty() ? 0.0f : frames.back().start + frames.back().duration; }
};

class AnimatorController {
 public:
  /// Builds a controller from its JSON form. `file` names it in errors (DataError). When
  /// `assets` is given every sprite of every set is looked up, so a missing one fails here.
  static std::shared_ptr<const AnimatorController> FromJson(const Json& doc, const std::string& file,
                                                            Assets* assets = nullptr);
  /// assets/animations/<name>.json, loaded once per process and checked against `assets`.
  static std::shared_ptr<const AnimatorController> Load(const std::string& assetsDir, const std::string& name,
                                                        Assets* assets);
  /// Looks up every sprite of every set; throws DataError naming `file` and the frame.
  void CheckSprites(Assets& assets, const std::string& file) const;

  const std::string& Name() const { return m_name; }
  const std::vector<AnimParamDecl>& Parameters() const { return m_parameters; }
  const std::vector<AnimState>& States() const { return m_states; }
  const std::vector<AnimTransition>& Transitions() const { return m_transitions; }
  /// Child paths ("Weapon/HitArea") that some state animates.
  const std::vector<std::string>& Children() const { return m_children; }
  /// Names of the animation sets; the first is the default. Never empty.
  const std::vector<std::string>& Sets() const { return m_sets; }
  int EntryState() const { return m_entry; }
  /// State index by name, -1 when there is none.
  int FindState(const std::string& name) const;
  /// Set index by name ("" is the default set), -1 when there is none.
  int FindSet(const std::string& name) const;
  /// Sprite name ("atlas/frame") of a frame in a set; empty when the frame shows no sprite.
  const std::string& SpriteName(int set, int flatFrame) const { return m_sprites[set][flatFrame]; }
  int FlatFrameCount() const { return m_flatCount; }

 private:
  static std::shared_ptr<const AnimatorController> Parse(const Json& doc, const std::string& file,
                                                         const std::string& name, Assets* assets);
  std::string m_name;
  std::vector<AnimParamDecl> m_parameters;
  std::vector<AnimState> m_states;
  std::vector<AnimTransition> m_transitions;  // any-state ones first, then in file order
  std::vector<std::string> m_children;
  std::vector<std::string> m_sets;
  std::vector<std::vector<std::string>> m_sprites;  // [set][flat frame]
  int m_flatCount = 0;
  int m_entry = 0;
};

/// A controller in a field: "anim:player".
struct AnimControllerRef {
  std::string name;
  std::shared_ptr<const AnimatorController> controller;
  const AnimatorController* operator->() const { return controller.get(); }
  explicit operator bool() const { return controller != nullptr; }
  bool operator==(const AnimControllerRef& o) const { return controller == o.controller; }
};

/// An animation set of a controller in a field: "anim:player#iron" (the player's armour looks).
struct AnimSetRef {
  AnimControllerRef controller;
  std::string set;
  explicit operator bool() const { return static_cast<bool>(controller); }
  bool operator==(const AnimSetRef&) const = default;
};

template <>
struct FieldTraits<AnimControllerRef> {
  static void Read(const Json& j, AnimControllerRef& v, LoadContext& ctx);
  static Json Write(const AnimControllerRef& v) { return v ? Json("anim:" + v.name) : Json(nullptr); }
  static void Remap(AnimControllerRef&, const CloneMap&) {}
};

template <>
struct FieldTraits<AnimSetRef> {
  static void Read(const Json& j, AnimSetRef& v, LoadContext& ctx);
  static Json Write(const AnimSetRef& v) {
    return v ? Json("anim:" + v.controller.name + "#" + v.set) : Json(nullptr);
  }
  static void Remap(AnimSetRef&, const CloneMap&) {}
};

}  // namespace uc
