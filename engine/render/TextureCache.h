#pragma once
// The shared textures of picture files, keyed by their full path.
//
// A file that changed on disk (modification time or size) since it was loaded is loaded again on
// the next request, so a picture the game rewrites (its screenshot) is never shown stale.
// Asynchronous loads decode on a worker thread; the texture is made and the completion called on
// the game thread at the start of a later frame. Headless that frame is always the next one, so
// two runs of the same script see the same frames.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache* getInstance();

  // The texture of a picture file (resolved through FileUtils), loaded now when not cached or
  // changed on disk. Null (and a log line) when the file is missing or cannot be decoded.
  Texture2D* addImage(const std::string& name);
  // Loads on a worker thread; `done` gets the texture, or null when the file is missing or bad.
  void addImageAsync(const std::string& name, std::function<void(Texture2D*)> done);
  // Registers a texture made in memory under a key of the caller's choice.
  void addTexture(const std::string& key, Texture2D* texture);

  // The cached texture of a name or key, or null; never loads.
  Texture2D* getTextureForKey(const std::string& name) const;
  // Loads the file again even when it looks unchanged; null when it cannot be read.
  Texture2D* reloadTexture(const std::string& name);

  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& name);
  // Drops the textures that nothing but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const { return textures_.size(); }
  // Asynchronous loads whose completion has not run yet.
  size_t getPendingCount() const { return jobs_.size(); }

 private:
  TextureCache();
  struct Stamp {
    int64_t mtimeNs = 0;
    int64_t size = -1;
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    RefPtr<Texture2D> texture;
    Stamp stamp;
  };
  struct Job;

  std::string keyFor(const std::string& name) const;
  static bool stampOf(const std::string& path, Stamp& out);
  Texture2D* insert(const std::string& path, const Stamp& stamp, Bitmap bitmap);
  void finishJob(int id);

  std::map<std::string, Entry> textures_;
  std::map<int, std::unique_ptr<Job>> jobs_;
  int nextJob_ = 1;
};

}  // namespace engine
