/*
 * Builds the share panel around a screenshot in three steps: init loads the picture and the texts,
 * the first onEnter places the picture with the close button and starts the drop, and SetUI adds
 * the frame, the share buttons and the text lines. SetUI has no guard against a repeat, so a
 * second call would add all its children again. Opening and closing share one resting place,
 * recorded when the drop starts.
 */
#include "lobby/Share.h"

#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Create.h"
#include "ui/FormatText.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

constexpr Vec2 kScreenshotPoint{0.5f, 0.464f};
constexpr Vec2 kClosePoint{0.915f, 0.058f};
constexpr Vec2 kFramePoint{0.5f, 0.465f};
constexpr float kButtonLine = 0.87f;
constexpr Vec2 kTitlePoint{0.133f, 0.87f};
constexpr Vec2 kRewardPoint{0.5f, 0.927f};
constexpr int kButtonFontSize = 30;
constexpr Color3B kBlack{0, 0, 0};
constexpr Color3B kWhite{255, 255, 255};

struct ShareButton {
  const char* image;
  float x;
  int tag;
};
// The buttons stand on one line, 0.113 of the width apart (0.324, 0.437 and so on to 0.776).
constexpr ShareButton kButtons[] = {
    {"wechat_friend.png", 0.324f, CShare::kWeChatFriendTag}, {"wechat.png", 0.437f, CShare::kWeChatTag},
    {"qq.png", 0.55f, CShare::kQQSpaceTag},                  {"sina.png", 0.663f, CShare::kSinaTag},
    {"tent_blog.png", 0.776f, CShare::kTentBlogTag},
};

// Single level and online match, as CPlayerData::GetModuelTag says.
constexpr int kSingleLevel = 0;
constexpr int kOnlineMatch = 1;

}  // namespace

CShare* CShare::create(const char* path) {
  return createInitialised<CShare>([path](CShare* p) { return p->init(path ? path : ""); });
}

bool CShare::init(const std::string& path) {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  Sprite* shot = path.empty() ? nullptr : Sprite::create(path);
  if (!shot) {
    log("CShare::init() - the screenshot \"%s\" cannot be shown", path.c_str());
    // An empty sprite takes the picture's place because onEnter positions and scales the sprite
    // without a null check.
    shot = Sprite::create();
  }
  setSpriteBackGround(shot);
  if (const Value* texts = GetSceneTextDict().find("share_text"); texts && texts->isDict()) texts_ = *texts;
  SwallowAllTouches();
  return true;
}

std::string CShare::Text(const char* key) const { return texts_[key].asString(); }

void CShare::onEnter() {
  CCommonLayer::onEnter();
  // A repeated entry must not add the same screenshot again, nor restart the drop, which would
  // record whatever position the panel has then as its resting place.
  if (entered_) return;
  entered_ = true;
  Sprite* shot = getSpriteBackGround();
  shot->setPosition(PointFromCoorTag(kScreenshotPoint, 0));
  shot->setScale(CMatchData::Instance()->GetShareScaleFactor());
  addChild(shot, 0);
  AddSpecCtrlBt("com_close_blue.png", "", PointFromCoorTag(kClosePoint, 0), kButtonFontSize, kBlack, kBlack, kCloseTag,
                1);
  OpenEffect();
}

void CShare::SetUI() {
  AddSprite("share_bg.png", kFramePoint, 0, 0);
  for (const ShareButton& b : kButtons)
    AddSpecCtrlBt(b.image, "", PointFromCoorTag({b.x, kButtonLine}, 0), kButtonFontSize, kBlack, kBlack, b.tag, 1);
  AddLabel(Text("0"), "", kTitlePoint, kWhite, 40, 1, 0);
  switch (CPlayerData::Instance()->GetModuelTag()) {
    case kSingleLevel:
      AddLabel(Text("3"), "", kRewardPoint, kWhite, 20, 1, 0);
      break;
    case kOnlineMatch:
      // The online text is a pattern filled with the reward from the login reply, while the
      // single-level text is shown as stored.
      AddLabel(FormatText(Text("1"), {CMatchData::Instance()->GetLoginInfo().shareReward}), "", kRewardPoint, kWhite,
               20, 1, 0);
      break;
    // Other modes get the title but no reward line.
    default:
      break;
  }
}

Vec2 CShare::OffScreenPoint() const {
  // With a visible height of 960 and a panel height of 960 this lies 480 + 480 = 960 above the
  // resting place.
  return place_ + Vec2(0, visibleSize_.height / 2 + getContentSize().height / 2);
}

void CShare::OpenEffect() {
  // The resting place is read before the panel moves, because OffScreenPoint is computed from it.
  // In the reverse order place_ would end up holding the off-screen point.
  place_ = getPosition();
  setPosition(OffScreenPoint());
  // The offsets from the resting place run -20, +20, -10, +10, 0, so the moves after the drop must
  // add up to +20 for the panel to end exactly on place_. The whole opening takes 0.3 + 4 x 0.1 =
  // 0.7 s.
  runAction(Sequence::create(MoveTo::create(0.3f, place_ - Vec2(0, 20)), MoveBy::create(0.1f, Vec2(0, 40)),
                             MoveBy::create(0.1f, Vec2(0, -30)), MoveBy::create(0.1f, Vec2(0, 20)),
                             MoveBy::create(0.1f, Vec2(0, -10))));
}

void CShare::CloseEffect() {
  // Ends an opening still in progress, whose moves would otherwise compete with the slide out; the
  // panel then leaves from wherever it is. RemoveSelf comes last in the sequence so that the slide
  // is seen to its end.
  stopAllActions();
  runAction(Sequence::create(MoveTo::create(0.3f, OffScreenPoint()), RemoveSelf::create()));
}
