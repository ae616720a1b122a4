/*
 * Builds a rank banner inside one container node, animates it and takes it away again. SetRankUp
 * or SetRankDown fills the container and gives RunTimeline a signed distance; when the move ends,
 * EndRankUp removes the container, tells the owner and removes the banner. The container is made
 * on first demand, so filling the banner before or after onEnter uses the same node.
 */
#include "online/RankUp.h"

#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Create.h"
#include "online/MatchPopup.h"

using namespace engine;

namespace {
constexpr const char* kRiseFont = "fonts/numb_gold.fnt";
constexpr const char* kFallFont = "fonts/numb_grap.fnt";
}  // namespace

CRankUp* CRankUp::create(const char*) { return createAutoreleased<CRankUp>(); }

bool CRankUp::init() {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  // Claimed but passed on: the player keeps playing under the banner.
  match_popup::ClaimTouches(this, false);
  return true;
}

void CRankUp::onEnter() {
  CCommonLayer::onEnter();
  Container();
}

Node* CRankUp::Container() {
  if (!getNodeRankUp()) {
    Node* n = Node::create();
    addChild(n, 0);
    setNodeRankUp(n);
  }
  return getNodeRankUp();
}

Sprite* CRankUp::AddBannerSprite(const char* frame, Vec2 ratio) { return AddSpriteToNode(Container(), frame, ratio, 0, 0); }

Label* CRankUp::AddBannerNumber(int value, const char* font, Vec2 ratio) {
  Label* l = match_popup::NumberLabel(std::to_string(value), font, 1.0f, 0);
  l->setPosition(PointFromCoorTag(ratio, 0));
  Container()->addChild(l, 0);
  return l;
}

void CRankUp::SetRankUp(int rank, int change) {
  AddBannerSprite("rank_up_icon_1.png", {0.607f, 0.65f});
  AddBannerSprite("rank_up_icon_2.png", {0.607f, 0.65f});
  AddBannerSprite("rank_up_icon_3.png", {0.585f, 0.619f})
      ->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.1f), FadeOut::create(0.1f))));
  AddBannerSprite("current_rank_up.png", {0.448f, 0.678f});
  // The number swells to 1.5 times its size in half a second, then a zero-length step snaps it
  // back for the next round.
  AddBannerNumber(rank, kRiseFont, {0.706f, 0.668f})
      ->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.5f), ScaleTo::create(0.0f, 1.0f))));
  // The two moves cancel out (+20, then -20), so the arrow does not creep upwards as the loop
  // repeats.
  AddBannerSprite("rank_up_arrow_up.png", {0.519f, 0.613f})
      ->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {0, 20}), MoveBy::create(0.0f, {0, -20}))));
  AddBannerNumber(change, kRiseFont, {0.652f, 0.608f});
  // Positive is up. With a visible height of 960 the container travels 1440, so even a part at the
  // bottom edge clears the top.
  RunTimeline(1.5f * visibleSize_.height);
}

void CRankUp::SetRankDown(int rank, int change) {
  AddBannerSprite("current_rank_down.png", {0.448f, 0.35f});
  AddBannerNumber(rank, kFallFont, {0.706f, 0.34f});
  AddBannerSprite("rank_up_arrow_down.png", {0.519f, 0.415f});
  AddBannerNumber(change, kFallFont, {0.652f, 0.405f});
  RunTimeline(-1.5f * visibleSize_.height);
}

void CRankUp::RunTimeline(float dy) {
  Node* c = Container();
  // MoveTo wants an absolute target, worked out here from the container's position before the wait
  // begins.
  const Vec2 end = c->getPosition() + Vec2(0, dy);
  // CallFuncN passes on the node that ran the action, here the container, which EndRankUp compares
  // with the stored one.
  c->runAction(Sequence::create(DelayTime::create(2.0f), MoveTo::create(2.0f, end),
                                CallFuncN::create([this](Node* n) { EndRankUp(n); })));
}

void CRankUp::EndRankUp(Node* node) {
  // Keeps the banner alive to the end of this call, whoever held it.
  RefPtr<CRankUp> self(this);
  if (node) node->removeFromParent();
  if (node == getNodeRankUp()) setNodeRankUp(nullptr);
  // The callback moves to a local so that it survives its own call, even if the owner sets another
  // one meanwhile.
  if (std::function<void()> removed = std::move(removed_)) removed();
  removeFromParent();
}
