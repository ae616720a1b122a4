// The level layout store: the notation of layout texts, layout selection, and a live match read
// from the server's board record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/MatrixData.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "engine/data/FileUtils.h"

namespace {

struct ParseCase {
  // Picks the parser in show(); any text other than "cells" and "pairs" is read as a map.
  const char* kind;  // "cells", "pairs" or "map"
  const char* text;
  const char* result;  // printed as the test prints it
};

// GoogleTest finds this overload through the argument's type and uses it to name a failing case by
// its kind and text instead of by raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.kind << " \"" << c.text << '"'; }

// Turns the three result types into one text form, so that a single comparison serves every case.
std::string show(const ParseCase& c) {
  std::string out;
  auto add = [&out](const std::string& s) { out += (out.empty() ? "" : " ") + s; };
  // Wrapped in a string because == on two char pointers would compare addresses.
  if (std::string(c.kind) == "cells") {
    std::vector<int> v;
    MatrixData::insertNumToVector(c.text, v);
    for (int n : v) add(std::to_string(n));
  } else if (std::string(c.kind) == "pairs") {
    std::list<_PairNum> l;
    MatrixData::insertNumToList(c.text, l);
    for (auto& p : l) add("(" + std::to_string(p.first) + "," + std::to_string(p.second) + ")");
  } else {
    std::map<int, int> m;
    MatrixData::insertNumToMap(c.text, m);
    for (auto& [k, v] : m) add(std::to_string(k) + "->" + std::to_string(v));
  }
  return out;
}

class LayoutNotation : public testing::TestWithParam<ParseCase> {};

TEST_P(LayoutNotation, ReadsAsTheGameReadsIt) { EXPECT_EQ(show(GetParam()), GetParam().result); }

// An item that doesn't start with a number reads as 0: "3,4," has an empty last item, and "{1,2}"
// splits into "{1" and "2}", giving 0 and 2. One malformed group empties the whole pair list or
// map. A repeated map key keeps its first value, so "{5,1},{5,2}" gives 5->1. Outer brackets are
// accepted around pairs but not around a map, where "[{1,2}]" gives 0->2. Too large a number stops
// at the largest int.
INSTANTIATE_TEST_SUITE_P(
    Texts, LayoutNotation,
    testing::Values(ParseCase{"cells", "", ""}, ParseCase{"cells", "5", "5"}, ParseCase{"cells", "3,4,", "3 4 0"},
                    ParseCase{"cells", "7, 8", "7 8"}, ParseCase{"cells", "{1,2}", "0 2"},
                    ParseCase{"pairs", "{10,11},{20,29}", "(10,11) (20,29)"}, ParseCase{"pairs", "[{10,11}]", "(10,11)"},
                    ParseCase{"pairs", "{10,11},{12}", ""}, ParseCase{"map", "{5,1},{5,2}", "5->1"},
                    ParseCase{"map", "{1,2,3}", ""}, ParseCase{"map", "[{1,2}]", "0->2"},
                    ParseCase{"cells", "99999999999999999999", "2147483647"}));

// Gives each test a small pair of layout files in a temporary directory, which are found ahead of
// the real resources.
class LayoutStore : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    dir = std::filesystem::temp_directory_path() / ("m3_layout_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Several values are bad on purpose: 81 and -1 as cells, 90 and 100 as the second half of a
    // pair, and words after the step count.
    std::ofstream(dir / "stand_map.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>map12</key><dict>
  <key>invalid</key><string>0,8,81,-1</string>
  <key>create</key><string>72,73,74</string>
  <key>cane</key><string>{10,11},{20,90}</string>
  <key>eddy</key><string>{5,77},{6,100}</string>
  <key>step</key><string>25 steps</string>
  <key>one_star</key><string>3000</string>
  <key>dw_sum</key><string>5</string>
 </dict>
</dict></plist>
)";
    std::ofstream(dir / "online_map_new.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>map7-0</key><dict><key>step</key><string>30</string><key>one_star</key><string>900</string></dict>
</dict></plist>
)";
    engine::FileUtils::getInstance()->addResourceRootFront(dir.string());
    // Tag 0 reads layouts from the files; the live match tests switch to 1, which reads the board
    // record.
    CPlayerData::Instance()->SetModuelTag(0);
  }
  // The file search and the player data are shared by the whole process, so both are put back for
  // the tests that follow.
  void TearDown() override {
    engine::FileUtils::getInstance()->setResourceRoots({M3_RESOURCE_DIR});
    CPlayerData::Instance()->SetModuelTag(0);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(LayoutStore, StandMapIsChosenByLayoutIdAndOutOfBoardCellsAreDropped) {
  GameInit::shareData()->setInitLv(0, 12);
  MatrixData* m = MatrixData::sharedMatrix();
  EXPECT_EQ(GameInit::shareData()->getInitMatrixID(), 12);
  EXPECT_EQ(GameInit::shareData()->getImgSum(), 6);
  EXPECT_EQ(m->layoutKey(12), "map12");
  // Cells run from 0 to 80, so 81 and -1 are dropped and the rest keep their order.
  EXPECT_EQ(m->getInvalidGrid(12), (std::vector<int>{0, 8}));
  EXPECT_EQ(m->getCreateGrid(12), (std::vector<int>{72, 73, 74}));
  // A pair with one end off the board is dropped whole: {20,90} goes because of the 90.
  EXPECT_EQ(m->getCaneGrid(12), (std::list<_PairNum>{{10, 11}}));
  // The mapped value is a cell too and is held to the same range, so {6,100} is dropped.
  EXPECT_EQ(m->getEddyGrid(12), (std::map<int, int>{{5, 77}}));
  EXPECT_EQ(m->getStepSum(12), 25);
  EXPECT_EQ(m->getOneStar(12), 3000);
  EXPECT_EQ(m->getAnimalSum(12), 5);
  EXPECT_TRUE(m->getLockGrid(12).empty());  // a missing field is empty
  EXPECT_EQ(m->getStepSum(13), 0);           // so is a missing layout
}

TEST_F(LayoutStore, MatchFileUsesOneFixedKeyWhateverTheId) {
  CPlayerData::Instance()->SetEnterWhichLv(7);
  GameInit::shareData()->setInitLv(1, 7);
  MatrixData* m = MatrixData::sharedMatrix();
  EXPECT_EQ(GameInit::shareData()->getImgSum(), 4);
  EXPECT_EQ(m->layoutKey(1), "map7-0");
  // The file has the single layout "map7-0", and ids 1 and 99 both lead to it.
  EXPECT_EQ(m->getStepSum(1), 30);
  EXPECT_EQ(m->getStepSum(99), 30);
}

TEST_F(LayoutStore, OtherModesChangeNothing) {
  GameInit::shareData()->setInitLv(0, 12);
  // Mode 2 is neither of the two that choose a file, so the id stays 12 and the stand layout stays
  // readable.
  GameInit::shareData()->setInitLv(2, 40);
  EXPECT_EQ(GameInit::shareData()->getInitMatrixID(), 12);
  EXPECT_EQ(MatrixData::sharedMatrix()->getStepSum(12), 25);
}

// Zero means unset and reads as 7, so it is not clamped like the other values outside 1 to 8: 12
// reads as 8 and -3 as 1.
TEST(GameInitColours, UnsetReadsSevenAndOutsideValuesAreClamped) {
  GameInit* g = GameInit::shareData();
  g->setImgSum(0);
  EXPECT_EQ(g->getImgSum(), 7);
  g->setImgSum(12);
  EXPECT_EQ(g->getImgSum(), 8);
  g->setImgSum(-3);
  EXPECT_EQ(g->getImgSum(), 1);
  g->setImgSum(5);
  EXPECT_EQ(g->getImgSum(), 5);
}

TEST_F(LayoutStore, LiveMatchReadsTheBoardRecordAndOnlyTheStarScoreFromTheFile) {
  // Loads the stand file first, because the star score at the end still comes from its map12.
  GameInit::shareData()->setInitLv(0, 12);
  // Zeroed, so the text fields not filled below are empty.
  _MapData record{};
  CopyFixedText(record.invalid, "1,2,3");
  // Filled to its width without a terminating zero; the bytes after it ("8888") are not text.
  std::memcpy(record.create, "70,71,72,73,74,75,76,77,78,79,", sizeof record.create);
  CopyFixedText(record.eddy, "{4,5}");
  CopyFixedText(record.z_cane, "{30,31},{40,41}");
  record.step = 17;
  // Each byte is 0x38, the character '8'. A reader running past the end of create would take 8888
  // as the last item, where the empty item after the final comma must read 0.
  record.dw_sum = 0x38383838;
  MatrixData::sharedMatrix()->SetMapDataForTest(record);
  CPlayerData::Instance()->SetModuelTag(1);
  MatrixData* m = MatrixData::sharedMatrix();
  // Id 99 is in no file: the record holds one board, and the id plays no part in reading it.
  EXPECT_EQ(m->getInvalidGrid(99), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m->getCreateGrid(99), (std::vector<int>{70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 0}));
  EXPECT_EQ(m->getEddyGrid(99), (std::map<int, int>{{4, 5}}));
  EXPECT_EQ(m->getSonCaneGrid(99), (std::list<_PairNum>{{30, 31}, {40, 41}}));
  // The record's 17 wins over the 25 steps that the file gives for layout 12.
  EXPECT_EQ(m->getStepSum(12), 17);
  EXPECT_EQ(m->getAnimalSum(12), 0x38383838);
  EXPECT_EQ(m->getOneStar(12), 3000);
}

// One layout field per case, each in a layout of its own ("map1", "map2", ...), read back
// through the getter the board uses.
struct FieldCase {
  const char* key;
  const char* text;
  const char* result;  // as show() prints it; an int as its number
};

// Reads through the public getter for the key and prints lists as show() does. A key without a
// branch gives an empty text.
std::string readField(const MatrixData& m, int id, const std::string& key) {
  std::string out;
  auto add = [&out](const std::string& s) { out += (out.empty() ? "" : " ") + s; };
  if (key == "step") return std::to_string(m.getStepSum(id));
  if (key == "dw_sum") return std::to_string(m.getAnimalSum(id));
  if (key == "ice_sum") return std::to_string(m.getIceSum(id));
  if (key == "snow_sum") return std::to_string(m.getSnowSum(id));
  if (key == "one_star") return std::to_string(m.getOneStar(id));
  if (key == "invalid" || key == "lock" || key == "create") {
    const std::vector<int> v = key == "invalid" ? m.getInvalidGrid(id) : key == "lock" ? m.getLockGrid(id) : m.getCreateGrid(id);
    for (int n : v) add(std::to_string(n));
  } else if (key == "cane") {
    for (auto& p : m.getCaneGrid(id)) add("(" + std::to_string(p.first) + "," + std::to_string(p.second) + ")");
  } else if (key == "eddy") {
    for (auto& [k, v] : m.getEddyGrid(id)) add(std::to_string(k) + "->" + std::to_string(v));
  }
  return out;
}

TEST_F(LayoutStore, PlainNumbersReadLeadingDigitsAndNegativeCellsAreSkipped) {
  // Plain numbers must start with a digit: "25 steps" gives 25, but a sign or a leading space
  // gives 0. Lists are looser and accept the space in "3, -4,4", dropping only the -4. In pairs
  // and maps a negative number on either side drops the whole entry.
  const FieldCase cases[] = {
      {"step", "25", "25"},        {"step", "25 steps", "25"},  {"step", "-5", "0"},
      {"step", "+7", "0"},         {"step", " 12", "0"},        {"step", "abc", "0"},
      {"step", "", "0"},           {"step", "99999999999", "2147483647"},
      {"dw_sum", "-6", "0"},       {"dw_sum", "5", "5"},        {"ice_sum", "-2", "0"},
      {"ice_sum", "2", "2"},       {"snow_sum", "-1", "0"},     {"one_star", "-3000", "0"},
      {"one_star", "3000pts", "3000"},
      // Cell lists keep their signed reading: a negative cell is dropped, not taken as cell 0.
      {"invalid", "-1,5", "5"},    {"invalid", "0,-9", "0"}, {"lock", "3, -4,4", "3 4"},
      {"create", "-72,73", "73"},  {"cane", "{-1,0},{10,11}", "(10,11)"},
      {"eddy", "{-5,6},{7,16},{8,-17}", "7->16"},
  };
  std::string body;
  int id = 0;
  for (const FieldCase& c : cases) {
    // Each layout also gets a one_star entry. In a one_star case it repeats the case's own text,
    // so the doubled key has the same value whichever entry is read.
    body += " <key>map" + std::to_string(++id) + "</key><dict><key>" + c.key + "</key><string>" + c.text +
            "</string><key>one_star</key><string>" + (std::string(c.key) == "one_star" ? c.text : "1") + "</string></dict>\n";
  }
  // Opening the stream empties the fixture's file of that name, so only the layouts built here
  // remain.
  std::ofstream(dir / "stand_map.plist") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                                         << body << "</dict></plist>\n";
  // Has to come after the file is written, so that the new layouts are the ones read.
  GameInit::shareData()->setInitLv(0, 1);
  // Counts through the cases again in the same order, so each one meets the layout written for it.
  id = 0;
  for (const FieldCase& c : cases) {
    // All cases share one check, so the trace tells which of them failed.
    SCOPED_TRACE(std::string(c.key) + " \"" + c.text + "\"");
    EXPECT_EQ(readField(*MatrixData::sharedMatrix(), ++id, c.key), c.result);
  }
}

TEST_F(LayoutStore, ANegativeNumberInTheMatchRecordReadsAsZero) {
  _MapData record{};
  record.step = -4;
  record.ice_sum = -1;
  // A positive value beside the negative ones shows that the record is really read and that the
  // zeros come from the sign.
  record.dw_sum = 4;
  MatrixData::sharedMatrix()->SetMapDataForTest(record);
  CPlayerData::Instance()->SetModuelTag(1);
  MatrixData* m = MatrixData::sharedMatrix();
  EXPECT_EQ(m->getStepSum(0), 0);
  EXPECT_EQ(m->getIceSum(0), 0);
  EXPECT_EQ(m->getAnimalSum(0), 4);
}

// The armed skill is shared by the whole process. The first check relies on earlier tests having
// disarmed it, and the last line does the same for later ones.
TEST(PlayDataSkill, StartsUnarmed) {
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone);
  PlayData::shareData()->setOnSkill(SkillHammer);
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillHammer);
  PlayData::shareData()->setOnSkill(SkillNone);
}

}  // namespace
