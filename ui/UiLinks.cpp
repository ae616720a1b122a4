/*
 * Holds the one shared set of slots and answers lookups through it, falling back to the packaged
 * texts or to 0 when a slot is empty.
 */
#include "ui/UiLinks.h"

#include <algorithm>

#include "data/StateMachine.h"
#include "engine/base/Log.h"
#include "engine/data/Plist.h"

UiLinks& GetUiLinks() {
  static UiLinks links;
  return links;
}

namespace {

const engine::Value& PackagedTexts() {
  // Built on first use and kept, so a failed read also stays, as an empty dictionary, and is not
  // tried again.
  static const engine::Value texts = [] {
    engine::Value v;
    if (!engine::readPlist("plist/config.plist", v) || !v.isDict()) {
      engine::log("GetSceneTextDict() - plist/config.plist cannot be read");
      return engine::Value::dict();
    }
    return v;
  }();
  return texts;
}

const engine::Value* FromScene(const UiLinks::Scene& scene) {
  return scene.GetEliminateDict ? scene.GetEliminateDict() : nullptr;
}

}  // namespace

const engine::Value& GetSceneTextDict() {
  const UiLinks& links = GetUiLinks();
  const engine::Value* dict =
      CStateMachine::Instance()->GetGameSceneSt() ? FromScene(links.hub) : FromScene(links.play);
  return dict ? *dict : PackagedTexts();
}

int SeizeTreasureBuyLimit() {
  const UiLinks::SeizeTreasure& s = GetUiLinks().seizeTreasure;
  const int canBuy = s.TimeOfHumanOfPlayerCanBuy ? s.TimeOfHumanOfPlayerCanBuy() : 0;
  const int coupons = s.GetPlayerSeizeCoupon ? s.GetPlayerSeizeCoupon() : 0;
  // With 5 shares left and 3 coupons this gives 3; one empty slot counts as 0 and holds the result
  // to at most 0.
  return std::min(canBuy, coupons);
}
