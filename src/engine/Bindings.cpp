/*
 * Turns keyboard and pad events into control changes on InputState. ApplyKey and ApplyPad look up
 * the list of controls bound to a name and hand each one to ApplyControl with a source string that
 * tells where the press came from. Names pass through InputState::Normalize both when stored and
 * when looked up, so the two maps must only ever be filled with normalised names. Defaults builds
 * a full table, and Load then replaces it section by section.
 */
#include "engine/Bindings.h"

#include <fstream>

#include "engine/DataError.h"
#include "engine/Fields.h"
#include "engine/InputState.h"
#include "engine/JsonFile.h"

namespace uc {

bool Bindings::IsVirtualControl(const std::string& c) {
  return c == "Horizontal-" || c == "Horizontal+" || c == "Jump" || c == "Fire1" || c == "Fire2" ||
         c == "Crouch";
}

// The two directions use different source names, such as "pad:" plus the button plus ":-" or ":+",
// so a release writes 0 under the same name its press used and not under the opposite direction's.
// A name that is not a virtual control is treated as a key name.
void Bindings::ApplyControl(InputState& input, const std::string& control, bool down,
                            const std::string& source) {
  if (control == "Horizontal-")
    input.SetAxis("Horizontal", source + ":-", down ? -1.0f : 0.0f);
  else if (control == "Horizontal+")
    input.SetAxis("Horizontal", source + ":+", down ? 1.0f : 0.0f);
  else if (IsVirtualControl(control))
    input.SetButton(control, down);
  else
    input.SetKey(control, down);
}

Bindings Bindings::Defaults() {
  Bindings b;
  auto key = [&](const char* k, std::vector<std::string> c) {
    b.m_keys[InputState::Normalize(k)] = std::move(c);
  };
  key("Left", {"Horizontal-"});
  key("A", {"Horizontal-"});
  key("Right", {"Horizontal+"});
  key("D", {"Horizontal+"});
  key("Space", {"Jump"});
  key("Up", {"Jump"});
  key("W", {"Jump"});
  key("Down", {"Crouch"});
  key("S", {"Crouch"});
  key("J", {"Fire1"});
  key("Z", {"Fire1"});
  key("K", {"Fire2"});
  key("X", {"Fire2"});
  auto pad = [&](const char* k, std::vector<std::string> c) {
    b.m_pad[InputState::Normalize(k)] = std::move(c);
  };
  pad("DPadLeft", {"Horizontal-"});
  pad("DPadRight", {"Horizontal+"});
  pad("DPadDown", {"Crouch"});
  pad("A", {"Jump"});
  pad("X", {"Fire1"});
  pad("B", {"Fire2"});
  pad("Start", {"Escape"});
  pad("LeftShoulder", {"B"});
  pad("RightShoulder", {"V"});
  return b;
}

void Bindings::Load(const std::string& file) {
  Json j;
  if (!ReadJsonFile(file, j)) return;
  if (!j.is_object()) throw DataError(file, "", "", "expected an object of sections");
  // A section missing from the file keeps its current bindings, while one that is present replaces
  // them all: {"keys": {"Space": ["Jump"]}} leaves Space as the only bound key and the pad as it
  // was.
  auto read = [&](const char* section, std::map<std::string, std::vector<std::string>>& out) {
    if (!j.contains(section)) return;
    if (!j[section].is_object()) throw DataError(file, "", section, "expected an object of name: [controls]");
    out.clear();
    for (auto it = j[section].begin(); it != j[section].end(); ++it) {
      if (!it.value().is_array())
        throw DataError(file, "", std::string(section) + "." + it.key(), "expected a list");
      std::vector<std::string> controls;
      for (const auto& c : it.value()) {
        if (!c.is_string())
          throw DataError(file, "", std::string(section) + "." + it.key(), "controls are names");
        controls.push_back(c.get<std::string>());
      }
      // Names that normalise alike share one entry, and the last one read wins.
      out[InputState::Normalize(it.key())] = controls;
    }
  };
  read("keys", m_keys);
  read("pad", m_pad);
}

const std::vector<std::string>& Bindings::ControlsOfKey(const std::string& key) const {
  // An unbound name still needs something to refer to after the return, hence the static empty
  // list.
  static const std::vector<std::string> none;
  auto it = m_keys.find(InputState::Normalize(key));
  return it == m_keys.end() ? none : it->second;
}

const std::vector<std::string>& Bindings::ControlsOfPad(const std::string& button) const {
  static const std::vector<std::string> none;
  auto it = m_pad.find(InputState::Normalize(button));
  return it == m_pad.end() ? none : it->second;
}

void Bindings::ApplyKey(InputState& input, const std::string& key, bool down) const {
  input.SetKey(key, down);
  for (const auto& c : ControlsOfKey(key)) ApplyControl(input, c, down, "key:" + InputState::Normalize(key));
}

void Bindings::ApplyPad(InputState& input, const std::string& button, bool down) const {
  // Unlike ApplyKey, the button itself is not recorded, so an unbound one does nothing. Start
  // bound to "Escape" sets that key directly, without going through the controls bound to Escape.
  for (const auto& c : ControlsOfPad(button))
    ApplyControl(input, c, down, "pad:" + InputState::Normalize(button));
}

}  // namespace uc
