/*
 * Counts blows instead of losing health. A sword comes in through OnTriggerEnter, while other
 * callers may use TakeDamage directly; both paths reach Hit, which shows the new count, starts the
 * glow and sets off animation and sound. OnFrame then lets the glow run out.
 */
#include "enemies/TrainingDummy.h"

#include <algorithm>

#include "engine/LoadContext.h"
#include "engine/anim/Animator.h"
#include "menus/AudioManager.h"
#include "menus/CueList.h"
#include "player/PlayerAttack.h"

namespace uc {

void TrainingDummy::CheckData(LoadContext& ctx) const {
  if (!hitSound.empty() && !IsShippedCue(ctx, hitSound))
    ctx.FailAt("hitSound",
               "no sound cue is called '" + hitSound + "' (" +
                   (ctx.GetEngine() ? ShippedCueListFile(*ctx.GetEngine()) : std::string("no sound list")) +
                   ")");
  if (counter.Get() && countLooks.empty()) ctx.FailAt("countLooks", "a counter needs at least one look");
}

void TrainingDummy::OnStart() {
  look = GetComponent<SpriteRenderer>();
  anim = GetComponentInChildren<Animator>();
  audioM = GetWorld().FindByType<AudioManager>();
  ShowCount();
}

void TrainingDummy::OnFrame(float dt) {
  if (flashLeft <= 0) return;
  flashLeft -= dt;
  // The frame that takes flashLeft to zero or below restores the default colour, and the early
  // return then leaves the colour alone. With 0.15 s and frames of 0.1 s, the first glows (0.05
  // left) and the second restores.
  if (SpriteRenderer* s = look.Get()) s->color = flashLeft > 0 ? Color{1, 0.6f, 0.5f, 1} : Color{};
}

// The sword's contract, the same for every target: the figures are read at the moment of
// contact, plain damage first, then one elemental blow per active enchantment, and the
// wielder's x is where a knock-back would throw the target from.
void TrainingDummy::OnTriggerEnter(Collider& other) {
  if (!other.GetEntity().CompareTag("Weapon")) return;
  PlayerAttack* attack = GetWorld().FindByType<PlayerAttack>();
  if (!attack) return;
  TakeDamage(attack->damage);
  if (attack->fireDmg) ElementalDamage("Fire", attack->eDamage);
  if (attack->poisonDmg) ElementalDamage("Poison", attack->eDamage);
  if (Entity* wielder = other.GetEntity().Parent()) knockDirection = wielder->Position().x;
}

void TrainingDummy::TakeDamage(float damage) {
  // Raised before Hit, because ShowCount reads it there.
  ++hits;
  lastDamage = damage;
  damageTaken += damage;
  Hit();
}

void TrainingDummy::ElementalDamage(const std::string& type, float eDamage) {
  if (type == "Fire")
    ++fireHits;
  else if (type == "Poison")
    ++poisonHits;
  else
    return;
  // Elemental blows add to the total but not to hits: 10 plain plus 3 each for fire and poison
  // gives 16 taken and one hit.
  damageTaken += eDamage;
}

void TrainingDummy::Hit() {
  ShowCount();
  flashLeft = flashTime;
  if (Animator* a = anim.Get()) a->SetTrigger("Hurt");
  if (AudioManager* a = audioM.Get(); a && !hitSound.empty()) a->Play(hitSound, Rand().Range(0.9f, 1.1f));
}

void TrainingDummy::ShowCount() {
  Entity* c = counter.Get();
  if (!c || countLooks.empty()) return;
  SpriteRenderer* s = c->GetComponent<SpriteRenderer>();
  if (!s) return;
  // Negative counts are raised to 0 before the cast, which would otherwise make them huge. With
  // four looks, 2 hits pick entry 2 and 9 hits pick entry 3.
  const size_t i = std::min(static_cast<size_t>(std::max(hits, 0)), countLooks.size() - 1);
  s->sprite = countLooks[i];
}

}  // namespace uc
