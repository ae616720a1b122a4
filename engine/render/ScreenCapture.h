#pragma once
// Saving the screen as a picture.
#include <functional>
#include <string>

namespace engine {

// Draws the next frame (even headless), writes it as a PNG named `file` in the writable folder
// and then calls done(success, full path) on the game thread, right after that frame. Only plain
// file names are taken: a name with a folder in it fails (done(false, "")) on the next frame.
void captureScreen(std::function<void(bool, const std::string&)> done, const std::string& file);

// The full path a plain file name gets in the writable folder, or "" when the name is not plain.
std::string writablePathFor(const std::string& file);

}  // namespace engine
