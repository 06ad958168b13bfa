/*
 * Picks one receiver for each press when it goes down and remembers it by pointer id, so later
 * moves and the release reach the same receiver even after the pointer has slid elsewhere.
 * BeginFrame supplies the picture size and decides whether the overlay is live, and the pointer
 * calls rely on both.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/InputState.h"
#include "engine/World.h"
#include "engine/ui/UIButton.h"

namespace uc {

void PointerRouter::BeginFrame(World* world, float width, float height, InputState& input) {
  m_width = width;
  m_height = height;
  m_overlay.SetScreen(width, height);
  TouchControls* tc = world ? world->FindByType<TouchControls>() : nullptr;
  m_opacity = tc ? tc->opacity : 0.5f;
  // A full-screen advertisement covers the whole game, the controls too.
  m_overlay.SetLive(tc && tc->IsEnabled() && world->Time().timeScale > 0 && !m_overlay.UnderFullScreenAd(),
                    input);
  if (world) m_ui.Refresh(*world, width, height);
}

void PointerRouter::Down(World& world, int64_t id, Vec2 p, bool finger, InputState& input) {
  Target t = Target::None;
  if (m_overlay.PointerDown(id, p, input, finger)) {
    t = Target::Overlay;
  } else {
    // The list stops growing at 256 taps until TakeTaps empties it.
    if (m_keepTaps && m_taps.size() < 256) m_taps.push_back(p);
    m_ui.PointerDown(world, id, p, m_width, m_height);
    // A press that no button or slider took is a tap on the picture: "any input".
    if (m_ui.Holds(id))
      t = Target::UI;
    else
      input.PressPointer();
  }
  // A press that nobody took is stored as None, so its moves and release are recognised but passed
  // to no one.
  m_pointers[id] = t;
}

void PointerRouter::Move(World& world, int64_t id, Vec2 p, InputState& input) {
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) return;
  if (it->second == Target::Overlay)
    m_overlay.PointerMove(id, p, input);
  else if (it->second == Target::UI)
    m_ui.PointerMove(world, id, p, m_width, m_height);
}

void PointerRouter::Up(World* world, int64_t id, Vec2 p, InputState& input) {
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) return;
  Target t = it->second;
  // Forgotten before it is passed on, so the id is free again even when there is no world to tell.
  m_pointers.erase(it);
  if (t == Target::Overlay)
    m_overlay.PointerUp(id, input);
  else if (t == Target::UI && world)
    m_ui.PointerUp(*world, id, p, m_width, m_height);
}

void PointerRouter::ReleaseAll(World* world, InputState& input) {
  m_overlay.ReleaseAll(input);
  // The overlay has already let go of its own presses. UI presses end at a point far outside the
  // picture instead of where the pointer last was.
  if (world)
    for (const auto& [id, t] : m_pointers)
      if (t == Target::UI) m_ui.PointerUp(*world, id, {-1e9f, -1e9f}, -1, -1);
  m_pointers.clear();
}

void PointerRouter::Reset(InputState& input) {
  m_overlay.ReleaseAll(input);
  // Unlike ReleaseAll, this sends the UI no pointer-up; its state is simply reset.
  m_ui.Reset();
  m_pointers.clear();
}

}  // namespace uc
