#include "run/SaveSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"
#include "engine/StoredSettings.h"
#include "run/SaveCodec.h"

namespace uc {

namespace {

enum class ReadResult { Ok, Missing, Failed };

// Reads one byte more than a save can hold, so a huge file is turned down without loading it.
ReadResult ReadBounded(const std::string& path, std::string& out, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    why = std::strerror(errno);
    return ReadResult::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "not a regular file";
    return ReadResult::Failed;
  }
  out.assign(SaveCodec::kMaxSize + 1, '\0');
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      ::close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  return ReadResult::Ok;
}

}  // namespace

std::string SaveSystem::PathIn(const std::string& dataFolder) { return dataFolder + "/player.data"; }

bool SaveSystem::Write(const std::string& dataFolder, const PlayerData& data) {
  if (dataFolder.empty()) {
    Log("Save not written: no data folder");
    return false;
  }
  std::string error;
  if (!WriteFileAtomically(PathIn(dataFolder), SaveCodec::Encode(data), &error)) {
    Log("Save failed: " + error);
    return false;
  }
  return true;
}

std::optional<PlayerData> SaveSystem::LoadPlayer(const std::string& dataFolder) {
  if (dataFolder.empty()) return std::nullopt;
  std::string path = PathIn(dataFolder);
  std::string bytes, why;
  switch (ReadBounded(path, bytes, why)) {
    case ReadResult::Missing:
      return std::nullopt;
    case ReadResult::Failed:
      Log("Save file unreadable: " + path + ": " + why);
      return std::nullopt;
    case ReadResult::Ok:
      break;
  }
  auto data = SaveCodec::Decode(bytes, &why);
  if (!data) Log("Save file unreadable: " + path + ": " + why);
  return data;
}

}  // namespace uc
