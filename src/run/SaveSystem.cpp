#include "run/SaveSystem.h"

#include "engine/FileAccess.h"
#include "engine/Log.h"
#include "engine/StoredSettings.h"
#include "run/SaveCodec.h"

namespace uc {

namespace {

// Never through a link, never waiting on a FIFO, never more than a save can hold.
ReadStatus ReadSave(const std::string& path, std::string& out, std::string& why) {
  ReadOptions options;
  options.maxBytes = SaveCodec::kMaxSize;
  options.followLinks = false;
  ReadStatus status = ReadFileBounded(path, out, options, &why);
  if (status == ReadStatus::TooLarge) why = "larger than a save";
  return status;
}

// A file in the save's place that does not read as a record is kept beside it for the player
// (a save the game may not read today, a copy from elsewhere) instead of being overwritten.
void KeepUnreadableSave(const std::string& path) {
  std::string bytes, why;
  ReadStatus status = ReadSave(path, bytes, why);
  if (status == ReadStatus::Missing) return;
  if (status == ReadStatus::Ok && SaveCodec::Decode(bytes, &why)) return;
  std::string error;
  if (MoveAside(path, ".unreadable", &error))
    Log("Save file unreadable (" + why + "): kept as " + path + ".unreadable");
  else
    Log("Save file unreadable (" + why + "): " + error);
}

}  // namespace

std::string SaveSystem::PathIn(const std::string& dataFolder) { return dataFolder + "/player.data"; }

bool SaveSystem::Write(const std::string& dataFolder, const PlayerData& data) {
  if (dataFolder.empty()) {
    Log("Save not written: no data folder");
    return false;
  }
  std::string path = PathIn(dataFolder);
  KeepUnreadableSave(path);
  std::string error;
  if (!WriteFileAtomically(path, SaveCodec::Encode(data), &error)) {
    Log("Save failed: " + error);
    return false;
  }
  return true;
}

std::optional<PlayerData> SaveSystem::LoadPlayer(const std::string& dataFolder) {
  if (dataFolder.empty()) return std::nullopt;
  std::string path = PathIn(dataFolder);
  std::string bytes, why;
  switch (ReadSave(path, bytes, why)) {
    case ReadStatus::Missing:
      return std::nullopt;
    case ReadStatus::Unreadable:
    case ReadStatus::TooLarge:
      Log("Save file unreadable: " + path + ": " + why);
      return std::nullopt;
    case ReadStatus::Ok:
      break;
  }
  auto data = SaveCodec::Decode(bytes, &why);
  if (!data) Log("Save file unreadable: " + path + ": " + why);
  return data;
}

}  // namespace uc
