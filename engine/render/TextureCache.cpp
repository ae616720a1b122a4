/*
 * Loads picture files into shared textures and reuses them while the file's stamp is unchanged.
 * addImage does everything at once. addImageAsync leaves only the decoding to a worker thread, and
 * finishJob then runs on the game thread to join the worker, store the texture and call back. The
 * maps have no lock, so textures_ and jobs_ must be touched on the game thread only.
 */
#include "engine/render/TextureCache.h"

#include <sys/stat.h>

#include <thread>
#include <vector>

#include "engine/base/GameThread.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"

namespace engine {

// One asynchronous load: the worker fills `bitmap` and `ok`; the game thread joins it.
struct TextureCache::Job {
  // Empty when the file was not found; the completion then gets null.
  std::string path;
  Stamp stamp;
  std::function<void(Texture2D*)> done;
  // Must be joined before bitmap and ok are read, and before the job is destroyed, since
  // destroying a joinable std::thread ends the process.
  std::thread worker;
  Bitmap bitmap;
  bool ok = false;
};

namespace {

// Pictures in the writable folder came from a download (or are the game's screenshot); they
// get the smaller byte cap.
size_t byteCapFor(const std::string& path) {
  const std::string writable = FileUtils::getInstance()->getWritablePath();
  return path.compare(0, writable.size(), writable) == 0 ? kMaxDownloadedPictureBytes : kMaxPictureFileBytes;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
  // Never destroyed: textures may still be held by nodes while the process exits.
  static TextureCache* instance = new TextureCache();
  return instance;
}

TextureCache::TextureCache() { initImageDecoders(); }

std::string TextureCache::keyFor(const std::string& name) const {
  std::string path = FileUtils::getInstance()->fullPathForFilename(name);
  return path.empty() ? name : path;
}

// Accepts regular files only, and leaves out untouched on failure.
bool TextureCache::stampOf(const std::string& path, Stamp& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  out.size = static_cast<int64_t>(st.st_size);
  return true;
}

Texture2D* TextureCache::insert(const std::string& path, const Stamp& stamp, Bitmap bitmap) {
  Texture2D* tex = Texture2D::createWithBitmap(std::move(bitmap));
  if (!tex) return nullptr;
  tex->setPath(path);
  // Replaces an older entry for the path; whoever still holds a reference to the old texture keeps
  // the old picture.
  textures_[path] = Entry{tex, stamp};
  return tex;
}

Texture2D* TextureCache::addImage(const std::string& name) {
  const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
  Stamp stamp;
  // The stamp is taken before decoding. If the file is rewritten meanwhile, the stored stamp is
  // the older one and the next request loads again.
  if (path.empty() || !stampOf(path, stamp)) {
    log("TextureCache::addImage() no picture \"%s\"", name.c_str());
    return nullptr;
  }
  auto it = textures_.find(path);
  if (it != textures_.end() && it->second.stamp == stamp) return it->second.texture.get();
  Bitmap b;
  if (!loadBitmap(path, b, byteCapFor(path))) return nullptr;
  return insert(path, stamp, std::move(b));
}

void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture2D*)> done) {
  const int id = nextJob_++;
  auto job = std::make_unique<Job>();
  job->done = std::move(done);
  job->path = FileUtils::getInstance()->fullPathForFilename(name);
  if (job->path.empty() || !stampOf(job->path, job->stamp)) {
    log("TextureCache::addImageAsync() no picture \"%s\"", name.c_str());
    job->path.clear();
  }
  auto it = textures_.find(job->path);
  const bool cached = it != textures_.end() && it->second.stamp == job->stamp;
  const bool headless = Director::getInstance()->isHeadless();
  Job* raw = job.get();
  // Stored before the worker starts, so finishJob can find it. Moving the unique_ptr does not move
  // the Job, so raw stays valid.
  jobs_[id] = std::move(job);
  if (!raw->path.empty() && !cached) {
    // The cap is worked out here, on the calling thread, as the lambda is built. The worker itself
    // touches only its own job, never the maps.
    raw->worker = std::thread([raw, id, headless, cap = byteCapFor(raw->path)] {
      raw->ok = loadBitmap(raw->path, raw->bitmap, cap);
      // In a window the completion runs as soon as the picture is ready.
      if (!headless) runOnGameThread([id] { TextureCache::getInstance()->finishJob(id); });
    });
    // Queued at once rather than when decoding ends, so the frame does not depend on the worker's
    // speed.
    if (headless) runOnGameThread([id] { TextureCache::getInstance()->finishJob(id); });
  } else {
    // Missing or already cached: still completes on a later frame, like any other load.
    runOnGameThread([id] { TextureCache::getInstance()->finishJob(id); });
  }
}

void TextureCache::finishJob(int id) {
  auto it = jobs_.find(id);
  if (it == jobs_.end()) return;
  std::unique_ptr<Job> job = std::move(it->second);
  // Taken out before the callback runs, so the callback can start new loads and the pending count
  // no longer includes this one.
  jobs_.erase(it);
  // Headless the decode may still be running: waiting here pins the completion to this frame.
  if (job->worker.joinable()) job->worker.join();
  Texture2D* tex = nullptr;
  if (!job->path.empty()) {
    auto found = textures_.find(job->path);
    // When two loads of one file overlap, the second finds the first one's texture here and drops
    // its own bitmap, so both callers share one texture.
    if (found != textures_.end() && found->second.stamp == job->stamp)
      tex = found->second.texture.get();
    else if (job->ok)
      tex = insert(job->path, job->stamp, std::move(job->bitmap));
  }
  if (job->done) job->done(tex);
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
  if (!texture || key.empty()) return;
  // The default stamp has size -1, which no real file matches, so addImage on a path registered
  // this way loads the file and replaces the entry.
  textures_[key] = Entry{texture, Stamp{}};
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(keyFor(name));
  // Keys given to addTexture need not be paths, so the name is also tried as it stands.
  if (it == textures_.end()) it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.texture.get();
}

Texture2D* TextureCache::reloadTexture(const std::string& name) {
  // The entry goes first, because addImage would otherwise return it for an unchanged stamp. If
  // loading then fails, nothing is cached under the name.
  removeTextureForKey(name);
  return addImage(name);
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second.texture.get() == texture) {
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& name) {
  if (textures_.erase(keyFor(name)) == 0) textures_.erase(name);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 means only this map's entry holds the texture.
    if (it->second.texture->getReferenceCount() == 1)
      it = textures_.erase(it);
    else
      ++it;
  }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
