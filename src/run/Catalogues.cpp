/*
 * Stops a stage at creation when its equipment data does not fit together. CheckCatalogues builds
 * the text that locates the controller, then runs the same template over weapons and over bows;
 * the first problem found is thrown, so later ones stay unreported.
 */
#include "run/Catalogues.h"

#include "engine/DataError.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Records.h"
#include "engine/World.h"
#include "engine/ui/NumberFormat.h"
#include "run/GameManager.h"

namespace uc {

namespace {

template <class T>
void CheckKind(const std::vector<RecordRef<T>>& catalogue, const RecordLibrary& records, const char* field,
               const char* what, const std::string& where) {
  // Matches by record address, not by ID: a different record with the same ID does not count as
  // listed.
  auto listed = [&](const T* r) {
    for (const RecordRef<T>& c : catalogue)
      if (c.record == r) return true;
    return false;
  };
  for (const auto& [path, record] : records.template Loaded<T>())
    if (!listed(record))
      throw DataError(records.Dir() + "/" + path + ".json", "GameManager", field,
                      std::string("the ") + what + " with ID " + FormatNumber(record->ID, '.') +
                          " is used but missing from the run controller's catalogue (" + where + field +
                          "')");
  // Empty references are skipped, both in the search for ID 1 and in the list of files. A
  // catalogue with no entries at all passes this second test.
  bool starter = false;
  std::string files;
  for (const RecordRef<T>& c : catalogue) {
    starter = starter || (c && c->ID == 1);
    if (c) files += (files.empty() ? "" : ", ") + records.Dir() + "/" + c.path + ".json";
  }
  // Named by the records that should hold it, since one of them lost its ID.
  if (!catalogue.empty() && !starter)
    throw DataError(records.Dir(), "GameManager", field,
                    std::string("no ") + what + " with ID 1 (a new run starts with it) among " + files);
}

}  // namespace

void CheckCatalogues(const GameManager& manager, const RecordLibrary& records) {
  // The catalogue may be what lost the record: named beside the record's own file.
  const World& world = manager.GetWorld();
  const Engine& engine = world.GetEngine();
  const std::string scene = world.SceneIndex() >= 0 && world.SceneIndex() < engine.SceneCount()
                                ? engine.SceneFile(world.SceneIndex())
                                : world.SceneName();
  // Ends inside an open quote; CheckKind adds the field and closes it, giving
  // 'GameManager.weapons'.
  const std::string where = scene + ": entity '" + manager.GetEntity().Path() + "': field 'GameManager.";
  CheckKind(manager.weapons, records, "weapons", "weapon", where);
  CheckKind(manager.bows, records, "bows", "bow", where);
}

}  // namespace uc
