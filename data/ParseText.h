#pragma once
// Parsers for the short texts inside the game's property lists and the saved progress string.
//
//   cell list   3,4,5              -> 3, 4, 5
//   pair list   {10,11},{20,29}    -> (10, 11), (20, 29)
//   map         {5,1},{6,2}        -> 5 -> 1, 6 -> 2
//   point       {0.78,0.085}       -> (0.78, 0.085)
//   progress    {1,3},{2,3},...    -> key -> value text
//
// None of them fails: text that is not a number reads as 0, and a pair or map text with an odd
// count of numbers gives nothing. Every parser is pure and safe on any input.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Types.h"

// Removes every occurrence of `c` from `text`.
void trim(std::string& text, char c);

// Splits at every comma into `pieces` (replacing what it held). The piece after the last comma
// is a piece too, even when empty, so "" gives one empty piece and "1," gives "1" and "".
void splitdou(const std::string& text, std::vector<std::string>& pieces);

// A cell list: each comma piece read like atoi (ReadAtoi). An empty text gives an empty list;
// braces are not removed, so "{1,2}" gives 0, 2.
void splitdou(const std::string& text, std::vector<int>& numbers);

// atoi's reading, without its overflow: leading white space, an optional sign, then digits up
// to the first other character; 0 when there are none; clamped to the int range.
int ReadAtoi(std::string_view text);

// The text's leading decimal digits (no sign, no blanks) as an int, clamped to INT_MAX; 0 when
// the text does not start with a digit. How the saved progress string reads its numbers.
int ReadLeadingDigits(std::string_view text);

// A pair list: every '{', '}', '[', ']', blank and tab removed, the rest read as a cell list;
// with an even count the numbers pair up in text order, with an odd count the result is empty.
std::vector<std::pair<int, int>> ParsePairList(const std::string& text);

// A map of braced pairs: like a pair list but removing only '{', '}', blanks and tabs (a '['
// makes its piece read as 0). With an even count the pairs are inserted in text order and a key
// already present keeps its first value; with an odd count the map is empty.
std::map<int, int> ParseNumberMap(const std::string& text);

// A point written "{x,y}" (blanks allowed). Anything else, the empty text included, is (0, 0);
// a coordinate that is not a number reads as 0.
engine::Vec2 ParsePoint(const std::string& text);

// The saved progress string: every '{', '}', blank and tab removed, the rest split at commas;
// with an even count of pieces each pair is (key read by ReadLeadingDigits, value text) and a
// key already present keeps its first value; with an odd count the map is empty.
std::map<int, std::string> ParseProgressPairs(const std::string& text);

// The single-player progress carried by the saved progress string, checked at the edge.
struct SavedProgress {
  int realignment = 0;  // key 1
  int hammer = 0;       // key 2
  int magicWand = 0;    // key 3
  int potionAdd1 = 0;   // key 4
  int potionAdd5 = 0;   // key 5
  int silver = 0;       // key 6
  int power = 0;        // key 7
  // Key 8, capped at the number of star digits: a level without a star digit is not restored.
  int levels = 0;
  // Key 9, one entry per level from level 1: a digit's value, 0 for any other character.
  // At most kMaxLevels entries; digits beyond are dropped.
  std::vector<int> stars;

  static constexpr size_t kMaxLevels = 1000;
};

// Reads the nine keys of a parsed progress string. False when any of the keys 1 to 9 is
// missing: such an answer carries no usable progress.
bool DecodeProgress(const std::map<int, std::string>& pairs, SavedProgress& out);
