#pragma once
// What the board layers of a level (CSinglePlay) and of a match (CAdMode) show alike: the
// column stencil, covers and dividers, a piece's sprite brought up to its model, line beams,
// the flight into a king and its star streak, the removal burst, a king's conversions, the
// refill's falls and slides, the reshuffle's flight, the hammer's swing and the wand's flash,
// the cascade banner, a flying score number and the no-move tip.
//
// Every function adds engine nodes or runs actions on the nodes it is given; none decides a
// rule. Positions are the board layer's coordinates.
#include <array>
#include <functional>
#include <vector>

#include "board/ElimentSprite.h"
#include "board/GridSprite.h"
#include "board/core/BoardModel.h"
#include "board/core/Feedback.h"
#include "board/core/Obstacles.h"
#include "board/core/Refill.h"
#include "board/core/Reshuffle.h"
#include "engine/data/Value.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Label.h"

// The centre of cell (row, col) on a board whose cell (0, 0) has its lower-left corner at
// `origin`, cells `pitch` apart.
engine::Vec2 BoardCellCentre(engine::Vec2 origin, float pitch, int row, int col);

// The sprites of a board layer that these functions place and move.
struct BoardSprites {
  std::array<ElimentSprite*, kBoardCells>& matrix;  // the piece sprite of each cell
  engine::ClippingNode* clipping;                   // where new pieces are added
  std::function<engine::Vec2(int row, int col)> centre;
};

// ---- Looking things up

// The first node, in index order, whose box (its position, give or take half its content size)
// holds the point; null when none.
engine::Node* FirstNodeHolding(const engine::Node* const* nodes, int count, engine::Vec2 point);
template <class T>
T* FirstNodeHolding(const std::array<T*, kBoardCells>& nodes, engine::Vec2 point) {
  return static_cast<T*>(FirstNodeHolding(reinterpret_cast<const engine::Node* const*>(nodes.data()), kBoardCells, point));
}
// The neighbour area of `piece` (above, below, left, right, tested in that order, one piece's size
// each) that holds `point`: the neighbour's cell (-1 off the board) and whether it is above or
// below. False when the point is in none.
bool NeighbourArea(const ElimentSprite* piece, engine::Vec2 point, int& neighbour, bool& vertical);
// The picture of a divider, or null.
DividerSprite* DividerSpriteOf(const std::vector<DividerSprite*>& sprites, const BoardDivider& divider);

// ---- Set-up

// One rectangle per column, from the lower edge of its lowest to the upper edge of its highest
// existing cell (holes between them inside); a column of holes draws an empty rectangle.
engine::DrawNode* ColumnStencil(const BoardModel& board, engine::Vec2 origin, float pitch);
// The cover of a cell (ice at z 4, snow at z 5 of the clipping node), showing `layers`.
CFloatSprite* AddCoverSprite(engine::ClippingNode* clipping, GridSprite* cell, FloatMode mode, int layers);
// `layers` of ice or snow on a cell that exists: the cell counts them and a cover shows them
// (added to `covers`). Nothing for a hole or a count below 1.
void PutCover(engine::ClippingNode* clipping, std::vector<CFloatSprite*>& covers, GridSprite* cell, FloatMode mode, int layers);
// The picture of a divider on the edge of its cells (centres `a` and `b`), at z 6 of the
// clipping node, turned for a horizontal edge; a son vine grows in (hidden, then its 20 frames).
DividerSprite* AddDividerSprite(engine::ClippingNode* clipping, const BoardDivider& divider, engine::Vec2 a, engine::Vec2 b);
// A divider's breaking animation, after which it removes itself.
void PlayDividerBreak(DividerSprite* sprite, const VineBreak& look);
// A divider cut: its picture leaves the list at once and breaks.
void BreakDividerSprite(std::vector<DividerSprite*>& sprites, const BoardDivider& divider, bool byLineClear);
// One layer off the first cover of that kind at (row, col); a cover whose last layer goes leaves
// the list (it removes itself after breaking). True when an ice layer broke (its sound is due).
bool TakeCoverLayer(std::vector<CFloatSprite*>& covers, int row, int col, FloatMode mode);
// Every cover off the board.
void ClearCovers(std::vector<CFloatSprite*>& covers);

// ---- Pieces

// The sprite of the model's piece on `cell`, at the cell's centre in the clipping node.
ElimentSprite* AddPieceSprite(const BoardModel& board, BoardSprites sprites, int cell);
// Every piece shows its picture and lock and grows from scale 0 at its cell in 0.5 s.
void GrowInPieces(const BoardModel& board, BoardSprites sprites);

// The sprite shows the model's piece on `cell`: look, kind, lock, cell and the pass marks;
// `flyPoint` is where it flies when it is marked to fly into a king.
void ShowPieceOf(ElimentSprite* sprite, const BoardPiece& piece, int cell, engine::Vec2 flyPoint);

// ---- Effects of runs and specials

// Two "line.png" beams from `at` (z 10) that stretch and leave the window both ways.
void ShowLineBeam(engine::Node* layer, engine::Vec2 at, bool vertical);
// A piece flies into its king: after 0.4 s to its fly point in 1.0 s, spinning, shrinking to
// 0.3 from 0.3 s; `landed` runs when it arrives.
void FlyIntoKing(ElimentSprite* piece, std::function<void(engine::Node*)> landed);
// The "fly.plist" star streak that follows a piece into its king (z 20, scale 0.6).
void ShowStarStreak(engine::Node* layer, const engine::Value& particles, engine::Vec2 from, engine::Vec2 to);
// The 16-frame removal burst of a colour (0 to 5; nothing for any other) at z 20.
void ShowRemovalBurst(engine::Node* layer, int colour, engine::Vec2 at);
// One conversion of a king + special combination, the order-th from the king at `from`: a star
// streak to `to`, after which `target` takes its new look (`turn`). Returns the seconds until
// the conversion is over.
float ShowKingConversion(engine::Node* layer, const engine::Value& particles, engine::Vec2 from, engine::Vec2 to, int order,
                         ElimentSprite* target, std::function<void()> turn);

// ---- Refill

// One movement of the vertical phase (the board already holds the piece at its end): a new
// piece enters from above its spawn cell, or the piece leaves its old cell; it falls with the
// timing of RefillTimingOf, bounces, and then `landed` runs with it. Returns the moving sprite.
ElimentSprite* StartFall(const BoardModel& board, BoardSprites sprites, const RefillMove& move,
                         std::function<void(ElimentSprite*)> landed);
// One movement of the diagonal phase: a new piece drops one cell into its spawn cell and then
// `spawned` runs; or a piece slides along the move's path from where it is (giving up a slide
// still under way), `started` running as it starts and `landed` when it has bounced.
void StartDiagonal(const BoardModel& board, BoardSprites sprites, const RefillMove& move, std::function<void()> spawned,
                   std::function<void()> started, std::function<void()> landed);

// ---- Reshuffle, tools, feedback

// The pieces of a reshuffle (the board already holds them on their new cells) fly in 1.0 s from
// their old cells to their new ones, each along a curve through a point beside the middle of its
// way (two 48-bit draws a piece), so a piece that keeps its cell makes a small loop; `show`
// brings each sprite up to its piece. `done` runs `seconds` after the start.
void FlyReshuffled(engine::Node* layer, BoardSprites sprites, const std::vector<ReshuffleMove>& moves, float seconds,
                   const std::function<void(int cell)>& show, std::function<void()> done);
// The name of a tool's swing or flash under way (`CancelToolEffects` finds them by it).
inline constexpr const char* kToolEffectName = "tool_effect";
// The hammer's swing at `point` (z 3), then `done`.
void ShowHammerSwing(engine::Node* layer, engine::Vec2 point, std::function<void()> done);
// The wand's flash at `point` (z 3), then `done`.
void ShowWandFlash(engine::Node* layer, engine::Vec2 point, std::function<void()> done);
// Takes every swing and flash still under way off `layer`, so their `done` never runs.
void CancelToolEffects(engine::Node* layer);
// The cascade banner in the middle of the window (z 100).
void ShowCongratsBanner(engine::Node* layer, const CongratsBanner& banner);
// A gold number `points` at (x - 30, y + 30) of `from` on the layer at `z`: it fades in, waits
// 1 s and flies to `to` while shrinking; then `landed`, then `remove` with the label.
engine::Label* FlyScoreLabel(engine::Node* layer, int z, int points, engine::Vec2 from, engine::Vec2 to,
                             std::function<void()> landed, std::function<void(engine::Node*)> remove);
// The "no_swap" tip on the loading overlay of the layer's scene, when it has one.
void ShowNoMoveTip(engine::Node* layer, engine::Size visible);
