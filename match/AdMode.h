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
//   7. the tool buttons, the armed-tool marker and a tool's consumption     AdModeTools.cpp
//   8. reconnect snapshots and the re-match                                 AdModeSnapshot.cpp
//   9. the live match: entry, settling and reporting a move, the clock's end  AdModeLayer.cpp
//  10. the heads-up display: steps, score, rank, water bars, clock, banner   AdModeHud.cpp
//  11. the mirror's fly-ins, the gift-box bubble, the colour thresholds      AdModeMirror.cpp
//
// Ticks: the driver runs in the layer's update, after the frame's actions have stepped; an
// action it starts first advances on the next frame. An action started from a touch, which comes
// before the scheduler, advances in the same frame.
#include <array>
#include <list>
#include <map>
#include <optional>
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
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "match/MatchCounter.h"
#include "play/BoardShow.h"
#include "play/SingleUI.h"
#include "ui/CommonLayer.h"
#include "ui/Muisc.h"

// One saved piece of a snapshot; the move and total scores at save time are held protected
// (CMatchData::GetSecretCode of the moment, as the layer's counters are).
struct _AnimalMatrix {
  int row = 0;
  int col = 0;
  int kind = 0;  // colour index
  uint8_t lock = 0;
  int mode = 0;  // DisplayMode
  int moveScore = 0;
  int totalScore = 0;
};

// The pieces of a snapshot with the move and total scores beside them (protected as above), so
// a board saved without pieces still gives its scores back.
struct AnimalSnapshot {
  int moveScore = 0;
  int totalScore = 0;
  std::vector<_AnimalMatrix> pieces;  // in cell order
};

// One iced cell of a snapshot.
struct _IceStr {
  int cell = 0;
  int layers = 0;
};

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

  // -------------------------------------------------------------------------------------------
  // 7. Tools (AdModeTools.cpp)
  //
  // The layout grants each tool at most once; the held tools' buttons stand in a row of slots
  // 1 to 3 under the board, in kind order, and close ranks when one is used. The button tags (6, 7,
  // 8) reach the owner callback, which hands the kind to PlayGame::HandleMatchTool.

  // The buttons of the layout's tools; the temporary-tool count becomes their number.
  void AddTool();
  // Every button goes and the four maps are emptied.
  void DeleteAllTool();
  // One button at a slot's position (a ratio of the visible size).
  void AddRealignment(engine::Vec2 ratio);
  void AddHammer(engine::Vec2 ratio);
  void AddMagicWand(engine::Vec2 ratio);
  void DeleteRe();
  void DeleteHm();
  void DeleteMw();
  // Arm the hammer or the wand: the marker goes on the tool's button.
  void ClickHammer();
  void ClickMagicWand();
  // The armed-tool marker: every button disabled and a pulsing ring at `point` (nothing when a
  // marker is already there); RecoverBtClickState takes it away and enables the buttons.
  void AddAperture(engine::Vec2 point);
  void DisableAllCtrlBt();
  void EnableAllCtrlBt();
  void RecoverBtClickState();
  // A tool is used up: the next report is a tool move, its button goes, the buttons right of it
  // slide one slot left and the temporary-tool count goes down. A kind not held does nothing.
  void DeleteAndMoveTool(HandleToolEnum kind);
  // The tool-score set: the plain totals at which a tool move settled.
  void SaveScoreToSet(int total);
  bool IsToolGetScore(int total) const { return toolScoreSet.count(total) != 0; }
  // The kinds still held, in slot order.
  std::vector<int> HeldTools() const;
  // The button of a held kind (null when not held) and the marker (null when nothing is armed).
  engine::ControlButton* toolButton(int kind) const;
  engine::Sprite* aperture() const { return SpriteAperture.get(); }
  const std::set<int>& toolScores() const { return toolScoreSet; }

  // -------------------------------------------------------------------------------------------
  // 8. Snapshots and re-match (AdModeSnapshot.cpp)
  //
  // A short history of boards keyed by the plain total score when each was taken, so that after
  // a lost connection the board rolls back to what the game server accepted last.

  // How many snapshots are kept; beyond it the oldest (lowest save counter) goes.
  static constexpr int kMaxSnapshots = 20;

  // A snapshot of the board now, keyed by the plain total score.
  void saveAnimalMatrix();
  // The board, scores, steps and tools of the snapshot taken right after `total`'s.
  void restoreAnimalMatrix(int total);
  // After a reconnect whose login reply reports a lower total: the server's steps and total,
  // then the board saved right after that total; the next frame settles and reports it.
  void SynchronDataForRetryConnect();
  // A new sign-up or re-match reply: the match starts again in this layer.
  void ReMatch();
  // Anything of a move in progress goes: pending specials and their timer, the drop list, the
  // snow hits, the swap pair, the tap selection, the armed tool and its marker, the dead-board
  // timer. For a new board and a restored one.
  void ClearPendingBoardState();

  // The stores one by one; each save replaces the entry of its key.
  void SaveAnimalMatrix(int key);
  void SaveSnowMatrix(int key);
  void SaveIceMatrix(int key);
  void SaveAllCaneWithStep(int key);
  void DeleteAnimalFromMap(int key);
  void DeleteSnowFromMap(int key);
  void DeleteIceFromMap(int key);
  void DeleteCaneFromMap(int key);
  void RecoverAnimalFromMap(int key);
  void RecoverSnowFromMap(int key);
  void RecoverIceFromMap(int key);
  void RecoverCaneFromMap(int key);
  // The tool row from three held flags (slots in kind order); the temporary-tool count becomes
  // their number, since a roll-back may give back a tool used after the snapshot.
  void RecoverTool(bool realignment, bool hammer, bool wand);
  // The key of the snapshot saved right after `total`'s; 0 when none is known.
  int GetLastScore(int total) const;
  // The plain step counter saved with `key`, or -1 when none was.
  int GetStepFromScore(int key) const;
  // How many snapshots are held (the pieces store) and the save counter.
  int SnapshotCount() const { return static_cast<int>(mapAnimal.size()); }
  int SaveCounter() const { return saveCounter; }
  bool HasSnapshot(int key) const { return mapAnimal.count(key) != 0; }


  // -------------------------------------------------------------------------------------------
  // 9. The live match (AdModeLayer.cpp)
  //
  // A layer made by createMatch is the play scene's match: entering the scene builds the
  // display, reads the sign-up record and begins the board from the server's record; each
  // settled move is counted and reported to the game server; the game server's replies reach it
  // through the client's layer slots while it exists. A layer made by create is the bare board.

  static CAdMode* createMatch();
  bool IsMatchLayer() const { return matchLayer_; }
  void onEnter() override;
  void onExit() override;
  // The end-of-move work of a match: the step counted, the snapshot, the vines, the report.
  void SettleMatchMove();
  void SynchroNowStepAndTotalScore(int total, int steps);
  void SynchroTotalGolds(int gold);
  // The second mascot's win track for a final rank of 1 to 3.
  void PlayVelqiraAction(int track);
  // The clock has run out: the time-over prompt and its sound; nothing is reported.
  void TimeOverEndMatch();
  // Back from the background: the time spent away comes off the clock.
  void UpdateCountDownTime();
  int GetStepLimit() const { return stepLimit_; }
  int64_t GetRemainingSeconds() const { return remainingSeconds_; }

  // -------------------------------------------------------------------------------------------
  // 10. The heads-up display (AdModeHud.cpp)

  void BuildHud();
  void SetStepNumb(int n);
  void SetWinScore(int s);
  void SetRank(int r);
  // The player's water bar to a score; the champion's bar and indicator to theirs.
  void ChangeRankUpdateScroll(int s);
  void ChangeChampionUpdateScroll(int s);
  // Starts (or restarts) the clock at `t` seconds; a negative time shows 00:00:00.
  void AddCountDown(int64_t t);
  bool IsCountDown() const { return countDownStarted_; }
  void CountDownTimer(float dt);
  void StopCountDownTimer();
  void DeleteCountDown();
  void CheckRankUpTimer(float dt);
  void StopCheckRankUpTimer();
  // A server message scrolls across the top; one that comes while another scrolls is dropped.
  void PushMessageToEveryone(const std::string& text);
  void RollPushInfo(float dt);
  void SetZoneTitle();
  void AddTipForLostNetworkSychronData();
  // The clock's text for a number of seconds, "HH:MM:SS".
  static std::string CountDownText(int64_t seconds);
  // The share of the full water score a score fills, in percent (at most 100).
  static float WaterPercent(int score);

  engine::Label* getLabelStepNumb() const { return labelStepNumb_.get(); }
  engine::Label* getLabelRank() const { return labelRank_.get(); }
  engine::Label* getLabelZoneTitle() const { return labelZoneTitle_.get(); }
  engine::Label* getCountDownLabel() const { return countDownLabel_.get(); }
  engine::Label* getLabelChampionScore() const { return labelChampionScore_.get(); }
  engine::Node* getNodeChampionIndicate() const { return nodeChampionIndicate_.get(); }
  engine::ClippingNode* getClippingPushMessage() const { return clippingPushMessage_.get(); }
  engine::Label* getPushLabel() const { return pushLabel_.get(); }
  float GetWaterPercent() const { return waterPercent_; }
  float GetChampionPercent() const { return championPercent_; }
  engine::ProgressTimer* getWaterBar() const { return waterBar_.get(); }
  engine::ProgressTimer* getChampionBar() const { return championBar_.get(); }

  // -------------------------------------------------------------------------------------------
  // 11. Mirror, bubble, colour thresholds (AdModeMirror.cpp)

  // Raises the colour count as the total passes the layout's thresholds; never lowers it.
  void checkAndUpdateDifficulty();
  void ElimentFlyToBottle(const std::string& frame, engine::Vec2 start, engine::Vec2 end, int delay, int z);
  void PlayFlyFinishEffect();
  void AddBubble(int portrait, engine::Vec2 position, int points);
  void BubbleAction(engine::Sprite* bubble);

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
  engine::ControlButton* makeToolButton(const std::string& entry, int tag, const std::string& picture,
                                        engine::Vec2 ratio);
  void placeTools(const std::vector<int>& kinds);
  void deleteToolButton(engine::RefPtr<engine::ControlButton>& button);
  engine::RefPtr<engine::ControlButton>& toolButtonOf(int kind);
  void dropSnapshot(int key);
  int SequenceOf(int key) const;
  std::optional<int> snapshotToRestore(int total) const;
  void RecoverAlreadyHave(std::map<int, std::list<_PairNum>>& store, int key, std::list<_PairNum> vines);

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
  void OnToolUsed(int skill) override;
  void OnPieceRemoved(int kind, int cell, int delay) override;
  void OnObstacleCleared(int scoreTag, int cell, int other) override;
  void OnGiftBoxScored(int points, int portrait, int cell) override;
  // What both kinds of layer start with: the global pointer, the timers, the touches.
  void initShell();
  void initMatchLayer();
  void linkGameServer();
  void unlinkGameServer();
  engine::Label* hudLabel(const std::string& text, const std::string& font, engine::Vec2 ratio, int z,
                          const char* name);
  void showCountDown();
  void pulse(engine::Node* node, float peak, float rest);
  engine::ProgressTimer* waterBar(int z, uint8_t opacity);
  void moveWaterSprite(engine::Node* sprite, engine::ProgressTimer* bar, int score);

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

  // ---- The live match
  bool matchLayer_ = false;
  bool countDownStarted_ = false;
  bool bannerRunning_ = false;
  float waterPercent_ = 0, championPercent_ = 0;
  engine::Vec2 bannerRatio_{0, 0.038f};
  engine::RefPtr<engine::Label> labelStepNumb_, labelRank_, labelZoneTitle_, labelChampionScore_;
  engine::RefPtr<engine::Label> countDownLabel_, countDownTitle_, pushLabel_;
  engine::RefPtr<engine::Node> nodeChampionIndicate_;
  engine::RefPtr<engine::ClippingNode> clippingPushMessage_, clipWaterEffect_;
  engine::RefPtr<engine::Sprite> spriteWaterEffect_, spriteTextDi_, spriteTextMing_;
  engine::RefPtr<engine::ProgressTimer> waterBar_, championBar_;

  // ---- Tools
  std::map<int, engine::Vec2> toolSlotPos;  // slot -> position ratio of the visible size
  std::map<int, int> toolKindToSlot;
  std::map<int, int> toolSlotToKind;
  std::map<int, engine::ControlButton*> toolSlotToButton;  // its size: the tools still held
  engine::RefPtr<engine::ControlButton> CtrlBtRe, CtrlBtHm, CtrlBtMw;
  engine::RefPtr<engine::Sprite> SpriteAperture;
  std::set<int> toolScoreSet;

  // ---- Snapshots (every key a plain total score)
  std::map<int, AnimalSnapshot> mapAnimal;
  std::map<int, std::vector<int>> mapSnow;
  std::map<int, std::vector<_IceStr>> mapIce;
  std::map<int, std::list<_PairNum>> mapCane;     // vines
  std::map<int, std::list<_PairNum>> mapSonCane;  // son vines
  std::map<int, std::list<_PairNum>> mapMonCane;  // mother vines
  std::map<int, int> mapSequence;                 // the save counter at the save
  std::map<int, int> mapStep;                     // the plain step counter at the save
  std::map<int, std::vector<int>> mapTool;        // the kinds held, in slot order
  int saveCounter = 0;
};
