#pragma once
/// Sorting layers: the back-to-front bands sprite displays and particles are drawn in
/// ("sortingLayers" in assets/layers.json). Within a band, `order` then creation order decide.
#include <string>
#include <vector>

namespace uc {

class SortingLayers {
 public:
  /// "Background", "Default", "Foreground", "Effects", "Overlay".
  SortingLayers();
  /// Reads "sortingLayers" from the layer file; a file without it keeps the defaults.
  /// Throws DataError when the list is malformed.
  void Load(const std::string& layersFile);
  /// Position of a band, back (0) to front. An unknown name sorts with "Default".
  int IndexOf(const std::string& name) const;
  const std::vector<std::string>& Names() const { return m_names; }

 private:
  std::vector<std::string> m_names;
  int m_default = 0;
};

}  // namespace uc
