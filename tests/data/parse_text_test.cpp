/*
 * Pins down what the text parsers return for well-formed, odd and broken input, mostly as tables
 * of a text and its expected result. Layout texts become number lists, pairs, maps or points.
 * Saved progress takes two steps: ParseProgressPairs turns the groups into a map of key to text,
 * and DecodeProgress fills a SavedProgress from that map or returns false.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/ParseText.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;
using Numbers = std::vector<int>;
using NumberMap = std::map<int, int>;

TEST(LayoutTextTest, CellPairAndMapListsReadAsTheLevelFilesMeanThem) {
  struct CellCase {
    std::string text;
    Numbers expected;
  };
  // The text is cut at commas and each piece is read as a number, with 0 for a piece that has
  // none. So "3,4," ends in an extra 0 and the "{1" of "{1,2}" reads as 0. An empty text gives no
  // piece at all.
  const CellCase cells[] = {
      {"", {}},
      {"5", {5}},
      {"3,4,", {3, 4, 0}},
      {"7, 8", {7, 8}},
      {"{1,2}", {0, 2}},
      {"-3,+4,x", {-3, 4, 0}},
      {",", {0, 0}},
  };
  for (const auto& c : cells) {
    Numbers got{99};  // a stale value must not survive
    splitdou(c.text, got);
    EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
  }

  struct PairCase {
    std::string text;
    Pairs expected;
  };
  // One malformed group empties the whole result: "{12}" also costs the valid {10,11} before it.
  // An outer pair of brackets is accepted.
  const PairCase pairs[] = {
      {"", {}},
      {"{10,11},{20,29}", {{10, 11}, {20, 29}}},
      {"[{10,11}]", {{10, 11}}},
      {"{10,11},{12}", {}},
      {"{ 10 ,\t11 }", {{10, 11}}},
  };
  for (const auto& c : pairs) EXPECT_EQ(ParsePairList(c.text), c.expected) << '"' << c.text << '"';

  struct MapCase {
    std::string text;
    NumberMap expected;
  };
  // The first value of a repeated key wins. Unlike in the pair list, an outer bracket spoils the
  // first key, which then reads as 0.
  const MapCase maps[] = {
      {"", {}},
      {"{5,1},{6,2}", {{5, 1}, {6, 2}}},
      {"{5,1},{5,2}", {{5, 1}}},
      {"{1,2,3}", {}},
      {"[{1,2}]", {{0, 2}}},
      {"{1, 2}, {3,\t4}", {{1, 2}, {3, 4}}},
  };
  for (const auto& c : maps) EXPECT_EQ(ParseNumberMap(c.text), c.expected) << '"' << c.text << '"';
}

TEST(LayoutTextTest, NumberReadingsNeverOverflow) {
  EXPECT_EQ(ReadAtoi("  \t42x"), 42);
  EXPECT_EQ(ReadAtoi("+7"), 7);
  EXPECT_EQ(ReadAtoi("-"), 0);
  EXPECT_EQ(ReadAtoi("99999999999999999999"), INT_MAX);
  EXPECT_EQ(ReadAtoi("-99999999999999999999"), INT_MIN);
  // This reader takes digits only, so a sign or a leading blank already ends the number and gives
  // 0.
  EXPECT_EQ(ReadLeadingDigits("12ab"), 12);
  EXPECT_EQ(ReadLeadingDigits("-12"), 0);
  EXPECT_EQ(ReadLeadingDigits(" 12"), 0);
  EXPECT_EQ(ReadLeadingDigits("99999999999999999999"), INT_MAX);
}

TEST(LayoutTextTest, PointsNeedTheirBraces) {
  struct Case {
    std::string text;
    float x, y;
  };
  // Anything but two parts in braces gives (0, 0), whereas an unreadable part inside valid braces
  // zeroes only its own coordinate.
  const Case cases[] = {
      {"{0.78,0.085}", 0.78f, 0.085f}, {"{ 12 , -3.5 }", 12, -3.5f}, {"{a,2}", 0, 2},
      {"", 0, 0},  {"0.5,0.5", 0, 0},  {"{1,2,3}", 0, 0},  {"{1}", 0, 0}, {"{}", 0, 0},
  };
  for (const auto& c : cases) {
    engine::Vec2 p = ParsePoint(c.text);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.text;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.text;
  }
}

TEST(ProgressTextTest, PairsIgnoreBlanksTabsAndRepeatedKeys) {
  using Map = std::map<int, std::string>;
  EXPECT_EQ(ParseProgressPairs("{1,3},{2, 4}"), (Map{{1, "3"}, {2, "4"}}));
  EXPECT_EQ(ParseProgressPairs("{1,3},{2,\t4}"), ParseProgressPairs("{1,3},{2,4}"));
  EXPECT_EQ(ParseProgressPairs("{1,3},{1,9}"), (Map{{1, "3"}}));
  // A key with an empty value is still present in the map.
  EXPECT_EQ(ParseProgressPairs("{9,}"), (Map{{9, ""}}));
  EXPECT_TRUE(ParseProgressPairs("{1,3},{2}").empty());
  EXPECT_TRUE(ParseProgressPairs("").empty());

  std::vector<std::string> pieces;
  splitdou("1,,2,", pieces);
  EXPECT_EQ(pieces, (std::vector<std::string>{"1", "", "2", ""}));
  std::string t = "{a}{b}";
  // Each opening brace goes, the one in the middle included.
  trim(t, '{');
  EXPECT_EQ(t, "a}b}");
}

TEST(ProgressTextTest, DecodingCapsLevelsAtTheStarDigitsAndNeedsEveryKey) {
  SavedProgress p;
  // The x in the star text counts as a level with 0 stars, so "43x1" gives four levels.
  ASSERT_TRUE(DecodeProgress(ParseProgressPairs("{1,3},{2,3},{3,3},{4,0},{5,1},{6,120},{7,25},{8,8},{9,43x1}"), p));
  EXPECT_EQ(p.realignment, 3);
  EXPECT_EQ(p.potionAdd5, 1);
  EXPECT_EQ(p.silver, 120);
  EXPECT_EQ(p.power, 25);
  EXPECT_EQ(p.levels, 4);  // key 8 says 8, but only four digits came
  EXPECT_EQ(p.stars, (std::vector<int>{4, 3, 0, 1}));

  // Key 9 is left out here, and one absent key is enough for a refusal.
  EXPECT_FALSE(DecodeProgress(ParseProgressPairs("{1,3},{2,3},{3,3},{4,0},{5,1},{6,120},{7,25},{8,8}"), p));
  EXPECT_FALSE(DecodeProgress({}, p));

  // A hostile star text is cut at the level limit.
  std::string huge = "{1,0},{2,0},{3,0},{4,0},{5,0},{6,0},{7,0},{8,99999999999},{9," + std::string(5000, '4') + "}";
  ASSERT_TRUE(DecodeProgress(ParseProgressPairs(huge), p));
  EXPECT_EQ(p.stars.size(), SavedProgress::kMaxLevels);
  EXPECT_EQ(p.levels, static_cast<int>(SavedProgress::kMaxLevels));
}

}  // namespace
