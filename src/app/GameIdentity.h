#pragma once
#include <string>

#include "engine/DataFolder.h"

namespace uc {

/// The game's own names, which the engine takes from the app: the window title, the data
/// folder and its environment variable, and the house advertisement's lines.
struct GameIdentity {
  std::string title = "Undercroft";
  DataFolderNames dataFolder{"undercroft", "UNDERCROFT_DATA_DIR"};
  std::string houseBanner = "Undercroft - a new dungeon every run";
  std::string houseCardHeadline = "Deeper halls await.";
  std::string houseCardBody = "Chests, bows and worse things below.";
};

/// The one identity of this game.
inline const GameIdentity kGame{};

}  // namespace uc
