#include "player/UIManager.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/PointerRouter.h"
#include "run/GameManager.h"

namespace uc {

namespace {

void Show(ProgressBar* bar, bool shown) {
  if (bar) bar->GetEntity().SetActive(shown);
}

void WritePanel(const Weapon* w, float third, const SpriteRenderer* shown, UIImage* icon, UIText* name,
                UIText* dmg, UIText* speed) {
  if (!w) return;
  if (icon && shown) icon->sprite = shown->sprite;
  if (name) name->SetText(w->name);
  if (dmg) dmg->SetNumber(w->damage);
  if (speed) speed->SetNumber(third);
}

}  // namespace

void UIManager::OnCreate() { FindPlayer(); }

void UIManager::OnStart() {
  FindPlayer();
  manager = GetWorld().FindByType<GameManager>();
  if (ProgressBar* b = bounceDisplay.Get())
    if (const UIRect* r = b->GetEntity().GetComponent<UIRect>()) bounceOffset = r->offset;
}

bool UIManager::FindPlayer() {
  if (playStat) return true;
  Entity* p = player.Get();
  if (!p) return false;
  playStat = p->GetComponent<PlayerStats>();
  playAttack = p->GetComponent<PlayerAttack>();
  invent = p->GetComponent<Inventory>();
  return static_cast<bool>(playStat);
}

void UIManager::UpdateLevel(float lvl) {
  if (UIText* t = currentLevel.Get()) t->SetNumber(lvl);
}

void UIManager::UpDateWUI() {
  if (!FindPlayer() || !invent) return;
  const Weapon* w = invent->weapon.record;
  WritePanel(w, w ? w->speed : 0, invent->weaponSprite.Get(), weaponIcon.Get(), weaponName.Get(),
             weaponDmg.Get(), weaponSpeed.Get());
}

void UIManager::UpDateBUI() {
  if (!FindPlayer() || !invent) return;
  const Bow* b = invent->bow.record;
  WritePanel(b, b ? b->attackDelay : 0, invent->bowSprite.Get(), bowIcon.Get(), bowName.Get(), bowDmg.Get(),
             bowSpeed.Get());
}

void UIManager::ShowEnchantment(ProgressBar* bar, bool active, float time, float maxTime) {
  if (!bar) return;
  Show(bar, active);
  if (!active) return;
  bar->current = time;
  bar->maximum = maxTime;
  // A bar just shown has not drawn its own fill yet; without this it shows its old one a frame.
  bar->Refresh();
}

void UIManager::OnFrame(float) {
  // Once the death screen is up the vitals already hold the next run's figures (full health,
  // five bombs): shown behind "You died" they would tell the player the wrong story.
  if (GameManager* m = manager.Get(); m && m->deathScreen && m->deathScreen->ActiveSelf()) {
    GetEntity().SetActive(false);
    return;
  }
  if (!FindPlayer()) return;
  const PlayerStats& s = *playStat;

  health = static_cast<int>(std::trunc(s.health));
  if (UIText* t = healthText.Get()) t->SetNumber(health);
  if (UISlider* hs = healthSlider.Get()) {
    // The range first: a value above the old maximum would otherwise be cut to it for a frame.
    hs->SetMaxValue(s.maxHealth);
    hs->SetValue(s.health);
  }

  if (UISlider* a = iArmorSlider.Get()) a->SetValue(s.armor / 100);
  if (UISlider* a = gArmorSlider.Get()) a->SetValue(s.armor / 100 * 0.5f);

  if (UIText* t = bombDisplay.Get()) t->SetNumber(s.bombAmmout);
  if (UIText* t = coinText.Get()) t->SetNumber(s.coinAmmout);

  if (UISlider* a = iArmorSlider.Get()) a->GetEntity().SetActive(s.armor > 0 && s.armor <= 100);
  if (UISlider* a = gArmorSlider.Get()) a->GetEntity().SetActive(s.armor > 100);

  if (const PlayerAttack* a = playAttack.Get()) {
    ShowEnchantment(progressFire.Get(), a->fireDmg, a->fireDmgTime, a->fireDmgMaxTime);
    ShowEnchantment(progressPoison.Get(), a->poisonDmg, a->poisonDmgTime, a->poisonDmgMaxTime);
  }

  ProgressBar* iron = ironShield.Get();
  ProgressBar* gold = goldShield.Get();
  if (s.shield > 0 && s.shield <= 100) {
    Show(iron, true);
    if (iron) {
      iron->current = s.shield;
      iron->Refresh();
    }
    Show(gold, false);
  } else if (s.shield > 100) {
    Show(gold, true);
    if (gold) {
      gold->current = s.shield * 0.5f;
      gold->Refresh();
    }
    Show(iron, false);
  } else {
    Show(iron, false);
    Show(gold, false);
  }

  if (ProgressBar* b = bounceDisplay.Get(); b && s.timeBtwBounce > 0) {
    b->maximum = s.starttimeBtwBounce;
    b->current = s.timeBtwBounce;
  }
  FollowThePadButton();
}

void UIManager::FollowThePadButton() {
  ProgressBar* b = bounceDisplay.Get();
  UIRect* r = b ? b->GetEntity().GetComponent<UIRect>() : nullptr;
  if (!r) return;
  // On a narrow picture the touch buttons rise clear of the banner; the cool-down stays on the pad's.
  const TouchOverlay& touch = GetWorld().GetEngine().Pointers().Overlay();
  float rise = 0;
  for (const TouchButton& c : touch.Layout().controls)
    if (c.name == "Bounce") rise = touch.RiseFor(c);
  r->offset = {bounceOffset.x, bounceOffset.y - rise};
}

}  // namespace uc
