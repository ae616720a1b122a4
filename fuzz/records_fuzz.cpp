// The host's answers and the game server's replies fill fixed-width text fields, and the match
// values are kept under keys the server sends. Whatever the text and the keys, a field holds
// at most its width minus one byte, always ends in a zero and reads back as a prefix of what
// was put in; and a value stored under any keys reads back as itself.
// fuzz-sources: data/Records.cpp
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "data/Records.h"

namespace {

template <size_t N>
void checkField(char (&field)[N], std::string_view text) {
  CopyFixedText(field, text);
  if (field[N - 1] != '\0') __builtin_trap();
  const std::string back = FixedText(field);
  if (back.size() >= N || text.substr(0, back.size()) != back) __builtin_trap();
  if (text.find('\0') == std::string_view::npos && back.size() != std::min(text.size(), N - 1)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  _QZRoom room;
  checkField(room.roomname, text);
  checkField(room.ip, text);
  _QZRegistLoginRes login;
  checkField(login.nickname, text);
  checkField(login.password, text);
  _GoldRank row;
  checkField(row.msNick, text);
  _QZLuckyInfoItem prize;
  checkField(prize.name, text);
  _QZLuckDrawRes draw;
  checkField(draw.msg, text);

  if (size >= 4 * sizeof(int32_t) + sizeof(int32_t)) {
    _SecretCode code;
    std::memcpy(code.key, data, sizeof code.key);
    int32_t plain = 0;
    std::memcpy(&plain, data + sizeof code.key, sizeof plain);
    if (code.Decode(code.Encode(plain)) != plain) __builtin_trap();
  }
  return 0;
}
