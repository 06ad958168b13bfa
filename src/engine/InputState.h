#pragma once
/// Input as the game reads it: keyboard keys by name, and the virtual controls of the touch
/// input layer ("Horizontal" axis; "Jump", "Fire1", "Fire2", "Crouch" buttons) that keyboard, gamepad,
/// on-screen controls and scripted input all feed.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace uc {

class InputState {
 public:
  // ---- Reading (any phase) ----
  /// Key held. Names as SDL spells them, case-insensitive: "LeftControl", "C", "Escape", "Space".
  bool GetKey(const std::string& key) const;
  /// Key went down this frame.
  bool GetKeyDown(const std::string& key) const;
  bool GetKeyUp(const std::string& key) const;
  /// The keys that went down this frame (normalised names), in the order they went down: a
  /// quick typist's two digits within one frame are still typed in their order.
  const std::vector<std::string>& KeysDownInOrder() const { return m_keysDownInOrder; }
  /// Virtual button held / pressed this frame / released this frame.
  bool GetButton(const std::string& button) const;
  bool GetButtonDown(const std::string& button) const;
  bool GetButtonUp(const std::string& button) const;
  /// A finger or the mouse went down this frame on no control (a tap on the picture).
  bool GetPointerDown() const { return m_pointerDown; }
  /// Some key, virtual button or tap went down this frame.
  bool AnyDown() const;
  /// Virtual axis in -1..1 ("Horizontal").
  float GetAxis(const std::string& axis) const;
  /// The kind of device pressed last: "keyboard", "pad" or "touch" (the mouse counts as
  /// touch), so that a prompt can name the key of the device in the player's hands.
  const std::string& LastDevice() const { return m_lastDevice; }
  /// Every key held now (normalised names) and every virtual button held now, for a recorder
  /// that writes what the devices fed as a script.
  std::vector<std::string> HeldKeys() const;
  std::vector<std::string> HeldButtons() const;
  /// Keys and buttons that went down this frame and are already up again (a press shorter
  /// than a frame).
  std::vector<std::string> TappedKeys() const;
  std::vector<std::string> TappedButtons() const;

  // ---- Feeding (devices, the script, tests) ----
  void SetKey(const std::string& key, bool down);
  void SetButton(const std::string& button, bool down);
  /// An axis source: several devices may push the same axis; the largest magnitude wins.
  void SetAxis(const std::string& axis, const std::string& source, float value);
  /// A tap on the picture that no control took (see GetPointerDown).
  void PressPointer() { m_pointerDown = true; }
  /// The devices say which of them was pressed ("keyboard", "pad", "touch"); kept across frames.
  void SetLastDevice(const std::string& kind) {
    m_lastDevice = kind;
    ++m_devicePresses;
  }
  /// How many presses the devices have reported so far: a count that moves only for a person's
  /// keys, buttons, clicks and taps, never for scripted or the game's own input.
  long DevicePresses() const { return m_devicePresses; }
  /// Clears the "this frame" edges. The engine calls it after every frame.
  void EndFrame();
  /// Releases everything (focus lost, scene change).
  void Clear();

  static std::string Normalize(const std::string& name);

 private:
  struct Edge {
    bool held = false, down = false, up = false;
    int holders = 0;
  };
  std::map<std::string, Edge> m_keys, m_buttons;
  std::vector<std::string> m_keysDownInOrder;
  std::map<std::string, std::map<std::string, float>> m_axes;
  bool m_pointerDown = false;
  std::string m_lastDevice = "keyboard";
  long m_devicePresses = 0;
  static void Apply(Edge& e, bool down);
};

}  // namespace uc
