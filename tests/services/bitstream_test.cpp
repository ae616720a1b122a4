#include "engine/net/BitStream.h"

#include <gtest/gtest.h>

#include <vector>

using engine::BitStream;

namespace {

std::vector<uint8_t> bytesOf(const BitStream& s) {
  return std::vector<uint8_t>(s.data(), s.data() + s.sizeInBytes());
}

BitStream readerOf(const std::vector<uint8_t>& bytes) {
  return BitStream(bytes.data(), bytes.size());
}

}  // namespace

// The score report: a boolean in the middle pushes every later integer one bit off the byte
// boundary, and the message ends padded to a whole byte.
TEST(BitStream, ScoreReportMatchesTheWireBytes) {
  BitStream s;
  s.writeUInt8(145);
  s.writeInt32(7);
  s.writeInt32(2);
  s.writeBool(true);
  s.writeInt32(30);
  s.writeInt32(120);
  s.writeInt32(5);
  s.writeInt32(0);
  const std::vector<uint8_t> expected = {0x91, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x02,
                                         0x80, 0x00, 0x00, 0x0f, 0x00, 0x00, 0x00, 0x3c, 0x00,
                                         0x00, 0x00, 0x02, 0x80, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(bytesOf(s), expected);
  EXPECT_EQ(s.sizeInBits(), 201u);

  BitStream r = readerOf(expected);
  ASSERT_TRUE(r.skipBytes(1));
  int32_t player = 0, zone = 0, move = 0, total = 0, steps = 0, tool = -1;
  bool final = false;
  ASSERT_TRUE(r.readInt32(player) && r.readInt32(zone) && r.readBool(final) &&
              r.readInt32(move) && r.readInt32(total) && r.readInt32(steps) &&
              r.readInt32(tool));
  EXPECT_EQ(player, 7);
  EXPECT_EQ(zone, 2);
  EXPECT_TRUE(final);
  EXPECT_EQ(move, 30);
  EXPECT_EQ(total, 120);
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(tool, 0);
}

TEST(BitStream, StringIsLengthThenAlignedBytes) {
  BitStream s;
  s.writeUInt8(149);
  s.writeString("abc");
  EXPECT_EQ(bytesOf(s), (std::vector<uint8_t>{0x95, 0x00, 0x03, 0x61, 0x62, 0x63}));

  // After a boolean the length starts one bit in; the text starts at the next byte.
  BitStream t;
  t.writeBool(true);
  t.writeString("");
  t.writeBool(true);
  t.writeString("Z");
  EXPECT_EQ(bytesOf(t), (std::vector<uint8_t>{0x80, 0x00, 0x00, 0x80, 0x00, 0x80, 'Z'}));

  BitStream r = readerOf(bytesOf(t));
  bool a = false, b = false;
  std::string empty = "x", z;
  ASSERT_TRUE(r.readBool(a) && r.readString(empty) && r.readBool(b) && r.readString(z));
  EXPECT_TRUE(a && b);
  EXPECT_EQ(empty, "");
  EXPECT_EQ(z, "Z");
  EXPECT_EQ(r.unreadBits(), 0u);
}

TEST(BitStream, NegativeAndWideIntegersAreBigEndianTwosComplement) {
  BitStream s;
  s.writeInt32(-2);
  s.writeInt64(0x0102030405060708LL);
  s.writeUInt16(0xBEEF);
  EXPECT_EQ(bytesOf(s), (std::vector<uint8_t>{0xff, 0xff, 0xff, 0xfe, 1, 2, 3, 4, 5, 6, 7, 8,
                                              0xbe, 0xef}));
  BitStream r = readerOf(bytesOf(s));
  int32_t n = 0;
  int64_t w = 0;
  uint16_t h = 0;
  ASSERT_TRUE(r.readInt32(n) && r.readInt64(w) && r.readUInt16(h));
  EXPECT_EQ(n, -2);
  EXPECT_EQ(w, 0x0102030405060708LL);
  EXPECT_EQ(h, 0xBEEF);
}

// A fixed record travels as its little-endian image reversed: last field first, each integer
// big-endian, each text back to front.
TEST(BitStream, RecordIsItsImageBackToFront) {
  struct Row {
    int32_t number;
    char text[4];
  };
  Row row{0x11223344, {'a', 'b', 'c', 0}};
  BitStream s;
  s.writeBool(false);  // records are read at the bit position, not re-aligned
  s.writeRecord(&row, sizeof row);
  BitStream r = readerOf(bytesOf(s));
  bool flag = true;
  ASSERT_TRUE(r.readBool(flag));
  Row back{};
  ASSERT_TRUE(r.readRecord(&back, sizeof back));
  EXPECT_FALSE(flag);
  EXPECT_EQ(back.number, 0x11223344);
  EXPECT_STREQ(back.text, "abc");

  BitStream aligned;
  aligned.writeRecord(&row, sizeof row);
  EXPECT_EQ(bytesOf(aligned), (std::vector<uint8_t>{0, 'c', 'b', 'a', 0x11, 0x22, 0x33, 0x44}));
}

// A short message leaves the missing fields as they were and does not move the reader.
TEST(BitStream, ShortDataLeavesTargetsAlone) {
  const std::vector<uint8_t> bytes = {0x00, 0x05, 'h', 'i'};
  BitStream r = readerOf(bytes);
  std::string text = "unchanged";
  EXPECT_FALSE(r.readString(text));  // says 5 bytes, has 2
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(r.readPositionInBits(), 0u);

  ASSERT_TRUE(r.skipBytes(1));
  int32_t value = 42;
  EXPECT_FALSE(r.readInt32(value));  // 3 bytes left
  EXPECT_EQ(value, 42);
  int64_t wide = 9;
  EXPECT_FALSE(r.readInt64(wide));
  EXPECT_EQ(wide, 9);
  char image[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_FALSE(r.readRecord(image, sizeof image));
  EXPECT_EQ(image[0], 1);
  uint8_t byte = 0;
  EXPECT_TRUE(r.readUInt8(byte));
  EXPECT_EQ(byte, 5);
  EXPECT_FALSE(r.skipBytes(3));
}
