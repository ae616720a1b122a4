// The match-room list is not built yet; these keep the hub's calls linked.
#include "online/Match.h"

#include "engine/base/Log.h"

CMatch* CMatch::create() {
  engine::log("CMatch::create() - not built yet");
  return nullptr;
}

void CMatch::OpenUiEffect(AllUiStartTag) {}
void CMatch::CloseUiEffect(AllUiStartTag) {}
bool CMatch::getCloseUiEffectTag() const { return false; }
