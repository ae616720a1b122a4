#pragma once
// The bit-level encoding of the game's server messages.
//
// Bits fill each byte from the most significant bit down and nothing is re-aligned between
// fields, so a boolean (one bit) shifts every later integer off the byte boundary until a
// string re-aligns the stream:
//   - 8/16/32/64-bit integers: two's complement, most significant byte first, at the current bit;
//   - booleans: one bit, 1 for true;
//   - strings: a 16-bit length at the current bit, zero bits up to the next byte boundary, then
//     the bytes (no terminator); an empty string still re-aligns;
//   - fixed records: the little-endian memory image sent back to front (last byte first), at the
//     current bit;
//   - a message ends with zero bits up to a whole byte.
// Reads never run past the data: a read that does not fit returns false and changes neither the
// target nor the read position, so a short message leaves the missing fields as initialised.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BitStream {
 public:
  // An empty stream, for writing.
  BitStream() = default;
  // A stream over a copy of `length` bytes, for reading from the first bit.
  BitStream(const uint8_t* data, size_t length);

  void writeUInt8(uint8_t value) { writeBits(value, 8); }
  void writeUInt16(uint16_t value) { writeBits(value, 16); }
  void writeInt32(int32_t value) { writeBits(static_cast<uint32_t>(value), 32); }
  void writeUInt32(uint32_t value) { writeBits(value, 32); }
  void writeInt64(int64_t value) { writeBits(static_cast<uint64_t>(value), 64); }
  void writeBool(bool value) { writeBits(value ? 1 : 0, 1); }
  // Strings longer than 65535 bytes are cut to 65535.
  void writeString(std::string_view text);
  // Writes the record image `size` bytes long, last byte first.
  void writeRecord(const void* image, size_t size);

  bool readUInt8(uint8_t& out);
  bool readUInt16(uint16_t& out);
  bool readInt32(int32_t& out);
  bool readUInt32(uint32_t& out);
  bool readInt64(int64_t& out);
  bool readBool(bool& out);
  bool readString(std::string& out);
  // Reads `size` bytes and stores them back to front into the record image.
  bool readRecord(void* image, size_t size);
  // Moves the read position forward (the message identifier byte, fields a reader ignores);
  // false, and no move, when fewer bytes are left.
  bool skipBytes(size_t count);

  // The written bytes; the last one is padded with zero bits.
  const uint8_t* data() const { return bytes_.data(); }
  size_t sizeInBytes() const { return bytes_.size(); }
  size_t sizeInBits() const { return bitCount_; }
  size_t readPositionInBits() const { return readBit_; }
  size_t unreadBits() const { return bitCount_ - readBit_; }

 private:
  void writeBits(uint64_t value, int count);
  void alignWrite();
  // Reads `count` (<= 64) bits at `bit`, most significant first.
  uint64_t peekBits(size_t bit, int count) const;
  template <class T>
  bool readInteger(T& out, int bits);

  std::vector<uint8_t> bytes_;
  size_t bitCount_ = 0;
  size_t readBit_ = 0;
};

}  // namespace engine
