#include "board/core/Refill.h"

#include <array>
#include <cmath>

namespace {

// Usable empty cells straight below `cell`, counted down to the first cell that is missing, a
// hole, snowy or occupied.
int EmptyBelow(const BoardModel& board, int cell) {
  int n = 0;
  for (int r = RowOf(cell) - 1; r >= 0 && board.isEmpty(CellIndex(r, ColOf(cell))); --r) ++n;
  return n;
}

// A cell the refill may fill or pass: it exists and has no snow.
bool Open(const BoardModel& board, int cell) { return board.isCell(cell) && board.cells[cell].snow == 0; }

// Path codes: the direction the search went up, named by the way the piece will come down.
constexpr int8_t kDown = 0, kDownLeft = 1, kDownRight = 2;

// One full scan of the diagonal phase, with the marks it keeps while it runs: the dead ends
// found (never entered again in this scan), the upward directions already tried at a cell the
// search came back to, and the path of the target being served.
class DiagonalScan {
 public:
  explicit DiagonalScan(BoardContext& ctx) : ctx_(ctx), board_(ctx.board) {}

  bool run(RefillMove& out) {
    // The first scan looks at every cell; a target that cannot be served hands on to a partial
    // scan from above its blocker, or from the next column.
    int fromCol = 0, fromRow = 0;
    for (;;) {
      const int target = firstTarget(fromCol, fromRow);
      if (target < 0) return false;
      if (serve(target, out, fromCol, fromRow)) return true;
    }
  }

 private:
  // The first empty usable cell over columns `fromCol` to 8, rows `fromRow` to 8 of each.
  int firstTarget(int fromCol, int fromRow) const {
    for (int c = fromCol; c < kBoardColumns; ++c)
      for (int r = fromRow; r < kBoardRows; ++r)
        if (board_.isEmpty(CellIndex(r, c))) return CellIndex(r, c);
    return -1;
  }

  // The search may step into this cell: it exists without snow, is no dead end of this scan,
  // and is empty or holds a piece that can move.
  bool enterable(int cell) const {
    if (cell < 0 || !Open(board_, cell) || deadEnd_[cell]) return false;
    return !board_.hasPiece(cell) || !board_.piece(cell).locked;
  }

  // The first blocker above `cell` in its column (a hole, snow or a locked piece), then the
  // first empty usable cell above that: where a partial scan goes on from.
  int emptyAboveBlocker(int cell) const {
    const int c = ColOf(cell);
    int r = RowOf(cell) + 1;
    for (; r < kBoardRows; ++r) {
      const int x = CellIndex(r, c);
      if (!Open(board_, x) || (board_.hasPiece(x) && board_.piece(x).locked)) break;
    }
    for (++r; r < kBoardRows; ++r)
      if (board_.isEmpty(CellIndex(r, c))) return CellIndex(r, c);
    return -1;
  }

  // Serves `target`: walks up from it until a piece or a spawn cell is found and starts that
  // movement (true), or gives up and says where the next partial scan starts (false).
  bool serve(int target, RefillMove& out, int& fromCol, int& fromRow) {
    path_.clear();
    int x = target;
    for (;;) {
      if (board_.cells[x].spawn) {
        // A new piece drops one cell into the spawn cell; the target is served by a later scan.
        out = RefillMove{};
        out.id = board_.addPiece(x, ctx_.colours(board_, x));
        out.from = out.to = x;
        out.created = true;
        out.diagonal = true;
        out.path = {kDown};
        return true;
      }
      const int r = RowOf(x), c = ColOf(x);
      const int tried = rollback_[x];
      const int up = CellAt(r + 1, c), upLeft = CellAt(r + 1, c - 1), upRight = CellAt(r + 1, c + 1);
      int next = -1;
      int8_t code = kDown;
      if (tried == 0 && enterable(up)) {
        next = up;
        code = kDown;
      } else if (tried <= 1 && enterable(upLeft)) {
        next = upLeft;
        code = kDownRight;
      } else if (tried != 2 && enterable(upRight)) {
        next = upRight;
        code = kDownLeft;
      }
      rollback_[x] = 0;
      if (next >= 0) {
        path_.push_back(code);
        if (board_.hasPiece(next)) {
          slide(next, target, out);
          return true;
        }
        x = next;
        continue;
      }
      // A dead end: back down the path to the last cell with a direction left to try.
      int at = x;
      for (;;) {
        if (path_.empty()) {
          // The target itself: the cells above its blocker, or the next column, come next.
          const int above = emptyAboveBlocker(target);
          fromCol = above >= 0 ? ColOf(above) : ColOf(target) + 1;
          fromRow = above >= 0 ? RowOf(above) : 0;
          return false;
        }
        const int8_t last = path_.back();
        path_.pop_back();
        deadEnd_[at] = true;
        const int ar = RowOf(at), ac = ColOf(at);
        if (last == kDown) {
          x = CellIndex(ar - 1, ac);
          rollback_[x] = 1;  // straight up tried
          break;
        }
        if (last == kDownRight) {
          x = CellIndex(ar - 1, ac + 1);
          rollback_[x] = 3;  // straight up and upper-left tried
          break;
        }
        at = CellIndex(ar - 1, ac - 1);  // upper-right was the last direction there
      }
    }
  }

  // The piece at `from` slides along the path to `target`; the board holds it there at once.
  void slide(int from, int target, RefillMove& out) {
    out = RefillMove{};
    out.id = board_.piece(from).id;
    out.from = from;
    out.to = target;
    out.diagonal = true;
    out.path.assign(path_.rbegin(), path_.rend());
    board_.movePiece(from, target);
  }

  BoardContext& ctx_;
  BoardModel& board_;
  std::array<bool, kBoardCells> deadEnd_{};
  std::array<int8_t, kBoardCells> rollback_{};  // 0 none, 1 up tried, 3 up and upper-left tried
  std::vector<int8_t> path_;                    // from the target upward
};

}  // namespace

void FillVerticalVacances(BoardContext& ctx, std::vector<RefillMove>& out) {
  BoardModel& board = ctx.board;
  if (board.rules.refillSetsVerticalSwap) board.verticalSwap = true;
  for (int c = 0; c < kBoardColumns; ++c) {
    // Bottom to top, each piece registered at once where it lands: the column closes up from the
    // bottom, and a hole, snow or a locked piece holds up everything above it.
    for (int r = 0; r < kBoardRows; ++r) {
      const int cell = CellIndex(r, c);
      if (!Open(board, cell) || !board.hasPiece(cell) || board.piece(cell).locked) continue;
      const int n = EmptyBelow(board, cell);
      if (n == 0) continue;
      const int to = CellIndex(r - n, c);
      board.movePiece(cell, to);
      RefillMove move;
      move.id = board.piece(to).id;
      move.from = cell;
      move.to = to;
      out.push_back(move);
    }
    for (int r = 0; r < kBoardRows; ++r) {
      const int cell = CellIndex(r, c);
      if (!Open(board, cell) || !board.cells[cell].spawn || board.hasPiece(cell)) continue;
      // n empty cells below: n + 1 new pieces, the first to the lowest cell, the last into the
      // spawn cell itself.
      int n = 0, k = 0;
      do {
        n = EmptyBelow(board, cell);
        const int to = CellIndex(r - n, c);
        RefillMove move;
        move.id = board.addPiece(to, ctx.colours(board, to));
        move.from = cell;
        move.to = to;
        move.created = true;
        move.order = k++;
        out.push_back(move);
      } while (n != 0);
    }
  }
}

bool FillSpecialVacancies(BoardContext& ctx, RefillMove& out) {
  if (ctx.board.rules.refillSetsVerticalSwap) ctx.board.verticalSwap = true;
  DiagonalScan scan(ctx);
  return scan.run(out);
}

int RefillBoard(BoardContext& ctx, std::vector<RefillMove>* out) {
  std::vector<RefillMove> moves;
  FillVerticalVacances(ctx, moves);
  // Every slide moves a piece down and every new piece fills a cell, so the scans end; the
  // bound only guards against a fault.
  RefillMove move;
  for (int i = 0; i < 4 * kBoardCells * kBoardRows && FillSpecialVacancies(ctx, move); ++i) moves.push_back(move);
  const int made = static_cast<int>(moves.size());
  if (out) out->insert(out->end(), moves.begin(), moves.end());
  return made;
}

int CheckSpecialFill(const BoardModel& board, int cell) {
  if (!board.isCell(cell)) return 0;
  const int id = board.cells[cell].inEddy;
  if (id != 0) {
    for (int x = 0; x < kBoardCells; ++x) {
      const BoardCell& exit = board.cells[x];
      if (exit.hole || exit.spawn || exit.outEddy != id) continue;
      return board.isEmpty(x) ? 4 : 0;
    }
    return 0;  // a portal without an exit
  }
  const int r = RowOf(cell), c = ColOf(cell);
  auto free = [&](int x) { return x >= 0 && board.isEmpty(x) && board.cells[x].outEddy == 0; };
  if (free(CellAt(r - 1, c))) return 1;
  if (free(CellAt(r - 1, c - 1))) return 2;
  if (free(CellAt(r - 1, c + 1))) return 3;
  return 0;
}

// ---- Timing

int RefillFallCells(const RefillMove& move) { return RowOf(move.from) + (move.created ? 1 : 0) - RowOf(move.to); }

float RefillStepSeconds(int code, float pitch) {
  return (code == kDown ? pitch : std::sqrt(2.0f) * pitch) / kRefillSpeed;
}

RefillTiming RefillTimingOf(const RefillMove& move, float pitch) {
  RefillTiming t;
  const float cell = pitch / kRefillSpeed;
  if (!move.diagonal) {
    // New pieces of one spawn cell leave one after another; a falling piece waits a moment.
    t.delay = move.created ? move.order * (cell + kSpawnGap) : kFallDelay;
    t.duration = RefillFallCells(move) * cell;
    t.easeIn = move.created;
    t.bounce = true;
  } else if (move.created) {
    t.duration = cell;  // one cell into the spawn cell, no bounce
  } else {
    for (int8_t code : move.path) t.duration += RefillStepSeconds(code, pitch);
    t.bounce = true;
    t.dropSound = true;
  }
  return t;
}
