#pragma once
// CMatch: the match-room list, the hub's second sub-screen (start tag 2). A room button reports
// its room's match key (0 or more) as its tag.
//
// This header is what the hub drives. The list is not built yet: create() logs and returns
// null.
#include "data/Records.h"
#include "ui/CommonLayer.h"

class CMatch : public CCommonLayer {
 public:
  // Null when the list cannot be made.
  static CMatch* create();

  void OpenUiEffect(AllUiStartTag tag);
  // Opens the next sub-screen (GameScene::StartUiWithTag), then slides out and reports itself.
  void CloseUiEffect(AllUiStartTag next);
  bool getCloseUiEffectTag() const;
};
