/*
 * Builds the touch control layout, adapts it to the player's style and turns touches into control
 * presses and a horizontal axis. The loaded layout stays untouched in m_base, while m_layout is
 * the styled copy used for drawing and hit tests. Each held touch has an entry in m_presses that
 * PointerDown adds, PointerMove may redirect and PointerUp removes. Entries refer to controls by
 * index into m_layout, so touches are let go before the layout is rebuilt.
 */
#include "engine/ui/TouchOverlay.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/Bindings.h"
#include "engine/DataError.h"
#include "engine/Fields.h"
#include "engine/InputState.h"
#include "engine/JsonFile.h"

namespace uc {

TouchLayout TouchLayout::Defaults() {
  TouchLayout l;
  // The look names both pictures: "left" gives "sprite:touch/left" and
  // "sprite:touch/left_pressed".
  auto add = [&](const char* name, const char* control, const char* look, const char* label, Vec2 anchor,
                 Vec2 offset, float hit) {
    TouchButton c;
    c.name = name;
    c.control = control;
    c.label = label;
    c.sprite = std::string("sprite:touch/") + look;
    c.pressedSprite = c.sprite + "_pressed";
    c.anchor = anchor;
    c.offset = offset;
    c.radius = 16;
    c.hitRadius = hit;
    l.controls.push_back(c);
  };
  // On a 480 by 270 picture Left is centred at (28, 242) and Right at (70, 242). They are 42 apart
  // with hit radii of 26, so the areas overlap and HitTest decides between them.
  add("Left", "Horizontal-", "left", "<", {0, 1}, {28, -28}, 26);
  add("Right", "Horizontal+", "right", ">", {0, 1}, {70, -28}, 26);
  add("Crouch", "Crouch", "crouch", "v", {0, 1}, {49, -70}, 18);
  add("Jump", "Jump", "jump", "A", {1, 1}, {-28, -28}, 26);
  add("Fire1", "Fire1", "attack", "X", {1, 1}, {-70, -24}, 22);
  add("Fire2", "Fire2", "shoot", "B", {1, 1}, {-32, -70}, 22);
  add("Bomb", "B", "bomb", "*", {1, 1}, {-110, -22}, 20);
  add("Bounce", "V", "pad", "^", {1, 1}, {-74, -64}, 20);
  add("Pause", "Escape", "pause", "II", {1, 0}, {-22, 22}, 20);
  l.stickBaseSprite = "sprite:touch/stick_base";
  l.stickKnobSprite = "sprite:touch/stick_knob";
  return l;
}

namespace {
// Screen fractions and pixel sizes: anything beyond this is off every screen.
constexpr double kMaxLayoutNumber = 10000;

float Checked(const Json& j, const std::string& file, const std::string& field) {
  if (!j.is_number()) throw DataError(file, "", field, "expected a number");
  // The range is checked on the double, before it is narrowed to float.
  std::string problem = NumberProblem<float>(j.get<double>(), Range(-kMaxLayoutNumber, kMaxLayoutNumber));
  if (!problem.empty()) throw DataError(file, "", field, problem);
  return static_cast<float>(j.get<double>());
}
Vec2 ReadVec2(const Json& j, const std::string& file, const std::string& field) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw DataError(file, "", field, "expected [x, y]");
  return {Checked(j[0], file, field), Checked(j[1], file, field)};
}
float ReadFloat(const Json& obj, const char* key, float fallback, const std::string& file,
                const std::string& field) {
  if (!obj.contains(key)) return fallback;
  return Checked(obj[key], file, field + "." + key);
}
std::string ReadString(const Json& obj, const char* key, const std::string& fallback, const std::string& file,
                       const std::string& field) {
  if (!obj.contains(key)) return fallback;
  if (!obj[key].is_string()) throw DataError(file, "", field + "." + key, "expected a string");
  return obj[key].get<std::string>();
}
}  // namespace

TouchLayout TouchLayout::Load(const std::string& file) {
  // Starting from the defaults lets every absent key keep its value. A throw further down discards
  // this local copy, so no half-read layout gets out.
  TouchLayout l = Defaults();
  Json j;
  if (!ReadJsonFile(file, j)) return l;
  if (!j.is_object()) throw DataError(file, "", "", "expected an object");
  if (!j.contains("touch")) return l;
  const Json& t = j["touch"];
  if (!t.is_object()) throw DataError(file, "", "touch", "expected an object");
  if (t.contains("horizontal")) {
    // A value that is not a string becomes empty and fails the same check as an unknown mode.
    std::string mode = t["horizontal"].is_string() ? t["horizontal"].get<std::string>() : "";
    if (mode != "pad" && mode != "stick")
      throw DataError(file, "", "touch.horizontal", "expected \"pad\" or \"stick\"");
    l.floatingStick = mode == "stick";
  }
  if (t.contains("stick")) {
    const Json& s = t["stick"];
    if (!s.is_object()) throw DataError(file, "", "touch.stick", "expected an object");
    if (s.contains("zone")) {
      const Json& z = s["zone"];
      if (!z.is_array() || z.size() != 4)
        throw DataError(file, "", "touch.stick.zone", "expected [x0, y0, x1, y1]");
      for (int i = 0; i < 4; ++i) l.zone[i] = Checked(z[i], file, "touch.stick.zone");
    }
    // UpdateStick divides by the radius, so it must stay above zero; even the smallest style scale
    // leaves 0.25.
    l.stickRadius = std::max(1.0f, ReadFloat(s, "radius", l.stickRadius, file, "touch.stick"));
    // UpdateStick divides by 1 - deadZone, so the dead zone must stay below 1.
    l.stickDeadZone = Clamp(ReadFloat(s, "deadZone", l.stickDeadZone, file, "touch.stick"), 0.0f, 0.95f);
    l.stickBaseSprite = ReadString(s, "baseSprite", l.stickBaseSprite, file, "touch.stick");
    l.stickKnobSprite = ReadString(s, "knobSprite", l.stickKnobSprite, file, "touch.stick");
  }
  if (t.contains("controls")) {
    const Json& list = t["controls"];
    if (!list.is_array()) throw DataError(file, "", "touch.controls", "expected a list");
    // A list replaces the default controls instead of adding to them, so an empty list leaves no
    // buttons.
    l.controls.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& c = list[i];
      std::string field = "touch.controls[" + std::to_string(i) + "]";
      if (!c.is_object() || !c.contains("control") || !c["control"].is_string())
        throw DataError(file, "", field, "each control needs a \"control\" name");
      TouchButton s;
      s.control = c["control"].get<std::string>();
      s.name = ReadString(c, "name", s.control, file, field);
      s.label = ReadString(c, "label", "", file, field);
      s.sprite = ReadString(c, "sprite", "", file, field);
      s.pressedSprite = ReadString(c, "pressedSprite", s.sprite, file, field);
      if (c.contains("anchor")) s.anchor = ReadVec2(c["anchor"], file, field + ".anchor");
      if (c.contains("offset")) s.offset = ReadVec2(c["offset"], file, field + ".offset");
      s.radius = ReadFloat(c, "radius", s.radius, file, field);
      // The hit area is never smaller than the drawn circle. Radius 20 alone gives 32; radius 16
      // with hitRadius 10 gives 16.
      s.hitRadius = std::max(s.radius, ReadFloat(c, "hitRadius", s.radius * 1.6f, file, field));
      l.controls.push_back(s);
    }
  }
  return l;
}

void TouchOverlay::SetStyle(const TouchStyle& style, InputState& input) {
  // Setting the same style again must not drop the touches being held.
  if (style == m_style) return;
  // Has to come before the layout changes, because each release looks up its control by index in
  // the layout it was pressed in.
  ReleaseAll(input);
  m_style = style;
  // Starting again from the base keeps scales from piling up: 2 followed by 0.5 gives 0.5, not 1.
  m_layout = m_base;
  float k = std::clamp(style.scale, 0.25f, 4.0f);
  if (style.floatingStick >= 0) m_layout.floatingStick = style.floatingStick != 0;
  m_layout.stickRadius *= k;
  for (TouchButton& c : m_layout.controls) {
    c.radius *= k;
    c.hitRadius *= k;
    c.offset = c.offset * k;
    // The thumbs' controls along the bottom swap sides; the pause button keeps its corner.
    if (style.leftHanded && c.anchor.y > 0.5f) {
      // Mirroring needs both the anchor and the offset: Jump at anchor 1, offset -28 is at x 452
      // of 480 and moves to anchor 0, offset 28, at x 28.
      c.anchor.x = 1 - c.anchor.x;
      c.offset.x = -c.offset.x;
    }
  }
  if (style.leftHanded) {
    // Both edges are read before either is written, and they trade places so that x0 stays the
    // smaller: 0 to 0.4 becomes 0.6 to 1.
    float x0 = m_layout.zone[0], x1 = m_layout.zone[2];
    m_layout.zone[0] = 1 - x1;
    m_layout.zone[2] = 1 - x0;
  }
}

Vec2 TouchOverlay::PlacedCenterOf(const TouchButton& c) const {
  return {c.anchor.x * m_width + c.offset.x, c.anchor.y * m_height + c.offset.y};
}

float TouchOverlay::RiseFor(const TouchButton& c) const {
  // Only controls anchored to the very bottom edge rise, and only when there is a banner.
  if (c.anchor.y < 1 || m_bannerSize.x <= 0 || m_bannerSize.y <= 0) return 0;
  // A narrow picture (a tablet's 4:3) leaves the pads no room beside the banner. Each side's
  // cluster rises as one, so the pad keeps its shape, by what its lowest covered control needs.
  constexpr float kGap = 2;
  // On 480 by 270 a 320 by 50 banner spans x 80 to 400 from y 220 down. The default Right button
  // reaches x 86 and y 258, so it needs 258 + 2 - 220 = 40, and the whole left cluster rises by
  // 40.
  const float left = (m_width - m_bannerSize.x) / 2, right = left + m_bannerSize.x;
  const float top = m_height - m_bannerSize.y;
  const bool leftSide = c.anchor.x < 0.5f;
  float rise = 0;
  for (const auto& o : m_layout.controls) {
    // Pad buttons hidden by the floating stick must not push the others up.
    if (o.anchor.y < 1 || (o.anchor.x < 0.5f) != leftSide || !IsShownControl(o)) continue;
    const Vec2 p = PlacedCenterOf(o);
    if (p.x + o.radius <= left || p.x - o.radius >= right) continue;
    // Starting from 0 means a control that already clears the strip never pulls its cluster down.
    rise = std::max(rise, p.y + o.radius + kGap - top);
  }
  return rise;
}

Vec2 TouchOverlay::CenterOf(const TouchButton& c) const {
  const Vec2 p = PlacedCenterOf(c);
  return {p.x, p.y - RiseFor(c)};
}

const TouchButton* TouchOverlay::HitTest(Vec2 p) const {
  const TouchButton* best = nullptr;
  // A score of 1 is the rim of a hit area, so touches outside every area return nullptr. At 20
  // pixels from a control of hit radius 26 the score is 0.77, which beats 16 pixels from one of
  // radius 18 at 0.89. On a tie the later control wins.
  float bestScore = 1;
  for (const auto& c : m_layout.controls) {
    if (!IsShownControl(c)) continue;
    // Overlapping hit areas go to the control the touch is relatively nearest to.
    float score = Vec2::Distance(p, CenterOf(c)) / c.hitRadius;
    if (score <= bestScore) {
      bestScore = score;
      best = &c;
    }
  }
  return best;
}

bool TouchOverlay::IsPressed(const TouchButton& c) const {
  // The index comes from the address, so the control must be an element of this layout's list, not
  // a copy.
  int index = static_cast<int>(&c - m_layout.controls.data());
  for (const auto& p : m_presses)
    if (p.control == index) return true;
  return false;
}

// The press and release of one pointer carry the same source name, which also sets them apart from
// those of other pointers.
std::string TouchOverlay::Source(int64_t id) const { return "touch:" + std::to_string(id); }

void TouchOverlay::PressControl(int index, int64_t id, bool down, InputState& input) {
  Bindings::ApplyControl(input, m_layout.controls[static_cast<size_t>(index)].control, down, Source(id));
}

void TouchOverlay::SetLive(bool live, InputState& input) {
  if (m_live && !live) ReleaseAll(input);
  m_live = live;
}

bool TouchOverlay::PointerDown(int64_t id, Vec2 p, InputState& input, bool finger) {
  if (!m_live) return false;
  // The finger that brings the controls up can press one with the same touch, since the hit test
  // follows.
  if (finger) m_visible = true;
  if (!m_visible) return false;
  PointerUp(id, input);  // a finger is never down twice
  if (const TouchButton* c = HitTest(p)) {
    int index = static_cast<int>(c - m_layout.controls.data());
    m_presses.push_back({id, index, p});
    PressControl(index, id, true, input);
    return true;
  }
  // Buttons were tried first, so one that lies inside the zone wins over the stick.
  const float* z = m_layout.zone;
  if (m_layout.floatingStick && p.x >= z[0] * m_width && p.x <= z[2] * m_width && p.y >= z[1] * m_height &&
      p.y <= z[3] * m_height) {
    bool taken = false;
    // Only one finger can hold the stick; a second one in the zone is not taken and is left to the
    // caller.
    for (const auto& q : m_presses) taken = taken || q.control < 0;
    if (!taken) {
      m_presses.push_back({id, -1, p});
      // The knob starts under the finger, which means no deflection, so the axis is not set until
      // the finger moves.
      m_stickKnob = p;
      return true;
    }
  }
  return false;
}

void TouchOverlay::UpdateStick(Press& p, Vec2 at, InputState& input) {
  float r = m_layout.stickRadius;
  Vec2 d = at - p.origin;
  // The knob stops at the rim, but the origin stays where the finger went down.
  if (d.Length() > r) d = d.Normalized() * r;
  m_stickKnob = p.origin + d;
  float v = d.x / r;
  float dz = m_layout.stickDeadZone;
  // The range outside the dead zone is stretched to start from 0, so there is no jump at its edge.
  // With radius 24 and dead zone 0.2, a drag of 12 to the right gives (0.5 - 0.2) / 0.8 = 0.375,
  // and one of 24 or more gives 1.
  float out = std::fabs(v) <= dz ? 0.0f : (v > 0 ? 1.0f : -1.0f) * (std::fabs(v) - dz) / (1 - dz);
  input.SetAxis("Horizontal", Source(p.id) + ":stick", Clamp(out, -1.0f, 1.0f));
}

void TouchOverlay::PointerMove(int64_t id, Vec2 p, InputState& input) {
  for (auto& press : m_presses) {
    if (press.id != id) continue;
    if (press.control < 0) {
      UpdateStick(press, p, input);
      return;
    }
    // A thumb rocking on the pad slides from left to right without lifting.
    const TouchButton& held = m_layout.controls[static_cast<size_t>(press.control)];
    // A finger on any other button stays with that button wherever it slides.
    if (!held.IsHorizontal()) return;
    const TouchButton* now = HitTest(p);
    // Sliding off the pad changes nothing, so the last direction stays held until the finger lifts
    // or reaches the other button.
    if (!now || !now->IsHorizontal() || now == &held) return;
    // The old direction is released under its own index before the entry is changed; otherwise it
    // would stay pressed.
    PressControl(press.control, id, false, input);
    press.control = static_cast<int>(now - m_layout.controls.data());
    PressControl(press.control, id, true, input);
    return;
  }
}

// An id that holds nothing is ignored, which lets PointerDown call this for every new touch.
void TouchOverlay::PointerUp(int64_t id, InputState& input) {
  for (size_t i = 0; i < m_presses.size(); ++i) {
    if (m_presses[i].id != id) continue;
    // The axis is zeroed under the same source name that UpdateStick set it with, since the stick
    // has no control to release.
    if (m_presses[i].control < 0)
      input.SetAxis("Horizontal", Source(id) + ":stick", 0);
    else
      PressControl(m_presses[i].control, id, false, input);
    m_presses.erase(m_presses.begin() + static_cast<long>(i));
    return;
  }
}

// Going through PointerUp tells the input about each release. Each call erases an entry, so the
// loop ends.
void TouchOverlay::ReleaseAll(InputState& input) {
  while (!m_presses.empty()) PointerUp(m_presses.back().id, input);
}

TouchOverlay::Stick TouchOverlay::StickState() const {
  Stick s;
  // At rest the stick shows near the bottom-left corner of its zone, where thumbs land.
  float r = m_layout.stickRadius;
  // With the default zone and radius on 480 by 270 the resting place is (43.6, 226.4). It follows
  // the zone, so a left-handed layout moves it to the right half.
  s.origin =
      s.knob = {m_layout.zone[0] * m_width + 10 + r * 1.4f, m_layout.zone[3] * m_height - 10 - r * 1.4f};
  for (const auto& p : m_presses)
    if (p.control < 0) {
      s.active = true;
      s.origin = p.origin;
      s.knob = m_stickKnob;
    }
  return s;
}

}  // namespace uc
