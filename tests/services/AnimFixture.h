/*
 * Writes a small sprite sheet and its plist into the test's folder and puts that folder first
 * among the engine's resource roots, so tests load the sheet by its relative name. The roots
 * belong to a shared FileUtils instance, so they are saved in SetUp and put back in TearDown.
 */
#pragma once
// A headless director with a resource folder of the test's own holding one small sheet,
// "anim/mascot.plist": "m_red.png", "m_green.png" and "m_blue.png", 10 x 10 each.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "render/RenderFixture.h"

namespace services_test {

class AnimTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::filesystem::create_directories(dir + "anim");
    // Colours fill columns 0-9, 15-24 and 30-39, with clear gaps between them; the frame
    // rectangles in the plist must match these.
    writePNG("anim/mascot.png", 40, 10, [](int x, int) {
      if (x < 10) return render_test::kRed;
      if (x >= 15 && x < 25) return render_test::kGreen;
      if (x >= 30) return render_test::kBlue;
      return render_test::kClear;
    });
    write("anim/mascot.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>m_red.png</key><dict><key>frame</key><string>{{0,0},{10,10}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><string>0</string><key>sourceSize</key><string>{10,10}</string></dict>
  <key>m_green.png</key><dict><key>frame</key><string>{{15,0},{10,10}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><string>0</string><key>sourceSize</key><string>{10,10}</string></dict>
  <key>m_blue.png</key><dict><key>frame</key><string>{{30,0},{10,10}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><string>0</string><key>sourceSize</key><string>{10,10}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><string>m3sheet-1</string><key>textureFileName</key><string>mascot.png</string><key>size</key><string>{40,10}</string></dict>
</dict></plist>)");
    // Must be read before the folder is added, or TearDown would restore it too.
    savedRoots_ = engine::FileUtils::getInstance()->getResourceRoots();
    engine::FileUtils::getInstance()->addResourceRootFront(dir);
  }
  void TearDown() override {
    engine::FileUtils::getInstance()->setResourceRoots(savedRoots_);
    RenderTest::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir + name) << text; }

  std::vector<std::string> savedRoots_;
};

}  // namespace services_test
