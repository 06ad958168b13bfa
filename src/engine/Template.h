#pragma once
/// Templates: stored entity trees (JSON files in assets/templates/, or converted from other
/// formats such as Tiled rooms) that are spawned as copies. A template can be changed at run
/// time before spawning; later copies carry the change.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Fields.h"

namespace uc {

class Entity;
class Engine;
class World;

class Template {
 public:
  const std::string& Name() const { return m_name; }
  /// The stored entity tree. Edit its fields to change every later copy.
  Entity& Root() const { return *m_root; }
  template <class T>
  T* Get() const;

 private:
  friend class TemplateLibrary;
  std::string m_name;
  Entity* m_root = nullptr;
};

/// A reference to a template in a field ("template:enemies/bat").
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(const Template* t) : m_t(t) {}  // NOLINT
  const Template* Get() const { return m_t; }
  const Template& operator*() const;
  const Template* operator->() const { return &**this; }
  explicit operator bool() const { return m_t != nullptr; }
  bool operator==(const TemplateRef&) const = default;

 private:
  const Template* m_t = nullptr;
};

template <>
struct FieldTraits<TemplateRef> {
  static void Read(const Json& j, TemplateRef& v, LoadContext& ctx);
  static Json Write(const TemplateRef& v);
  static void Remap(TemplateRef&, const CloneMap&) {}
};

/// Turns a file of another format into an entity tree in the template JSON form.
using TemplateConverter = std::function<Json(const std::string& path, const std::string& name)>;

class TemplateLibrary {
 public:
  TemplateLibrary(Engine& engine, std::string assetsDir);
  ~TemplateLibrary();

  /// The template by name ("player/player"), loaded and checked on first use. Throws DataError.
  const Template& Get(const std::string& name);
  Template& GetMutable(const std::string& name) { return const_cast<Template&>(Get(name)); }
  /// Adds (or replaces) a template from a JSON tree built in code (tests, tools).
  Template& AddFromJson(const std::string& name, const Json& doc);
  /// The template's JSON with every `base` merged in and references made relative.
  const Json& Expanded(const std::string& name);
  /// Registers a converter for files `<assets>/<name>.<extension>` (e.g. "tmj" for Tiled rooms).
  void AddConverter(const std::string& extension, TemplateConverter converter);
  /// Expands a document (a template file's root node, or a scene's entity list when isScene).
  Json ExpandDocument(const Json& doc, const std::string& file, bool isScene);
  /// Every template name found on disk (for data checks).
  std::vector<std::string> ListAll() const;
  /// The world that holds the stored trees; it never runs.
  World& Store() { return *m_store; }
  const std::string& AssetsDir() const { return m_assetsDir; }
  /// The file a template name was loaded from.
  std::string FileOf(const std::string& name) const;
  /// Runs, once per template, the checks of the component types in its tree that check the
  /// templates data refers to (TypeInfo::checkTemplate). Throws DataError naming the file.
  void CheckReferenced(const Template& t);
  /// Whether a check over templates, named by `key`, passed before in this library (NoteChecked):
  /// a stage that loads the same rooms again need not walk them again. A template added from
  /// JSON forgets every such check, as it may be one they read.
  bool CheckedBefore(const std::string& key) const { return m_passedChecks.count(key) > 0; }
  void NoteChecked(const std::string& key) { m_passedChecks.insert(key); }

  /// A node expanded from a base and an override that sets only the entity's own keys and
  /// plain values of fields of the base's components (a room's tile): it is built as a copy of
  /// the base's prototype, and only the override's fields are read.
  struct Stamp {
    std::string base;
    Json overComponents;  // the override's components, each {"type", "fields"}
    bool valid = true;    // false once the base is replaced
  };
  /// The stamp an expanded node carries, or nullptr.
  const Stamp* StampOf(const Json& node) const;
  /// The base built once in a world that never runs and takes no entity ids; nullptr when it
  /// cannot be built that way (bad data, or its reading would load other templates).
  const Entity* Prototype(const std::string& base);

 private:
  Json LoadRaw(const std::string& name, std::string& fileOut);
  Json ExpandOwnDocument(Json&& doc, const std::string& file, bool isScene, bool stamps);
  Json ExpandNode(Json& node, const std::string& file, int depth, const std::string& parentPath, bool stamps);
  bool CanStamp(const std::string& base);
  Engine& m_engine;
  std::string m_assetsDir;
  std::unique_ptr<World> m_store;
  std::map<std::string, std::unique_ptr<Template>> m_templates;
  std::map<std::string, Json> m_expanded;
  std::map<std::string, std::string> m_files;
  std::vector<std::string> m_loading;
  std::map<std::string, TemplateConverter> m_converters;
  std::set<std::string> m_checked;
  std::set<std::string> m_passedChecks;
  std::vector<std::unique_ptr<Stamp>> m_stamps;
  std::map<std::string, bool> m_stampable;
  std::unique_ptr<World> m_prototypes;
  std::map<std::string, Entity*> m_prototypeOf;
  bool m_buildingPrototype = false;
};

/// Merges an override node into a base node: scalars replace, components merge by type,
/// children merge by name. Exposed for tests.
Json MergeNodes(const Json& base, const Json& over);
/// MergeNodes in place: `out` (the base) takes the override, whose values are moved.
void MergeInto(Json& out, Json&& over);

}  // namespace uc

#include "engine/Entity.h"
template <class T>
T* uc::Template::Get() const {
  return m_root->GetComponent<T>();
}
