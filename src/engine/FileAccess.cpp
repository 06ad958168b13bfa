/*
 * Loads files into memory up to a byte limit, and replaces files by writing a neighbour and
 * renaming it over the target. Both work on raw POSIX descriptors, because the open flags decide
 * how links, FIFOs and leftovers are treated. A failure after opening closes the descriptor, and
 * the writer also removes its temporary file. The functions share no state: errors travel as a
 * status or false, with an optional text.
 */
#include "engine/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace uc {

ReadStatus ReadFileBounded(const std::string& path, std::string& out, const ReadOptions& options,
                           std::string* why) {
  out.clear();
  auto unreadable = [&](const std::string& what) {
    if (why) *why = what;
    return ReadStatus::Unreadable;
  };
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (options.followLinks ? 0 : O_NOFOLLOW);
  // O_NONBLOCK makes opening a FIFO that has no writer return at once; the regular-file check
  // below then turns it away.
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::Missing;
    if (errno == ELOOP) return unreadable("a symbolic link, which is not followed here");
    return unreadable(std::strerror(errno));
  }
  struct stat st {};
  // Asks the open descriptor, not the path, so the file checked is the one read even if the name
  // is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return unreadable("not a regular file");
  }
  // One byte beyond the limit tells a file of exactly the limit from a larger one.
  size_t want = options.maxBytes + 1;
  // The spare byte lets the loop meet the end of the file without growing the buffer. With a limit
  // of 10, a 4-byte file gets 5 bytes and a 10-byte file 11; a 12-byte file also gets 11, fills
  // them and ends as TooLarge, cut to 10.
  if (st.st_size >= 0 && static_cast<unsigned long long>(st.st_size) < want)
    want = static_cast<size_t>(st.st_size) + 1;
  out.resize(want);
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      out.clear();
      return unreadable(std::strerror(saved));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    // The file grew while it was read: keep reading up to the limit.
    if (got == out.size() && out.size() < options.maxBytes + 1)
      out.resize(std::min(options.maxBytes + 1, out.size() * 2));
  }
  ::close(fd);
  out.resize(got);
  if (got > options.maxBytes) {
    out.resize(options.maxBytes);
    return ReadStatus::TooLarge;
  }
  return ReadStatus::Ok;
}

// A file over the limit gives false, yet `out` still holds its first part.
bool ReadWholeFile(const std::string& path, std::string& out) {
  return ReadFileBounded(path, out) == ReadStatus::Ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = path + ": " + what + ": " + std::strerror(errno);
    return false;
  };
  std::string tmp = path + ".tmp";
  // A leftover from a crash, or something planted: removed (a link itself, not what it names).
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return fail("cannot remove the old temporary file");
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create temporary file");
  const char* p = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      // `fail` builds its text from errno, which close and unlink may have overwritten.
      errno = saved;
      return fail("write failed");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The bytes must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  if (::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("flush failed");
  }
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return fail("close failed");
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("rename failed");
  }
  // Make the rename itself durable.
  std::string dir = path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
  if (!dir.empty()) {
    // The target is already replaced here, so failing to open or sync the folder does not change
    // the result.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return true;
}

bool MoveAside(const std::string& path, const std::string& suffix, std::string* error) {
  std::string to = path + suffix;
  if (::rename(path.c_str(), to.c_str()) != 0) {
    if (error) *error = path + ": cannot move it to " + to + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace uc
