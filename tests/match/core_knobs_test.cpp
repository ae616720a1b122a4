// The board core under both rule sets, without nodes: every knob of the rules on one small
// board, its outcome under the level's rules and under the match's; and the rules both share,
// which must come out the same under either.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "board/RuleBoard.h"
#include "board/core/Feedback.h"
#include "board/core/Hint.h"
#include "board/core/Obstacles.h"
#include "board/core/Refill.h"
#include "board/core/Reshuffle.h"
#include "board/core/RunPass.h"
#include "board/core/Runs.h"
#include "board/core/Swap.h"
#include "ui/Muisc.h"

using namespace board_testing;

namespace {

// False picks the level's rules and true the match's. The knob tests build one board with each and
// expect a number for each; the shared tests take the flag as their parameter and expect one
// outcome for both.
const BoardRules& Rules(bool match) { return match ? MatchRules() : LevelRules(); }

// Reads the removal marks a rule leaves on the pieces, in ascending cell order, so a rule can be
// judged by what it marked without running the removal itself.
std::vector<int> Marked(const BoardModel& board) {
  std::vector<int> cells;
  for (int c = 0; c < kBoardCells; ++c)
    if (board.hasPiece(c) && board.piece(c).needRemove) cells.push_back(c);
  return cells;
}

bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// A board from a picture under one rule set, with gift boxes ('G'), locks and dividers set by the
// case.
struct Case {
  const char* knob;
  std::vector<std::string> picture;
  // May be null when the picture alone sets up the case.
  std::function<void(RuleBoard&)> arrange;  // locks, modes, dividers, the swap pair
  // Runs the rule and may change the board, so it is called once on each board.
  std::function<int(RuleBoard&)> outcome;   // what the rule does, as a number
  int level, match;                         // that number under each rule set
};

// The arrangement runs last, on a board that already has its rules and gift boxes, so a case can
// still change any piece or take the ids of the swap pair.
RuleBoard Board(const Case& c, bool match) {
  std::vector<std::string> rows = c.picture;
  std::vector<int> gifts;
  for (int r = 0; r < kBoardRows; ++r)
    for (int col = 0; col < kBoardColumns; ++col)
      if (rows[kBoardRows - 1 - r][col] == 'G') {
        gifts.push_back(Cell(r, col));
        // The 'G' is this helper's own letter, so the board is built with an ordinary piece there
        // and its kind is changed afterwards.
        rows[kBoardRows - 1 - r][col] = '.';
      }
  RuleBoard b(rows);
  b.board.rules = Rules(match);
  for (int cell : gifts) b.board.piece(cell).kind = kGiftBoxKind;
  if (c.arrange) c.arrange(b);
  return b;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case; a
// failing parameter is then shown by its knob text.
void PrintTo(const Case& c, std::ostream* os) { *os << c.knob; }

class CoreKnob : public testing::TestWithParam<Case> {};

TEST_P(CoreKnob, GivesEachRuleSetItsOutcome) {
  const Case& c = GetParam();
  // Two separate boards, because an outcome marks, moves or refills pieces and would spoil the
  // board for the second rule set.
  RuleBoard level = Board(c, false), match = Board(c, true);
  EXPECT_EQ(c.outcome(level), c.level) << c.knob << " under the level's rules";
  EXPECT_EQ(c.outcome(match), c.match) << c.knob << " under the match's rules";
}

// The one king of these boards, at (4, 4), hemmed in by locked pieces but for the cells a case opens.
void LockAroundKing(RuleBoard& b) {
  b.board.piece(Cell(4, 4)).kind = kKingKind;
  b.board.piece(Cell(4, 4)).mode = DisplayKing;
  // Above, below, left and right of the king. A case unlocks just the neighbours it is about, so
  // its number depends on those alone.
  for (int n : {Cell(5, 4), Cell(3, 4), Cell(4, 3), Cell(4, 5)}) b.Lock(n);
}

int KingHinted(RuleBoard& b) {
  RunList pulse;
  // A hint for some other move also returns true, so the pulse must be the king's cell and nothing
  // else.
  return FindHint(b.board, pulse) && pulse.size == 1 && pulse[0] == Cell(4, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Knobs, CoreKnob,
    testing::Values(
        Case{"three gift boxes in a row are a run only where kind 7 is a colour",
             Bottom({"GGG......"}), nullptr, [](RuleBoard& b) { return int(IsAutoExplode(b.board)); }, 1, 0},
        Case{"the run pass removes three gift boxes only where kind 7 is a colour",
             Bottom({"GGG......"}), nullptr,
             [](RuleBoard& b) {
               BoardContext ctx = b.ctx();
               RunPass(ctx);
               return int(Marked(b.board).size());
             },
             3, 0},
        Case{"a swap with a gift box", Bottom({"G........"}), nullptr,
             [](RuleBoard& b) { return int(TrySwap(b.board, Cell(0, 0), Cell(0, 1))); }, int(SwapResult::Bounce),
             int(SwapResult::None)},
        Case{"a king whose only free neighbour is a gift box has a move", Background(),
             [](RuleBoard& b) {
               // The right neighbour is the only one unlocked, and it is a gift box: the level
               // counts that as a move (1), the match does not (0).
               LockAroundKing(b);
               b.board.piece(Cell(4, 5)).locked = false;
               b.board.piece(Cell(4, 5)).kind = kGiftBoxKind;
             },
             [](RuleBoard& b) { return int(!IsNeverSwap(b.board)); }, 1, 0},
        Case{"a gift box to its right leaves a king no free neighbour for the hint", Background(),
             [](RuleBoard& b) {
               LockAroundKing(b);
               // With a free plain piece above, the king still has somewhere to go, so the match's
               // 0 comes from the gift box on the right and not from a lack of free neighbours.
               b.board.piece(Cell(5, 4)).locked = false;  // free above
               b.board.piece(Cell(4, 5)).locked = false;
               b.board.piece(Cell(4, 5)).kind = kGiftBoxKind;
             },
             KingHinted, 1, 0},
        Case{"a reshuffle moves a gift box", Bottom({"G........"}), nullptr,
             [](RuleBoard& b) { return int(Has(ReshuffleCells(b.board), Cell(0, 0))); }, 1, 0},
        Case{"a run takes the gift box beside it", Bottom({".G.......", "111......"}), nullptr,
             [](RuleBoard& b) {
               BoardContext ctx = b.ctx();
               RunPass(ctx);
               // The run is (0,0) to (0,2) and the gift box sits at (1,1), right above its middle;
               // it is not part of the run, so a mark on it comes from being next to one.
               return int(Has(Marked(b.board), Cell(1, 1)));
             },
             0, 1},
        Case{"a row clearer dragged onto a king closes with the king's sound", Background(),
             [](RuleBoard& b) {
               LockAroundKing(b);
               b.board.piece(Cell(4, 3)).locked = false;
               b.Mode(Cell(4, 3), DisplayRowClearer);
               // The ids stand for a finished drag: the first is the piece that was dragged, the
               // second the one it was dropped on.
               b.board.firstId = b.Id(Cell(4, 3));
               b.board.secondId = b.Id(Cell(4, 4));
             },
             [](RuleBoard& b) {
               BoardContext ctx = b.ctx();
               CheckSpecialSwap(ctx);
               const bool closed = b.board.firstId == 0 && b.board.secondId == 0;
               const bool sound = Has(b.events.ruleSounds, kMusicKing);
               // Three facts in one number: hundreds for the swap pair being cleared, tens for the
               // king's sound, units for the vibrations. The match's 111 is all of them with one
               // vibration; the level's 0 is none.
               return closed * 100 + sound * 10 + b.events.vibrations;
             },
             0, 111},
        Case{"a row clearer cutting a vine keeps the mother vines from growing", Background(),
             [](RuleBoard& b) {
               b.Mode(Cell(2, 4), DisplayRowClearer);
               b.Divider(Cell(2, 1), Cell(2, 2), LineVine);
             },
             [](RuleBoard& b) {
               BoardContext ctx = b.ctx();
               MarkRemove(ctx, Cell(2, 4));
               // The tens digit is 1 under both rule sets, as the clearer at (2,4) cuts the vine
               // in its row either way. They differ in the flag: it ends false in the level (10)
               // and stays true in the match (11).
               return int(b.board.dividers.empty()) * 10 + int(b.board.noVineCut);
             },
             10, 11},
        Case{"a divider on a piece's left edge ends the search at that cell",
             Bottom({".#.......", ".2.......", "252......"}),
             [](RuleBoard& b) { b.Divider(Cell(1, 0), Cell(1, 1), LineRope); },
             [](RuleBoard& b) { return int(!IsNeverSwap(b.board)); }, 1, 0},
        Case{"the hint's king beside a free piece across a divider", Background(),
             [](RuleBoard& b) {
               LockAroundKing(b);
               b.board.piece(Cell(5, 4)).locked = false;
               // The rope lies between the king and its only unlocked neighbour. The level's hint
               // respects it (0); the match's hint still pulses the king (1).
               b.Divider(Cell(4, 4), Cell(5, 4), LineRope);
             },
             KingHinted, 0, 1},
        Case{"the refill makes the next line special a column clearer", Bottom({"_........"}),
             [](RuleBoard& b) {
               b.SpawnTopRow();
               // Starts from false, so a 1 can only come from the refill having set it.
               b.board.verticalSwap = false;
             },
             [](RuleBoard& b) {
               BoardContext ctx = b.ctx();
               RefillBoard(ctx);
               return int(b.board.verticalSwap);
             },
             0, 1},
        Case{"a band finds its pieces by position (here none are where the cells say)", Background(),
             [](RuleBoard& b) {
               b.Mode(Cell(4, 4), DisplayColumnClearer);
               b.Mode(Cell(4, 5), DisplayBomb);
               b.board.firstId = b.Id(Cell(4, 4));
               b.board.secondId = b.Id(Cell(4, 5));
             },
             [](RuleBoard& b) {
               BoardContext ctx = b.ctx();
               // This lookup finds no piece at all, so whatever gets marked was reached without
               // it: nothing in the level, 37 pieces in the match.
               ctx.locate = [](int) { return -1; };
               CheckSpecialSwap(ctx);
               return int(Marked(b.board).size());
             },
             0, 37}),
    [](const testing::TestParamInfo<Case>& info) { return "Knob" + std::to_string(info.index); });

TEST(CoreKnobs, MascotTracksByCascades) {
  struct Row {
    int cascades, level, match;
  };
  // The tracks part only at 5 cascades, where the level already gives 3 and the match still gives
  // 2; the rows around it pin the shared steps.
  for (const Row& r : {Row{1, 0, 0}, Row{2, 1, 1}, Row{3, 1, 1}, Row{4, 2, 2}, Row{5, 3, 2}, Row{6, 3, 3}, Row{9, 3, 3}}) {
    EXPECT_EQ(MascotReaction(r.cascades, LevelRules()), r.level) << r.cascades;
    EXPECT_EQ(MascotReaction(r.cascades, MatchRules()), r.match) << r.cascades;
  }
  EXPECT_EQ(MascotReaction(4), MascotReaction(4, LevelRules()));  // the level's by default
}

TEST(CoreKnobs, ABoardPlaysTheLevelsRulesUnlessTheMatchSaysSo) {
  // Left as constructed, so these are the defaults a board has until someone assigns it other
  // rules.
  const BoardModel board;
  EXPECT_FALSE(board.rules.giftBoxes);
  EXPECT_EQ(board.rules.clipZ, 1);
  EXPECT_TRUE(MatchRules().giftBoxes);
  EXPECT_EQ(MatchRules().clipZ, 2);
}

// ---- Shared rules: one outcome under either rule set

class SharedRule : public testing::TestWithParam<bool> {
 protected:
  // Unlike the helper for the knob cases, this one does not know 'G'; the tests below turn a piece
  // into a gift box by setting its kind.
  RuleBoard Board(const std::vector<std::string>& picture) {
    RuleBoard b(picture);
    b.board.rules = Rules(GetParam());
    return b;
  }
};

long Odd() { return 1; }
long Even() { return 2; }

TEST_P(SharedRule, ACascadeRunOfFourTakesItsDirectionFromTheDraw) {
  for (auto [draw, mode] : {std::pair{&Odd, DisplayColumnClearer}, std::pair{&Even, DisplayRowClearer}}) {
    RuleBoard b = Board(Bottom({"1111....."}));
    BoardContext ctx = b.ctx();
    ctx.draw = draw;
    RunPass(ctx);
    // No swap pair is set, so the run counts as a cascade; its special lands on the run's last
    // cell, (0,3).
    EXPECT_EQ(b.board.piece(Cell(0, 3)).mode, mode);
  }
}

TEST_P(SharedRule, AKingWithALineSpecialHandsOutRowClearersOnAnOddDraw) {
  RuleBoard b = Board(Bottom({"1K1......"}));
  b.Mode(Cell(0, 0), DisplayColumnClearer);
  b.board.firstId = b.Id(Cell(0, 1));
  b.board.secondId = b.Id(Cell(0, 0));
  BoardContext ctx = b.ctx();
  ctx.draw = &Odd;
  CheckSpecialSwap(ctx);
  // Keeps the loop from passing on nothing: at least three pieces follow the king, which is entry
  // 0 and is skipped.
  ASSERT_GT(b.board.pending.size(), 3u);  // the king, then every piece of colour 1
  // The swapped special is a column clearer, yet row clearers are handed out: the draw decides,
  // not the special's own direction.
  for (size_t i = 1; i < b.board.pending.size(); ++i) EXPECT_EQ(b.board.pending[i].mode, DisplayRowClearer);
}

TEST_P(SharedRule, TwoBombsFireAKingForTheSecondPiecesColourOnAnOddDraw) {
  RuleBoard b = Board(Bottom({"K........", "12......."}));
  b.Mode(Cell(0, 0), DisplayBomb);
  b.Mode(Cell(0, 1), DisplayBomb);
  b.board.firstId = b.Id(Cell(0, 0));
  b.board.secondId = b.Id(Cell(0, 1));
  BoardContext ctx = b.ctx();
  ctx.draw = &Odd;
  CheckSpecialSwap(ctx);
  // Every piece of colour 2 (the second bomb's) flies into the king.
  bool anyFlying = false;
  for (int c = 0; c < kBoardCells; ++c) {
    const BoardPiece& p = b.board.piece(c);
    if (!p.exists() || !p.blowFly) continue;
    anyFlying = true;
    // Kinds count from 0 while picture digits count from 1, so the picture's 2 is kind 1.
    EXPECT_EQ(p.kind, 1) << c;
  }
  EXPECT_TRUE(anyFlying);
}

TEST_P(SharedRule, TwoLineClearersFireTheSecondPieceFirst) {
  RuleBoard b = Board(Background());
  b.Mode(Cell(0, 0), DisplayColumnClearer);
  b.Mode(Cell(0, 1), DisplayRowClearer);
  // The vines serve as probes: removal marks do not tell which clearer fired first, but the order
  // of the cut events does.
  b.Divider(Cell(0, 4), Cell(0, 5), LineVine);  // along the row clearer's row
  b.Divider(Cell(4, 0), Cell(5, 0), LineVine);  // along the column clearer's column
  b.board.firstId = b.Id(Cell(0, 0));
  b.board.secondId = b.Id(Cell(0, 1));
  BoardContext ctx = b.ctx();
  CheckSpecialSwap(ctx);
  // Each clearer cuts the vines of its line as it fires: the row's first.
  ASSERT_EQ(b.events.cut.size(), 2u);
  // The row clearer at (0,1) is the second piece of the swap, so its cut at (0,4) comes before the
  // column clearer's at (4,0).
  EXPECT_EQ(b.events.cut[0].first, Cell(0, 4));
  EXPECT_EQ(b.events.cut[1].first, Cell(4, 0));
  // The far ends of both lines, showing that each clearer swept past the vine it cut.
  EXPECT_TRUE(b.board.piece(Cell(0, 8)).needRemove);
  EXPECT_TRUE(b.board.piece(Cell(8, 0)).needRemove);
}

TEST_P(SharedRule, ARefillAroundHolesAndLocksMovesTheSamePieces) {
  // Each '_' lies below a '#' in its own column, so this refill has more to settle than straight
  // drops; the piece locked at (6,5) stands in the column beside them.
  RuleBoard b = Board({".........", ".........", "...#.....", "...#.....", "..#_#....", "..___....", "...__....",
                       ".........", "........."});
  b.SpawnTopRow();
  b.Lock(Cell(6, 5));
  BoardContext ctx = b.ctx();
  std::vector<RefillMove> moves;
  RefillBoard(ctx, &moves);
  std::vector<std::pair<int, int>> paths;
  for (const RefillMove& m : moves) paths.emplace_back(m.from, m.to);
  // Built without choosing rules, so it plays the level's by default. The match run is therefore
  // held against the level's moves.
  RuleBoard reference = RuleBoard({".........", ".........", "...#.....", "...#.....", "..#_#....", "..___....", "...__....",
                                   ".........", "........."});
  reference.SpawnTopRow();
  reference.Lock(Cell(6, 5));
  BoardContext refCtx = reference.ctx();
  std::vector<RefillMove> refMoves;
  RefillBoard(refCtx, &refMoves);
  // Must stop the test on a mismatch, because the loop indexes both lists with one counter.
  ASSERT_EQ(moves.size(), refMoves.size());
  for (size_t i = 0; i < moves.size(); ++i) {
    EXPECT_EQ(moves[i].from, refMoves[i].from) << i;
    EXPECT_EQ(moves[i].to, refMoves[i].to) << i;
    // Two refills could fill the same cells by different routes, so the path is compared as well
    // as both ends.
    EXPECT_EQ(moves[i].path, refMoves[i].path) << i;
  }
  EXPECT_EQ(b.Picture(), reference.Picture());
}

// Gift boxes are kept out of touches, runs and searches, but not out of what sweeps the board.

TEST_P(SharedRule, AKingWithoutItsColourLeftTakesTheFirstPiecesKindGiftBoxesToo) {
  RuleBoard b = Board(Bottom({"K........"}));
  b.board.piece(Cell(0, 1)).kind = kGiftBoxKind;  // (0,0) is the king; (0,1) the first other piece
  BoardContext ctx = b.ctx();
  // The kind asked for belongs to the king alone, so the sweep falls back to the kind of the first
  // other piece. That is the gift box at (0,1), which is then marked and sent flying like any
  // colour.
  MarkCleanWindRemove(ctx, Cell(0, 0), kKingKind);  // no piece but the king itself has its kind
  EXPECT_TRUE(b.board.piece(Cell(0, 1)).needRemove);
  EXPECT_TRUE(b.board.piece(Cell(0, 1)).blowFly);
}

TEST_P(SharedRule, ABandTakesAGiftBoxAsItsLinesPiece) {
  RuleBoard b = Board(Background());
  b.board.piece(Cell(0, 3)).kind = kGiftBoxKind;  // the lowest free plain piece of column 3
  BoardContext ctx = b.ctx();
  // A column band on column 3: the gift box at (0,3) is chosen as the piece that turns into the
  // column clearer, and the whole column is marked, that piece included.
  FireBand(ctx, true, 3, 3);
  EXPECT_EQ(b.board.piece(Cell(0, 3)).mode, DisplayColumnClearer);
  for (int r = 0; r < kBoardRows; ++r) EXPECT_TRUE(b.board.piece(Cell(r, 3)).needRemove) << r;
}

TEST_P(SharedRule, KingPlusKingTakesTheGiftBoxesToo) {
  RuleBoard b = Board(Bottom({"KK......."}));
  // Far from both kings, so only a sweep of the whole board can reach it.
  b.board.piece(Cell(4, 4)).kind = kGiftBoxKind;
  b.board.firstId = b.Id(Cell(0, 0));
  b.board.secondId = b.Id(Cell(0, 1));
  BoardContext ctx = b.ctx();
  CheckSpecialSwap(ctx);
  EXPECT_TRUE(b.board.piece(Cell(4, 4)).needRemove);
  EXPECT_TRUE(b.board.piece(Cell(4, 4)).blowFly);
}

INSTANTIATE_TEST_SUITE_P(BothRuleSets, SharedRule, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Match" : "Level"; });

}  // namespace
