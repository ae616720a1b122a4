#pragma once
// Where files are found and written.
//
// Resources are looked up in a list of resource roots (a test's or user's --resources folder
// first, then the packaged resources/), and inside each root under every search path (the
// game sets the single entry "animal") and then at the root itself. The writable folder holds
// everything the game saves.
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();

  // Resource roots, absolute folders, searched in order.
  void setResourceRoots(std::vector<std::string> roots);
  void addResourceRootFront(const std::string& root);
  const std::vector<std::string>& getResourceRoots() const { return roots_; }

  // Search paths relative to each root ("animal").
  void setSearchPaths(std::vector<std::string> paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // The absolute path of a resource, or "" when no root has it. An absolute name is returned
  // as it is when it exists. Textures named "X.pvr.ccz" are packaged as "X.png".
  std::string fullPathForFilename(const std::string& name) const;
  // True when the resource (or absolute file) can be opened for reading.
  bool isFileExist(const std::string& name) const;

  // The writable folder, always ending in '/'. setWritablePath creates it when missing.
  std::string getWritablePath() const { return writable_; }
  bool setWritablePath(const std::string& dir);

  // Reads a whole resource or absolute file; false when it cannot be read.
  bool readFile(const std::string& name, std::string& out) const;
  // Writes a file atomically: a temporary file beside it, flushed, then renamed over it, so a
  // crash leaves either the old file or the new one. False (old file intact) on failure.
  static bool writeFileAtomic(const std::string& path, const std::string& data);
  static bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }
  static bool canRead(const std::string& path);

 private:
  FileUtils();
  std::vector<std::string> roots_;
  std::vector<std::string> searchPaths_;
  std::string writable_;
};

}  // namespace engine
