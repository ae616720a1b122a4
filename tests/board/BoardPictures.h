#pragma once
// Boards written as pictures, for tests with or without nodes.
//
// Nine rows, the top row first, one character per cell: '1' to '6' a colour, '.' the background
// colour of that cell, '#' a hole, '_' an empty cell. The background alternates two colour
// sequences row by row, so it holds no run and no move: only the cells a test draws can make one.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/core/BoardModel.h"

namespace board_testing {

constexpr int Cell(int row, int col) { return row * 9 + col; }

// The background colour (1 to 6) of a cell: rows alternate 1 2 3 4 5 6 1 2 3 and 4 5 6 1 2 3 4 5 6.
constexpr int BackgroundColour(int cell) { return (cell % 9 + 3 * (cell / 9)) % 6 + 1; }

// The picture of the lowest rows (bottom row last); the rows above are background.
inline std::vector<std::string> Bottom(std::vector<std::string> rows) {
  while (rows.size() < 9) rows.insert(rows.begin(), ".........");
  return rows;
}

// The colour (1 to 6) a picture gives a cell, or 0 for a hole or an empty cell.
inline int PictureColour(const std::vector<std::string>& rows, int cell) {
  const char ch = rows[8 - RowOf(cell)][ColOf(cell)];
  if (ch == '.') return BackgroundColour(cell);
  return ch >= '1' && ch <= '6' ? ch - '0' : 0;
}

// The "g_map" text of a picture (with its holes and empty cells left out).
inline std::string GMap(const std::vector<std::string>& rows) {
  std::string text;
  for (int cell = 0; cell < 81; ++cell) {
    const int colour = PictureColour(rows, cell);
    if (colour == 0) continue;
    if (!text.empty()) text += ",";
    text += "{" + std::to_string(cell) + "," + std::to_string(colour) + "}";
  }
  return text;
}

// The cells of a picture drawn with `mark`, as a cell list text.
inline std::string CellsMarked(const std::vector<std::string>& rows, char mark) {
  std::string text;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      if (rows[8 - r][c] == mark) text += (text.empty() ? "" : ",") + std::to_string(Cell(r, c));
  return text;
}

// The layout texts of a picture: "g_map", "invalid", "empty", spawn cells on the top row, six
// colours and `steps` steps.
inline std::map<std::string, std::string> Layout(const std::vector<std::string>& rows, int steps = 20) {
  return {{"g_map", GMap(rows)},
          {"invalid", CellsMarked(rows, '#')},
          {"empty", CellsMarked(rows, '_')},
          {"create", "72,73,74,75,76,77,78,79,80"},
          {"dw_sum", "6"},
          {"step", std::to_string(steps)}};
}

// A colour that makes no run of three with the pieces already beside the cell.
inline int ColourWithoutRun(const BoardModel& board, int cell) {
  const int r = RowOf(cell), c = ColOf(cell);
  auto kindAt = [&](int row, int col) {
    const int n = CellAt(row, col);
    return n >= 0 && board.hasPiece(n) ? board.piece(n).kind : -1;
  };
  for (int k = 0; k < 6; ++k) {
    const int colour = (cell + k) % 6;
    auto same = [&](int row, int col) { return kindAt(row, col) == colour; };
    const bool run = (same(r, c - 1) && same(r, c - 2)) || (same(r, c + 1) && same(r, c + 2)) ||
                     (same(r, c - 1) && same(r, c + 1)) || (same(r - 1, c) && same(r - 2, c)) ||
                     (same(r + 1, c) && same(r + 2, c)) || (same(r - 1, c) && same(r + 1, c));
    if (!run) return colour;
  }
  return cell % 6;
}

// Records what the board reports.
struct Recorder : BoardEvents {
  struct Score {
    int tag;
    BoardPoint at;
  };
  std::vector<std::vector<int>> removed;  // one entry per frame in which pieces started leaving
  std::vector<Score> scores;
  std::vector<int> ruleSounds;  // sounds the rules asked for, before the sound blocks
  std::vector<int> beams;       // cells whose line beam was shown
  std::vector<int> blasts;      // cells where a bomb fired
  std::vector<int> swirls;      // cells where a king swirled
  std::vector<int> conversions; // cells a king turned into specials, in order
  int vibrations = 0;
  bool newFrame = true;

  void OnScore(int tag, BoardPoint at) override { scores.push_back({tag, at}); }
  void OnSound(int music) override { ruleSounds.push_back(music); }
  void OnVibrate() override { ++vibrations; }
  void OnLineBeam(int cell, bool) override { beams.push_back(cell); }
  void OnBombBlast(int cell) override { blasts.push_back(cell); }
  void OnKingSwirl(int cell) override { swirls.push_back(cell); }
  void OnKingConversion(int, int cell, int, int) override { conversions.push_back(cell); }
  void OnPieceLeaving(int cell) override {
    if (newFrame) removed.emplace_back();
    newFrame = false;
    removed.back().push_back(cell);
  }
  int points() const {
    int sum = 0;
    for (const Score& s : scores) sum += ScoreOfTag(s.tag);
    return sum;
  }
  int count(int tag) const {
    return static_cast<int>(std::count_if(scores.begin(), scores.end(), [tag](const Score& s) { return s.tag == tag; }));
  }
};

}  // namespace board_testing
