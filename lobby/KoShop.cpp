// The web shop is not built yet; these keep the hub's calls linked.
#include "lobby/KoShop.h"

#include "engine/base/Log.h"

CKoShop* CKoShop::create(const char*) {
  engine::log("CKoShop::create() - not built yet");
  return nullptr;
}

bool CKoShop::getCloseUiEffectTag() const { return false; }
void CKoShop::setCloseUiEffectTag(bool) {}
void CKoShop::CloseUiEffect() {}
