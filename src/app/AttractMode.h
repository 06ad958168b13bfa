#pragma once
// The title card's demo: once the title card has stood idle for a while, the game's own player
// plays a stage; any key, button, click or tap of a person's ends it and the title card comes
// back (so does the end of the stage). The demo saves to a folder of its own and keeps the
// stored settings in memory, so the player's bank, upgrades and flags stay as they were. Not on
// the very first start, which shows the whole intro before the menu.
#include <memory>
#include <string>

namespace uc {

class Engine;
namespace bot {
class Autoplay;
}

class AttractMode {
 public:
  explicit AttractMode(double idleSeconds, int titleScene = 0, int demoScene = 2);
  ~AttractMode();

  /// Watches the title card or plays the demo. A frame hook: call before the engine's frame.
  void Tick(Engine& engine);
  bool Playing() const { return m_bot != nullptr; }

 private:
  void Start(Engine& engine);
  void Stop(Engine& engine);

  double m_idleSeconds;
  int m_titleScene, m_demoScene;
  std::unique_ptr<bot::Autoplay> m_bot;
  bool m_stageOver = false, m_leaving = false;
  long m_presses = -1;
  double m_idleSince = -1, m_lastNow = 0;
  int m_lastScene = -1;
  std::string m_scratch;
};

}  // namespace uc
