/*
 * Turns runs of equal pieces into marks, new specials and the start of their removal. RunPass
 * collects each seed's run and crossing run and hands them to the chain or bomb rule; both mark
 * pieces through MarkRemove, which fires specials whose hits can come back to it through HitCell.
 * The flag needRemove says a piece is leaving, while ignoreCheck keeps one out of further runs and
 * of MarkRemove. Marked pieces keep their cells until FinishRemoval takes them out.
 */
#include "board/core/RunPass.h"

#include "board/core/Feedback.h"
#include "board/core/Obstacles.h"
#include "ui/Muisc.h"

namespace {

void Score(BoardContext& ctx, int tag, int cell) { ctx.events.OnScore(tag, BoardPoint{cell}); }

bool IsSwapPiece(const BoardModel& board, const BoardPiece& p) {
  return p.id != 0 && (p.id == board.firstId || p.id == board.secondId);
}

// A line or bomb reaches `cell`, fired by the special at `source` of colour `colour`.
void HitCell(BoardContext& ctx, int cell, int source, int colour) {
  if (cell == source) return;
  BoardModel& board = ctx.board;
  if (!board.hasPiece(cell)) {
    BreakIce(ctx, cell);
    ComCleanSnow(ctx, RowOf(cell), ColOf(cell));
    return;
  }
  BoardPiece& q = board.piece(cell);
  if (q.locked) {
    OpenLock(ctx, cell);
  } else if (q.mode == DisplayNormal) {
    // A normal piece has nothing to fire, so it is marked directly; ignoreCheck does not shield it
    // here as it does in MarkRemove.
    q.needRemove = true;
  } else if (q.mode == DisplayKing) {
    MarkCleanWindRemove(ctx, cell, colour);
  } else {
    MarkRemove(ctx, cell);
  }
}

// The fired special's beam, when it is a line clearer.
void ShowBeam(BoardContext& ctx, int cell, int mode) {
  if (mode == DisplayColumnClearer) ctx.events.OnLineBeam(cell, true);
  if (mode == DisplayRowClearer) ctx.events.OnLineBeam(cell, false);
}

// A piece becomes the special of its run: protected for the rest of the pass, its ice broken,
// its cell hit for snow, unmarked.
void Promote(BoardContext& ctx, int cell) {
  BoardPiece& p = ctx.board.piece(cell);
  p.ignoreCheck = true;
  BreakIce(ctx, cell);
  ComCleanSnow(ctx, RowOf(cell), ColOf(cell));
  // Clears the mark that a fired special or a cascade's last member already carries; otherwise
  // RemoveMarked would report the new special as leaving.
  p.needRemove = false;
}

void MakeSpecial(BoardContext& ctx, int cell, int mode) {
  const int music = mode == DisplayKing ? kMusicCleanWind : mode == DisplayBomb ? kMusicFormBomb : kMusicFormLine;
  const int tag = mode == DisplayKing ? ScoreKingMade : mode == DisplayBomb ? ScoreBombMade : ScoreLineMade;
  ctx.events.OnSound(music);
  SetPieceMode(ctx.board.piece(cell), mode);
  ctx.events.OnPieceChanged(cell);
  Score(ctx, tag, cell);
}

}  // namespace

void MarkRemove(BoardContext& ctx, int cell) {
  BoardModel& board = ctx.board;
  BoardPiece& p = board.piece(cell);
  if (!p.exists() || p.needRemove) return;
  // The caller may have set blowFly already, as KingCombination does; the piece stays, so the flag
  // has to go.
  if (p.ignoreCheck) {
    p.blowFly = false;
    return;
  }
  if (p.locked) {
    OpenLock(ctx, cell);
    // Without this, a second MarkRemove in the same pass would mark the piece just unlocked.
    p.ignoreCheck = true;
    return;
  }
  // Set before firing, which ends the recursion: when two row clearers share a row, the first hits
  // the second, whose hit back on the first returns at the check above.
  p.needRemove = true;
  const int row = RowOf(cell), col = ColOf(cell), colour = p.kind;
  switch (p.mode) {
    case DisplayColumnClearer:
      CheckAndRemoveVerticalCane(ctx, col);
      for (int r = 0; r < kBoardRows; ++r) HitCell(ctx, CellIndex(r, col), cell, colour);
      break;
    case DisplayRowClearer:
      CheckAndRemoveHorizontalCane(ctx, row);
      for (int c = 0; c < kBoardColumns; ++c) HitCell(ctx, CellIndex(row, c), cell, colour);
      break;
    case DisplayBomb:
      ctx.events.OnBombBlast(cell);
      // The radius-2 diamond, in index order; cells off the board do not exist.
      for (int r = row - 2; r <= row + 2; ++r)
        for (int c = col - 2; c <= col + 2; ++c) {
          // The loops span 25 cells and the distance test keeps 13; for a bomb at row 0, column 0
          // only 6 of those are on the board.
          const int target = CellAt(r, c);
          if (target >= 0 && CellDistance(target, cell) <= 2) HitCell(ctx, target, cell, colour);
        }
      break;
    default: break;  // a king or a plain piece is only marked
  }
}

void MarkCleanWindRemove(BoardContext& ctx, int kingCell, int colour) {
  BoardModel& board = ctx.board;
  const BoardPiece& king = board.piece(kingCell);
  if (king.needRemove || king.ignoreCheck) return;
  MarkRemove(ctx, kingCell);
  ctx.events.OnKingSwirl(kingCell);
  // Tested afresh for each cell, because a special marked during the sweep fires and can mark
  // pieces further on.
  auto eligible = [&](int c) {
    const BoardPiece& q = board.pieces[c];
    return q.exists() && !q.needRemove && !q.ignoreCheck;
  };
  auto takeColour = [&](int kind) {
    bool found = false;
    for (int c = 0; c < kBoardCells; ++c) {
      if (!eligible(c) || board.pieces[c].kind != kind) continue;
      // A locked piece counts as found too, so it keeps the king from turning to another colour.
      found = true;
      BoardPiece& q = board.pieces[c];
      if (!q.locked) {
        q.blowFly = true;
        q.flyCell = static_cast<int8_t>(kingCell);
      }
      MarkRemove(ctx, c);
    }
    return found;
  };
  if (takeColour(colour)) return;
  // None of that colour is left: the king takes the first other colour on the board.
  for (int c = 0; c < kBoardCells; ++c) {
    if (eligible(c) && board.pieces[c].kind != colour) {
      takeColour(board.pieces[c].kind);
      return;
    }
  }
}

void CheckChainSpecial(BoardContext& ctx, RunList& run) {
  BoardModel& board = ctx.board;
  // Backwards, since erase shifts later members down. When a run of 4 crosses a run of 5 handled
  // first, the shared piece is dropped here and the remaining 3 make no line special.
  for (int i = run.size - 1; i >= 0; --i) {
    const BoardPiece& m = board.piece(run[i]);
    if (m.needRemove || m.ignoreCheck) run.erase(i);
  }
  // A vertical run seeded at its bottom piece lists that piece first; reversed, it comes last, so
  // a cascade's special lands at the bottom.
  if (!IsHorizontalRun(run)) run.reverse();
  const int n = run.size;
  int k = 0;
  bool made = false;
  for (int cell : run) {
    BoardPiece& m = board.piece(cell);
    if (n >= 4 && IsSwapPiece(board, m)) {
      if (IsFiringSpecial(m.mode)) {
        const int firedMode = m.mode;
        MarkRemove(ctx, cell);
        m.flyDelay = static_cast<int8_t>(k++);
        // RemoveMarked will not show this beam, because Promote takes the mark off again.
        ShowBeam(ctx, cell, firedMode);
      }
      Promote(ctx, cell);
      MakeSpecial(ctx, cell, n >= 5 ? DisplayKing : board.verticalSwap ? DisplayColumnClearer : DisplayRowClearer);
      made = true;
    } else {
      MarkRemove(ctx, cell);
      // Delays count up in run order and skip a plain swapped piece: in a run of 4 the three
      // others get 0, 1 and 2.
      m.flyDelay = static_cast<int8_t>(k++);
    }
  }
  if (made || n < 4) return;
  // A cascade's run (or one the swapped pieces are not in): the last member becomes the special.
  // It has already been marked like the others, so a special there has fired and a lock opened.
  const int last = run[n - 1];
  Promote(ctx, last);
  if (n >= 5) {
    MakeSpecial(ctx, last, DisplayKing);
  } else {
    MakeSpecial(ctx, last, (ctx.draw() & 1) ? DisplayColumnClearer : DisplayRowClearer);
  }
  if (board.piece(last).locked) OpenLock(ctx, last);
}

// Either argument may be the vertical run, since a seed without a horizontal run passes its
// vertical one first. Only the piece carrying both signs matters for the bomb.
void CheckBombSpecial(BoardContext& ctx, const RunList& horizontal, const RunList& vertical) {
  BoardModel& board = ctx.board;
  for (int cell : horizontal) board.piece(cell).horizontalSign = true;
  for (int cell : vertical) board.piece(cell).verticalSign = true;
  int work[2 * kBoardColumns];
  int size = 0;
  for (int cell : horizontal) work[size++] = cell;
  // CrossRun puts the shared piece first and it is already listed, so index 0 is skipped; two runs
  // of 3 give 5 entries, 4 to mark and 1 to become the bomb.
  for (int i = 1; i < vertical.size; ++i) work[size++] = vertical[i];
  for (int i = 0; i < size; ++i) {
    const int cell = work[i];
    BoardPiece& p = board.piece(cell);
    if (!(p.horizontalSign && p.verticalSign)) {
      MarkRemove(ctx, cell);
      continue;
    }
    if (IsFiringSpecial(p.mode)) {
      const int firedMode = p.mode;
      MarkRemove(ctx, cell);
      ShowBeam(ctx, cell, firedMode);
    }
    Promote(ctx, cell);
    ctx.events.OnSound(kMusicFormBomb);
    SetPieceMode(p, DisplayBomb);
    ctx.events.OnPieceChanged(cell);
    if (p.locked) OpenLock(ctx, cell);
    Score(ctx, ScoreBombMade, cell);
  }
}

bool RunPass(BoardContext& ctx) {
  BoardModel& board = ctx.board;
  // needRemove is left alone: pieces marked before the pass, for example by CheckSpecialSwap, go
  // through RemoveMarked below even when no run is found.
  for (BoardPiece& p : board.pieces) p.ignoreCheck = p.verticalSign = p.horizontalSign = false;
  // Runs only shrink while the pass marks and protects pieces, so a piece outside every run now
  // can never seed one later in the pass.
  const CellMask candidates = RunMembers(board);
  bool found = false;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!HasCell(candidates, cell)) continue;
    const BoardPiece& p = board.piece(cell);
    // Checked again because earlier seeds may have marked or protected this piece, and the mask
    // includes kings. A busy piece cannot seed a run but can still extend one.
    if (!p.exists() || p.needRemove || p.ignoreCheck || p.kind == kKingKind || p.busy || board.isGiftBox(p)) continue;
    RunList r1 = FirstRun(board, cell);
    if (r1.size < 3) continue;
    RunList r2 = CrossRun(board, r1);
    if (r1.size >= 5 || r2.size >= 5) {
      // The longer run goes first so that it gets the king; a tie goes to the crossing run. With
      // r1 of 3 and r2 of 5, r2 makes the king and r1 has two pieces left to mark.
      const bool crossLonger = r2.size >= r1.size;
      CheckChainSpecial(ctx, crossLonger ? r2 : r1);
      for (int m : r1) CheckCleanSnow(ctx, m);
      RunList& other = crossLonger ? r1 : r2;
      if (other.size >= 3) {
        CheckChainSpecial(ctx, other);
        for (int m : r2) {
          BreakIce(ctx, m);
          CheckCleanSnow(ctx, m);
        }
      }
    } else if (r2.size < 3) {
      CheckChainSpecial(ctx, r1);
      for (int m : r1) CheckCleanSnow(ctx, m);
    } else {
      CheckBombSpecial(ctx, r1, r2);
      for (int m : r1) CheckCleanSnow(ctx, m);
      for (int m : r2) {
        BreakIce(ctx, m);
        CheckCleanSnow(ctx, m);
      }
    }
    found = true;
  }
  if (found) {
    ++board.cascade;
    ctx.events.OnSound(CascadeSound(board.cascade));
  }
  RemoveMarked(ctx);
  CleanSnow(ctx);
  return found;
}

// The marks stay on, so a second call before FinishRemoval would report and score the same pieces
// again.
void RemoveMarked(BoardContext& ctx) {
  BoardModel& board = ctx.board;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const BoardPiece& p = board.piece(cell);
    if (!p.exists() || !p.needRemove) continue;
    board.needRefill = true;
    ShowBeam(ctx, cell, p.mode);
    BreakIce(ctx, cell);
    CutAdjacencySonVine(ctx, cell);
    ctx.events.OnPieceLeaving(cell);
    Score(ctx, ScorePieceRemoved, cell);
    if (p.mode == DisplayBomb) ++board.bombsRemoved;
  }
}

void FinishRemoval(BoardModel& board, int cell) {
  board.takePiece(cell);
  board.firstId = board.secondId = 0;
}

// SettleBoard needs a result of 0 here before it can call the board still.
int FinishRemovals(BoardModel& board) {
  int left = 0;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (board.pieces[cell].exists() && board.pieces[cell].needRemove) {
      FinishRemoval(board, cell);
      ++left;
    }
  }
  return left;
}
