#pragma once
// The automatic player: a test tool that plays a level by itself. The game's own rules never
// call it; the tests, the check of the packaged levels, the benchmarks and the runner's
// autoplay command (docs/automation.md) do.
//
// It picks its moves greedily on the node-free board: each move the board offers is tried on a
// copy and valued by what its runs do for the level's goals (pieces of a goal colour, locks,
// ice, snow and son vines they reach), then by their size. It plays a whole level either on the
// board rules alone (PlayOnCore: every move settled at once, goals counted as pieces leave) or
// through the play scene headless (AutoPlayInScene, PlayInScene: drags on the screen, every
// animation stepped).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "board/core/BoardModel.h"

// A swap of the piece on `from` with its neighbour on `to`.
struct AutoMove {
  int from = -1;
  int to = -1;
  bool valid() const { return from >= 0 && to >= 0; }
  bool vertical() const { return RowOf(from) != RowOf(to); }
};

// The goals still to reach, in the level's order: (goal tag, count left).
using GoalCounts = std::vector<std::pair<int, int>>;

// Every move of a board at rest: each free piece with its left or lower neighbour whose swap the
// player's swap plays (it makes a run, or a king or two specials take part).
std::vector<AutoMove> ListMoves(const BoardModel& board);
// The move that does most for the goals; ties go to the bigger runs, then to the first move in
// board order. Invalid when the board has none.
AutoMove ChooseMove(const BoardModel& board, const GoalCounts& goals);

// A level as the automatic player reads it.
struct AutoLevel {
  int level = 0;
  BoardLayout layout;
  GoalCounts goals;
};
// The packaged level `level` (its layout and tasks, read through the layout and task stores).
AutoLevel ReadAutoLevel(int level);

struct AutoResult {
  bool won = false;    // every goal met within the steps
  int movesUsed = 0;
  int score = 0;       // points of the moves (bonus time not included)
  int reshuffles = 0;  // boards without a move that were reshuffled
  bool dead = false;   // the board could not be built, or no move could ever be made
  GoalCounts left;     // what was still missing at the end
};

// Plays the level on the board rules alone: new pieces' colours and the rules' own draws come
// from `seed`. The same seed plays the same game.
AutoResult PlayOnCore(const AutoLevel& level, uint32_t seed);

// The level running in the play scene (play_game), played one frame at a time: between two
// frames Step waits for a still board that takes touches and drags the chosen move (down,
// across and up on three frames in a row).
class AutoPlayInScene {
 public:
  // Acts on the frame just run. True once there is nothing more to play: the level is won or
  // lost, the +5-step offer is up, or no level is being played.
  bool Step();
  // The game so far: won only once the success panel has been asked for.
  AutoResult Result() const;

 private:
  enum class Phase { Look, Down, Moved };
  Phase phase_ = Phase::Look;
  int still_ = 0;  // still frames in a row
  AutoMove move_;
  int stepsBefore_ = 0;
  int movesUsed_ = 0;
};

// Plays the level running in the play scene, stepping frames through `frame`, until Step says
// it is over (the +5-step offer counts as lost) or `maxFrames` have passed.
AutoResult PlayInScene(const std::function<void()>& frame, int maxFrames);

// Adds the runner's script command "autoplay [SECONDS]": the automatic player plays the level on
// the screen until it is over or the seconds of game time (600 by default) have passed, then
// logs "autoplay: won after N moves, score S" (or lost, the +5-step offer is up, out of time,
// no level is being played).
void AddAutoPlayScriptCommand();
