#pragma once
// A straw target for the tutorial and the tests: it takes sword hits and arrows exactly as an
// enemy does, never dies, counts what it took and shows the count over its head.
#include <string>
#include <vector>

#include "enemies/Damageable.h"
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace uc {

class Animator;
class AudioManager;
class PlayerAttack;

class TrainingDummy : public Behaviour, public Damageable {
 public:
  /// Cue played on every hit taken.
  std::string hitSound = "Impact";
  /// Blows taken (a sword hit with both enchantments counts once).
  int hits = 0;
  /// Health points taken in all, plain and elemental.
  float damageTaken = 0;
  /// The last plain blow, in health points.
  float lastDamage = 0;
  int fireHits = 0;
  int poisonHits = 0;
  /// The x of the last sword's wielder: where a knock-back would throw the target from.
  float knockDirection = 0;
  /// Shows the count: entry n for n hits, the last entry from then on.
  EntityRef counter;
  std::vector<SpriteRef> countLooks;
  /// Seconds the target glows after a hit.
  float flashTime = 0.15f;

 private:
  Ref<SpriteRenderer> look;
  Ref<Animator> anim;
  Ref<AudioManager> audioM;
  float flashLeft = 0;

 public:
  void TakeDamage(float damage) override;
  void ElementalDamage(const std::string& type, float eDamage) override;

  void OnStart() override;
  void OnFrame(float dt) override;
  void OnTriggerEnter(Collider& other) override;
  void CheckData(LoadContext& ctx) const override;

 private:
  void Hit();
  void ShowCount();

 public:
  static constexpr auto fields = std::tuple{Field("hitSound", &TrainingDummy::hitSound),
                                            Field("hits", &TrainingDummy::hits),
                                            Field("damageTaken", &TrainingDummy::damageTaken),
                                            Field("lastDamage", &TrainingDummy::lastDamage),
                                            Field("fireHits", &TrainingDummy::fireHits),
                                            Field("poisonHits", &TrainingDummy::poisonHits),
                                            Field("knockDirection", &TrainingDummy::knockDirection),
                                            Field("counter", &TrainingDummy::counter),
                                            Field("countLooks", &TrainingDummy::countLooks),
                                            Field("flashTime", &TrainingDummy::flashTime),
                                            Field("look", &TrainingDummy::look),
                                            Field("anim", &TrainingDummy::anim),
                                            Field("audioM", &TrainingDummy::audioM),
                                            Field("flashLeft", &TrainingDummy::flashLeft)};
};

}  // namespace uc
