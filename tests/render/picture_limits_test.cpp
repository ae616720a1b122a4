// Pictures whose header claims more than any picture of the game has fail at once, before the
// decoder sees them; so do files over their byte cap. A broken picture fails the same way.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Bitmap.h"
#include "enginedata/TempDir.h"

using namespace engine;
using namespace render_test;

namespace {

void put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift & 0xFF);
}

uint32_t crc32(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

void chunk(std::string& png, const std::string& type, const std::string& data) {
  put32(png, static_cast<uint32_t>(data.size()));
  const std::string body = type + data;
  png += body;
  put32(png, crc32(body));
}

// A well-formed grey PNG claiming width x height, with about `bytes` of zero rows deflated as
// stored blocks: what a decoder would set out to decode.
std::string claimingPng(uint32_t width, uint32_t height, size_t bytes) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  put32(ihdr, width);
  put32(ihdr, height);
  ihdr += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
  chunk(png, "IHDR", ihdr);
  std::string z = "\x78\x01";
  for (size_t left = bytes; left > 0;) {
    const uint16_t n = static_cast<uint16_t>(std::min<size_t>(left, 65535));
    left -= n;
    z += static_cast<char>(left == 0 ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z += std::string(n, '\0');
  }
  chunk(png, "IDAT", z);
  chunk(png, "IEND", "");
  return png;
}

// A JPEG start whose frame claims width x height, then junk where the picture would be.
std::string claimingJpeg(uint16_t width, uint16_t height) {
  std::string j = "\xFF\xD8";
  j += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
  j += std::string("\xFF\xFF\xC0\x00\x11\x08", 6);  // a fill byte before the frame marker
  j += static_cast<char>(height >> 8);
  j += static_cast<char>(height & 0xFF);
  j += static_cast<char>(width >> 8);
  j += static_cast<char>(width & 0xFF);
  j += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return j + std::string(40000, '\x55');
}

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string lastLogLine() {
  const auto lines = recentLogLines();
  return lines.empty() ? "" : lines.back();
}

class PictureLimitsTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    setLogToStderr(false);
    clearLog();
  }
  void TearDown() override {
    setLogToStderr(true);
    RenderTest::TearDown();
  }
  std::string write(const std::string& name, const std::string& bytes) {
    testing_support::writeText(dir + name, bytes);
    return dir + name;
  }
};

TEST_F(PictureLimitsTest, AHugeClaimFailsAtOnceWithoutDecoding) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"huge.png", claimingPng(65535, 65535, 47 * 1024)},
      {"wide.png", claimingPng(4097, 1, 4098)},
      {"huge.jpg", claimingJpeg(65535, 65535)},
      {"tall.jpg", claimingJpeg(1, 4097)},
  };
  for (const Case& c : cases) {
    const std::string path = write(c.name, c.bytes);
    const long before = peakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    Bitmap b;
    EXPECT_FALSE(loadBitmap(path, b)) << c.name;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The header is the whole story: the log says the size was refused, so no decoder ran.
    EXPECT_NE(lastLogLine().find("outside the 4096x4096 allowed"), std::string::npos) << lastLogLine();
    EXPECT_NE(lastLogLine().find(path), std::string::npos) << lastLogLine();
    EXPECT_LT(peakKilobytes() - before, 32 * 1024) << c.name;
    EXPECT_LT(seconds, 1.0) << c.name;
    EXPECT_TRUE(b.empty());
  }
  EXPECT_EQ(TextureCache::getInstance()->addImage(dir + "huge.png"), nullptr);
}

TEST_F(PictureLimitsTest, PicturesUpToTheLimitStillLoad) {
  Bitmap b;
  ASSERT_TRUE(loadBitmap(writeSolidPNG("edge.png", kMaxPictureSide, 2, kRed), b));
  EXPECT_EQ(b.width, kMaxPictureSide);
  EXPECT_FALSE(loadBitmap(writeSolidPNG("over.png", kMaxPictureSide + 1, 2, kRed), b));
  ASSERT_TRUE(loadBitmap(std::string(M3_RESOURCE_DIR) + "/animal/login_bg.jpg", b));
  EXPECT_EQ(b.width, 540);
  EXPECT_EQ(b.height, 960);
}

TEST_F(PictureLimitsTest, HeadersAreReadAsTheDecoderReadsThem) {
  const std::string png = testing_support::readText(writeSolidPNG("small.png", 7, 5, kBlue));
  const std::string jpg = testing_support::readText(std::string(M3_RESOURCE_DIR) + "/animal/login_bg.jpg");
  std::string notIhdr = png;
  notIhdr.replace(12, 4, "IDAT");
  std::string sosFirst = "\xFF\xD8\xFF\xDA\x00\x02";
  std::string tableThenFrame = std::string("\xFF\xD8\xFF\xC4\x00\x07\x00\x10\x00\x20\x00", 11) +
                               std::string("\xFF\xC2\x00\x0B\x08\x00\x30\x00\x40\x01\x01\x11\x00", 13);
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    int width, height;
  };
  const Case cases[] = {
      {"a PNG", png, true, 7, 5},
      {"a JPEG", jpg, true, 540, 960},
      {"a table segment, then a progressive frame", tableThenFrame, true, 64, 48},
      {"a PNG whose first chunk is not IHDR", notIhdr, false, 0, 0},
      {"a PNG cut inside its header", png.substr(0, 20), false, 0, 0},
      {"a JPEG cut inside its frame", jpg.substr(0, 100), false, 0, 0},
      {"picture data before any frame", sosFirst, false, 0, 0},
      {"neither", "GIF89a", false, 0, 0},
      {"nothing", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    const char* type = nullptr;
    EXPECT_EQ(readPictureSize(c.bytes, w, h, type), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(w, c.width) << c.name;
      EXPECT_EQ(h, c.height) << c.name;
    }
  }
  // A GIF or a bitmap is no picture of ours, whatever else could decode it.
  Bitmap b;
  EXPECT_FALSE(decodeBitmap("GIF89a\x01\x00\x01\x00", "sent.gif", b));
  EXPECT_NE(lastLogLine().find("not a PNG or JPEG"), std::string::npos) << lastLogLine();
}

TEST_F(PictureLimitsTest, DownloadsHaveASmallerByteCap) {
  // A valid picture padded after its end: decoders ignore the padding, the caps do not.
  const std::string padded =
      testing_support::readText(writeSolidPNG("pad.png", 4, 4, kGreen)) + std::string(kMaxDownloadedPictureBytes, '\0');
  Bitmap b;
  EXPECT_TRUE(loadBitmap(write("packaged.png", padded), b));
  EXPECT_FALSE(decodeBitmap(padded, "download", b));
  EXPECT_NE(lastLogLine().find("larger than the"), std::string::npos) << lastLogLine();

  testing_support::TempDir writable;
  const std::string saved = FileUtils::getInstance()->getWritablePath();
  ASSERT_TRUE(FileUtils::getInstance()->setWritablePath(writable.path()));
  testing_support::writeText(writable.file("prize.png"), padded);
  EXPECT_EQ(TextureCache::getInstance()->addImage(writable.file("prize.png")), nullptr);
  EXPECT_NE(lastLogLine().find("larger than the"), std::string::npos) << lastLogLine();
  EXPECT_NE(TextureCache::getInstance()->addImage(dir + "packaged.png"), nullptr);
  FileUtils::getInstance()->setWritablePath(saved);
}

}  // namespace
