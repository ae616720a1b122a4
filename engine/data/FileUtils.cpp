/*
 * Finds resources by name, reads files whole under a size cap, and replaces files so that a
 * half-written one never takes the final name. Resource lookups all go through
 * fullPathForFilename(), which tries the roots in order. Writes go to a temporary file whose name
 * carries the process id, and setWritablePath() uses that id to clear out those left by
 * interrupted writes. Failures come back as return values, some with a log line.
 */
#include "engine/data/FileUtils.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An empty string stays empty; a slash added to it would turn it into the file system root.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string defaultWritablePath() {
  // A variable that is set but empty counts as unset, here and for HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + "match3/";
  if (const char* home = std::getenv("HOME"); home && *home) return withSlash(home) + ".local/share/match3/";
  return "/tmp/match3/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

FileUtils::FileUtils() : roots_{withSlash(M3_RESOURCE_DIR)}, writable_(defaultWritablePath()) {}

void FileUtils::setResourceRoots(std::vector<std::string> roots) {
  roots_.clear();
  for (auto& r : roots) roots_.push_back(withSlash(r));
}

void FileUtils::addResourceRootFront(const std::string& root) { roots_.insert(roots_.begin(), withSlash(root)); }

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
  searchPaths_.clear();
  for (auto& p : paths) searchPaths_.push_back(withSlash(p));
}

// stat() follows symbolic links, so a link to a regular file passes. Directories are refused even
// though access() would call them readable.
bool FileUtils::canRead(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::access(path.c_str(), R_OK) == 0;
}

// Returns the first readable match, or an empty string. The root decides first, then the name
// variant, then the search paths in order, with the bare root last. "a/../b.png" normalises to
// "b.png" and is allowed, while "a/../../b.png" becomes "../b.png" and is refused.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  if (isAbsolute(name)) return canRead(name) ? name : "";
  // A name that climbs out of the resource folders is never a resource.
  if (name.find("..") != std::string::npos && fs::path(name).lexically_normal().string().rfind("..", 0) == 0)
    return "";
  std::vector<std::string> names{name};
  const std::string pvr = ".pvr.ccz";
  // "ui.pvr.ccz" is also looked up as "ui.png". Within a root the original name wins, but a .png
  // in an earlier root beats a .pvr.ccz in a later one.
  if (name.size() > pvr.size() && name.compare(name.size() - pvr.size(), pvr.size(), pvr) == 0)
    names.push_back(name.substr(0, name.size() - pvr.size()) + ".png");
  for (const auto& root : roots_) {
    for (const auto& n : names) {
      for (const auto& sp : searchPaths_) {
        std::string p = root + sp + n;
        if (canRead(p)) return p;
      }
      std::string p = root + n;
      if (canRead(p)) return p;
    }
  }
  return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::setWritablePath(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    log("FileUtils::setWritablePath() cannot create %s: %s", dir.c_str(), ec.message().c_str());
    return false;
  }
  // Made absolute so that a later change of working directory does not move it. When the folder
  // cannot be created, the earlier path stays in use.
  writable_ = withSlash(fs::absolute(dir).string());
  removeLeftoverTemporaries(writable_);
  return true;
}

FileUtils::ReadResult FileUtils::readWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
  // Opened without blocking, so a pipe put in a file's place cannot stall the read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ReadResult::Missing;
  struct stat st {};
  // Checks the opened descriptor rather than the path, so the answer holds for the very file being
  // read even if the name is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadResult::Missing;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return ReadResult::TooLarge;
  }
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  // One byte more than the cap tells a file that grew while it was read.
  for (;;) {
    // The buffer must have room before each read, because a read of zero bytes returns 0 and would
    // pass for the end of the file. With a cap of 100 and a 100-byte file it grows to 101: reading
    // nothing more is Ok, one more byte is TooLarge.
    if (got == bytes.size()) bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return ReadResult::Missing;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (got > maxBytes) {
      ::close(fd);
      return ReadResult::TooLarge;
    }
  }
  ::close(fd);
  bytes.resize(got);
  // Assigned only here, so the caller's string is untouched on every failure.
  out = std::move(bytes);
  return ReadResult::Ok;
}

bool FileUtils::readFile(const std::string& name, std::string& out, size_t maxBytes, std::string* why) const {
  const std::string path = fullPathForFilename(name);
  ReadResult result = path.empty() ? ReadResult::Missing : readWholeFile(path, out, maxBytes);
  if (result == ReadResult::Ok) return true;
  if (why) {
    *why = result == ReadResult::Missing ? "missing or unreadable" : tooLargeText(maxBytes);
  }
  return false;
}

std::string FileUtils::tooLargeText(size_t maxBytes) {
  return "larger than the " + std::to_string(maxBytes) + " bytes allowed";
}

// Sits beside the target so the final rename stays in one directory. removeLeftoverTemporaries()
// parses this form, so the two must change together.
std::string FileUtils::temporaryPathFor(const std::string& path) { return path + ".tmp" + std::to_string(::getpid()); }

bool FileUtils::isOwnWritableFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The owner check comes first: for the superuser, access() allows writing anything.
  return st.st_uid == ::geteuid() && (st.st_mode & S_IWUSR) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Moves a file to the first free name among ".bad", ".bad.1", ".bad.2" and so on, and returns that
// name. An empty result means it was not moved.
std::string FileUtils::keepAside(const std::string& path) {
  // Far more than a player ever collects; past it the file stays where it is.
  constexpr int kMaxKept = 1000;
  for (int n = 0; n < kMaxKept; ++n) {
    const std::string bad = path + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
    // A hard link never replaces an existing name, so two starts cannot pick the same one.
    if (::link(path.c_str(), bad.c_str()) == 0) {
      // The file has two names at this point. If the old one cannot be removed, the new one is
      // dropped again.
      if (::unlink(path.c_str()) == 0) return bad;
      ::unlink(bad.c_str());
      return "";
    }
    if (errno != EEXIST) break;
  }
  // Where hard links are not allowed, a rename that checks the name first is the best left.
  for (int n = 0; n < kMaxKept; ++n) {
    const std::string bad = path + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
    struct stat st {};
    // lstat() does not follow links, so even a dangling symbolic link counts as a taken name.
    if (::lstat(bad.c_str(), &st) == 0) continue;
    return ::rename(path.c_str(), bad.c_str()) == 0 ? bad : "";
  }
  return "";
}

int FileUtils::removeLeftoverTemporaries(const std::string& dir) {
  constexpr std::time_t kStaleSeconds = 3600;
  std::error_code ec;
  int removed = 0;
  // An error while listing ends the loop through `ec` instead of throwing.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    const std::string name = entry.path().filename().string();
    const size_t tmp = name.rfind(".tmp");
    // Needs text on both sides of ".tmp", as in "save.json.tmp4321".
    if (tmp == std::string::npos || tmp == 0 || tmp + 4 == name.size()) continue;
    long pid = 0;
    const char* first = name.data() + tmp + 4;
    const char* last = name.data() + name.size();
    auto res = std::from_chars(first, last, pid);
    // The whole suffix must be a number that fits a pid_t. Zero and negative values are refused
    // because kill() would take them as process groups.
    if (res.ec != std::errc() || res.ptr != last || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // Signal 0 delivers nothing and only tests whether the process exists. Any error other than
    // ESRCH, such as a lack of permission, means it may still be writing.
    const bool writerGone = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    // Process ids are reused, so a live id does not prove the writer is still there; a file
    // untouched for over an hour is removed anyway.
    const bool stale = std::time(nullptr) - st.st_mtime > kStaleSeconds;
    if (!writerGone && !stale) continue;
    if (::unlink(entry.path().c_str()) == 0) {
      log("FileUtils: removed %s, left by a write that never finished", entry.path().c_str());
      ++removed;
    }
  }
  return removed;
}

// Writes, syncs, closes and then renames, in that order. Readers see the old file or the complete
// new one, and the sync before the rename keeps the final name from pointing at data not yet on
// disk. Each failure after the open removes the temporary and leaves the target as it was.
bool FileUtils::writeFileAtomic(const std::string& path, const std::string& data) {
  std::string tmp = temporaryPathFor(path);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("FileUtils::writeFileAtomic() cannot open %s: %s", tmp.c_str(), std::strerror(errno));
    return false;
  }
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    // write() may take only part of the data, so the loop continues from where it stopped.
    p += n;
    left -= static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  // A separate statement, so the descriptor is closed even when the sync failed.
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
