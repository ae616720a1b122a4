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

Vec2 BoardCellCentre(Vec2 origin, float pitch, int row, int col) {
  return Vec2(origin.x + pitch * col + pitch / 2, origin.y + pitch * row + pitch / 2);
}

// ---- Set-up

DrawNode* ColumnStencil(const BoardModel& board, Vec2 origin, float pitch) {
  DrawNode* stencil = DrawNode::create();
  for (int c = 0; c < kBoardColumns; ++c) {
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
    const Vec2 bottom = BoardCellCentre(origin, pitch, low, c), top = BoardCellCentre(origin, pitch, high, c);
    stencil->drawSolidRect(bottom - Vec2(pitch / 2, pitch / 2), top + Vec2(pitch / 2, pitch / 2), Color4F(1, 1, 1, 1));
  }
  return stencil;
}

CFloatSprite* AddCoverSprite(ClippingNode* clipping, GridSprite* cell, FloatMode mode, int layers) {
  CFloatSprite* cover = CFloatSprite::create(cell->getRow(), cell->getCol());
  cover->SetImage(mode, layers);
  cover->setPosition(cell->getPosition());
  clipping->addChild(cover, mode == FloatIce ? 4 : 5);
  return cover;
}

DividerSprite* AddDividerSprite(ClippingNode* clipping, const BoardDivider& d, Vec2 a, Vec2 b) {
  const int first = d.first, second = d.second;
  DividerSprite* sprite =
      DividerSprite::create(RowOf(first), ColOf(first), RowOf(second), ColOf(second), static_cast<LineMode>(d.mode));
  sprite->setPosition((a + b) / 2);
  if (RowOf(first) != RowOf(second)) sprite->setRotation(90);
  clipping->addChild(sprite, 6);
  if (d.mode == LineSonVine) {
    sprite->setVisible(false);
    sprite->setScale(ElimentSprite::GetElimentRatio());
    Animation* grow = CAnimalData::getInstance()->imageAnimation("ef_son_cane_c_%d.png", 20, 0.07f);
    sprite->runAction(Sequence::create(Show::create(), Animate::create(grow)));
  }
  return sprite;
}

void PlayDividerBreak(DividerSprite* sprite, const VineBreak& look) {
  Animation* frames = CAnimalData::getInstance()->imageAnimation(look.format, look.frames, look.delay);
  sprite->stopAllActions();
  sprite->runAction(Sequence::create(Animate::create(frames), RemoveSelf::create()));
}

// ---- Pieces

void ShowPieceOf(ElimentSprite* sprite, const BoardPiece& p, int cell, Vec2 flyPoint) {
  if (sprite->getDisplayMode() != p.mode) sprite->setDisplayMode(p.mode);
  if (sprite->getImgIndex() != p.kind) {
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

void ShowStarStreak(Node* layer, const Value& particles, Vec2 from, Vec2 to) {
  if (ParticleSystem* star = StarParticles(layer, particles, from, 0.6f))
    star->runAction(Sequence::create(DelayTime::create(0.4f), MoveTo::create(1.1f, to)));
}

void ShowRemovalBurst(Node* layer, int colour, Vec2 at) {
  if (colour < 0 || colour > 5) return;
  char format[48];
  std::snprintf(format, sizeof format, "ef_eliment_%d%s", colour, "_remove_%d.png");
  Sprite* burst = Sprite::create();
  burst->setContentSize(Size(60, 60));
  burst->setPosition(at);
  layer->addChild(burst, 20);
  Animation* frames = CAnimalData::getInstance()->imageAnimation(format, 16, 0.035f);
  burst->runAction(Sequence::create(Animate::create(frames), RemoveSelf::create()));
}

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

Sequence* FallSequence(ElimentSprite* piece, const RefillMove& move, float pitch, std::function<void()> landed) {
  const RefillTiming t = RefillTimingOf(move, pitch);
  piece->setDropTime(t.delay + t.duration);
  ActionInterval* fall = MoveBy::create(t.duration, Vec2(0, -RefillFallCells(move) * pitch));
  if (t.easeIn) fall = EaseSineIn(fall);
  return Sequence::create(DelayTime::create(t.delay), fall, CallFunc::create([piece] { piece->SetMoveFinishAction(); }),
                          CallFunc::create(std::move(landed)));
}

Sequence* SlideSequence(ElimentSprite* piece, const RefillMove& move, Vec2 from, const std::function<Vec2(int, int)>& centre,
                        std::function<void()> started, std::function<void()> landed) {
  // The path as moves to cell centres: a piece still on its way from an earlier slide goes from
  // where it is, and every piece ends exactly on its cell.
  std::vector<FiniteTimeAction*> steps{CallFunc::create(std::move(started))};
  int row = RowOf(move.from), col = ColOf(move.from);
  Vec2 at = from;
  for (int8_t code : move.path) {
    --row;
    col += code == 1 ? -1 : code == 2 ? 1 : 0;
    const Vec2 next = centre(row, col);
    steps.push_back(MoveTo::create(at.distance(next) / kRefillSpeed, next));
    at = next;
  }
  piece->setDropTime(RefillTimingOf(move, ElimentSprite::getContentWidth()).duration);
  steps.push_back(CallFunc::create([piece] { piece->SetMoveFinishAction(); }));
  steps.push_back(CallFunc::create(std::move(landed)));
  return Sequence::create(steps);
}

// ---- Reshuffle, tools, feedback

void FlyReshuffled(ElimentSprite* piece, Vec2 from, Vec2 to) {
  const long a = lrand48() % 30;
  const long b = lrand48() % 30;
  BezierConfig curve{from, (from + to) / 2 + Vec2(50.0f + a, 50.0f + b), to};
  piece->stopAllActions();
  piece->setPosition(from);
  piece->runAction(BezierTo::create(1.0f, curve));
}

void ShowHammerSwing(Node* layer, Vec2 point, std::function<void()> done) {
  Sprite* hammer = Sprite::createWithSpriteFrameName("com_hammer.png");
  if (!hammer) hammer = Sprite::create();
  hammer->setPosition(point.x + 30, point.y + 10);
  hammer->setAnchorPoint(Vec2(0.833f, 0.317f));
  layer->addChild(hammer, 3);
  hammer->runAction(Sequence::create(RotateTo::create(0.1f, 45), DelayTime::create(0.1f), RotateTo::create(0.1f, -40),
                                     CallFunc::create(std::move(done)), RemoveSelf::create()));
}

void ShowWandFlash(Node* layer, Vec2 point, std::function<void()> done) {
  Sprite* wand = Sprite::create();
  wand->setPosition(point);
  layer->addChild(wand, 3);
  Animation* frames = CAnimalData::getInstance()->imageAnimation("mw_ef_%d.png", 7, 0.05f);
  wand->runAction(Sequence::create(Animate::create(frames), CallFunc::create(std::move(done)), RemoveSelf::create()));
}

void ShowCongratsBanner(Node* layer, const CongratsBanner& banner) {
  const Size win = Director::getInstance()->getWinSize();
  Sprite* sprite = Sprite::createWithSpriteFrameName(banner.frame);
  if (!sprite) sprite = Sprite::create();
  sprite->setPosition(win.width / 2, win.height / 2);
  sprite->setScale(1.545f);
  sprite->setOpacity(0);
  layer->addChild(sprite, 100);
  sprite->runAction(Sequence::create(
      Spawn::create(FadeIn::create(0.15f), ScaleTo::create(0.15f, 0.927f)), ScaleTo::create(0.1f, 1.0506f),
      ScaleTo::create(0.1f, 0.927f), ScaleTo::create(0.1f, 0.9888f), ScaleTo::create(0.1f, 0.927f), DelayTime::create(0.25f),
      Spawn::create(MoveTo::create(0.3f, Vec2(win.width / 2, win.height * 2 / 3)), FadeOut::create(0.3f)),
      RemoveSelf::create()));
}

Label* FlyScoreLabel(Node* layer, int z, int points, Vec2 from, Vec2 to, std::function<void()> landed,
                     std::function<void(Node*)> remove) {
  Label* label = Label::createWithBMFont("fonts/numb_gold.fnt", std::to_string(points));
  if (!label) return nullptr;
  const float d = from.distance(to);
  label->setPosition(from.x - 30, from.y + 30);
  label->setScale(0.4f);
  label->setOpacity(0);
  layer->addChild(label, z);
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
  for (Node* child : scene->getChildren())
    if ((loading = dynamic_cast<Loading*>(child))) break;
  if (!loading) return;
  const std::string& text = GetSceneTextDict()["no_swap"].asString();
  const Vec2 at = CCommonCode::PsRatioToScene(Vec2(0.5f, 0.5f), Director::getInstance()->getVisibleOrigin(), visible);
  loading->AddTemporaryTip("com_loading_bg.png", text, at, 30, 255, 1.5f, 1.0f, 1.0f);
}
