// The game opened straight on a level by the automation runner: a layout brought with
// --resources, a scripted drag, and the scene dump read back after the board is still.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "board/BoardFixture.h"
#include "enginedata/TempDir.h"

using namespace board_testing;
using testing_support::TempDir;

namespace {

// Every piece of the dump: cell -> {kind, mode}.
void CollectPieces(const nlohmann::json& node, std::map<int, std::pair<int, int>>& out) {
  if (node.value("class", "") == "ElimentSprite") out[node["cell"]] = {node["kind"], node["mode"]};
  if (node.contains("children"))
    for (const auto& child : node["children"]) CollectPieces(child, out);
}

class LevelRunner : public testing::Test {
 protected:
  // Level 1: every cell's colour fixed, no spawn cells; the bottom row makes three when the
  // piece at (1,2) comes down.
  void SetUp() override {
    picture_ = {".........", ".........", ".........", ".........", ".........",
                ".........", ".........", "..1......", "11......."};
    engine::Value level = engine::Value::dict();
    level.set("g_map", GMap(picture_));
    level.set("dw_sum", "6");
    level.set("step", "20");
    engine::Value file = engine::Value::dict();
    file.set("map1", level);
    std::filesystem::create_directories(dir_.file("res"));
    ASSERT_TRUE(engine::writePlistAtomic(dir_.file("res/stand_map.plist"), file));
    // Cell (1,2) is at (150, 214) and (0,2) at (150, 154): drag down once the goal introduction
    // (2.5 s of panel, then the goal pictures' flight) has let go of the board.
    testing_support::writeText(dir_.file("drag.txt"), "wait 3.5\ndrag 150 214 150 150 0.2\nwait 3\n");
  }

  std::string Run(const std::string& name) {
    const std::string dump = dir_.file(name + ".json");
    const std::string cmd = std::string(M3_BINARY_DIR) + "/match3 --headless --level 1 --seed 9 --resources " +
                            dir_.file("res") + " --data " + dir_.file("data_" + name) + " --script " +
                            dir_.file("drag.txt") + " --dump " + dump + " 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return testing_support::readText(dump);
  }

  int Colour(int row, int col) const { return PictureColour(picture_, Cell(row, col)); }

  TempDir dir_;
  std::vector<std::string> picture_;
};

TEST_F(LevelRunner, DragOnAFixedLevelLeavesThePiecesWhereTheRulesPutThem) {
  const std::string text = Run("one");
  ASSERT_FALSE(text.empty());
  std::map<int, std::pair<int, int>> pieces;
  CollectPieces(nlohmann::json::parse(text)["scene"], pieces);
  // The three of the bottom row left; columns 0 to 2 closed up by one, nothing came in on top.
  ASSERT_EQ(pieces.size(), 78u);
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const int cell = Cell(r, c);
      if (c <= 2 && r == 8) {
        EXPECT_FALSE(pieces.count(cell)) << cell;
        continue;
      }
      int colour = Colour(r, c);
      if (c <= 2) colour = Colour(r + 1, c);
      if (cell == Cell(0, 2)) colour = Colour(0, 2);  // the piece that went up in the swap, fallen back
      ASSERT_TRUE(pieces.count(cell)) << cell;
      EXPECT_EQ(pieces[cell].first, colour - 1) << cell;
      EXPECT_EQ(pieces[cell].second, DisplayNormal) << cell;
    }
}

TEST_F(LevelRunner, TwoRunsGiveTheSameDump) {
  const std::string first = Run("one");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, Run("two"));
}

}  // namespace
