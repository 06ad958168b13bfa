#include "app/AttractMode.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "bot/Autoplay.h"
#include "engine/Engine.h"
#include "menus/Intro.h"

namespace uc {

namespace fs = std::filesystem;

AttractMode::AttractMode(double idleSeconds, int titleScene, int demoScene)
    : m_idleSeconds(idleSeconds), m_titleScene(titleScene), m_demoScene(demoScene) {}

AttractMode::~AttractMode() {
  std::error_code ec;
  if (!m_scratch.empty()) fs::remove_all(m_scratch, ec);
}

void AttractMode::Tick(Engine& engine) {
  World* world = engine.CurrentWorld();
  if (!world) return;
  const long presses = engine.Input().DevicePresses();
  const bool pressed = m_presses >= 0 && presses != m_presses;
  m_presses = presses;
  const double now = world->Time().unscaledTime;
  const bool newScene = world->SceneIndex() != m_lastScene || now < m_lastNow;
  m_lastScene = world->SceneIndex();
  m_lastNow = now;

  if (m_bot) {
    if (m_leaving) {
      // The title card is built: only now, with the demo's world gone, the player's own files
      // come back, before the card's first frame reads them.
      if (newScene && world->SceneIndex() == m_titleScene) Stop(engine);
      return;
    }
    // One stage: it ends at the bot's outcome, or when anything but the stage comes up.
    if (pressed || m_stageOver || world->SceneIndex() != m_demoScene) {
      m_bot->ReleaseAll(engine);
      engine.RequestScene(m_titleScene);
      m_leaving = true;
      return;
    }
    m_bot->Tick(engine);
    return;
  }

  if (world->SceneIndex() != m_titleScene) {
    m_idleSince = -1;
    return;
  }
  if (m_idleSeconds <= 0 || engine.Settings().Get(Intro::kSeenKey) == 0) return;
  if (newScene || pressed || engine.Input().AnyDown() || m_idleSince < 0) m_idleSince = now;
  if (now - m_idleSince >= m_idleSeconds) Start(engine);
}

void AttractMode::Start(Engine& engine) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "undercroft-demo-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) {
    m_idleSeconds = 0;  // nowhere to keep the demo's saves: no demo rather than the player's
    return;
  }
  m_scratch = pattern;
  engine.BeginScratchData(m_scratch);
  m_bot = std::make_unique<bot::Autoplay>();
  m_stageOver = m_leaving = false;
  m_bot->onOutcome = [this](const std::string&, int, double) { m_stageOver = true; };
  engine.RequestScene(m_demoScene);
}

void AttractMode::Stop(Engine& engine) {
  engine.EndScratchData();
  m_bot.reset();
  m_leaving = false;
  m_idleSince = -1;
  std::error_code ec;
  fs::remove_all(m_scratch, ec);
  m_scratch.clear();
}

}  // namespace uc
