#pragma once
// Where the lottery's prize pictures are kept, and which downloads count as pictures.
//
// The treasure server sends the pictures' addresses, so nothing in an address may choose a
// file: a picture's file is "treasure_pics/" in the writable folder, then the 16 hex digits of
// a 64-bit FNV-1a hash of the whole address, then ".png" or ".jpg" when the address ends so
// (in any case). Each address names one file, known before it is fetched, and two addresses
// ending in the same last segment name two files. The store, the downloads and the screens all
// go through these functions.
//
// A download is kept only when it is a PNG or JPEG picture of at most 2 MiB that decodes; it is
// written under a temporary name and renamed, so a half-written picture never counts as there.
//
// Game thread only.
#include <cstddef>
#include <string>
#include <string_view>

// The folder of the pictures, inside the writable folder.
inline constexpr const char* kTreasurePictureFolder = "treasure_pics";
// The largest picture body fetched or kept.
inline constexpr size_t kMaxTreasurePictureBytes = 2u << 20;

// The file name of the picture at `url` (no folder): "<16 hex digits>[.png|.jpg]".
std::string TreasurePictureName(const std::string& url);
// The folder, ending in '/': the writable folder followed by "treasure_pics/".
std::string TreasurePictureFolderPath();
// The whole path of the picture at `url`.
std::string TreasurePicturePath(const std::string& url);
// True when the picture named `name` (as TreasurePictureName gives) is a regular file there.
bool IsTreasurePicturePresent(const std::string& name);
// True when `bytes` are a PNG or JPEG picture of at most kMaxTreasurePictureBytes that decodes.
bool IsTreasurePicture(std::string_view bytes);
// Writes a picture as `name` into the folder (made when missing). False, with a log line, when
// the folder cannot be made or the file cannot be written; nothing is left half-written.
bool SaveTreasurePicture(const std::string& name, const std::string& bytes);
