/*
 * Packs and unpacks message fields bit by bit over one byte vector. Writing appends at bitCount_,
 * and reading advances a separate readBit_ that never passes bitCount_. Integers, booleans and
 * records go through writeBits and peekBits at whatever bit the stream has reached, while strings
 * align first and copy whole bytes. Each read checks the remaining bits before it touches the
 * target or the position, and peekBits itself relies on that check. Writer and reader must go
 * through the same fields in the same order, as no type information is stored.
 */
#include "engine/net/BitStream.h"

#include <algorithm>

namespace engine {

BitStream::BitStream(const uint8_t* data, size_t length)
    : bytes_(data, data + length), bitCount_(length * 8) {}

void BitStream::writeBits(uint64_t value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    // A count divisible by 8 means the last byte is full. New bytes start as zero, so only one
    // bits need setting: true followed by the byte FF gives FF 80.
    if (bitCount_ % 8 == 0) bytes_.push_back(0);
    if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80u >> (bitCount_ % 8));
    ++bitCount_;
  }
}

// Only the count moves, for example from 9 to 16; the skipped bits of the last byte are already
// zero.
void BitStream::alignWrite() { bitCount_ = (bitCount_ + 7) / 8 * 8; }

void BitStream::writeString(std::string_view text) {
  const size_t length = std::min<size_t>(text.size(), 0xFFFF);
  writeUInt16(static_cast<uint16_t>(length));
  alignWrite();
  // Whole bytes can be appended only because alignWrite has made bitCount_ equal to the vector's
  // size in bits.
  bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
  bitCount_ += length * 8;
}

void BitStream::writeRecord(const void* image, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(image);
  // Counting from size down to 1 keeps the unsigned index from wrapping. An image 01 02 03 04 is
  // sent as 04 03 02 01.
  for (size_t i = size; i > 0; --i) writeUInt8(bytes[i - 1]);
}

uint64_t BitStream::peekBits(size_t bit, int count) const {
  uint64_t value = 0;
  for (int i = 0; i < count; ++i, ++bit) {
    value = (value << 1) | ((bytes_[bit / 8] >> (7 - bit % 8)) & 1u);
  }
  return value;
}

template <class T>
bool BitStream::readInteger(T& out, int bits) {
  if (unreadBits() < static_cast<size_t>(bits)) return false;
  out = static_cast<T>(peekBits(readBit_, bits));
  readBit_ += static_cast<size_t>(bits);
  return true;
}

bool BitStream::readUInt8(uint8_t& out) { return readInteger(out, 8); }
bool BitStream::readUInt16(uint16_t& out) { return readInteger(out, 16); }
bool BitStream::readInt32(int32_t& out) { return readInteger(out, 32); }
bool BitStream::readUInt32(uint32_t& out) { return readInteger(out, 32); }
bool BitStream::readInt64(int64_t& out) { return readInteger(out, 64); }

bool BitStream::readBool(bool& out) {
  if (unreadBits() < 1) return false;
  out = peekBits(readBit_, 1) != 0;
  ++readBit_;
  return true;
}

bool BitStream::readString(std::string& out) {
  if (unreadBits() < 16) return false;
  const size_t length = peekBits(readBit_, 16);
  // The first byte boundary after the length field. From bit 1 the length ends at bit 17, and (1 +
  // 16 + 7) / 8 * 8 puts the text at bit 24.
  const size_t textStart = (readBit_ + 16 + 7) / 8 * 8;
  // The first test must come first, as the unsigned subtraction in the second would wrap if the
  // padding ran past the end.
  if (textStart > bitCount_ || (bitCount_ - textStart) / 8 < length) return false;
  out.assign(reinterpret_cast<const char*>(bytes_.data()) + textStart / 8, length);
  readBit_ = textStart + length * 8;
  return true;
}

bool BitStream::readRecord(void* image, size_t size) {
  // Checked for the whole record up front, so the image is never left half filled. Dividing the
  // bits left avoids an overflow in size * 8.
  if (unreadBits() / 8 < size) return false;
  auto* bytes = static_cast<uint8_t*>(image);
  for (size_t i = size; i > 0; --i) {
    bytes[i - 1] = static_cast<uint8_t>(peekBits(readBit_, 8));
    readBit_ += 8;
  }
  return true;
}

bool BitStream::skipBytes(size_t count) {
  if (unreadBits() / 8 < count) return false;
  // Moves by whole bytes from the current bit and does not align: from bit 3, skipping one byte
  // leads to bit 11.
  readBit_ += count * 8;
  return true;
}

}  // namespace engine
