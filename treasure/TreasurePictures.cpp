#include "treasure/TreasurePictures.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Bitmap.h"

namespace {

uint64_t Fnv1a64(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// A name this file made: hex digits and at most one dot, never a path.
bool IsPictureName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name[0] != '.';
}

// The folder, made when missing; false when it is missing and cannot be made, or when the name
// is taken by anything but a folder.
bool EnsureFolder(const std::string& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) {
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (::lstat(dir.c_str(), &st) != 0) return false;
  }
  if (!S_ISDIR(st.st_mode)) return false;
  // Writes that a killed game left behind would otherwise stay for good: cleared once a run
  // (and again when the writable folder changes).
  static std::string cleaned;
  if (cleaned != dir) {
    engine::FileUtils::removeLeftoverTemporaries(dir);
    cleaned = dir;
  }
  return true;
}

}  // namespace

std::string TreasurePictureName(const std::string& url) {
  static const char kHex[] = "0123456789abcdef";
  const uint64_t hash = Fnv1a64(url);
  std::string name(16, '0');
  for (int i = 0; i < 16; ++i) name[15 - i] = kHex[(hash >> (4 * i)) & 15];
  if (EndsWithNoCase(url, ".png")) {
    name += ".png";
  } else if (EndsWithNoCase(url, ".jpg")) {
    name += ".jpg";
  }
  return name;
}

std::string TreasurePictureFolderPath() {
  return engine::FileUtils::getInstance()->getWritablePath() + kTreasurePictureFolder + "/";
}

std::string TreasurePicturePath(const std::string& url) {
  return TreasurePictureFolderPath() + TreasurePictureName(url);
}

bool IsTreasurePicturePresent(const std::string& name) {
  if (!IsPictureName(name)) return false;
  struct stat st {};
  return ::stat((TreasurePictureFolderPath() + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsTreasurePicture(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > kMaxTreasurePictureBytes) return false;
  engine::Bitmap picture;
  return engine::decodeBitmap(bytes, "a treasure picture", picture);
}

bool SaveTreasurePicture(const std::string& name, const std::string& bytes) {
  if (!IsPictureName(name)) return false;
  const std::string dir = TreasurePictureFolderPath();
  if (!EnsureFolder(dir.substr(0, dir.size() - 1))) {
    engine::log("SaveTreasurePicture() - %s cannot be made a folder: %s", dir.c_str(), std::strerror(errno));
    return false;
  }
  if (!engine::FileUtils::writeFileAtomic(dir + name, bytes)) {
    engine::log("SaveTreasurePicture() - %s%s cannot be written", dir.c_str(), name.c_str());
    return false;
  }
  return true;
}
