#pragma once
// Where files are found and written.
//
// Resources are looked up in a list of resource roots (a test's or user's --resources folder
// first, then the packaged resources/), and inside each root under every search path (the
// game sets the single entry "animal") and then at the root itself. The writable folder holds
// everything the game saves.
#include <cstddef>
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

  // The writable folder, always ending in '/'. setWritablePath creates it when missing and
  // removes the temporaries that killed writes left in it.
  std::string getWritablePath() const { return writable_; }
  bool setWritablePath(const std::string& dir);

  // No file the game reads whole comes near this; a bigger one is refused before it is read.
  static constexpr size_t kMaxReadBytes = 8 << 20;

  // Reads a whole resource or absolute file of at most `maxBytes`. False when it is missing,
  // unreadable or larger; `why`, when given, then says which.
  bool readFile(const std::string& name, std::string& out, size_t maxBytes = kMaxReadBytes,
                std::string* why = nullptr) const;
  // Reads a whole absolute file, telling a missing (or unreadable) one from one too large.
  enum class ReadResult { Ok, Missing, TooLarge };
  static ReadResult readWholeFile(const std::string& path, std::string& out, size_t maxBytes);
  // "larger than the N bytes allowed": how the log says a file was over its cap.
  static std::string tooLargeText(size_t maxBytes);
  // Writes a file atomically: a temporary file beside it, flushed, then renamed over it, so a
  // crash leaves either the old file or the new one. False (old file intact) on failure.
  static bool writeFileAtomic(const std::string& path, const std::string& data);
  // The temporary an atomic write of `path` by this process goes through.
  static std::string temporaryPathFor(const std::string& path);
  static bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }
  static bool canRead(const std::string& path);

  // True when the player may replace the file: it is a regular file owned by the player with
  // its owner's write permission. A file left read-only, or owned by another user, is never
  // written over, even where the folder would allow it.
  static bool isOwnWritableFile(const std::string& path);
  // Moves a file that cannot be read out of the way, to the first free name of path + ".bad",
  // ".bad.1", ".bad.2", ..., so an earlier one is never overwritten. The new path, or "" when
  // the file could not be moved (it is then left where it is).
  static std::string keepAside(const std::string& path);
  // Removes the temporaries of atomic writes ("<file>.tmp<pid>") left in `dir` by writers that
  // were killed: those of processes no longer running, and any older than an hour. The count
  // removed.
  static int removeLeftoverTemporaries(const std::string& dir);

 private:
  FileUtils();
  std::vector<std::string> roots_;
  std::vector<std::string> searchPaths_;
  std::string writable_;
};

}  // namespace engine
