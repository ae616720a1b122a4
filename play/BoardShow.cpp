/*
 * Turns decisions already made on the board model into sprites, z orders and timed action
 * sequences. Piece sprites sit in the clipping node and are indexed by cell in a matrix of
 * pointers; falls, slides and reshuffles move a pointer to its new cell at once, while the sprite
 * itself travels there over later frames. The model must therefore hold the new state before these
 * functions are called, and a caller learns of an arrival only through the callback placed near
 * the end of a sequence. Covers and dividers are tracked in lists the caller passes in, and one
 * that is gone for good leaves its list before its breaking animation ends.
 */
#include "play/BoardShow.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/AnimalData.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "ui/CommonCode.h"
#include "ui/Loading.h"
#include "ui/UiLinks.h"

using namespace engine;

// Rows count upwards, as y does. With origin (10, 20) and pitch 40, cell (2, 1) has its centre at
// x = 10 + 40 + 20 = 70 and y = 20 + 80 + 20 = 120.
Vec2 BoardCellCentre(Vec2 origin, float pitch, int row, int col) {
  return Vec2(origin.x + pitch * col + pitch / 2, origin.y + pitch * row + pitch / 2);
}

// ---- Looking things up

Node* FirstNodeHolding(const Node* const* nodes, int count, Vec2 p) {
  for (int i = 0; i < count; ++i) {
    const Node* node = nodes[i];
    // Cells without a sprite hold null in the matrix, so gaps are skipped rather than ending the
    // search.
    if (!node) continue;
    const Size s = node->getContentSize();
    const Vec2 at = node->getPosition();
    // The box is built from the position and the content size alone, with no scale applied, so a
    // piece still growing in is found over its full area.
    if (Rect(at.x - s.width / 2, at.y - s.height / 2, s.width, s.height).containsPoint(p)) return const_cast<Node*>(node);
  }
  return nullptr;
}

// Builds the four boxes around the piece's current position, not its cell's centre. For a 40 by 40
// piece at (100, 100), the box above covers x 80 to 120 and y 120 to 160, so the point (105, 130)
// gives row + 1 and vertical. A point on the piece itself normally falls in none of them, and the
// outputs are then left as they were.
bool NeighbourArea(const ElimentSprite* piece, Vec2 point, int& neighbour, bool& vertical) {
  const Vec2 at = piece->getPosition();
  const float w = piece->getContentSize().width, h = piece->getContentSize().height;
  const int row = piece->getRow(), col = piece->getCol();
  struct Area {
    Rect box;
    int row, col;
    bool vertical;
  };
  const Area areas[4] = {
      {Rect(at.x - w / 2, at.y + h / 2, w, h), row + 1, col, true},
      {Rect(at.x - w / 2, at.y - 3 * h / 2, w, h), row - 1, col, true},
      {Rect(at.x - 3 * w / 2, at.y - h / 2, w, h), row, col - 1, false},
      {Rect(at.x + w / 2, at.y - h / 2, w, h), row, col + 1, false},
  };
  for (const Area& a : areas) {
    if (!a.box.containsPoint(point)) continue;
    // A piece on the border still has all four areas, so a true result can come with neighbour -1;
    // check the cell before using it.
    neighbour = CellAt(a.row, a.col);
    vertical = a.vertical;
    return true;
  }
  return false;
}

// Matches by the pair of cells a divider joins, not by its mode, and returns the first match.
DividerSprite* DividerSpriteOf(const std::vector<DividerSprite*>& sprites, const BoardDivider& d) {
  for (DividerSprite* sprite : sprites)
    if (d.joins(CellIndex(sprite->getFirRow(), sprite->getFirCol()), CellIndex(sprite->getSecRow(), sprite->getSecCol())))
      return sprite;
  return nullptr;
}

// ---- Set-up

DrawNode* ColumnStencil(const BoardModel& board, Vec2 origin, float pitch) {
  DrawNode* stencil = DrawNode::create();
  for (int c = 0; c < kBoardColumns; ++c) {
    // The lowest and highest existing rows of this column. With cells at rows 1, 2 and 5, low is 1
    // and high is 5, so the holes at rows 3 and 4 end up inside the rectangle.
    int low = -1, high = -1;
    for (int r = 0; r < kBoardRows; ++r) {
      if (board.cells[CellIndex(r, c)].hole) continue;
      if (low < 0) low = r;
      high = r;
    }
    if (low < 0) {
      stencil->drawSolidRect(Vec2(), Vec2(), Color4F(1, 1, 1, 1));  // a column of holes shows nothing
      continue;
    }
    // These are cell centres, so the rectangle's corners lie half a pitch further out. Rows 1 to 5
    // at pitch 40 give a height of 4 * 40 + 40 = 200.
    const Vec2 bottom = BoardCellCentre(origin, pitch, low, c), top = BoardCellCentre(origin, pitch, high, c);
    stencil->drawSolidRect(bottom - Vec2(pitch / 2, pitch / 2), top + Vec2(pitch / 2, pitch / 2), Color4F(1, 1, 1, 1));
  }
  return stencil;
}

CFloatSprite* AddCoverSprite(ClippingNode* clipping, GridSprite* cell, FloatMode mode, int layers) {
  CFloatSprite* cover = CFloatSprite::create(cell->getRow(), cell->getCol());
  cover->SetImage(mode, layers);
  cover->setPosition(cell->getPosition());
  // Pieces are added at z 0 and dividers at z 6, so covers hide the pieces but stay below the
  // dividers, with snow over ice.
  clipping->addChild(cover, mode == FloatIce ? 4 : 5);
  return cover;
}

// The layer count is stored twice, on the grid cell and in the cover sprite; both start from the
// same number here. TakeCoverLayer changes only the sprite, so the cell's count has to be kept in
// step elsewhere.
void PutCover(ClippingNode* clipping, std::vector<CFloatSprite*>& covers, GridSprite* cell, FloatMode mode, int layers) {
  if (!cell || cell->getIsInvalid() || layers < 1) return;
  if (mode == FloatIce) {
    cell->setCoverIce(layers);
  } else {
    cell->setCoverSnow(layers);
  }
  covers.push_back(AddCoverSprite(clipping, cell, mode, layers));
}

DividerSprite* AddDividerSprite(ClippingNode* clipping, const BoardDivider& d, Vec2 a, Vec2 b) {
  const int first = d.first, second = d.second;
  DividerSprite* sprite =
      DividerSprite::create(RowOf(first), ColOf(first), RowOf(second), ColOf(second), static_cast<LineMode>(d.mode));
  // The midpoint of two neighbouring centres lies on the edge they share. Cells in different rows
  // share a horizontal edge, for which the picture is turned by 90 degrees.
  sprite->setPosition((a + b) / 2);
  if (RowOf(first) != RowOf(second)) sprite->setRotation(90);
  clipping->addChild(sprite, 6);
  if (d.mode == LineSonVine) {
    // Hidden until the sequence's Show runs, so the finished picture is not seen before the
    // growing frames start. The 20 frames at 0.07 s take 1.4 s.
    sprite->setVisible(false);
    sprite->setScale(ElimentSprite::GetElimentRatio());
    Animation* grow = CAnimalData::getInstance()->imageAnimation("ef_son_cane_c_%d.png", 20, 0.07f);
    sprite->runAction(Sequence::create(Show::create(), Animate::create(grow)));
  }
  return sprite;
}

void PlayDividerBreak(DividerSprite* sprite, const VineBreak& look) {
  Animation* frames = CAnimalData::getInstance()->imageAnimation(look.format, look.frames, look.delay);
  // A son vine may still be growing; without this its growing frames would run on alongside the
  // breaking ones.
  sprite->stopAllActions();
  sprite->runAction(Sequence::create(Animate::create(frames), RemoveSelf::create()));
}

void BreakDividerSprite(std::vector<DividerSprite*>& sprites, const BoardDivider& divider, bool byLineClear) {
  DividerSprite* sprite = DividerSpriteOf(sprites, divider);
  if (!sprite) return;
  // Taken off the list before the animation starts, so a second cut of the same edge finds nothing
  // while the old picture is still breaking.
  std::erase(sprites, sprite);
  PlayDividerBreak(sprite, VineBreakOf(divider, byLineClear));
}

// False does not mean that no cover was found: a snow layer that was taken off also returns false,
// since only ice reports a break.
bool TakeCoverLayer(std::vector<CFloatSprite*>& covers, int row, int col, FloatMode mode) {
  for (auto it = covers.begin(); it != covers.end(); ++it) {
    CFloatSprite* cover = *it;
    if (cover->getIntRow() != row || cover->getIntCol() != col || cover->getFloatSpriteMode() != mode) continue;
    // A count of 1 means this is the last layer, so it is read before the layer is removed. The
    // erase invalidates the iterator, which is harmless because the cover pointer was copied out
    // and both paths below return.
    if (cover->getIntNumb() == 1) covers.erase(it);
    if (mode == FloatSnow) {
      cover->removeSnow();
      return false;
    }
    cover->removeIce();
    return true;
  }
  return false;
}

// A cover breaking its last layer has already left the list, so it is not taken off here and
// finishes its animation.
void ClearCovers(std::vector<CFloatSprite*>& covers) {
  for (CFloatSprite* cover : covers) cover->removeFromParentAndCleanup(true);
  covers.clear();
}

// ---- Pieces

ElimentSprite* AddPieceSprite(const BoardModel& board, BoardSprites sprites, int cell) {
  const BoardPiece& p = board.piece(cell);
  ElimentSprite* sprite = ElimentSprite::createWithKind(RowOf(cell), ColOf(cell), p.kind);
  sprite->setPosition(sprites.centre(RowOf(cell), ColOf(cell)));
  sprites.clipping->addChild(sprite, 0);
  // The BoardSprites argument is a copy, but its matrix is a reference, so this writes to the
  // caller's array.
  sprites.matrix[cell] = sprite;
  if (p.mode != DisplayNormal) sprite->setDisplayMode(p.mode);
  return sprite;
}

void GrowInPieces(const BoardModel& board, BoardSprites sprites) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    ElimentSprite* sprite = sprites.matrix[cell];
    if (!sprite) continue;
    const BoardPiece& p = board.piece(cell);
    // Only normal pieces have their picture refreshed; a special one keeps the look that
    // AddPieceSprite gave it.
    if (p.mode == DisplayNormal) sprite->UpdateDisplayMode(p.kind);
    if (p.locked) sprite->setIsLock(true);
    sprite->setPosition(sprites.centre(RowOf(cell), ColOf(cell)));
    sprite->setScale(0);
    sprite->runAction(ScaleTo::create(0.5f, 1.0f));
  }
}

void ShowPieceOf(ElimentSprite* sprite, const BoardPiece& p, int cell, Vec2 flyPoint) {
  // Look, kind and lock are compared first, so a sprite that already matches its piece does not
  // have them set again.
  if (sprite->getDisplayMode() != p.mode) sprite->setDisplayMode(p.mode);
  if (sprite->getImgIndex() != p.kind) {
    // The kind goes through a different setter for a special piece, which must keep its special
    // look while its kind changes.
    if (p.mode == DisplayNormal) {
      sprite->UpdateDisplayMode(p.kind);
    } else {
      sprite->setImgIndex(p.kind);
    }
  }
  if (sprite->getIsLock() != p.locked) sprite->setIsLock(p.locked);
  sprite->setRow(RowOf(cell));
  sprite->setCol(ColOf(cell));
  sprite->setIsNeedRemove(p.needRemove);
  sprite->setIgnoreCheck(p.ignoreCheck);
  sprite->setIsHorizontalSign(p.horizontalSign);
  sprite->setIsVerticalSign(p.verticalSign);
  sprite->setIsBlowFly(p.blowFly);
  // The fly point is written only for a piece marked to fly that has a target cell; otherwise the
  // sprite keeps its previous one. FlyIntoKing reads this point, so the sprite must be brought up
  // to date before the flight starts.
  if (p.blowFly && p.flyCell >= 0) sprite->setFlyPoint(flyPoint);
  sprite->setMarkFlyDelayTime(p.flyDelay);
}

// ---- Effects of runs and specials

void ShowLineBeam(Node* layer, Vec2 at, bool vertical) {
  const Size win = Director::getInstance()->getWinSize();
  for (float side : {-1.0f, 1.0f}) {
    Sprite* line = Sprite::createWithSpriteFrameName("line.png");
    if (!line) line = Sprite::create();
    line->setPosition(at);
    if (vertical) line->setRotation(90);
    layer->addChild(line, 10);
    // The beam's centre moves a whole window width or height, so it ends outside wherever in the
    // window it began.
    const Vec2 shift = vertical ? Vec2(0, side * win.height) : Vec2(side * win.width, 0);
    line->runAction(Sequence::create(ScaleTo::create(0.25f, 3.0f, 0.6f), MoveTo::create(0.4f, at + shift), RemoveSelf::create()));
  }
}

void FlyIntoKing(ElimentSprite* piece, std::function<void(Node*)> landed) {
  piece->runAction(Sequence::create(DelayTime::create(0.4f), MoveTo::create(1.0f, piece->getFlyPoint()),
                                    CallFuncN::create(std::move(landed))));
  piece->runAction(RepeatForever::create(RotateBy::create(0.1f, 100)));
  piece->runAction(Sequence::create(DelayTime::create(0.3f), ScaleTo::create(1.0f, 0.3f)));
}

namespace {

// Returns null when there is no particle data or no system can be made, so callers must test the
// result. A star removes itself when its particles finish.
ParticleSystem* StarParticles(Node* layer, const Value& particles, Vec2 at, float scale) {
  if (particles.isNull()) return nullptr;
  ParticleSystem* star = ParticleSystem::createWithDictionary(particles);
  if (!star) return nullptr;
  star->setPosition(at);
  star->setScale(scale);
  star->setAutoRemoveOnFinish(true);
  star->setBlendAdditive(false);
  layer->addChild(star, 20);
  return star;
}

}  // namespace

// The streak leaves with the piece at 0.4 s but takes 1.1 s instead of 1.0 s, so it arrives 0.1 s
// after it.
void ShowStarStreak(Node* layer, const Value& particles, Vec2 from, Vec2 to) {
  if (ParticleSystem* star = StarParticles(layer, particles, from, 0.6f))
    star->runAction(Sequence::create(DelayTime::create(0.4f), MoveTo::create(1.1f, to)));
}

void ShowRemovalBurst(Node* layer, int colour, Vec2 at) {
  if (colour < 0 || colour > 5) return;
  char format[48];
  // The second half is passed as an argument so that its %d survives for the frame number: colour
  // 3 gives "ef_eliment_3_remove_%d.png".
  std::snprintf(format, sizeof format, "ef_eliment_%d%s", colour, "_remove_%d.png");
  Sprite* burst = Sprite::create();
  burst->setContentSize(Size(60, 60));
  burst->setPosition(at);
  layer->addChild(burst, 20);
  Animation* frames = CAnimalData::getInstance()->imageAnimation(format, 16, 0.035f);
  burst->runAction(Sequence::create(Animate::create(frames), RemoveSelf::create()));
}

// The star flies at 400 units a second and each conversion starts 0.1 s after the one before. A
// distance of 200 with order 3 gives 0.5 + 0.3 + 0.01 = 0.81 s. The time is the same without
// particles or a target, but without a target `turn` never runs.
float ShowKingConversion(Node* layer, const Value& particles, Vec2 from, Vec2 to, int order, ElimentSprite* target,
                         std::function<void()> turn) {
  const float flight = from.distance(to) / 400;
  const float start = order * 0.1f;
  if (ParticleSystem* star = StarParticles(layer, particles, from, 1.6f))
    star->runAction(Sequence::create(DelayTime::create(start), MoveTo::create(flight, to)));
  if (target)
    target->runAction(Sequence::create(DelayTime::create(flight + start), CallFunc::create(std::move(turn)), DelayTime::create(0.01f)));
  return flight + start + 0.01f;
}

// ---- Refill

ElimentSprite* StartFall(const BoardModel& board, BoardSprites sprites, const RefillMove& m,
                         std::function<void(ElimentSprite*)> landed) {
  // The piece width also serves as the cell height here, for both the timing and the distance of
  // the fall.
  const float w = ElimentSprite::getContentWidth();
  const RefillTiming t = RefillTimingOf(m, w);
  ElimentSprite* piece = nullptr;
  if (m.created) {
    // A new piece enters from the cell above its spawn cell, hidden by the clipping node until
    // it reaches the board.
    piece = ElimentSprite::createWithKind(RowOf(m.to), ColOf(m.to), board.piece(m.to).kind);
    piece->setPosition(sprites.centre(RowOf(m.from) + 1, ColOf(m.from)));
    sprites.clipping->addChild(piece, 0);
  } else {
    piece = sprites.matrix[m.from];
    // The old cell is emptied before the new one is written. Moves that follow one another down a
    // column must be started so that a cell is vacated before the next piece takes it, or the
    // pointer there is overwritten.
    sprites.matrix[m.from] = nullptr;
    piece->stopAllActions();
  }
  sprites.matrix[m.to] = piece;
  piece->setRow(RowOf(m.to));
  piece->setCol(ColOf(m.to));
  // Includes the delay, so it counts from now until the landing, not just the time in motion.
  piece->setDropTime(t.delay + t.duration);
  ActionInterval* fall = MoveBy::create(t.duration, Vec2(0, -RefillFallCells(m) * w));
  if (t.easeIn) fall = EaseSineIn(fall);
  // The bounce is started before `landed` runs, so an action that the callback starts or stops on
  // the piece comes after it.
  piece->runAction(Sequence::create(DelayTime::create(t.delay), fall, CallFunc::create([piece] { piece->SetMoveFinishAction(); }),
                                    CallFunc::create([piece, landed = std::move(landed)] { landed(piece); })));
  return piece;
}

void StartDiagonal(const BoardModel& board, BoardSprites sprites, const RefillMove& m, std::function<void()> spawned,
                   std::function<void()> started, std::function<void()> landed) {
  const float w = ElimentSprite::getContentWidth();
  const RefillTiming t = RefillTimingOf(m, w);
  // A new piece uses only `spawned`, and a sliding one only `started` and `landed`; the other
  // callbacks are dropped without being called.
  if (m.created) {
    ElimentSprite* piece = ElimentSprite::createWithKind(RowOf(m.to), ColOf(m.to), board.piece(m.to).kind);
    piece->setPosition(sprites.centre(RowOf(m.to) + 1, ColOf(m.to)));
    sprites.clipping->addChild(piece, 0);
    sprites.matrix[m.to] = piece;
    piece->setDropTime(t.duration);
    piece->runAction(Sequence::create(MoveBy::create(t.duration, Vec2(0, -w)), CallFunc::create(std::move(spawned))));
    return;
  }
  ElimentSprite* piece = sprites.matrix[m.from];
  sprites.matrix[m.from] = nullptr;
  sprites.matrix[m.to] = piece;
  piece->setRow(RowOf(m.to));
  piece->setCol(ColOf(m.to));
  piece->setDropTime(t.duration);
  // The path as moves to cell centres: a piece still on its way from an earlier slide gives that
  // one up and goes from where it is, and every piece ends exactly on its cell.
  piece->stopAllActions();
  // `started` is the first step of the sequence, so it runs when the piece's actions are stepped,
  // not during this call.
  std::vector<FiniteTimeAction*> steps{CallFunc::create(std::move(started))};
  int row = RowOf(m.from), col = ColOf(m.from);
  Vec2 at = piece->getPosition();
  // Each code goes one row down: 1 also goes left, 2 also goes right, and any other value goes
  // straight down. From row 5, column 3, the path 1, 0, 2 passes (4, 2), (3, 2) and (2, 3).
  for (int8_t code : m.path) {
    --row;
    col += code == 1 ? -1 : code == 2 ? 1 : 0;
    const Vec2 next = sprites.centre(row, col);
    // Time follows distance, which keeps the speed constant: a diagonal step takes longer than a
    // straight one, and the first step is measured from where the piece really is.
    steps.push_back(MoveTo::create(at.distance(next) / kRefillSpeed, next));
    at = next;
  }
  steps.push_back(CallFunc::create([piece] { piece->SetMoveFinishAction(); }));
  steps.push_back(CallFunc::create(std::move(landed)));
  piece->runAction(Sequence::create(steps));
}

// ---- Reshuffle, tools, feedback

void FlyReshuffled(Node* layer, BoardSprites sprites, const std::vector<ReshuffleMove>& moves, float seconds,
                   const std::function<void(int)>& show, std::function<void()> done) {
  std::vector<ElimentSprite*> flying;
  // All sprites are lifted out before any is put down, because one move's target can be another's
  // source. With 3 to 7 and 7 to 3, a single pass would overwrite the sprite on 7 before it was
  // picked up.
  for (const ReshuffleMove& m : moves) {
    flying.push_back(sprites.matrix[m.from]);
    sprites.matrix[m.from] = nullptr;
  }
  for (size_t j = 0; j < moves.size(); ++j) {
    ElimentSprite* piece = flying[j];
    if (!piece) continue;
    const int to = moves[j].to;
    sprites.matrix[to] = piece;
    // `show` is given only the cell, so the matrix must already hold the sprite there.
    show(to);
    const Vec2 from = sprites.centre(RowOf(moves[j].from), ColOf(moves[j].from)), end = sprites.centre(RowOf(to), ColOf(to));
    // Two statements fix which draw goes to x and which to y. Each adds 0 to 29 to the base of 50:
    // from (100, 100) to (200, 100) with draws 10 and 20, the middle point is (210, 170).
    const long a = lrand48() % 30;
    const long b = lrand48() % 30;
    BezierConfig curve{from, (from + end) / 2 + Vec2(50.0f + a, 50.0f + b), end};
    piece->stopAllActions();
    piece->setScale(1);  // a piece still growing in lands at its full size
    piece->setPosition(from);
    piece->runAction(BezierTo::create(1.0f, curve));
  }
  // A node of its own carries the timer, so `done` runs once however many pieces fly, even with no
  // moves. Flights last 1.0 s, so a shorter `seconds` calls it while pieces are still in the air.
  Node* timer = Node::create();
  layer->addChild(timer);
  timer->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(done)), RemoveSelf::create()));
}

void ShowHammerSwing(Node* layer, Vec2 point, std::function<void()> done) {
  Sprite* hammer = Sprite::createWithSpriteFrameName("com_hammer.png");
  // An empty sprite stands in when the frame is missing, so the sequence still runs and `done` is
  // still called, 0.3 s after the start.
  if (!hammer) hammer = Sprite::create();
  hammer->setPosition(point.x + 30, point.y + 10);
  // The swing turns about the anchor point, so changing it moves both the pivot and the hammer's
  // place relative to `point`.
  hammer->setAnchorPoint(Vec2(0.833f, 0.317f));
  hammer->setName(kToolEffectName);
  layer->addChild(hammer, 3);
  hammer->runAction(Sequence::create(RotateTo::create(0.1f, 45), DelayTime::create(0.1f), RotateTo::create(0.1f, -40),
                                     CallFunc::create(std::move(done)), RemoveSelf::create()));
}

void ShowWandFlash(Node* layer, Vec2 point, std::function<void()> done) {
  Sprite* wand = Sprite::create();
  wand->setPosition(point);
  wand->setName(kToolEffectName);
  layer->addChild(wand, 3);
  Animation* frames = CAnimalData::getInstance()->imageAnimation("mw_ef_%d.png", 7, 0.05f);
  // `done` follows the 7 frames, after 0.35 s, and runs while the wand is still on the layer.
  wand->runAction(Sequence::create(Animate::create(frames), CallFunc::create(std::move(done)), RemoveSelf::create()));
}

void CancelToolEffects(Node* layer) {
  // The list is copied because removing a child changes the layer's own list during the loop.
  const std::vector<Node*> children = layer->getChildren();
  for (Node* child : children)
    if (child->getName() == kToolEffectName) child->removeFromParent();
}

void ShowCongratsBanner(Node* layer, const CongratsBanner& banner) {
  const Size win = Director::getInstance()->getWinSize();
  Sprite* sprite = Sprite::createWithSpriteFrameName(banner.frame);
  if (!sprite) sprite = Sprite::create();
  sprite->setPosition(win.width / 2, win.height / 2);
  sprite->setScale(1.545f);
  sprite->setOpacity(0);
  layer->addChild(sprite, 100);
  // The banner shrinks from 1.545 to 0.927 while fading in, then swings past that size twice, by
  // less the second time, before it rises and fades. The whole sequence takes 0.15 + 0.4 + 0.25 +
  // 0.3 = 1.1 s.
  sprite->runAction(Sequence::create(
      Spawn::create(FadeIn::create(0.15f), ScaleTo::create(0.15f, 0.927f)), ScaleTo::create(0.1f, 1.0506f),
      ScaleTo::create(0.1f, 0.927f), ScaleTo::create(0.1f, 0.9888f), ScaleTo::create(0.1f, 0.927f), DelayTime::create(0.25f),
      Spawn::create(MoveTo::create(0.3f, Vec2(win.width / 2, win.height * 2 / 3)), FadeOut::create(0.3f)),
      RemoveSelf::create()));
}

Label* FlyScoreLabel(Node* layer, int z, int points, Vec2 from, Vec2 to, std::function<void()> landed,
                     std::function<void(Node*)> remove) {
  Label* label = Label::createWithBMFont("fonts/numb_gold.fnt", std::to_string(points));
  // Without a label neither `landed` nor `remove` runs, so a caller that counts on them must check
  // for null.
  if (!label) return nullptr;
  const float d = from.distance(to);
  label->setPosition(from.x - 30, from.y + 30);
  label->setScale(0.4f);
  label->setOpacity(0);
  layer->addChild(label, z);
  // The flight covers 1300 units a second: a distance of 650 takes 0.5 s, so `landed` comes 1.7 s
  // after the start. The sequence does not take the label away itself; that is left to `remove`.
  label->runAction(Sequence::create(FadeIn::create(0.2f), DelayTime::create(1.0f),
                                    Spawn::create(MoveTo::create(d / 1300, to), ScaleTo::create(d / 1300, 0.1f)),
                                    CallFunc::create(std::move(landed)), CallFuncN::create(std::move(remove))));
  return label;
}

void ShowNoMoveTip(Node* layer, Size visible) {
  Node* scene = layer;
  while (scene && scene->getParent()) scene = scene->getParent();
  if (!scene) return;
  Loading* loading = nullptr;
  // A failed cast stores null, so after a loop without a match `loading` is null and no tip is
  // shown.
  for (Node* child : scene->getChildren())
    if ((loading = dynamic_cast<Loading*>(child))) break;
  if (!loading) return;
  const std::string& text = GetSceneTextDict()["no_swap"].asString();
  const Vec2 at = CCommonCode::PsRatioToScene(Vec2(0.5f, 0.5f), Director::getInstance()->getVisibleOrigin(), visible);
  loading->AddTemporaryTip("com_loading_bg.png", text, at, 30, 255, 1.5f, 1.0f, 1.0f);
}
