// The board layer: life cycle, set-up from the layout, geometry, the sprites that show the
// board model, and the per-frame driver.
#include "play/SinglePlay.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "board/BoardLayoutStore.h"
#include "board/MatrixData.h"
#include "board/core/Hint.h"
#include "board/core/Obstacles.h"
#include "board/core/Runs.h"
#include "board/core/Setup.h"
#include "data/AnimalData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/data/Plist.h"
#include "engine/render/Animation.h"
#include "engine/render/DrawNode.h"
#include "play/Spine.h"

using namespace engine;

// Points at the newest board: initWithLayout sets it before any cell or piece is built.
CSinglePlay* single_play = nullptr;

namespace {

// Re-rolls the set-up makes before it keeps a board that still has a ready run or no move. A
// four-colour board has no ready run once in a few thousand rolls.
constexpr int kMaxRerolls = 200000;

}  // namespace

// ---- Life cycle

CSinglePlay* CSinglePlay::create() {
  return createWithLayout(ReadBoardLayout(GameInit::shareData()->getInitMatrixID()));
}

CSinglePlay* CSinglePlay::createWithLayout(const BoardLayout& layout, ColourSupplier colours) {
  auto* layer = new CSinglePlay();
  // A layer that fails to initialise has not reached the autorelease pool yet, so it is deleted
  // directly.
  if (!layer->initWithLayout(layout, std::move(colours))) {
    delete layer;
    return nullptr;
  }
  // The pool holds the only reference from here on; the caller must add the layer to a parent or
  // retain it.
  layer->autorelease();
  return layer;
}

CSinglePlay::~CSinglePlay() {
  // A newer board may have taken the pointer before this one is destroyed; the test keeps that
  // board registered.
  if (single_play == this) single_play = nullptr;
  CSpine::Instance()->ForgetMascotsOf(this);
  // The listener's callbacks capture this layer, so it must not outlive it in the dispatcher.
  if (touchListener_) Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
}

bool CSinglePlay::initWithLayout(const BoardLayout& layout, ColourSupplier colours) {
  if (!Layer::init()) return false;
  // The layout and the colour source must be in place before GameBegin, which builds the whole
  // board from them.
  layout_ = layout;
  colours_ = colours ? std::move(colours) : ColourSupplier([](const BoardModel&, int) { return ElimentSprite::DrawColour(); });
  single_play = this;
  InitFunc();
  columns_ = kBoardColumns;
  rows_ = kBoardRows;
  // Counting from now keeps the first hint from showing as soon as the level opens.
  lastHintTime_ = Clock::instance().nowSeconds();
  scoreTarget_ = Vec2(getVisibleSize().width / 2, getVisibleSize().height - 60);
  if (!readPlist("fly.plist", starParticles_)) log("CSinglePlay::init() no fly.plist");
  GameBegin();
  scheduleUpdate();
  schedule([this](float dt) { MonitorMusicTimer(dt); }, "MonitorMusicTimer");
  touchListener_ = EventListenerTouchOneByOne::create();
  // Touches are passed on, so other listeners still receive those that this layer takes.
  touchListener_->setSwallowTouches(false);
  touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
  return true;
}

BoardContext CSinglePlay::context() {
  return BoardContext{board_, *this, colours_, ::lrand48, [this](int cell) {
                        // Finds the piece whose picture covers the centre of the cell, which can
                        // differ from the model's piece while sprites move; -1 when no picture is
                        // there.
                        const Vec2 centre = positionOfItem(RowOf(cell), ColOf(cell));
                        const ElimentSprite* piece = sushiOfPoint(&centre);
                        return piece ? CellIndex(piece->getRow(), piece->getCol()) : -1;
                      }};
}

void CSinglePlay::GameBegin() {
  BeginLevelRules();
  CSingleData* single = CSingleData::Instance();
  single->InitFinishTaskElimentCounter();
  single->SetTaskFailureSt(false);
  single->SetTaskSuccessSt(false);
  // The covers and score labels of an earlier attempt go here, but cell and piece sprites do not:
  // the arrays below are only emptied, so a restart has to remove those sprites first.
  RemoveFloatSpriteWithVect();
  DeleteLabelFromScoreLabelArray();
  const float w = ElimentSprite::getContentWidth();
  const Size visible = getVisibleSize();
  // Centres the board across the screen and sets it 86 below the middle. On a 720 by 1280 view
  // with cells 70 wide, the 9 by 9 board measures 630, so the origin is (45, 239).
  origin_ = Vec2((visible.width - columns_ * w) / 2, (visible.height - rows_ * w) / 2 - 86);
  board_ = BoardModel{};
  matrix_.fill(nullptr);
  cells_.fill(nullptr);
  // Cells come before pieces: the pieces are placed on the model's cells and their sprites use the
  // clipping node made here.
  initMatrixGrid();
  initMatrix();
  // Both start equal; update takes a difference between them as the sign that a step has been
  // spent.
  stepsLeft_ = stepsAtStart_ = layout_.steps;
  shownScore_ = totalScore_ = 0;
  moveInProgress_ = false;
  stuck_ = false;
  reshuffling_ = false;
  toolMissed_ = false;
  CStateMachine::Instance()->SetIsGameBegin(true);
}

// ---- Set-up

void CSinglePlay::initMatrixGrid() {
  // Every position gets a sprite, holes included, so cells_ has no null entry when the model's
  // marks are copied onto it below.
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      GridSprite* cell = GridSprite::create(r, c);
      cell->setPosition(positionOfItem(r, c));
      addChild(cell, 0);
      cells_[CellIndex(r, c)] = cell;
    }
  // The clipping node first: the layout's dividers are drawn inside it.
  InitChildShap();
  BoardContext ctx = context();
  BuildCells(ctx, layout_);
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const BoardCell& model = board_.cells[cell];
    GridSprite* sprite = cells_[cell];
    if (model.hole) sprite->setGridInvalid();
    if (model.inEddy) sprite->setInEddy(model.inEddy);
    if (model.outEddy) sprite->setOutEddy(model.outEddy);
    sprite->setIsCreate(model.spawn);
  }
  // The first stencil was drawn from a still empty model. Now that the holes are known, it is
  // replaced by one that follows the real columns.
  InitChildShap();
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (board_.cells[cell].ice > 0) putIce(cells_[cell], board_.cells[cell].ice);
    if (board_.cells[cell].snow > 0) putSnow(cells_[cell], board_.cells[cell].snow);
  }
  GameInit::shareData()->setImgSum(layout_.colourCount);
}

void CSinglePlay::InitChildShap() {
  DrawNode* stencil = ColumnStencil(board_, origin_, ElimentSprite::getContentWidth());
  if (!clipping_) {
    ClippingNode* clipping = ClippingNode::create(stencil);
    clipping->setAnchorPoint({0.5f, 0.5f});
    clipping->setPosition(0, 0);
    addChild(clipping, board_.rules.clipZ);
    setClippingNodeSprite(clipping);
  } else {
    // Only the stencil changes on later calls; a new node would leave behind the dividers already
    // drawn inside the old one.
    clipping_->setStencil(stencil);
  }
}

void CSinglePlay::initMatrix() {
  BoardContext ctx = context();
  BuildPieces(ctx, layout_);
  // Re-rolls change colours in the model alone, so the sprites are made afterwards, once the
  // colours are final. A negative answer means that the limit was reached.
  if (RerollUntilPlayable(ctx, kMaxRerolls) < 0) {
    log("CSinglePlay::initMatrix() layout %d keeps a ready run or no move after %d re-rolls",
        GameInit::shareData()->getInitMatrixID(), kMaxRerolls);
    // The first still frame asks the no-move question: the tip and a reshuffle, or the end.
    settled_ = false;
  }
  for (int cell = 0; cell < kBoardCells; ++cell)
    if (board_.hasPiece(cell)) makePieceSprite(cell);
  showMatrix();
}

ElimentSprite* CSinglePlay::makePieceSprite(int cell) { return AddPieceSprite(board_, sprites(), cell); }

void CSinglePlay::updateImgIndex() {
  BoardContext ctx = context();
  UpdateImgIndex(ctx);
  ShowAllPieces();
}

void CSinglePlay::showMatrix() { GrowInPieces(board_, sprites()); }

void CSinglePlay::putDivider(GridSprite* a, GridSprite* b, LineMode mode) {
  if (!a || !b) return;
  BoardContext ctx = context();
  // Only the model is addressed here; the sprite and its sound belong to OnDividerPlaced.
  PutDivider(ctx, CellIndex(a->getRow(), a->getCol()), CellIndex(b->getRow(), b->getCol()), mode);
}

void CSinglePlay::OnDividerPlaced(const BoardDivider& d) {
  const Vec2 a = positionOfItem(RowOf(d.first), ColOf(d.first)), b = positionOfItem(RowOf(d.second), ColOf(d.second));
  // The sprite joins the list before the observer is told, so an observer that looks up the new
  // divider finds it.
  dividers_.push_back(AddDividerSprite(clipping_.get(), d, a, b));
  if (d.mode == LineSonVine) PlayCaneGrowMuisc();
  if (observer_) observer_->OnDividerPlaced(d);
}

void CSinglePlay::putIce(GridSprite* cell, int layers) { PutCover(clipping_.get(), covers_, cell, FloatIce, layers); }

void CSinglePlay::putSnow(GridSprite* cell, int layers) { PutCover(clipping_.get(), covers_, cell, FloatSnow, layers); }

void CSinglePlay::RemoveFloatSprite(int row, int col, FloatMode mode) {
  if (TakeCoverLayer(covers_, row, col, mode)) PlayEffectMusic(kMusicIceBroken);
}

void CSinglePlay::RemoveFloatSpriteWithVect() { ClearCovers(covers_); }

// ---- Geometry

Vec2 CSinglePlay::positionOfItem(int row, int col) const {
  return BoardCellCentre(origin_, ElimentSprite::getContentWidth(), row, col);
}

// Searches by where the pictures are, so a moving piece is found where the player sees it; the row
// and column lookup below goes by matrix entry instead.
ElimentSprite* CSinglePlay::sushiOfPoint(const Vec2* point) const { return FirstNodeHolding(matrix_, *point); }

GridSprite* CSinglePlay::gridOfPoint(const Vec2* point) const { return FirstNodeHolding(cells_, *point); }

ElimentSprite* CSinglePlay::elimentOfPoint(int row, int col) const {
  return IsOnBoard(row, col) ? matrix_[CellIndex(row, col)] : nullptr;
}

GridSprite* CSinglePlay::gridOfPoint(int row, int col) const {
  return IsOnBoard(row, col) ? cells_[CellIndex(row, col)] : nullptr;
}

DividerSprite* CSinglePlay::getDividerBetweenGrids(GridSprite* a, GridSprite* b) const {
  if (!a || !b) return nullptr;
  const int i = board_.dividerBetween(CellIndex(a->getRow(), a->getCol()), CellIndex(b->getRow(), b->getCol()));
  // The index is valid for the model's list only, so the sprite is looked up by the divider itself
  // and the two lists need not share an order.
  return i < 0 ? nullptr : DividerSpriteOf(dividers_, board_.dividers[i]);
}

Vec2 CSinglePlay::piecePosition(int cell) const {
  // Uses the sprite's current place, so an effect starts at a piece even in mid-move; a cell
  // without a sprite gives its centre.
  if (ElimentSprite* p = pieceAt(cell)) return p->getPosition();
  return positionOfItem(RowOf(cell), ColOf(cell));
}

Vec2 CSinglePlay::pointOf(BoardPoint at) const {
  // A second cell means an edge: the point is halfway between both centres, so centres at x 100
  // and 170 give 135.
  if (at.other >= 0)
    return (positionOfItem(RowOf(at.cell), ColOf(at.cell)) + positionOfItem(RowOf(at.other), ColOf(at.other))) / 2;
  return piecePosition(at.cell);
}

// ---- The sprites show the model

BoardSprites CSinglePlay::sprites() {
  return BoardSprites{matrix_, clipping_.get(), [this](int row, int col) { return positionOfItem(row, col); }};
}

void CSinglePlay::ShowPiece(int cell) {
  ElimentSprite* sprite = matrix_[cell];
  // Model changes reported before the set-up has made any sprites end here, as do those for empty
  // cells.
  if (!sprite) return;
  const BoardPiece& p = board_.piece(cell);
  ShowPieceOf(sprite, p, cell, p.flyCell >= 0 ? positionOfItem(RowOf(p.flyCell), ColOf(p.flyCell)) : Vec2());
}

void CSinglePlay::ShowAllPieces() {
  for (int cell = 0; cell < kBoardCells; ++cell) ShowPiece(cell);
}

void CSinglePlay::MarkBusyPieces() {
  // A snapshot that overwrites every flag, clearing it for empty cells too. Actions end between
  // frames, so it has to be taken again before a rule pass relies on it.
  for (int cell = 0; cell < kBoardCells; ++cell)
    board_.pieces[cell].busy = matrix_[cell] && matrix_[cell]->getNumberOfRunningActions() > 0;
}

bool CSinglePlay::anyPieceRunning() const {
  // Looks only at pieces still in the matrix; a sprite that has left it no longer holds the board
  // back.
  for (ElimentSprite* piece : matrix_)
    if (piece && piece->getNumberOfRunningActions() > 0) return true;
  return false;
}

// The swap pair is kept by piece id, not by cell, so it still names the same pieces after they
// change places.
ElimentSprite* CSinglePlay::firstPiece() const { return pieceAt(board_.cellOf(board_.firstId)); }
ElimentSprite* CSinglePlay::secondPiece() const { return pieceAt(board_.cellOf(board_.secondId)); }

// Id 0 stands for no piece.
void CSinglePlay::clearSwapPair() { board_.firstId = board_.secondId = 0; }

void CSinglePlay::dumpFields(nlohmann::ordered_json& out) const {
  CCommonLayer::dumpFields(out);
  out["steps"] = stepsLeft_;
  out["score"] = totalScore_;
  out["shown_score"] = shownScore_;
  out["idle"] = idle_;
  out["stuck"] = stuck_;
}

// ---- The per-frame driver

void CSinglePlay::update(float) {
  const CSingleData* single = CSingleData::Instance();
  // Once the board is stuck or the level decided, nothing below runs, the hint included, and idle_
  // keeps its last value.
  if (stuck_ || single->GetTaskSuccessSt() || single->GetTaskFailureSt()) return;
  // This can only lower the flag. Code that starts a piece's action must raise it, or the rules
  // below would run while pieces are still moving.
  if (animating_) animating_ = anyPieceRunning();
  idle_ = !animating_;
  if (!animating_) {
    DriveBonus();
    if (board_.needRefill) {
      FillVerticalVacancesMethod2();
      // Cleared after the call, so a request raised while the refill starts counts as served.
      // Unsettling the board makes the next still frame without a refill check for the end of the
      // move.
      board_.needRefill = false;
      settled_ = false;
    } else {
      // The swapped pair is tried as a combination before ordinary runs are searched.
      checkSpecialSwap();
      checkAndRemoveChain();
      if (!settled_) {
        // Set before the checks, so the end-of-move work runs once per settling and anything
        // called below can still unsettle the board.
        settled_ = true;
        // The two passes above may have just started a removal or asked for a refill. The move
        // then is not over: the refill clears settled_, and this test comes round again after the
        // pieces land.
        if (isStableStructure() && !board_.needRefill && idle_) {
          // With 20 steps at the start, the opening board (20 left) skips this; from the first
          // spent step (19 left) every settling runs it.
          if (stepsLeft_ != stepsAtStart_) {
            if (board_.noVineCut) findOriginalVines();
            // Vines grow only if the flag survived the move; it is raised again here for the next
            // one.
            board_.noVineCut = true;
            moveInProgress_ = false;
            // The move's score is already zero when the end-of-move rules run.
            setIntAddstepscore(0);
            EndOfMoveRules();
            PlayCharacterAction(board_.cascade);
          }
          // Once every goal is met nobody moves any more: a board without a move is no loss.
          if (CStateMachine::Instance()->IsGameBegin() && !single->GetTaskFinishStatus() && !CheckHaveEliminateAnimal()) {
            // The move check stands last in the condition because it can itself show the tip and
            // start a reshuffle. From the next frame stuck_ stops this driver, so the follow-up is
            // left to the timer.
            stuck_ = true;
            schedule([this](float dt) { CheckHaveEliminateGroupTimer(dt); }, "CheckHaveEliminateGroupTimer");
          }
        }
      }
    }
  }
  // The hint runs on wall-clock seconds, moving pieces or not; touches do not put it off.
  const int64_t now = engine::Clock::instance().nowSeconds();
  // Whole seconds, strictly more than 8: after a hint at 100, 108 is too early and 109 asks again.
  // The time is renewed even if no hint can be shown.
  if (now - lastHintTime_ > 8) {
    lastHintTime_ = now;
    showSwapChainList();
  }
}
