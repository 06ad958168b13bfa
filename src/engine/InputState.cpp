/*
 * Keeps the state of keys, virtual buttons and axes that devices feed and game code reads. SetKey
 * and SetButton pass through Apply, which counts holders and raises the down and up edges. Those
 * edges last until EndFrame, so feeding has to come before the frame's reads and EndFrame after
 * them. Key names are normalised on both sides; button and axis names must match exactly.
 */
#include "engine/InputState.h"

#include <cctype>
#include <cmath>

namespace uc {

std::string InputState::Normalize(const std::string& name) {
  std::string s;
  for (char c : name)
    if (c != ' ' && c != '_') s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Only the first press and the last release make an edge: with two holders the count runs 0, 1, 2,
// 1, 0, setting down at the first step and up at the last. A release without a holder is ignored,
// so the count never goes negative.
void InputState::Apply(Edge& e, bool down) {
  // Several sources (keyboard, pad, touch) may hold the same control at once.
  if (down) {
    if (e.holders++ == 0) {
      e.held = true;
      e.down = true;
    }
  } else if (e.holders > 0) {
    if (--e.holders == 0) {
      e.held = false;
      e.up = true;
    }
  }
}

bool InputState::GetKey(const std::string& k) const {
  auto it = m_keys.find(Normalize(k));
  return it != m_keys.end() && it->second.held;
}
bool InputState::GetKeyDown(const std::string& k) const {
  auto it = m_keys.find(Normalize(k));
  return it != m_keys.end() && it->second.down;
}
bool InputState::GetKeyUp(const std::string& k) const {
  auto it = m_keys.find(Normalize(k));
  return it != m_keys.end() && it->second.up;
}
bool InputState::GetButton(const std::string& b) const {
  auto it = m_buttons.find(b);
  return it != m_buttons.end() && it->second.held;
}
bool InputState::GetButtonDown(const std::string& b) const {
  auto it = m_buttons.find(b);
  return it != m_buttons.end() && it->second.down;
}
bool InputState::GetButtonUp(const std::string& b) const {
  auto it = m_buttons.find(b);
  return it != m_buttons.end() && it->second.up;
}

bool InputState::AnyDown() const {
  if (m_pointerDown) return true;
  for (const auto& [k, e] : m_keys)
    if (e.down) return true;
  for (const auto& [k, e] : m_buttons)
    if (e.down) return true;
  return false;
}

// On equal magnitudes the source first in name order wins, as the comparison is strict. An unknown
// axis reads 0, and 1.5 is cut to 1.
float InputState::GetAxis(const std::string& axis) const {
  auto it = m_axes.find(axis);
  if (it == m_axes.end()) return 0;
  float best = 0;
  for (const auto& [src, v] : it->second)
    if (std::fabs(v) > std::fabs(best)) best = v;
  return best < -1 ? -1 : (best > 1 ? 1 : best);
}

void InputState::SetKey(const std::string& key, bool down) {
  std::string name = Normalize(key);
  Edge& e = m_keys[name];
  // Must be taken before Apply raises the count, or the first press could not be told from a
  // second holder's.
  const bool pressed = down && e.holders == 0;
  Apply(e, down);
  if (pressed) m_keysDownInOrder.push_back(std::move(name));
}
void InputState::SetButton(const std::string& button, bool down) { Apply(m_buttons[button], down); }
void InputState::SetAxis(const std::string& axis, const std::string& source, float value) {
  if (value == 0)
    m_axes[axis].erase(source);
  else
    m_axes[axis][source] = value;
}

std::vector<std::string> InputState::HeldKeys() const {
  std::vector<std::string> out;
  for (const auto& [k, e] : m_keys)
    if (e.held) out.push_back(k);
  return out;
}

std::vector<std::string> InputState::HeldButtons() const {
  std::vector<std::string> out;
  for (const auto& [b, e] : m_buttons)
    if (e.held) out.push_back(b);
  return out;
}

// A key pressed, released and pressed again within the frame is held, so it is not listed here.
std::vector<std::string> InputState::TappedKeys() const {
  std::vector<std::string> out;
  for (const auto& [k, e] : m_keys)
    if (e.down && !e.held) out.push_back(k);
  return out;
}

std::vector<std::string> InputState::TappedButtons() const {
  std::vector<std::string> out;
  for (const auto& [b, e] : m_buttons)
    if (e.down && !e.held) out.push_back(b);
  return out;
}

// held and holders stay, so a key kept down reads as held next frame without a new down edge.
void InputState::EndFrame() {
  for (auto& [k, e] : m_keys) e.down = e.up = false;
  for (auto& [k, e] : m_buttons) e.down = e.up = false;
  m_keysDownInOrder.clear();
  m_pointerDown = false;
}

// No up edge is raised. A release that arrives later finds no holder and does nothing.
void InputState::Clear() {
  m_keys.clear();
  m_buttons.clear();
  m_axes.clear();
  m_keysDownInOrder.clear();
  m_pointerDown = false;
}

}  // namespace uc
