#pragma once
// The test fixture: a headless engine over the shipped assets, real Box2D, fixed step, seeded
// random, with helpers to build entities from data or code, run frames and hold inputs.
#include <memory>
#include <string>

#include "engine/Bindings.h"
#include "engine/Engine.h"
#include "engine/EntityBuilder.h"
#include "engine/Physics.h"

namespace uc::test {

/// A fresh, empty folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

class TestWorld {
 public:
  /// An empty scene. `dataDir` empty keeps stored settings in memory.
  explicit TestWorld(uint64_t seed = 1, const std::string& dataDir = "");
  ~TestWorld();

  Engine& engine() { return *m_engine; }
  World& world() { return *m_engine->CurrentWorld(); }
  Clock& clock() { return world().Time(); }

  /// Replaces the scene by one built from a scene document {"entities": [...]}.
  World& LoadScene(const Json& doc);
  /// Loads a shipped scene by build index.
  World& LoadScene(int index);
  /// A new active entity, built in code.
  Entity& Create(const std::string& name, Vec3 position = {}, Entity* parent = nullptr);
  /// Builds an entity tree from a template-form node, spawned like a template copy.
  Entity& Spawn(const Json& node, Vec3 position = {});

  /// Runs frames of `dt` seconds (default 1/60).
  void Frames(int n, float dt = 1.0f / 60.0f);
  /// Runs frames of 1/60 s until at least `seconds` of unscaled time have passed.
  void Seconds(float seconds);
  /// Holds or releases a control as the keyboard would ("Jump", "Horizontal+", "LeftControl").
  void Hold(const std::string& control, bool down);
  /// Presses a control for exactly one frame, then releases it.
  void Tap(const std::string& control);

 private:
  std::unique_ptr<Engine> m_engine;
  Bindings m_bindings;
};

/// Runs the built undercroft executable with arguments; returns its exit status and output.
struct RunResult {
  int status = -1;
  std::string out, err;
};
RunResult RunGame(const std::string& args);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace uc::test
