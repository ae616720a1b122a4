#include "engine/data/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string defaultWritablePath() {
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

bool FileUtils::canRead(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::access(path.c_str(), R_OK) == 0;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  if (isAbsolute(name)) return canRead(name) ? name : "";
  // A name that climbs out of the resource folders is never a resource.
  if (name.find("..") != std::string::npos && fs::path(name).lexically_normal().string().rfind("..", 0) == 0)
    return "";
  std::vector<std::string> names{name};
  const std::string pvr = ".pvr.ccz";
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
  writable_ = withSlash(fs::absolute(dir).string());
  return true;
}

bool FileUtils::readFile(const std::string& name, std::string& out) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

bool FileUtils::writeFileAtomic(const std::string& path, const std::string& data) {
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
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
    p += n;
    left -= static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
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
