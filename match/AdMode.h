#pragma once
// CAdMode: the board layer of a timed online match.
//
// The match plays the one board core (board/core) under the match's rules (MatchRules): this
// layer holds the core's model of the board, the sprites that show it, and drives the rules
// frame by frame with the engine's actions, as the level's layer does under the level's rules.
// The method names are the match board's own; most are thin calls into the core.
//
// What the match adds around the board (the heads-up display, the score reports to the game
// server, the tool buttons, the mirror's fly-ins, the gift-box bubble, snapshots, re-matches)
// comes through the policy's hooks (BoardHooks): the layer calls them at the settle of a move, a
// tool's use, a removed piece, a cleared obstacle, a scored gift box and before every new piece.
// Until something fills them in, the layer's own hooks do the board's part of a settled move
// (the steps shown, the vines' growth, the cascade banner and the mascot) and one extra engine
// draw before each new piece.
//
// Sections (one source file each):
//   1. life cycle, set-up, geometry, the sprites and the per-frame driver    AdMode.cpp
//   2. touches and the swap                                                 AdModeInput.cpp
//   3. chains, combinations, removal and their effects                      AdModeRemoval.cpp
//   4. scores, sounds and the end-of-move feedback                          AdModeScore.cpp
//   5. refill and obstacles                                                 AdModeRefill.cpp
//   6. hint, dead board, reshuffles and regeneration, tools on the board    AdModeStuck.cpp
//
// Ticks: the driver runs in the layer's update, after the frame's actions have stepped; an
// action it starts first advances on the next frame. An action started from a touch, which comes
// before the scheduler, advances in the same frame.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "board/ElimentSprite.h"
#include "board/GridSprite.h"
#include "board/core/BoardModel.h"
#include "board/core/Feedback.h"
#include "board/core/Hint.h"
#include "board/core/Refill.h"
#include "board/core/Reshuffle.h"
#include "board/core/Runs.h"
#include "board/MatrixData.h"
#include "engine/core/EventDispatcher.h"
#include "engine/data/Value.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "match/MatchCounter.h"
#include "play/BoardShow.h"
#include "ui/CommonLayer.h"
#include "ui/Muisc.h"

class CAdMode;
// The match layer while it exists, or null.
extern CAdMode* g_ad_mode_play;

class CAdMode : public CCommonLayer, private BoardEvents, private BoardHooks {
 public:
  // A layer whose board comes from the match board record the layout store holds (copied there
  // by MatrixData::InitMapData when a sign-up or re-match reply brings it, or given by
  // MatrixData::SetMapDataForTest), built at once. `colours` (when set) chooses the colour of
  // every new piece instead of the engine's random source (the extra draws still come first).
  static CAdMode* create(ColourSupplier colours = nullptr);
  ~CAdMode() override;

  // The policy's hooks; null puts back the layer's own (matchHooks()).
  void SetBoardHooks(BoardHooks* hooks) { hooks_ = hooks ? hooks : this; }
  // The layer's own hooks: the board's part of a settled move, one extra draw per new piece.
  BoardHooks& matchHooks() { return *this; }
  // Hears every rule event after the layer has handled it.
  void SetEventObserver(BoardEvents* observer) { observer_ = observer; }

  // -------------------------------------------------------------------------------------------
  // 1. Life cycle, set-up, geometry, driver

  // A new board from the record: everything of the old one goes, the record is read, the flags
  // start afresh, cells and pieces are built (the pieces grow in over 0.5 s).
  void GameBegin();
  // Takes every piece, cell and divider off the layer.
  void ClearGridAndEliment();
  // The cells and their obstacles from the record (which it reads); then the pieces on them.
  void initMatrixGrid();
  void initMatrix();
  // The clipping node that holds the pieces; its stencil is one rectangle per column.
  void InitChildShap();
  // Re-rolls the colour of every piece whose display mode is below 2 (the picture follows in
  // showMatrix).
  void updateImgIndex();
  // Every piece shows its picture and lock and grows from scale 0 to 1 in 0.5 s.
  void showMatrix();
  // Empties the board (pieces, snow and ice, dividers); cells and cover sprites stay.
  void CleanMatrixAndMatrixGrid();
  void RemoveFloatSpriteWithVect();

  engine::Vec2 positionOfItem(int row, int col) const;
  // The first piece (cell), in index order, whose box holds the point; null when none.
  ElimentSprite* sushiOfPoint(const engine::Vec2* point) const;
  GridSprite* gridOfPoint(const engine::Vec2* point) const;
  ElimentSprite* elimentOfPoint(int row, int col) const;
  GridSprite* gridOfPoint(int row, int col) const;
  DividerSprite* getDividerBetweenGrids(GridSprite* a, GridSprite* b) const;
  void putDivider(GridSprite* a, GridSprite* b, LineMode mode);
  void putIce(GridSprite* cell, int layers);
  void putSnow(GridSprite* cell, int layers);
  void RemoveFloatSprite(int row, int col, FloatMode mode);

  // The per-frame driver.
  void update(float dt) override;

  // -------------------------------------------------------------------------------------------
  // 2. Touches and the swap

  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void onTouchMoved(engine::Touch* touch, engine::Event* event);
  void onTouchEnded(engine::Touch* touch, engine::Event* event);
  // Swaps the first and second piece: stands (lifted), bounces back, or is blocked by a divider.
  void swapSushi();
  // Whether swapping the first and second piece would make a run; `list` gets its cells.
  bool checkSwap(RunList& list);
  bool isAutoExplode() const { return IsAutoExplode(board_); }
  // Not locked, display mode 0 and no gift box.
  bool IsElementNormalAndUnlock(const ElimentSprite* piece) const;
  // A free neighbour: the last of above, below, left, right that holds an unlocked piece or a
  // gift box decides (a gift box: none).
  bool GetUpDownLeftRightElimentStatus(const ElimentSprite* piece) const;
  static bool IsUnderThanThree(int n) { return n < 3; }
  void CreateClick(engine::Vec2 point);
  void DeleteClick(engine::Vec2 point);
  static bool ComparePointToPoint(engine::Vec2 a, engine::Vec2 b) { return a.x == b.x && a.y == b.y; }
  // The shown step count goes down once per move (the real count when the move settles).
  void SetStep();

  // -------------------------------------------------------------------------------------------
  // 3. Chains, combinations, removal

  void checkSpecialSwap();
  void checkAndRemoveChain();
  // The pending king conversions are over: everything converted fires together.
  void markCleanTimer(float dt);
  void markRemove(ElimentSprite* piece);
  void markCleanWindRemove(ElimentSprite* king, int colour);
  bool IsHaveRemoveFeature() const { return ::IsHaveRemoveFeature(board_); }
  bool isStableStructure() const { return IsStableStructure(board_); }
  // The board is stable, no refill is due and it takes touches: a tool may act.
  bool IsCanClickTool() const;
  // The end of a removal: the piece leaves the matrix and the board.
  void actionEndCallback(engine::Node* node);
  void explodeSpecialH(engine::Vec2 point);
  void explodeSpecialV(engine::Vec2 point);
  void AddCircleEffect(engine::Vec2 point);
  void AddKingEffect(engine::Vec2 point);
  void AddElimentAbsorbByKing(ElimentSprite* piece);
  void AddKingAbsorbElimentWithStarEffect(engine::Vec2 from, engine::Vec2 to);
  void AddRemoveElimentAnimation(int colour, engine::Vec2 point);
  // A removed piece and a cleared obstacle are offered to the mirror (the policy's hooks).
  void IsElimentOfGoal(ElimentSprite* piece);
  void IsEliminateGoal(int scoreTag, engine::Vec2 point);

  // -------------------------------------------------------------------------------------------
  // 4. Scores, sounds, feedback

  // One scoring event: its points (a gift box's drawn), the move and total scores, the flying
  // number.
  void addPlayScore(int colour, int tag, engine::Vec2 point);
  void FlyTextCallback(int points);
  void ScoreRemoveCallback(engine::Node* label);
  void DeleteLabelFromScoreLabelArray();
  void PlayEffectMusic(int music);
  void EffectMusicCallback(int music) { PlayEffectMusic(music); }
  void ElimentDropMusicCallback() { PlayEffectMusic(kMusicDrop); }
  void MonitorMusicTimer(float dt);
  void stepMusicEffects(int n) { PlayEffectMusic(CascadeSound(n)); }
  void stepCongratsEffects(int n);
  void PlayPoMiroAciton(int track);

  // -------------------------------------------------------------------------------------------
  // 5. Refill and obstacles

  void FillVerticalVacancesMethod2();
  void VerticalDropFinishCallback(ElimentSprite* piece);
  void FillSpecialVacanciesNew();
  void ElimentFinishDropForSpecialVacancyCallback() { FillSpecialVacanciesNew(); }
  void NewElimentFinishDropForSpecialVacancyCallback(ElimentSprite*) { FillSpecialVacanciesNew(); }
  int checkSpecialFill(GridSprite* cell) const;
  bool isEmpty(int row, int col) const { return board_.isEmpty(CellAt(row, col)); }
  void findOriginalVines();
  void PlayCaneGrowMuisc();
  void PlayCaneGrowMuiscTimer(float dt);

  // -------------------------------------------------------------------------------------------
  // 6. Hint, dead board, reshuffles, tools

  bool checkNeverSwap();
  bool isNeverSwap() { return IsNeverSwap(board_); }
  bool IsElimentUnderThree() const { return ::IsElimentUnderThree(board_); }
  bool IsHaveSwapStyle() const { return ::IsHaveSwapStyle(board_); }
  // The dead-board procedure: true when play may go on.
  bool CheckHaveEliminateAnimal();
  void CheckHaveEliminateGroupTimer(float dt);
  void AddTipForNoAnimalToEliminate();
  // Shuffles until the board has a move and no ready run (regenerates when no order does).
  void reshuffleElimentOnceNew();
  // One plain shuffle (the realignment tool).
  void reshuffleEliment();
  // A new board in place of a dead one.
  void FillBlankSpaceWithEliment();
  void showSwapChainList();
  void DeleteTipForEliminateWayTwo();
  void SetReshuffTimeOver() { reshuffleWait_ = false; }
  void SetReshuffTimeOverOnce() { reshuffleWait_ = false; }
  // The realignment: the board waits while the plain shuffle's pieces fly, then the dead-board
  // procedure lets play go on. False (nothing done) when no tool may act now.
  bool ClickRealignment();
  void AddSmashEffect(engine::Vec2 point);
  void HammerHit(engine::Vec2 point);
  void AddMagicWandEffect(engine::Vec2 point, int mode);
  void MagicWandSwap(engine::Vec2 point, int mode);
  void RecoverBtClickState();

  // -------------------------------------------------------------------------------------------
  // Properties

  virtual engine::ClippingNode* getClippingNodeSprite() const { return clipping_.get(); }
  virtual void setClippingNodeSprite(engine::ClippingNode* node) {
    if (clipping_.get() != node) clipping_ = node;
  }
  // Where flying numbers land: the display's score label once there is one.
  virtual engine::Label* getLabelWinScore() const { return labelWinScore_.get(); }
  virtual void setLabelWinScore(engine::Label* label) {
    if (labelWinScore_.get() != label) labelWinScore_ = label;
  }
  virtual int getIntStepForShow() const { return stepForShow_.get(); }
  virtual void setIntStepForShow(int v) { stepForShow_.set(v); }
  virtual int getIntAddstepscore() const { return moveScore_.get(); }
  virtual void setIntAddstepscore(int v) { moveScore_.set(v); }
  virtual int getIntWinScore() const { return winScore_.get(); }
  virtual void setIntWinScore(int v) { winScore_.set(v); }
  virtual int getIntWinScoreForSet() const { return shownScore_.get(); }
  virtual void setIntWinScoreForSet(int v) { shownScore_.set(v); }
  virtual bool getBoolHaveClick() const { return haveClick_; }
  virtual void setBoolHaveClick(bool v) { haveClick_ = v; }
  virtual engine::Vec2 getPointClick() const { return pointClick_; }
  virtual void setPointClick(engine::Vec2 v) { pointClick_ = v; }

  // The counters as they are held (protected under the match's rules).
  const CMatchCounter& moveScoreCounter() const { return moveScore_; }
  const CMatchCounter& winScoreCounter() const { return winScore_; }

  // The board state: the model is the truth of pieces, cells, dividers and the swap pair.
  const BoardModel& board() const { return board_; }
  ElimentSprite* pieceAt(int cell) const { return IsBoardCell(cell) ? matrix[cell] : nullptr; }
  ElimentSprite* srcEliment() const { return pieceAt(board_.cellOf(board_.firstId)); }
  ElimentSprite* destEliment() const { return pieceAt(board_.cellOf(board_.secondId)); }
  bool needFillVacancies() const { return board_.needRefill; }
  bool canVineGrow() const { return board_.noVineCut; }
  bool isVerticalSwap() const { return board_.verticalSwap; }
  int comboCount() const { return board_.cascade; }
  int bombCount() const { return board_.bombsRemoved; }
  bool getIsAnimating() const { return isAnimating; }
  bool getIsTouchEnable() const { return isTouchEnable; }
  bool getIsCheckEnable() const { return isCheckEnable; }
  bool getIsMoveSettled() const { return isMoveSettled; }
  bool isDeadBoardWait() const { return deadBoardWait_; }
  bool isReshuffleWait() const { return reshuffleWait_; }
  bool isStepShown() const { return stepShown_; }
  const std::vector<DividerSprite*>& dividers() const { return dividerList; }
  const std::vector<CFloatSprite*>& covers() const { return floatSpriteList; }
  // The match's clock: the driver idles while it reads 0 (-1: no limit).
  void SetRemainingSeconds(int64_t seconds) { remainingSeconds_ = seconds; }
  // What the layer showed besides the board, in order: "banner congr_good.png", "mascot 1",
  // "tip no_swap", "mirror 3", "regenerated", "bubble 120" and the like.
  const std::vector<std::string>& feedback() const { return feedback_; }

  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  CAdMode();
  bool initWithColours(ColourSupplier colours);

  BoardContext context();
  void ShowPiece(int cell);
  void ShowAllPieces();
  void MarkBusyPieces();
  engine::Vec2 pointOf(BoardPoint at) const;
  engine::Vec2 piecePosition(int cell) const;
  ElimentSprite* makePieceSprite(int cell);
  bool anyPieceRunning() const;
  int cellOfSprite(const ElimentSprite* piece) const;
  bool neighbourArea(const ElimentSprite* piece, engine::Vec2 point, int& neighbour, bool& vertical) const;
  BoardSprites sprites();
  void startFall(const RefillMove& move);
  void startDiagonal(const RefillMove& move);
  void flyReshuffled(const std::vector<ReshuffleMove>& moves, float seconds, void (CAdMode::*done)());
  bool toolTouchBegan(engine::Vec2 location);
  void toolTouchEnded(engine::Vec2 location);
  void unblockSound(int music);
  // addPlayScore with the cell the event happened on (-1: none known).
  void scorePoints(int colour, int tag, engine::Vec2 point, int cell);
  void burstMonitor(int& count, int& ticks, bool& playing, int music, bool vibrate);
  void waitForMove();
  void rebuildPieceSprites();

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

  // BoardHooks: the layer's own
  void BeforeNewPiece() override;
  void OnMoveSettled() override;

  BoardModel board_;
  BoardLayout layout_;  // the record's layout, read when the board begins
  ColourSupplier colours_;
  BoardHooks* hooks_ = this;
  BoardEvents* observer_ = nullptr;

  // ---- Board state (the sprites show the model)
  std::array<ElimentSprite*, kBoardCells> matrix{};
  std::array<GridSprite*, kBoardCells> matrixGrid{};
  int width = kBoardColumns, height = kBoardRows;
  float originX = 0, originY = 0;
  bool isAnimating = true;
  bool isTouchEnable = true;
  bool isCheckEnable = true;
  bool isMoveSettled = true;
  bool needRecoverToolButton = false;
  int lineCount = 0;
  int dropStyle = 1;
  std::vector<DividerSprite*> dividerList;
  std::vector<CFloatSprite*> floatSpriteList;
  std::vector<engine::RefPtr<ElimentSprite>> dropArray;
  engine::RefPtr<engine::ClippingNode> clipping_;

  // ---- The shell's part of the board
  int64_t lastHintTime_ = 0;
  bool reshuffleWait_ = false;
  bool deadBoardWait_ = false;
  int64_t remainingSeconds_ = -1;
  bool stepShown_ = false;
  bool deadBoardCheckDue_ = false;  // a board set up without a move: its first still frame asks
  int stepLimit_ = 0;
  int caneGrowTicks_ = 0;
  int lineTicks_ = 0, bombTicks_ = 0;
  bool linePlaying_ = false, bombPlaying_ = false;
  std::array<bool, kMusicCount> soundBlocked_{};
  bool haveClick_ = false;
  engine::Vec2 pointClick_;
  engine::Vec2 wandStart_{-1, -1};
  float conversionsEnd_ = 0;
  CMatchCounter stepForShow_, moveScore_, winScore_, shownScore_;
  engine::RefPtr<engine::Label> labelWinScore_;
  std::vector<engine::RefPtr<engine::Label>> scoreLabels_;
  engine::Value starParticles_;  // "fly.plist"
  std::vector<std::string> feedback_;
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
