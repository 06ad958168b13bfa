#pragma once
/// Plays a controller's states on its entity: shows each state's frames on the entity's
/// SpriteRenderer, changes state when a transition's conditions on the named parameters hold,
/// calls named operations of the entity's components at given frames (footsteps), and moves
/// or shows/hides child entities along keys (a hit area through a strike). The sprites come
/// from the current animation set, which can be swapped while playing (armour looks).
/// Updates every frame with the scaled frame time, so a paused game holds its pose.
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/anim/AnimatorController.h"

namespace uc {

/// One named parameter and its value (bools and triggers: 1 or 0).
struct AnimatorParameter {
  std::string name;
  /// "float", "int", "bool" or "trigger".
  std::string type = "float";
  float value = 0;
  static constexpr auto fields =
      std::tuple{Field("name", &AnimatorParameter::name), Field("type", &AnimatorParameter::type),
                 Field("value", &AnimatorParameter::value)};
};

class Animator : public Component {
 public:
  /// The controller ("anim:player"). Without one the parameters still work and nothing is shown.
  AnimControllerRef controller;
  /// The animation set whose sprites are shown ("" for the controller's first).
  std::string set;
  /// Multiplies every state's playback speed.
  float speed = 1;
  /// Play on while the game is paused (menus).
  bool unscaledTime = false;

  // ---- Parameters. Setting one the controller does not declare creates it, so reading a
  // parameter back always returns what was set; an unknown one reads 0 / false. ----
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  /// Sets a trigger; it stays set until a transition that tests it fires, or ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const;

  // ---- State ----
  /// Enters the named state now, from its start. Unknown names do nothing.
  void Play(const std::string& stateName);
  const std::string& CurrentState() const { return state; }
  bool IsInState(const std::string& stateName) const { return state == stateName; }
  /// How far the current state has played: 1 = one pass through its frames (more for loops).
  float NormalizedTime() const;
  /// Index of the frame shown in the current state (-1 without a controller).
  int CurrentFrame() const;

  // ---- Looks ----
  /// Shows the named set's sprites from now on, keeping the state and its time. Unknown names
  /// show the first set (logged once).
  void SetAnimationSet(const std::string& setName);
  /// Switches to the look's controller (when it is another one) and set.
  void SetAnimationSet(const AnimSetRef& look);
  /// Replaces the controller and starts over in its entry state; parameters are kept.
  void SetController(const AnimControllerRef& newController);

  /// Runs the animation forward by `seconds` of game time now (what every frame does).
  void Advance(float seconds);

  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  AnimatorParameter* Find(const std::string& name);
  const AnimatorParameter* Find(const std::string& name) const;
  void Set(const std::string& name, const char* type, float value);
  bool EnsureReady();
  void Rebuild();
  void ResolveSet();
  void Enter(int stateIndex, bool keepTime);
  long AbsoluteFrameAt(float time) const;
  void FireFrames(long from, long to);
  void CallEvent(const std::string& operation);
  int PickTransition() const;
  void ApplyPose();
  void RestoreDefaults();
  void WarnOnce(const std::string& line);

  std::vector<AnimatorParameter> parameters;
  std::string state;
  float stateTime = 0;

  struct ChildPose {
    EntityRef entity;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    bool active = true;
  };
  const AnimatorController* m_ready = nullptr;  // the controller the caches were built for
  int m_state = -1;
  int m_set = 0;
  std::string m_setName;
  bool m_setResolved = false;
  long m_absFrame = -1;  // frames shown since the state began, counting loops
  std::vector<const Sprite*> m_sprites;
  std::vector<ChildPose> m_defaults;
  std::vector<std::string> m_warned;

 public:
  static constexpr auto fields = std::tuple{Field("controller", &Animator::controller),
                                            Field("set", &Animator::set),
                                            Field("speed", &Animator::speed, Range(-100, 100)),
                                            Field("unscaledTime", &Animator::unscaledTime),
                                            Field("parameters", &Animator::parameters),
                                            Field("state", &Animator::state),
                                            Field("stateTime", &Animator::stateTime)};
};

}  // namespace uc
