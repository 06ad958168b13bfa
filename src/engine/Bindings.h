#pragma once
/// The bindings file (assets/input/bindings.json): which keyboard keys and gamepad buttons
/// feed which virtual controls. One file for every device, editable by designers.
///
///   {"keys": {"Space": ["Jump"], "Left": ["Horizontal-"], "J": ["Fire1"]},
///    "pad":  {"A": ["Jump"], "DPadLeft": ["Horizontal-"], "Start": ["Escape"]}}
///
/// A control is "Horizontal-" / "Horizontal+" (the axis at -1 / +1 while held), a virtual button
/// ("Jump", "Fire1", "Fire2", "Crouch"), or a key name (the pad's Start presses Escape).
#include <map>
#include <string>
#include <vector>

namespace uc {

class InputState;

class Bindings {
 public:
  /// Loads the file; throws DataError when it is malformed. A missing file keeps the defaults.
  void Load(const std::string& file);
  /// The keyboard and pad defaults the game ships with.
  static Bindings Defaults();
  /// A key went down or up: the key itself, plus every control bound to it.
  void ApplyKey(InputState& input, const std::string& key, bool down) const;
  /// A pad button went down or up.
  void ApplyPad(InputState& input, const std::string& button, bool down) const;
  const std::vector<std::string>& ControlsOfKey(const std::string& key) const;
  const std::vector<std::string>& ControlsOfPad(const std::string& button) const;

  /// Presses or releases one virtual control on behalf of `source`.
  static void ApplyControl(InputState& input, const std::string& control, bool down,
                           const std::string& source);
  /// Whether a name is one of the virtual controls.
  static bool IsVirtualControl(const std::string& control);

 private:
  std::map<std::string, std::vector<std::string>> m_keys, m_pad;  // keys normalised
};

}  // namespace uc
