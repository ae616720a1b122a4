/*
 * Turns short comma-separated texts into numbers, pairs, maps, a point and a progress record. Each
 * parser strips unwanted characters from a copy, splits it with splitdou and converts the pieces
 * with one of the number readers. Bad input becomes zeros or an empty result; only DecodeProgress,
 * run on the map from ParseProgressPairs, reports failure.
 */
#include "data/ParseText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// Digits from `i` on, accumulated with the clamp at `limit` (no overflow on any length).
long long readDigits(std::string_view text, size_t i, long long limit) {
  long long acc = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Once acc passes the limit, further digits are skipped, so it never exceeds ten times the
    // limit plus 9. With INT_MAX, "99999999999" stops at 9999999999 and returns 2147483647.
    if (acc <= limit) acc = acc * 10 + (text[i] - '0');
  }
  return std::min(acc, limit);
}

bool isAtoiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string withoutChars(std::string text, std::string_view chars) {
  for (char c : chars) trim(text, c);
  return text;
}

float readLeadingFloat(std::string_view text) {
  float out = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", which the finite test turns into 0. It takes no
  // leading plus sign, so "+1.5" reads as 0, while "0.5x" gives 0.5.
  if (res.ec != std::errc() || !std::isfinite(out)) return 0;
  return out;
}

}  // namespace

void trim(std::string& text, char c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); }

void splitdou(const std::string& text, std::vector<std::string>& pieces) {
  pieces.clear();
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    // After a trailing comma start equals the text's size, where substr is still valid and gives
    // an empty piece.
    if (comma == std::string::npos) {
      pieces.push_back(text.substr(start));
      return;
    }
    pieces.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

void splitdou(const std::string& text, std::vector<int>& numbers) {
  numbers.clear();
  // Without this an empty text would split into one empty piece and give a list holding a single
  // 0.
  if (text.empty()) return;
  std::vector<std::string> pieces;
  splitdou(text, pieces);
  numbers.reserve(pieces.size());
  for (const auto& p : pieces) numbers.push_back(ReadAtoi(p));
}

int ReadAtoi(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isAtoiSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // One above INT_MAX, so "-2147483648" still reads exactly; the positive case is clamped again
  // below.
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  long long v = readDigits(text, i, limit);
  if (negative) return static_cast<int>(-v);
  return static_cast<int>(std::min<long long>(v, INT_MAX));
}

int ReadLeadingDigits(std::string_view text) { return static_cast<int>(readDigits(text, 0, INT_MAX)); }

std::vector<std::pair<int, int>> ParsePairList(const std::string& text) {
  std::vector<std::pair<int, int>> pairs;
  if (text.empty()) return pairs;
  std::vector<int> numbers;
  splitdou(withoutChars(text, "{}[] \t"), numbers);
  // With an odd count, numbers[i + 1] below would read past the end.
  if (numbers.size() % 2 != 0) return pairs;
  pairs.reserve(numbers.size() / 2);
  for (size_t i = 0; i < numbers.size(); i += 2) pairs.emplace_back(numbers[i], numbers[i + 1]);
  return pairs;
}

std::map<int, int> ParseNumberMap(const std::string& text) {
  std::map<int, int> map;
  if (text.empty()) return map;
  std::vector<int> numbers;
  splitdou(withoutChars(text, "{} \t"), numbers);
  if (numbers.size() % 2 != 0) return map;
  for (size_t i = 0; i < numbers.size(); i += 2) map.emplace(numbers[i], numbers[i + 1]);
  return map;
}

engine::Vec2 ParsePoint(const std::string& text) {
  std::string t = withoutChars(text, " \t");
  if (t.size() < 3 || t.front() != '{' || t.back() != '}') return {};
  t = t.substr(1, t.size() - 2);
  std::vector<std::string> pieces;
  splitdou(t, pieces);
  if (pieces.size() != 2) return {};
  return {readLeadingFloat(pieces[0]), readLeadingFloat(pieces[1])};
}

std::map<int, std::string> ParseProgressPairs(const std::string& text) {
  std::map<int, std::string> map;
  std::vector<std::string> pieces;
  splitdou(withoutChars(text, "{} \t"), pieces);
  // An empty text needs no check of its own: it splits into one empty piece, an odd count.
  if (pieces.size() % 2 != 0) return map;
  for (size_t i = 0; i < pieces.size(); i += 2) map.emplace(ReadLeadingDigits(pieces[i]), pieces[i + 1]);
  return map;
}

bool DecodeProgress(const std::map<int, std::string>& pairs, SavedProgress& out) {
  // Checking the keys first keeps the at() calls below from throwing, and out is assigned only at
  // the end, so a false return leaves it untouched.
  for (int key = 1; key <= 9; ++key) {
    if (pairs.find(key) == pairs.end()) return false;
  }
  SavedProgress p;
  p.realignment = ReadLeadingDigits(pairs.at(1));
  p.hammer = ReadLeadingDigits(pairs.at(2));
  p.magicWand = ReadLeadingDigits(pairs.at(3));
  p.potionAdd1 = ReadLeadingDigits(pairs.at(4));
  p.potionAdd5 = ReadLeadingDigits(pairs.at(5));
  p.silver = ReadLeadingDigits(pairs.at(6));
  p.power = ReadLeadingDigits(pairs.at(7));
  std::string_view digits = pairs.at(9);
  digits = digits.substr(0, std::min(digits.size(), SavedProgress::kMaxLevels));
  p.stars.reserve(digits.size());
  for (char c : digits) p.stars.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
  // With "12" under key 8 and "3021" under key 9, levels is 4, so an index below levels stays
  // inside stars.
  p.levels = static_cast<int>(std::min<size_t>(static_cast<size_t>(ReadLeadingDigits(pairs.at(8))), digits.size()));
  out = std::move(p);
  return true;
}
