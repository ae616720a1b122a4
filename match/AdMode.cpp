// The match board layer: life cycle, set-up from the layout store, geometry, the sprites that
// show the board model, and the per-frame driver.
#include "match/AdMode.h"

#include <nlohmann/json.hpp>

#include "board/core/Hint.h"
#include "board/core/RunPass.h"
#include "board/core/Setup.h"
#include "data/MatchData.h"
#include "data/StateMachine.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/data/Plist.h"
#include "match/MatchLayout.h"
#include "play/BoardShow.h"

using namespace engine;

// Points to the layer set up last and does not own it. initShell sets it, and the destructor
// clears it only if it still names the dying layer.
CAdMode* g_ad_mode_play = nullptr;

// ---- Life cycle

CAdMode::CAdMode()
    : stepForShow_(MatchRules().protectedCounters),
      moveScore_(MatchRules().protectedCounters),
      winScore_(MatchRules().protectedCounters),
      shownScore_(MatchRules().protectedCounters) {}

CAdMode* CAdMode::create(ColourSupplier colours) {
  auto* layer = new CAdMode();
  if (!layer->initWithColours(std::move(colours))) {
    // The layer is not in the autorelease pool yet, so a failed set-up has to delete it directly.
    // After success the pool owns the reference, and the caller must add the layer to a parent to
    // keep it.
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CAdMode::~CAdMode() {
  // A match layer that never entered the scene still has the client's slots (when no newer
  // layer took them).
  if (matchLayer_ && g_ad_mode_play == this) unlinkGameServer();
  // A newer layer may have registered before this one dies, and its pointer must survive. The
  // unlink above makes the same comparison, so this line has to come after it.
  if (g_ad_mode_play == this) g_ad_mode_play = nullptr;
  // The listener's callbacks capture this layer, so it must leave the dispatcher before the layer
  // is gone.
  if (touchListener_) Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
}

bool CAdMode::initWithColours(ColourSupplier colours) {
  if (!Layer::init()) return false;
  // Stored before GameBegin, which already draws the first pieces through it. initShell must also
  // run first, because GameBegin uses width and height to place the board.
  colours_ = std::move(colours);
  initShell();
  GameBegin();
  return true;
}

// Does the work needed once per layer: listener, timers and board size. What a restart has to
// renew belongs in GameBegin.
void CAdMode::initShell() {
  g_ad_mode_play = this;
  InitFunc();
  width = kBoardColumns;
  height = kBoardRows;
  lastHintTime_ = Clock::instance().nowSeconds();
  if (!readPlist("fly.plist", starParticles_)) log("CAdMode::init() no fly.plist");
  scheduleUpdate();
  schedule([this](float dt) { MonitorMusicTimer(dt); }, "MonitorMusicTimer");
  touchListener_ = EventListenerTouchOneByOne::create();
  // Touches go on to other listeners even when the board has taken them.
  touchListener_->setSwallowTouches(false);
  touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

// Bundles the model, this layer as the receiver of board events, the colour source and the random
// source for the board functions. It refers to the layer's own state, so build it where it is
// needed and do not keep it beyond the layer.
BoardContext CAdMode::context() {
  return BoardContext{board_, *this,
                      [this](const BoardModel& board, int cell) {
                        // Runs before the colour is chosen, so a random draw made by the hook
                        // comes ahead of the piece's own draws.
                        hooks_->BeforeNewPiece();
                        return colours_ ? colours_(board, cell) : ElimentSprite::DrawColour();
                      },
                      ::lrand48};
}

void CAdMode::BeforeNewPiece() {
  // The match's new pieces take one engine draw more than the level's before their own six.
  randomInt(0, 1);
}

// Starts a match or restarts it on the same layer. The old sprites go first, then the model is
// replaced, then grid and pieces are built, and the game flags are raised last. Later steps lean
// on earlier ones: the sprites need the origin, and the pieces and the step limit need the layout
// read by initMatrixGrid.
void CAdMode::GameBegin() {
  ClearPendingBoardState();
  ClearGridAndEliment();
  // A live match's board is the one the server sent last.
  if (matchLayer_) MatrixData::sharedMatrix()->InitMapData();
  RemoveFloatSpriteWithVect();
  DeleteLabelFromScoreLabelArray();
  unschedule("markCleanTimer");
  unschedule("CheckHaveEliminateGroupTimer");
  CMatchData::Instance()->SetLastStepScore(0);
  CMatchData::Instance()->InitBoxCounter();
  PlayData::shareData()->setOnSkill(SkillNone);
  board_ = BoardModel{};
  // The fresh model above has lost its rules, and both the clipping node and the building of the
  // board read them.
  board_.rules = MatchRules();
  dropArray.clear();
  haveClick_ = false;
  pointClick_ = Vec2();
  deadBoardWait_ = reshuffleWait_ = stepShown_ = false;
  isAnimating = isCheckEnable = isTouchEnable = true;
  // Starts as settled, so the opening board does not count as the end of a move; the first refill
  // lowers it.
  isMoveSettled = true;
  dropStyle = 1;
  const float w = ElimentSprite::getContentWidth();
  const Size visible = getVisibleSize();
  // Half of the leftover space on each side centres the board. The vertical origin is then moved
  // by a further 86 points.
  originX = (visible.width - w * width) / 2;
  originY = (visible.height - w * height) / 2 - 86;
  initMatrixGrid();
  initMatrix();
  if (matchLayer_) {
    // The counters and the step limit come from the sign-up or re-match record, set before.
    SetZoneTitle();
  } else {
    stepLimit_ = layout_.steps;
    stepForShow_.set(stepLimit_);
    moveScore_.set(0);
    winScore_.set(0);
    shownScore_.set(0);
  }
  AddTool();
  CStateMachine::Instance()->SetIsGameBegin(true);
  CStateMachine::Instance()->SetGameEndSt(false);
}

// Removes the sprites of pieces, cells and dividers but, apart from the two swap ids, leaves the
// model alone. GameBegin replaces the model afterwards.
void CAdMode::ClearGridAndEliment() {
  board_.firstId = board_.secondId = 0;
  // The loop variable is a reference to the pointer, so setting it to null empties the array slot
  // itself and no dangling pointer stays behind.
  for (ElimentSprite*& piece : matrix) {
    if (piece) piece->removeFromParentAndCleanup(true);
    piece = nullptr;
  }
  for (GridSprite*& cell : matrixGrid) {
    if (cell) cell->removeFromParentAndCleanup(true);
    cell = nullptr;
  }
  for (DividerSprite* divider : dividerList) divider->removeFromParentAndCleanup(true);
  dividerList.clear();
}

// Empties the board in sprites and model together but keeps the cell sprites, unlike
// ClearGridAndEliment. Holes, eddies and spawn marks stay in the model.
void CAdMode::CleanMatrixAndMatrixGrid() {
  board_.firstId = board_.secondId = 0;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (matrix[cell]) matrix[cell]->removeFromParentAndCleanup(true);
    matrix[cell] = nullptr;
    board_.takePiece(cell);
    if (GridSprite* grid = matrixGrid[cell]) {
      while (grid->getSnowSum() > 0) grid->removeSnowDirect();
      while (grid->getIceSum() > 0) grid->removeIceDirect();
    }
    // The loops above strip only the sprites' layers; the model's counts must drop to 0 with them
    // or the two would disagree.
    board_.cells[cell].snow = board_.cells[cell].ice = 0;
  }
  for (DividerSprite* divider : dividerList) divider->removeFromParentAndCleanup(true);
  dividerList.clear();
  board_.dividers.clear();
}

// ---- Set-up

void CAdMode::initMatrixGrid() {
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      GridSprite* cell = GridSprite::create(r, c);
      cell->setPosition(positionOfItem(r, c));
      addChild(cell, 0);
      matrixGrid[CellIndex(r, c)] = cell;
    }
  // The clipping node first: the layout's dividers are drawn inside it.
  InitChildShap();
  layout_ = ReadMatchLayout(GameInit::shareData()->getInitMatrixID(), GameInit::shareData()->getImgSum());
  BoardContext ctx = context();
  // Fills the model's cells from the layout. The loop below then copies holes, eddies and spawn
  // marks to the cell sprites, which know nothing of them until then.
  BuildCells(ctx, layout_);
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const BoardCell& model = board_.cells[cell];
    GridSprite* sprite = matrixGrid[cell];
    if (model.hole) sprite->setGridInvalid();
    if (model.inEddy) sprite->setInEddy(model.inEddy);
    if (model.outEddy) sprite->setOutEddy(model.outEddy);
    sprite->setIsCreate(model.spawn);
  }
  // The first stencil was drawn from a model without the layout. This call redraws it from the
  // finished cells and keeps the clipping node, so dividers already inside stay.
  InitChildShap();
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (board_.cells[cell].ice > 0) putIce(matrixGrid[cell], board_.cells[cell].ice);
    if (board_.cells[cell].snow > 0) putSnow(matrixGrid[cell], board_.cells[cell].snow);
  }
  // Written back because the next ReadMatchLayout is given this value as its second argument.
  GameInit::shareData()->setImgSum(layout_.colourCount);
}

void CAdMode::InitChildShap() {
  DrawNode* stencil = ColumnStencil(board_, Vec2(originX, originY), ElimentSprite::getContentWidth());
  if (!clipping_) {
    ClippingNode* clipping = ClippingNode::create(stencil);
    clipping->setAnchorPoint({0.5f, 0.5f});
    clipping->setPosition(0, 0);
    addChild(clipping, board_.rules.clipZ);
    setClippingNodeSprite(clipping);
  } else {
    // Only the stencil is swapped; a new node would lose the children already attached to the old
    // one.
    clipping_->setStencil(stencil);
  }
}

void CAdMode::initMatrix() {
  BoardContext ctx = context();
  BuildPieces(ctx, layout_);
  // Re-rolls happen on the model before a piece sprite exists, so rejected colourings are never
  // shown. A negative result means that no playable board came out of the allowed draws.
  if (RerollUntilPlayable(ctx, kReshuffleDraws) < 0) {
    // The board keeps its last colouring without a ready run; its first still frame asks the
    // dead-board question (a reshuffle or a new board), without a move to settle.
    log("CAdMode::initMatrix() the board keeps no move after %d re-rolls", kReshuffleDraws);
    deadBoardCheckDue_ = true;
  }
  for (int cell = 0; cell < kBoardCells; ++cell)
    if (board_.hasPiece(cell)) makePieceSprite(cell);
  showMatrix();
}

ElimentSprite* CAdMode::makePieceSprite(int cell) { return AddPieceSprite(board_, sprites(), cell); }

// Recomputes the picture indices in the model first, then copies the outcome to the sprites.
void CAdMode::updateImgIndex() {
  BoardContext ctx = context();
  UpdateImgIndex(ctx);
  ShowAllPieces();
}

void CAdMode::showMatrix() { GrowInPieces(board_, sprites()); }

void CAdMode::putDivider(GridSprite* a, GridSprite* b, LineMode mode) {
  if (!a || !b) return;
  BoardContext ctx = context();
  // Changes the model only; the sprite is added in OnDividerPlaced when the divider is reported.
  PutDivider(ctx, CellIndex(a->getRow(), a->getCol()), CellIndex(b->getRow(), b->getCol()), mode);
}

void CAdMode::OnDividerPlaced(const BoardDivider& d) {
  const Vec2 a = positionOfItem(RowOf(d.first), ColOf(d.first)), b = positionOfItem(RowOf(d.second), ColOf(d.second));
  dividerList.push_back(AddDividerSprite(clipping_.get(), d, a, b));
  if (d.mode == LineSonVine) PlayCaneGrowMuisc();
  if (observer_) observer_->OnDividerPlaced(d);
}

void CAdMode::putIce(GridSprite* cell, int layers) { PutCover(clipping_.get(), floatSpriteList, cell, FloatIce, layers); }

void CAdMode::putSnow(GridSprite* cell, int layers) { PutCover(clipping_.get(), floatSpriteList, cell, FloatSnow, layers); }

void CAdMode::RemoveFloatSprite(int row, int col, FloatMode mode) {
  // The breaking sound depends on a layer having been taken, so a cell without that cover stays
  // silent.
  if (TakeCoverLayer(floatSpriteList, row, col, mode)) PlayEffectMusic(kMusicIceBroken);
}

void CAdMode::RemoveFloatSpriteWithVect() { ClearCovers(floatSpriteList); }

// ---- Geometry

Vec2 CAdMode::positionOfItem(int row, int col) const {
  return BoardCellCentre(Vec2(originX, originY), ElimentSprite::getContentWidth(), row, col);
}

// The point is dereferenced unchecked and must not be null. The same holds for the cell lookup
// below.
ElimentSprite* CAdMode::sushiOfPoint(const Vec2* point) const { return FirstNodeHolding(matrix, *point); }

GridSprite* CAdMode::gridOfPoint(const Vec2* point) const { return FirstNodeHolding(matrixGrid, *point); }

// The bounds test comes before the index is formed, so neighbours beyond the edge may be asked
// for. Null can mean off the board or an empty cell.
ElimentSprite* CAdMode::elimentOfPoint(int row, int col) const { return IsOnBoard(row, col) ? matrix[CellIndex(row, col)] : nullptr; }

GridSprite* CAdMode::gridOfPoint(int row, int col) const { return IsOnBoard(row, col) ? matrixGrid[CellIndex(row, col)] : nullptr; }

DividerSprite* CAdMode::getDividerBetweenGrids(GridSprite* a, GridSprite* b) const {
  if (!a || !b) return nullptr;
  const int i = board_.dividerBetween(CellIndex(a->getRow(), a->getCol()), CellIndex(b->getRow(), b->getCol()));
  return i < 0 ? nullptr : DividerSpriteOf(dividerList, board_.dividers[i]);
}

Vec2 CAdMode::piecePosition(int cell) const {
  // A piece in motion reports where it is now; the cell's centre serves only when the cell has no
  // piece.
  if (ElimentSprite* p = pieceAt(cell)) return p->getPosition();
  return positionOfItem(RowOf(cell), ColOf(cell));
}

Vec2 CAdMode::pointOf(BoardPoint at) const {
  // With a second cell the point lies halfway between the two cell centres, whatever their pieces
  // are doing.
  if (at.other >= 0)
    return (positionOfItem(RowOf(at.cell), ColOf(at.cell)) + positionOfItem(RowOf(at.other), ColOf(at.other))) / 2;
  return piecePosition(at.cell);
}

int CAdMode::cellOfSprite(const ElimentSprite* piece) const { return CellIndex(piece->getRow(), piece->getCol()); }

// ---- The sprites show the model

BoardSprites CAdMode::sprites() {
  return BoardSprites{matrix, clipping_.get(), [this](int row, int col) { return positionOfItem(row, col); }};
}

void CAdMode::ShowPiece(int cell) {
  ElimentSprite* sprite = matrix[cell];
  if (!sprite) return;
  const BoardPiece& p = board_.piece(cell);
  // A negative flyCell means that the piece has no flight target, and a zero vector is passed in
  // its place.
  ShowPieceOf(sprite, p, cell, p.flyCell >= 0 ? positionOfItem(RowOf(p.flyCell), ColOf(p.flyCell)) : Vec2());
}

void CAdMode::ShowAllPieces() {
  for (int cell = 0; cell < kBoardCells; ++cell) ShowPiece(cell);
}

// Copies the sprites' running state into the model, which cannot see actions itself. It is a
// snapshot, so take it again before relying on it; cells without a sprite become not busy.
void CAdMode::MarkBusyPieces() {
  for (int cell = 0; cell < kBoardCells; ++cell)
    board_.pieces[cell].busy = matrix[cell] && matrix[cell]->getNumberOfRunningActions() > 0;
}

bool CAdMode::anyPieceRunning() const {
  for (ElimentSprite* piece : matrix)
    if (piece && piece->getNumberOfRunningActions() > 0) return true;
  return false;
}

void CAdMode::dumpFields(nlohmann::ordered_json& out) const {
  CCommonLayer::dumpFields(out);
  out["steps"] = getIntStepForShow();
  out["score"] = getIntWinScore();
  out["shown_score"] = getIntWinScoreForSet();
  out["idle"] = isTouchEnable;
  out["stuck"] = deadBoardWait_;
}

// ---- The per-frame driver

void CAdMode::update(float) {
  const CStateMachine* flags = CStateMachine::Instance();
  // A stopped board skips the hint clock as well, and isTouchEnable keeps its last value. Only
  // exactly 0 seconds counts as time up.
  if (deadBoardWait_ || remainingSeconds_ == 0 || flags->GetIsPopRetryConnectSt() || flags->GetGameEndSt()) return;
  // This line can only lower the flag. Whoever starts an animation must raise it, and an idle
  // board is spared the scan of its pieces.
  if (isAnimating) isAnimating = anyPieceRunning();
  isTouchEnable = !isAnimating;
  // isCheckEnable holds the checks back only under rules that set checkEnableGate; otherwise a
  // still board is enough.
  if (!isAnimating && (isCheckEnable || !board_.rules.checkEnableGate)) {
    // A refill takes this frame for itself. Removals wait until the dropped pieces have come to
    // rest, and the lowered isMoveSettled asks for a settle once they have.
    if (board_.needRefill) {
      FillVerticalVacancesMethod2();
      board_.needRefill = false;
      isMoveSettled = false;
    } else {
      checkSpecialSwap();
      checkAndRemoveChain();
      // Evaluated afresh at each use, because the two checks above may have removed pieces and
      // asked for another refill.
      auto still = [this] { return isStableStructure() && !board_.needRefill && isTouchEnable; };
      if (!isMoveSettled) {
        // Raised even if the board turns out not to be still: that attempt is dropped, and the
        // next refill lowers the flag again.
        isMoveSettled = true;
        if (still()) {
          // A level's layer settles only once a step was used; the match settles every still
          // board after a removal, and its settle work decides.
          if (!board_.rules.settleAfterStepOnly || getIntStepForShow() != stepLimit_) hooks_->OnMoveSettled();
          if (flags->IsGameBegin()) waitForMove();
        }
      } else if (deadBoardCheckDue_ && still()) {
        deadBoardCheckDue_ = false;
        waitForMove();
      }
    }
  }
  const int64_t now = Clock::instance().nowSeconds();
  // Counts whole seconds and needs more than 8: with the last hint at 100, nothing shows at 108
  // and the next comes at 109.
  if (now - lastHintTime_ > 8) {
    lastHintTime_ = now;
    showSwapChainList();
  }
}

// Leaves the board to the player if a move exists. Otherwise deadBoardWait_ halts update at its
// first test, and the named timer takes over; GameBegin clears both.
void CAdMode::waitForMove() {
  if (CheckHaveEliminateAnimal()) return;
  deadBoardWait_ = true;
  schedule([this](float dt) { CheckHaveEliminateGroupTimer(dt); }, "CheckHaveEliminateGroupTimer");
}
