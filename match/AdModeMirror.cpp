// What the match shows where a level counts its goals: every removed piece and every cleared
// obstacle flies into the mirror, a scored gift box floats away in a bubble with its points, and
// the colour count rises as the total passes the layout's two thresholds.
#include <algorithm>
#include <cstdlib>

#include "board/MatrixData.h"
#include "data/MatchData.h"
#include "data/SingleData.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "match/AdMode.h"
#include "play/Effect.h"
#include "ui/CommonCode.h"

using namespace engine;

namespace {

// Where the fly-ins go, as ratios of the visible rectangle from its top-left.
const Vec2 kMirrorMouth(0.693f, 0.138f);
const Vec2 kMirrorCentre(0.798f, 0.194f);
const Vec2 kRipplePoint(0.8f, 0.2f);
// The highest colour a piece can have is the last of the six.
constexpr int kLastColourKind = 5;

}  // namespace

// ---- Colour thresholds

void CAdMode::checkAndUpdateDifficulty() {
  const std::map<int, int> lines = MatrixData::sharedMatrix()->getDiffLine(GameInit::shareData()->getInitMatrixID());
  if (lines.empty()) return;
  // A threshold the layout leaves out is never reached.
  auto above = [&](int key, int total) {
    auto it = lines.find(key);
    return it != lines.end() && total > it->second;
  };
  const int total = getIntWinScore();
  GameInit* game = GameInit::shareData();
  if (above(2, total)) {
    if (game->getImgSum() != 6) game->setImgSum(6);
  } else if (above(1, total) && game->getImgSum() < 5) {
    game->setImgSum(5);
  }
}

// ---- The board's hooks of a live match

void CAdMode::OnToolUsed(int) {
  // A tool's move is a move of its own: its cascades count from nothing.
  board_.cascade = 0;
}

void CAdMode::OnPieceRemoved(int kind, int cell, int delay) {
  if (!matchLayer_ || kind < 0 || kind > kLastColourKind) return;
  ElimentSprite* piece = pieceAt(cell);
  if (!piece) return;
  ElimentFlyToBottle(piece->GetElimentName(kind), piece->getPosition(), PointFromCoorTag(kMirrorCentre, 0), delay, 50);
}

void CAdMode::OnObstacleCleared(int scoreTag, int cell, int other) {
  if (!matchLayer_) return;
  const std::string picture = CSingleData::Instance()->GetImageByScoreTag(scoreTag);
  if (picture.empty()) return;
  ElimentFlyToBottle(picture, pointOf(BoardPoint{cell, other}), PointFromCoorTag(kMirrorCentre, 0), 0, 51);
}

void CAdMode::OnGiftBoxScored(int points, int portrait, int cell) {
  if (!matchLayer_) return;
  AddBubble(portrait, piecePosition(cell), points);
}

// ---- Fly-ins

void CAdMode::ElimentFlyToBottle(const std::string& frame, Vec2 start, Vec2 end, int delay, int z) {
  const float r = ElimentSprite::GetElimentRatio();
  const Vec2 mouth = PointFromCoorTag(kMirrorMouth, 0);
  Sprite* sprite = ui_detail::FrameSprite(frame, "CAdMode::ElimentFlyToBottle()");
  sprite->setPosition(start);
  sprite->setScale(r);
  sprite->setVisible(false);
  addChild(sprite, z);
  BezierConfig path{Vec2(start.x - 50, start.y - 200), Vec2(mouth.x - 120, mouth.y + 130), mouth};
  auto* flight = Sequence::create(ActionEase::create(EaseKind::QuadInOut, BezierTo::create(1.1f, path)),
                                  Spawn::create(MoveTo::create(0.12f, end), FadeOut::create(0.12f)));
  sprite->runAction(Sequence::create(
      DelayTime::create(static_cast<float>(delay) * 0.2f), Show::create(),
      Spawn::create(flight, ScaleTo::create(1.22f, 0.8f * r), RotateBy::create(1.22f, 360)),
      CallFunc::create([this] { PlayFlyFinishEffect(); }), RemoveSelf::create()));
}

void CAdMode::PlayFlyFinishEffect() {
  CEffect::getInstance()->AddMirrorRipple(this, 100, PointFromCoorTag(kRipplePoint, 0));
  PlayEffectMusic(kMusicCollectJelly);
}

// ---- The gift box's bubble

void CAdMode::AddBubble(int portrait, Vec2 position, int points) {
  Sprite* bubble = ui_detail::FrameSprite("ad_box_bubble.png", "CAdMode::AddBubble()");
  bubble->setPosition(position);
  bubble->setName("bubble");
  addChild(bubble, 100);
  const Size size = bubble->getContentSize();
  Sprite* face = ui_detail::FrameSprite(CMatchData::Instance()->GetPortraitFromId(portrait), "CAdMode::AddBubble()");
  face->setPosition(size.width / 2, size.height / 2);
  bubble->addChild(face, -1);
  Label* number = ui_detail::FntLabel("fonts/numb_gold.fnt", std::to_string(points));
  number->setPosition(size.width / 10, 9 * size.height / 10);
  number->setScale(0.6f);
  bubble->addChild(number, 1);
  bubble->setScale(0.2f);
  const float top = getVisibleSize().height + size.height / 2;
  const float rise = std::max(0.0f, (getVisibleSize().height - position.y) / 130);
  bubble->runAction(Sequence::create(
      Spawn::create(ScaleTo::create(2, 1),
                    ActionEase::create(EaseKind::ExponentialIn, MoveTo::create(rise, Vec2(position.x, top)))),
      RemoveSelf::create()));
  bubble->runAction(Sequence::create(DelayTime::create(2), CallFunc::create([this, bubble] { BubbleAction(bubble); })));
}

void CAdMode::BubbleAction(Sprite* bubble) {
  bubble->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f, 1.1f), ScaleTo::create(0.5f, 1.1f, 0.9f))));
  if (lrand48() % 2 == 0) bubble->runAction(RepeatForever::create(RotateBy::createY(1, 360)));
}
