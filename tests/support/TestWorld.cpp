/*
 * Backs tests with a headless engine and runs the built game as a child process. The constructor
 * registers the game types before the engine exists, then gives it an empty world, so entities can
 * be created at once. Entities made in code or from JSON land in the engine's current world, and
 * time moves only when a test asks for frames. Held inputs go into the engine's input state and
 * are seen by the frames run afterwards.
 */
#include "TestWorld.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameTypes.h"
#include "engine/InputState.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace fs = std::filesystem;

namespace uc::test {

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "undercroft-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  char* p = ::mkdtemp(buf.data());
  m_path = p ? p : tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken away write access to the folder, which would block removal. The
  // error_code overloads keep a failure from throwing out of the destructor.
  fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(m_path, ec);
}

TestWorld::TestWorld(uint64_t seed, const std::string& dataDir) {
  RegisterGameTypes();
  // A behaviour added in code must be registered like any other, or its tests fail.
  TypeRegistry::Instance().requireRegistration = true;
  EngineConfig cfg;
  cfg.assetsDir = UNDERCROFT_TEST_ASSETS;
  cfg.dataDir = dataDir;
  cfg.seed = seed;
  cfg.headless = true;
  m_engine = std::make_unique<Engine>(cfg);
  m_engine->NewEmptyWorld();
  m_bindings = Bindings::Defaults();
}

TestWorld::~TestWorld() = default;

World& TestWorld::LoadScene(const Json& doc) { return m_engine->LoadSceneFromJson(doc, "<test scene>", -1); }
World& TestWorld::LoadScene(int index) { return m_engine->LoadSceneNow(index); }

Entity& TestWorld::Create(const std::string& name, Vec3 position, Entity* parent) {
  Entity& e = world().CreateEntity(name, parent);
  e.SetPosition(position);
  return e;
}

Entity& TestWorld::Spawn(const Json& node, Vec3 position) {
  // Built as a one-off template, then copied into the world the way a spawn does.
  static int counter = 0;
  Json doc =
      m_engine->Templates().ExpandDocument(node, "<test template " + std::to_string(++counter) + ">", false);
  // Scratch world holding the template only until Spawn has copied it; the returned entity belongs
  // to the live world.
  World store(*m_engine, "test-store", -1, false);
  EntityBuilder builder(store, *m_engine, "<test template>");
  Entity* root = builder.BuildNode(doc, nullptr);
  builder.ApplyFields();
  return *world().Spawn(*root, position);
}

void TestWorld::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) m_engine->Frame(dt);
}

void TestWorld::Seconds(float seconds) {
  // The small slack absorbs rounding in the summed time, so 0.5 s takes 30 frames and not 31.
  // Unscaled time lets the loop end even at a time scale of 0.
  double end = clock().unscaledTime + seconds - 1e-6;
  while (clock().unscaledTime < end) m_engine->Frame(1.0f / 60.0f);
}

void TestWorld::Hold(const std::string& control, bool down) {
  if (Bindings::IsVirtualControl(control))
    Bindings::ApplyControl(m_engine->Input(), control, down, "test");
  else
    m_bindings.ApplyKey(m_engine->Input(), control, down);
}

void TestWorld::Tap(const std::string& control) {
  Hold(control, true);
  Frames(1);
  Hold(control, false);
}

RunResult RunGame(const std::string& args) {
  TempDir tmp;
  std::string out = tmp.File("out.txt"), err = tmp.File("err.txt");
  std::string cmd = std::string(UNDERCROFT_BINARY) + " " + args + " >" + out + " 2>" + err;
  int rc = std::system(cmd.c_str());
  RunResult r;
  // WEXITSTATUS means something only after a normal exit; otherwise the status is -1.
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  // Both files must be read before tmp goes out of scope and deletes them.
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  return r;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

}  // namespace uc::test
