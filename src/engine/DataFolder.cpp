/*
 * Picks the folder for user data from the override, the environment or the platform's usual place,
 * in that order, and creates it. An environment variable set to nothing counts as unset.
 */
#include "engine/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace uc {

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string cur;
  // Runs one past the end so the last part is made too: "/a/b" makes "/a", then "/a/b".
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      if (!cur.empty()) ::mkdir(cur.c_str(), 0755);
    }
    if (i < path.size()) cur += path[i];
  }
  struct stat st {};
  // mkdir also fails for existing folders, so only this check decides.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ResolveDataFolder(const DataFolderNames& names, const std::string& overrideDir) {
  std::string dir = overrideDir;
  if (dir.empty() && !names.environmentVariable.empty()) {
    if (const char* env = std::getenv(names.environmentVariable.c_str()); env && *env) dir = env;
  }
  if (dir.empty()) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
      dir = std::string(xdg) + "/" + names.folder;
    else if (const char* home = std::getenv("HOME"); home && *home)
      dir = std::string(home) + "/.local/share/" + names.folder;
    else
      dir = "./" + names.folder + "-data";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  MakeFolders(dir);
  return dir;
}

}  // namespace uc
