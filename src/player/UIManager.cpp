#include "player/UIManager.h"

#include <cmath>

#include "run/GameManager.h"

namespace uc {

namespace {

// A figure of another behaviour on the player, read by its listed name; `fallback` when the
// player has no such behaviour or field.
Json FigureOf(const Entity& e, const char* type, const char* field, Json fallback) {
  const Component* c = e.GetComponentByType(type);
  if (!c) return fallback;
  const FieldInfo* f = c->Type().FindField(field);
  return f ? f->write(*c) : fallback;
}

float FloatOf(const Json& j) { return j.is_number() ? j.get<float>() : 0.0f; }

void Show(ProgressBar* bar, bool shown) {
  if (bar) bar->GetEntity().SetActive(shown);
}

template <class Record>
const Record* ById(const std::vector<RecordRef<Record>>& list, float id) {
  // The last record with the identifier wins, as the equipment's own look-up does.
  const Record* found = nullptr;
  for (const auto& r : list)
    if (r.record && r.record->ID == id) found = r.record;
  return found;
}

void WritePanel(const Weapon* w, float third, UIImage* icon, UIText* name, UIText* dmg, UIText* speed) {
  if (!w) return;
  if (icon) icon->sprite = w->artwork;
  if (name) name->SetText(w->name);
  if (dmg) dmg->SetNumber(w->damage);
  if (speed) speed->SetNumber(third);
}

}  // namespace

void UIManager::OnCreate() { FindPlayer(); }

void UIManager::OnStart() { FindPlayer(); }

bool UIManager::FindPlayer() {
  if (playStat) return true;
  Entity* p = player.Get();
  if (!p) return false;
  playStat = p->GetComponent<PlayerStats>();
  return static_cast<bool>(playStat);
}

void UIManager::UpdateLevel(float lvl) {
  if (UIText* t = currentLevel.Get()) t->SetNumber(lvl);
}

const Weapon* UIManager::EquippedWeapon() const {
  const GameManager* gm = GetWorld().FindByType<GameManager>();
  return gm && playStat ? ById(gm->weapons, playStat->weaponID) : nullptr;
}

const Bow* UIManager::EquippedBow() const {
  const GameManager* gm = GetWorld().FindByType<GameManager>();
  return gm && playStat ? ById(gm->bows, playStat->bowID) : nullptr;
}

void UIManager::UpDateWUI() {
  if (!FindPlayer()) return;
  const Weapon* w = EquippedWeapon();
  WritePanel(w, w ? w->speed : 0, weaponIcon.Get(), weaponName.Get(), weaponDmg.Get(), weaponSpeed.Get());
}

void UIManager::UpDateBUI() {
  if (!FindPlayer()) return;
  const Bow* b = EquippedBow();
  WritePanel(b, b ? b->attackDelay : 0, bowIcon.Get(), bowName.Get(), bowDmg.Get(), bowSpeed.Get());
}

void UIManager::ShowEnchantment(ProgressBar* bar, const char* active, const char* time, const char* maxTime) {
  const Entity& p = playStat->GetEntity();
  const Json on = FigureOf(p, "PlayerAttack", active, false);
  if (!bar) return;
  if (on.is_boolean() && on.get<bool>()) {
    Show(bar, true);
    bar->current = FloatOf(FigureOf(p, "PlayerAttack", time, 0));
    bar->maximum = FloatOf(FigureOf(p, "PlayerAttack", maxTime, 0));
  } else {
    Show(bar, false);
  }
}

void UIManager::OnFrame(float) {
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

  ShowEnchantment(progressFire.Get(), "fireDmg", "fireDmgTime", "fireDmgMaxTime");
  ShowEnchantment(progressPoison.Get(), "poisonDmg", "poisonDmgTime", "poisonDmgMaxTime");

  ProgressBar* iron = ironShield.Get();
  ProgressBar* gold = goldShield.Get();
  if (s.shield > 0 && s.shield <= 100) {
    Show(iron, true);
    if (iron) iron->current = s.shield;
    Show(gold, false);
  } else if (s.shield > 100) {
    Show(gold, true);
    if (gold) gold->current = s.shield * 0.5f;
    Show(iron, false);
  } else {
    Show(iron, false);
    Show(gold, false);
  }

  if (ProgressBar* b = bounceDisplay.Get(); b && s.timeBtwBounce > 0) {
    b->maximum = s.starttimeBtwBounce;
    b->current = s.timeBtwBounce;
  }
}

}  // namespace uc
