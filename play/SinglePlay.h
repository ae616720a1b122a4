#pragma once
// CSinglePlay: the layer that plays one single-player level on the 9 by 9 board.
//
// The board's rules are the node-free functions of board/core over one BoardModel (the truth
// of every piece, cell and divider). This layer holds the sprites that show that model, drives
// the rules frame by frame with the engine's actions (their timing is the game's feel), and
// turns what the rules report (BoardEvents) into sounds, flying numbers, beams and explosions.
//
// Sections (one source file each where marked):
//   1. life cycle, set-up, geometry and the per-frame driver       SinglePlay.cpp
//   2. input and swap                                             SinglePlayInput.cpp
//   3. run pass, removal, combinations and their effects          SinglePlayRemoval.cpp
//   4. scoring, board sounds and the end-of-move feedback         SinglePlayScore.cpp
//   5. refill and obstacles                                       SinglePlayRefill.cpp
//   6. hint, dead board and reshuffles                            SinglePlayStuck.cpp
//   7. tools on the board                                         SinglePlayTools.cpp
//   8. the level: goals, steps, its end and the bonus time        SinglePlayGoals.cpp
//
// Ticks: the driver runs in the layer's update, after the frame's actions have stepped; an
// action the driver (or a rule it calls) starts first advances on the next frame. An action
// started from a touch or a script command, which come before the scheduler, advances in the
// same frame.
#include <array>
#include <string>
#include <vector>

#include "board/ElimentSprite.h"
#include "board/GridSprite.h"
#include "board/core/BoardModel.h"
#include "board/core/Refill.h"
#include "board/core/Reshuffle.h"
#include "engine/core/EventDispatcher.h"
#include "engine/data/Value.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "play/BoardShow.h"
#include "ui/CommonLayer.h"
#include "ui/Muisc.h"

class CSinglePlay;
// The board layer of the running level, or null.
extern CSinglePlay* single_play;

class CSinglePlay : public CCommonLayer, private BoardEvents {
 public:
  // A layer for the level layout GameInit names (GameInit::getInitMatrixID), built at once.
  static CSinglePlay* create();
  // The same for a layout already read; `colours` (when set) chooses the colour of every new
  // piece instead of the engine's random source.
  static CSinglePlay* createWithLayout(const BoardLayout& layout, ColourSupplier colours = nullptr);
  ~CSinglePlay() override;

  // -------------------------------------------------------------------------------------------
  // 1. Life cycle, set-up, geometry, driver

  // Builds the board of the layout: cells, obstacles, pieces, the 0.5 s grow-in; steps and scores
  // start afresh.
  void GameBegin();
  void initMatrixGrid();
  void initMatrix();
  // The board's clipping node; its stencil (one rectangle per column, from the lowest to the
  // highest existing cell) hides pieces falling in from above.
  void InitChildShap();
  // Re-rolls the colours of every piece whose mode is below 2 (the set-up's loop).
  void updateImgIndex();
  // Shows every piece with its picture and lock, growing in from scale 0 in 0.5 s.
  void showMatrix();

  // The centre of a cell.
  engine::Vec2 positionOfItem(int row, int col) const;
  // The first piece (cell) in index order whose box contains the point, or null.
  ElimentSprite* sushiOfPoint(const engine::Vec2* point) const;
  GridSprite* gridOfPoint(const engine::Vec2* point) const;
  // The matrix entries, null off the board.
  ElimentSprite* elimentOfPoint(int row, int col) const;
  GridSprite* gridOfPoint(int row, int col) const;
  // The divider on the common edge of two existing neighbouring cells, or null.
  DividerSprite* getDividerBetweenGrids(GridSprite* a, GridSprite* b) const;
  // The divider's picture on the edge of its two cells (a son vine grows in with its sound).
  void putDivider(GridSprite* a, GridSprite* b, LineMode mode);
  void putIce(GridSprite* cell, int layers);
  void putSnow(GridSprite* cell, int layers);
  // One layer off the first cover of that kind at the cell (ice also plays its sound); a cover
  // whose last layer goes leaves the covers list.
  void RemoveFloatSprite(int row, int col, FloatMode mode);
  void RemoveFloatSpriteWithVect();

  // The per-frame driver.
  void update(float dt) override;

  // -------------------------------------------------------------------------------------------
  // 2. Input and swap

  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void onTouchMoved(engine::Touch* touch, engine::Event* event);
  void onTouchEnded(engine::Touch* touch, engine::Event* event);
  // The swap of the first and second piece: stands, bounces back, or is blocked by a divider.
  void swapSushi();
  // Tap selection: the marker and press sound on, or off.
  void CreateClick(engine::Vec2 point);
  void DeleteClick(engine::Vec2 point);
  static bool ComparePointToPoint(engine::Vec2 a, engine::Vec2 b) { return a.x == b.x && a.y == b.y; }
  // Ends the hint pulse on every piece.
  void DeleteTipForEliminateWayTwo();
  // One step of the level for the move being played (once per move); returns the steps left.
  int SetStep();

  // -------------------------------------------------------------------------------------------
  // 3. Runs, removal, combinations

  void checkAndRemoveChain();
  void checkSpecialSwap();
  // The pending king conversions are over: everything converted fires together.
  void markCleanTimer(float dt);
  bool isAutoExplode() const;
  bool isStableStructure() const;
  // The end of a removal animation: the piece leaves the matrix and the board.
  void actionEndCallback(engine::Node* node);
  void explodeSpecialH(engine::Vec2 point);
  void explodeSpecialV(engine::Vec2 point);
  void AddKingEffect(engine::Vec2 point);
  void AddElimentAbsorbByKing(ElimentSprite* piece);
  void AddKingAbsorbElimentWithStarEffect(engine::Vec2 from, engine::Vec2 to);
  void AddRemoveElimentAnimation(int colour, engine::Vec2 point);

  // -------------------------------------------------------------------------------------------
  // 4. Scoring, sounds, feedback

  void addPlayScore(int tag, engine::Vec2 point);
  void FlyTextCallback(int points);
  void ScoreRemoveCallback(engine::Node* label);
  void DeleteLabelFromScoreLabelArray();
  void SetMatchTotalScore(int score);
  // Every board sound; some keep themselves from piling up (SoundBlockSeconds).
  void PlayEffectMusic(int music);
  void EffectMusicCallback(int music) { PlayEffectMusic(music); }
  void ElimentDropMusicCallback() { PlayEffectMusic(kMusicDrop); }
  void MonitorMusicTimer(float dt);
  void MonitorLineMusic();
  void MonitorBombMusic();
  void PlayCharacterAction(int n);
  void stepCongratsEffects(int n);
  void PlayPoMiroAciton(int track);

  // -------------------------------------------------------------------------------------------
  // 5. Refill and obstacles                                     SinglePlayRefill.cpp

  // The refill: the vertical phase now; the diagonal phase once every falling piece has landed.
  void FillVerticalVacancesMethod2();
  void VerticalDropFinishCallback(ElimentSprite* piece);
  // One full scan of the diagonal phase: a slide starts the next scan as it starts, a new piece
  // on a spawn cell when it has landed.
  void FillSpecialVacanciesNew();
  void ElimentFinishDropForSpecialVacancyCallback() { FillSpecialVacanciesNew(); }
  void NewElimentFinishDropForSpecialVacancyCallback(ElimentSprite*) { FillSpecialVacanciesNew(); }
  // Whether opening the lock at a cell gives its piece somewhere to go (the hammer's refill test).
  int checkSpecialFill(GridSprite* cell) const;
  // The end of a move that cut no vine: the mother vines grow.
  void findOriginalVines();
  // Son vines placed within 70 frames share one growth sound.
  void PlayCaneGrowMuisc();
  void PlayCaneGrowMuiscTimer(float dt);

  // -------------------------------------------------------------------------------------------
  // 6. Hint, dead board and reshuffles                            SinglePlayStuck.cpp

  // After more than 8 s: pulses the first king that can move, or the run of the first move
  // (with the prompt sound); nothing while a piece moves or a tool is armed.
  void showSwapChainList();
  // A move exists, or the level has just been lost (true); or the board is stuck (false): the
  // "no_swap" tip shows and the automatic reshuffle runs.
  bool CheckHaveEliminateAnimal();
  void CheckHaveEliminateGroupTimer(float dt);
  void AddTipForNoAnimalToEliminate();
  // The automatic reshuffle: false when no order of the free pieces gives a playable board.
  bool reshuffleElimentOnce();
  // The brush's reshuffle: one random order.
  void reshuffleEliment();
  void SetReshuffTimeOver() { reshuffling_ = false; }
  void SetReshuffTimeOverOnce() { reshuffling_ = false; }
  // The level is lost: the board stops.
  void TaskFail();

  // -------------------------------------------------------------------------------------------
  // 7. Tools on the board                                          SinglePlayTools.cpp

  // A tool may be used now: the board is still, idle, has nothing to refill and is not stuck.
  bool IsCanClickTool() const;
  // Realignment: the brush's reshuffle, the board stuck until a move exists. False (and nothing
  // done) when no tool may be used now.
  bool ClickReTool();
  void AddSmashEffect(engine::Vec2 point);
  void HammerHit(engine::Vec2 point);
  void AddMagicWandEffect(engine::Vec2 point, int kind);
  void MagicWandSwap(engine::Vec2 point, int kind);
  // Uses of the hammer and the wand counted on this board.
  int hammerUses() const { return hammerUses_; }
  int wandUses() const { return wandUses_; }

  // -------------------------------------------------------------------------------------------
  // 8. The level: goals, steps, its end and the bonus time        SinglePlayGoals.cpp
  //
  // A board hosted by the play scene (play_game) gets the mascots and the goal introduction
  // when it enters the scene; a bare board (tests, benchmarks) is playable at once.

  void onEnter() override;
  // A new attempt on this layer: every divider, cell and piece goes (CleanSonVine first).
  void CleanAllGridAndAnimal();
  void CleanSonVine();
  // The display follows the new attempt: score, stars, gauge, steps, goals and tool counts.
  void InitGameBegin();
  // The goal panel for 2.5 s and the goal pictures flying to the display; touches wait for the
  // first to land (or, on a level without goals, for the panel to go).
  void AddGoal();
  ElimentSprite* CreateElimentFlyToBottle(const std::string& frame, engine::Vec2 from, engine::Vec2 to, int kind);
  // The first goal picture landed: touches are taken and the display builds its goals.
  void GoadArrivalDest();
  // A removed piece or a cleared obstacle of a goal of the level flies to that goal's icon;
  // anything else is not counted.
  void IsElimentOfGoal(ElimentSprite* piece);
  void IsEliminateGoal(int scoreTag, engine::Vec2 point);
  int GetTaskTagByScoreTag(int scoreTag) const;
  void ElimentFlyToBottle(const std::string& frame, int value, engine::Vec2 point, engine::Sprite* goal, int delay, int z);
  // A goal item landed: the icon pulses and the display counts the goal down.
  void GoalElimentEffect(engine::Sprite* goal, int value);
  // Five steps more (bought): the offer is not made again until the level fails on steps.
  void IncreaseStep(int n);
  int GetStepForShow() const { return stepsLeft_; }
  // Every second at 0 steps: once no goal item is in flight (and, with every goal met, once the
  // bonus steps are used up) the level is decided.
  void ZeroStepTimer(float dt);
  // Steps ran out with a goal missing: the +5-step offer once, else the level is lost.
  void HandleGameOver();
  // Every goal met: the specials left on the board fire; with none left the second mascot
  // plays its win, whose end reports the level won.
  void HandleGameSuccess();
  // Bonus time: the banner, then every special fires, then one step left per still frame turns
  // into 300 points and a line special, then those fire and the level ends.
  void BonousTime();
  void AddStarToBonusTime();
  void missionReach();
  void bombsStep();
  void changeElimentSpecial();
  void bombsTimer(float dt);
  // Fires every special piece; true when there was one.
  bool bombsSpecial();
  // Starts the removal of every marked piece.
  void removeSushi();
  void PlayVelqiraAction(int track);
  bool isBonusMode() const { return bonusMode_; }
  bool isBonusStarted() const { return bonusStarted_; }
  bool isBonusUsedUp() const { return bonusUsedUp_; }
  bool hasBoughtExtraSteps() const { return extraStepsBought_; }
  virtual engine::Sprite* getSpriteGoalTaskBg() const { return goalPanel_.get(); }
  virtual void setSpriteGoalTaskBg(engine::Sprite* panel) { goalPanel_ = panel; }

  // -------------------------------------------------------------------------------------------
  // Properties the board uses

  virtual engine::ClippingNode* getClippingNodeSprite() const { return clipping_.get(); }
  virtual void setClippingNodeSprite(engine::ClippingNode* node) {
    if (clipping_.get() != node) clipping_ = node;
  }
  virtual int getIntStepForShow() const { return stepsLeft_; }
  virtual void setIntStepForShow(int v) { stepsLeft_ = v; }
  virtual int getIntAddstepscore() const { return moveScore_; }
  virtual void setIntAddstepscore(int v) { moveScore_ = v; }
  virtual int getIntWinScore() const { return winScore_; }
  virtual void setIntWinScore(int v) { winScore_ = v; }
  virtual bool getBoolHaveClick() const { return haveClick_; }
  virtual void setBoolHaveClick(bool v) { haveClick_ = v; }
  virtual engine::Vec2 getPointClick() const { return pointClick_; }
  virtual void setPointClick(engine::Vec2 v) { pointClick_ = v; }
  virtual bool getBoolFinishAddGoal() const { return touchAllowed_; }
  virtual void setBoolFinishAddGoal(bool v) { touchAllowed_ = v; }
  virtual int getIntWinScoreForSet() const { return shownScore_; }
  virtual void setIntWinScoreForSet(int v) { shownScore_ = v; }
  virtual int getIntTotalScore() const { return totalScore_; }
  virtual void setIntTotalScore(int v) { totalScore_ = v; }

  // The board as the rules see it.
  const BoardModel& board() const { return board_; }
  // The piece sprite on a cell, or null.
  ElimentSprite* pieceAt(int cell) const { return IsBoardCell(cell) ? matrix_[cell] : nullptr; }
  const std::vector<DividerSprite*>& dividers() const { return dividers_; }
  bool isIdle() const { return idle_; }
  bool isAnimating() const { return animating_; }
  bool isStuck() const { return stuck_; }
  bool isSettled() const { return settled_; }
  // Hears every rule event after the layer has handled it (tests read the board through it).
  void SetEventObserver(BoardEvents* observer) { observer_ = observer; }
  // Where flying score numbers land until the level's display exists.
  void SetScoreTarget(engine::Vec2 p) { scoreTarget_ = p; }
  // What the level showed besides the board: banners, mascot reactions, tips ("banner
  // congr_good.png", "mascot 1", "tip 5 steps", "zero steps"), in order.
  const std::vector<std::string>& feedback() const { return feedback_; }

  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  CSinglePlay() = default;
  bool initWithLayout(const BoardLayout& layout, ColourSupplier colours);

  BoardContext context();
  // The piece's sprite shows the model's piece: look, kind, lock and the pass marks.
  void ShowPiece(int cell);
  void ShowAllPieces();
  // Marks pieces that run an action of their own: no run seed, no combination.
  void MarkBusyPieces();
  engine::Vec2 pointOf(BoardPoint at) const;
  engine::Vec2 piecePosition(int cell) const;
  ElimentSprite* makePieceSprite(int cell);
  bool anyPieceRunning() const;
  void clearSwapPair();
  ElimentSprite* firstPiece() const;
  ElimentSprite* secondPiece() const;
  // The neighbour area of `piece` that holds `point`: the neighbour cell (or -1 off the board)
  // and the direction; false when the point is in none.
  bool neighbourArea(const ElimentSprite* piece, engine::Vec2 point, int& neighbour, bool& vertical) const;
  // The sprites the refill moves.
  BoardSprites sprites();
  void startFall(const RefillMove& move);
  void startDiagonal(const RefillMove& move);
  // The pieces of a reshuffle fly to their new cells; the reshuffle ends after `seconds`.
  void flyReshuffled(const std::vector<ReshuffleMove>& moves, float seconds, void (CSinglePlay::*done)());
  // The armed tool's part of a touch.
  bool toolTouchBegan(engine::Vec2 location);
  void toolTouchEnded(engine::Vec2 location);
  // The tool's button comes back (a miss, or a use that did nothing).
  void RecoverBtClickState();
  void unblockSound(int music);

  // BoardEvents
  void OnScore(int tag, BoardPoint at) override;
  void OnSound(int music) override;
  void OnVibrate() override;
  void OnLineBeam(int cell, bool vertical) override;
  void OnBombBlast(int cell) override;
  void OnKingSwirl(int cell) override;
  void OnPieceChanged(int cell) override;
  void OnPieceLeaving(int cell) override;
  void OnObstacleGoal(int scoreTag, BoardPoint at) override;
  void OnLockOpened(int cell) override;
  void OnIceBroken(int cell) override;
  void OnSnowCleared(int cell) override;
  void OnDividerCut(const BoardDivider& divider, bool byLineClear) override;
  void OnDividerPlaced(const BoardDivider& divider) override;
  void OnKingConversion(int kingCell, int cell, int mode, int order) override;

  // The rules' board and where its new colours come from.
  BoardModel board_;
  BoardLayout layout_;
  ColourSupplier colours_;
  BoardEvents* observer_ = nullptr;

  // Sprites showing the board; every entry is a child of this layer or its clipping node.
  std::array<ElimentSprite*, kBoardCells> matrix_{};
  std::array<GridSprite*, kBoardCells> cells_{};
  std::vector<DividerSprite*> dividers_;
  std::vector<CFloatSprite*> covers_;
  engine::RefPtr<engine::ClippingNode> clipping_;
  std::vector<engine::RefPtr<engine::Label>> scoreLabels_;
  std::vector<engine::RefPtr<ElimentSprite>> falling_;
  engine::Value starParticles_;  // "fly.plist"

  int columns_ = kBoardColumns, rows_ = kBoardRows;
  engine::Vec2 origin_;
  bool idle_ = true;
  bool animating_ = true;
  bool settled_ = true;
  bool stuck_ = false;
  bool moveInProgress_ = false;
  bool touchAllowed_ = false;
  bool haveClick_ = false;
  engine::Vec2 pointClick_;
  engine::Vec2 touchStart_{-1, -1};
  int64_t lastHintTime_ = 0;
  int stepsLeft_ = 0, stepsAtStart_ = 0;
  int moveScore_ = 0, winScore_ = 0, totalScore_ = 0, shownScore_ = 0;
  engine::Vec2 scoreTarget_;
  float conversionsEnd_ = 0;  // when the king conversions of this combination are all done

  // Sound blocks and the line and bomb monitors.
  std::array<bool, kMusicCount> soundBlocked_{};
  int lineCount_ = 0, lineTicks_ = 0;
  bool linePlaying_ = false;
  int bombTicks_ = 0;
  bool bombPlaying_ = false;

  std::vector<std::string> feedback_;

  // Refill, obstacles, dead board and tools.
  int caneGrowTicks_ = 0;     // frames of the running vine-growth sound; 0 when none runs
  bool reshuffling_ = false;  // a reshuffle's pieces are still landing: no move check yet
  bool toolMissed_ = false;   // the armed tool found nothing: its button comes back at touch end
  int hammerUses_ = 0, wandUses_ = 0;

  // The level (SinglePlayGoals.cpp).
  // The level's own part of GameBegin: its goals and steps, the bonus state and the timers of
  // the previous attempt.
  void BeginLevelRules();
  // The driver's share of bonus time and of the end of a move.
  void DriveBonus();
  void EndOfMoveRules();
  // A comet has reached the piece it turns into a line special.
  void CometArrived(uint16_t pieceId, int attempt);
  int attempt_ = 0;  // goal items and comets of an earlier attempt count for nothing
  bool introduced_ = false;
  bool goalIntroArrived_ = false;
  bool extraStepsBought_ = false;
  bool bonusStarted_ = false, bonusMode_ = false, bonusUsedUp_ = false;
  bool bombsWaitForComets_ = false;
  std::vector<uint16_t> cometTargets_;  // pieces a comet is flying to
  engine::RefPtr<engine::Sprite> goalPanel_;
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
