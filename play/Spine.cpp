/*
 * Builds the two mascot skeletons, plays their animations by tag and turns the end of a win into
 * the result step of a level or match. AddMascotsTo creates and parents both, and later animation
 * calls act on whichever skeleton was created last. The remembered pointers own nothing, so a
 * layer must be forgotten while its mascots are still its children.
 */
#include "play/Spine.h"

#include "data/MatchData.h"
#include "data/SingleData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "ui/CommonCode.h"

using namespace engine;

namespace {

constexpr const char* kPomiroNames[] = {"idle", "happy01", "happy02", "happy03", "win01", "win02"};
// Indexed by track, so the numbers in the names run one ahead: track 1 (VqrWinRank1) plays
// "win02".
constexpr const char* kVqrNames[] = {"win01", "win02", "win03", "win04"};

}  // namespace

CSpine* CSpine::Instance() {
  static CSpine spine;
  spine.Init();
  return &spine;
}

void CSpine::Init() {
  Director* director = Director::getInstance();
  visibleSize_ = director->getVisibleSize();
  visibleOrigin_ = director->getVisibleOrigin();
}

SkeletonAnimation* CSpine::CreatePomiroSpine() {
  SkeletonAnimation* pomiro = SkeletonAnimation::createWithFile("spine/PMR_ZPK.json", "spine/PMR_ZPK.atlas", 1.0f);
  // Stored before the null check, so a failed load also drops the previous mascot and later
  // animation calls do nothing.
  pomiro_ = pomiro;
  if (!pomiro) {
    log("CSpine::CreatePomiroSpine() - the skeleton cannot be read");
    return nullptr;
  }
  pomiro->setPosition(CCommonCode::PsRatioToScene(Vec2(0.169f, 0.384f), visibleOrigin_, visibleSize_));
  pomiro->setTimeScale(0.5f);
  return pomiro;
}

SkeletonAnimation* CSpine::CreateVqrSpine() {
  SkeletonAnimation* vqr = SkeletonAnimation::createWithFile("spine/VQR_ZPK.json", "spine/VQR_ZPK.atlas", 1.0f);
  vqr_ = vqr;
  if (!vqr) {
    log("CSpine::CreateVqrSpine() - the skeleton cannot be read");
    return nullptr;
  }
  vqr->setPosition(CCommonCode::PsRatioToScene(Vec2(0.09f, 0.75f), visibleOrigin_, visibleSize_));
  vqr->setTimeScale(0.5f);
  // The listener belongs to the skeleton, so the skeleton is alive whenever it runs.
  vqr->setEndListener([vqr](int track) {
    vqr->setVisible(false);
    if (track == VqrWinLevel) {
      CSingleData::Instance()->IndirectAddFinishTask();
    } else if (track >= VqrWinRank1 && track <= VqrWinRank3) {
      CMatchData::Instance()->IndirectAddFinishGame();
    }
  });
  return vqr;
}

void CSpine::SetPomiroAnimation(PmrAnimateTagEnum tag, bool loop) {
  // The range check keeps the tag inside the name table, which must stay in enum order.
  if (!pomiro_ || tag < PmrIdle || tag > PmrWin02) return;
  pomiro_->setAnimation(tag, kPomiroNames[tag], loop);
}

void CSpine::SetVqrAnimation(VqrAnimateTagEnum tag, bool loop) {
  if (!vqr_ || tag < VqrWinLevel || tag > VqrWinRank3) return;
  // Shown after the animation is set: replacing a running win ends it, and that end hides the
  // mascot, which must still show the new one.
  vqr_->setAnimation(tag, kVqrNames[tag], loop);
  vqr_->setVisible(true);
}

void CSpine::ForgetMascotsOf(const Node* layer) {
  // The parent test spares a mascot that a newer layer has already created and added.
  if (pomiro_ && pomiro_->getParent() == layer) pomiro_ = nullptr;
  if (vqr_ && vqr_->getParent() == layer) vqr_ = nullptr;
}

void CSpine::AddMascotsTo(Node* layer) {
  if (SkeletonAnimation* pomiro = CreatePomiroSpine()) {
    layer->addChild(pomiro, 50);
    pomiro->setScale(0.3495f);
    SetPomiroAnimation(PmrIdle, true);
  }
  // Tested apart from the first mascot, so one unreadable skeleton does not cost the layer the
  // other.
  if (SkeletonAnimation* vqr = CreateVqrSpine()) {
    layer->addChild(vqr, 50);
    vqr->setScale(0.75f);
    vqr->setVisible(false);
  }
}
