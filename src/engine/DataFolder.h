#pragma once
/// The per-user data folder where saves and stored settings live.
#include <string>

namespace uc {

/// The game's names for its data folder, given by the app.
struct DataFolderNames {
  /// The folder's name in the platform's standard place ("mygame").
  std::string folder;
  /// An environment variable that names the whole folder when set ("MYGAME_DATA_DIR").
  std::string environmentVariable;
};

/// Resolves the folder: `overrideDir` (the --data-dir option) if given, else the folder the
/// environment variable names, else the platform's standard place ($XDG_DATA_HOME/<folder> or
/// ~/.local/share/<folder>, or ./<folder>-data without a home). Creates it if missing.
std::string ResolveDataFolder(const DataFolderNames& names, const std::string& overrideDir = "");
/// Creates a folder and its parents; true if it exists afterwards.
bool MakeFolders(const std::string& path);

}  // namespace uc
