/*
 * Turns a layer name into a draw position, which is the index of the name in a back-to-front list.
 * The list starts with built-in names and Load can replace it as a whole. A name that is not in
 * the list gets the stored default position, so a lookup always has an answer.
 */
#include "engine/render/SortingLayers.h"

#include <fstream>

#include "engine/DataError.h"
#include "engine/Fields.h"
#include "engine/JsonFile.h"

namespace uc {

SortingLayers::SortingLayers()
    : m_names{"Background", "Default", "Foreground", "Effects", "Overlay"}, m_default(1) {}

void SortingLayers::Load(const std::string& file) {
  Json j;
  if (!ReadJsonFile(file, j)) return;
  if (!j.is_object()) throw DataError(file, "", "", "expected an object");
  if (!j.contains("sortingLayers")) return;
  const Json& list = j["sortingLayers"];
  if (!list.is_array() || list.empty())
    throw DataError(file, "", "sortingLayers", "expected a list of names, back to front");
  std::vector<std::string> names;
  for (const auto& n : list) {
    if (!n.is_string()) throw DataError(file, "", "sortingLayers", "sorting layer names must be strings");
    names.push_back(n.get<std::string>());
  }
  // Swapped in only after every entry passed, so a throw leaves the old layers in place.
  m_names = std::move(names);
  // Without a "Default" entry unknown names go to 0, the backmost band; with ["Sky", "Default"]
  // they go to 1.
  m_default = 0;
  for (size_t i = 0; i < m_names.size(); ++i)
    if (m_names[i] == "Default") m_default = static_cast<int>(i);
}

int SortingLayers::IndexOf(const std::string& name) const {
  // A handful of names: a straight scan beats hashing every display every frame.
  for (size_t i = 0; i < m_names.size(); ++i)
    if (m_names[i] == name) return static_cast<int>(i);
  return m_default;
}

}  // namespace uc
