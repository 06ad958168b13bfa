/*
 * Owns the services that outlast a scene, such as settings, assets, templates and input, along
 * with the one current world, and drives them frame by frame. Loading a scene expands its
 * document, tears down the old world, builds the new one aside, and only then makes it current and
 * awakens its entities. A scene change asked for during a frame waits in m_pendingScene until that
 * frame has ended.
 */
#include "engine/Engine.h"

#include <filesystem>
#include <fstream>

#include "engine/DataError.h"
#include "engine/DataReader.h"
#include "engine/EntityBuilder.h"
#include "engine/JsonFile.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/TiledMap.h"
#include "engine/TypedRef.h"

namespace fs = std::filesystem;

namespace uc {

void RegisterEngineTypes();

// The seed is read from m_config because the parameter has already been moved from.
Engine::Engine(EngineConfig config) : m_config(std::move(config)), m_random(m_config.seed) {
  RegisterEngineTypes();
  m_settings =
      std::make_unique<StoredSettings>(m_config.dataDir.empty() ? "" : m_config.dataDir + "/settings.cfg");
  m_assets = std::make_unique<Assets>(m_config.assetsDir);
  m_records = std::make_unique<RecordLibrary>(*this, m_config.assetsDir + "/items");
  m_templates = std::make_unique<TemplateLibrary>(*this, m_config.assetsDir);
  m_templates->AddConverter("tmj", ConvertTiledMap);
  if (!m_config.assetsDir.empty()) {
    std::string layers = m_config.assetsDir + "/layers.json";
    if (fs::exists(layers)) Layers::Load(layers);
    std::string index = m_config.assetsDir + "/scenes/index.json";
    Json j;
    if (ReadJsonFile(index, j)) {
      if (!j.contains("scenes") || !j["scenes"].is_array())
        throw DataError(index, "", "scenes", "expected a list of files");
      // A file's position in this list is its build index, so reordering the list changes which
      // scene an index loads.
      for (const auto& s : j["scenes"]) {
        if (!s.is_string() || !IsSafeAssetName(s.get<std::string>()))
          throw DataError(index, "", "scenes",
                          "expected file names inside the scenes folder, got " + s.dump());
        m_sceneFiles.push_back(m_config.assetsDir + "/scenes/" + s.get<std::string>());
      }
    }
  }
}

// Built on first use, so the touch layout is not read until something asks for it.
PointerRouter& Engine::Pointers() {
  if (!m_pointers)
    m_pointers = std::make_unique<PointerRouter>(
        m_config.assetsDir.empty() ? TouchLayout::Defaults()
                                   : TouchLayout::Load(m_config.assetsDir + "/input/bindings.json"));
  return *m_pointers;
}

Engine::~Engine() {
  // The world goes first, while the templates and the other services still exist.
  m_world.reset();
  m_templates.reset();
}

// Also cancels a pending scene request, so one made in the old world cannot replace the new one.
void Engine::SwitchTo(std::unique_ptr<World> w) {
  m_world = std::move(w);
  m_pendingScene = -1;
}

World& Engine::NewEmptyWorld(const std::string& name) {
  m_world.reset();
  SwitchTo(std::make_unique<World>(*this, name, -1, true));
  for (auto& h : m_sceneHooks) h(*m_world);
  return *m_world;
}

World& Engine::LoadSceneNow(int index) {
  if (index < 0 || index >= SceneCount())
    throw DataError(m_config.assetsDir + "/scenes/index.json", "", "",
                    "no scene with build index " + std::to_string(index));
  const std::string& file = m_sceneFiles[index];
  Json doc;
  if (!ReadJsonFile(file, doc))
    throw DataError(m_config.assetsDir + "/scenes/index.json", "", "scenes",
                    "cannot open the scene " + file + " it lists at build index " + std::to_string(index));
  return LoadSceneFromJson(doc, file, index);
}

World& Engine::LoadSceneFromJson(const Json& doc, const std::string& file, int index) {
  // Expansion and the header fields are read while the old world still stands, so an error in them
  // leaves the current scene running.
  Json expanded = NamingFile(file, [&] { return m_templates->ExpandDocument(doc, file, true); });
  LoadContext ctx(this, file);
  std::string name = ReadOr(doc, "name", fs::path(file).stem().string(), ctx);
  Vec2 gravity = ReadOr(doc, "gravity", Vec2{0, -9.81f}, ctx, Range(-1000, 1000));
  // The old scene goes entirely before the new one is built.
  m_world.reset();
  m_input.Clear();
  if (m_pointers) m_pointers->Reset(m_input);
  // Kept local until it is complete. If building throws, the half-built world is discarded and the
  // engine has no current world, a state Frame allows for.
  auto w = std::make_unique<World>(*this, name, index, true);
  // Without a "gravity" entry the world keeps the gravity it was constructed with, and the
  // fallback read above is not applied.
  if (doc.contains("gravity")) w->Physics().SetGravity(gravity);
  EntityBuilder builder(*w, *this, file);
  std::vector<Entity*> roots;
  NamingFile(file, [&] {
    for (const Json& e : expanded["entities"]) roots.push_back(builder.BuildNode(e, nullptr));
    builder.ApplyFields(&roots);
  });
  SwitchTo(std::move(w));
  // Hooks see the entities built but not yet awakened. The switch has already cleared the pending
  // index, so a scene request made from here on survives to the end of a frame.
  for (auto& h : m_sceneHooks) h(*m_world);
  for (Entity* r : roots)
    if (r->Handle().Get()) m_world->Awaken(*r);
  if (m_presenter) m_presenter->OnSceneLoaded(*m_world);
  return *m_world;
}

// Works on a copy of the settings, made without a file path, while the real store is set aside
// untouched. A second call before EndScratchData changes nothing.
void Engine::BeginScratchData(const std::string& dir) {
  if (OnScratchData()) return;
  auto scratch = std::make_unique<StoredSettings>();
  for (const auto& [key, value] : m_settings->All()) scratch->Set(key, value);
  m_realSettings = std::move(m_settings);
  m_settings = std::move(scratch);
  m_realDataDir = m_config.dataDir;
  m_config.dataDir = dir;
}

void Engine::EndScratchData() {
  if (!OnScratchData()) return;
  // Replacing the scratch store destroys it, and changes made to it are not copied back.
  m_settings = std::move(m_realSettings);
  m_config.dataDir = m_realDataDir;
}

void Engine::Frame(float realDt) {
  for (auto& h : m_frameHooks) h(*this);
  if (m_world) {
    m_world->Frame(realDt);
    if (m_presenter) m_presenter->Present(*m_world);
    m_world->EndFrame();
  }
  // Input is closed after the world has run, and also when there is no world.
  m_input.EndFrame();
  ++m_totalFrames;
  if (m_pendingScene >= 0) {
    int next = m_pendingScene;
    // Cleared before loading, so a scene that fails to load is not tried again on the next frame.
    m_pendingScene = -1;
    LoadSceneNow(next);
  }
}

}  // namespace uc
