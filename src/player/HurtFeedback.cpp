#include "player/HurtFeedback.h"

#include <algorithm>
#include <cmath>

#include "menus/AudioManager.h"

namespace uc {

void HurtFeedback::Begin() {
  started = true;
  if (Entity* p = player.Get()) {
    stats = p->GetComponent<PlayerStats>();
    look = p->GetComponent<SpriteRenderer>();
  }
  if (SpriteRenderer* s = look.Get()) lookColor = s->color;
  if (UIRect* r = healthBar.Get()) {
    barSize = r->size;
    barOffset = r->offset;
  }
  if (UIImage* f = healthFill.Get()) fillColor = f->color;
  if (UIText* t = healthText.Get()) textColor = t->color;
  if (PlayerStats* s = stats.Get()) {
    lastHealth = s->health;
    lastArmor = s->armor;
  }
}

bool HurtFeedback::Low() const {
  const PlayerStats* s = stats.Get();
  return s && s->health > 0 && s->maxHealth > 0 && s->health < s->maxHealth * lowFraction;
}

void HurtFeedback::OnFrame(float dt) {
  if (!started) Begin();
  PlayerStats* s = stats.Get();
  if (!s) return;
  sinceFlash += dt;
  // A loss of any size, except the reset of a death (health comes back full then); a blow the
  // armour takes is a loss too. The flash lasts at least as long as the moment of grace after
  // the blow, so the player sees while nothing can hurt them.
  const bool lost = s->health < lastHealth - 1e-4f || s->armor < lastArmor - 1e-4f;
  if (lost && sinceFlash >= flashGap) {
    flashLeft = std::max(flashTime, s->immuneTime);
    sinceFlash = 0;
  }
  lastHealth = s->health;
  lastArmor = s->armor;

  if (SpriteRenderer* l = look.Get()) {
    if (flashLeft > 0) {
      flashLeft -= dt;
      // Three quick blinks over the flash.
      const bool on = flashLeft > 0 && std::fmod(flashLeft, flashTime / 3) > flashTime / 6;
      l->color = on ? flashColor : lookColor;
    } else {
      l->color = lookColor;
    }
  }
  Pulse(dt);
  Warn(dt);
}

void HurtFeedback::Pulse(float) {
  UIRect* r = healthBar.Get();
  if (!r) return;
  // Swells at the loss and settles back as the flash runs out, about its own centre.
  const float k = flashTime > 0 ? std::clamp(flashLeft / flashTime, 0.0f, 1.0f) : 0;
  const float g = pulseGrow * k;
  r->size = {barSize.x + g, barSize.y + g};
  r->offset = {barOffset.x - g / 2, barOffset.y - g / 2};
}

void HurtFeedback::Warn(float dt) {
  UIImage* f = healthFill.Get();
  UIText* text = healthText.Get();
  if (!Low()) {
    beatLeft = 0;
    if (f) f->color = fillColor;
    if (text) text->color = textColor;
    return;
  }
  if (text) text->color = lowColor;
  // The bar beats with the heart: bright at each beat, fading to a deeper red until the next.
  beatLeft -= dt;
  if (beatLeft <= 0) {
    beatLeft = beatInterval;
    if (AudioManager* a = GetWorld().FindByType<AudioManager>()) a->Play("Heartbeat", 1);
  }
  const float t = beatInterval > 0 ? beatLeft / beatInterval : 0;
  const float glow = beatDim + (1 - beatDim) * t * t;
  if (f) f->color = {fillColor.r * glow, fillColor.g * glow, fillColor.b * glow, fillColor.a};
}

}  // namespace uc
