#pragma once
// CKoShop: the web shop, a web view of the address the host sends (CPlayerData::GetKoShopUrl).
//
// This header is what the hub drives. The shop is not built yet: create() logs and returns
// null.
#include "ui/CommonLayer.h"

class CKoShop : public CCommonLayer {
 public:
  static constexpr int kCloseTag = 0;

  // The shop on the frame `background` ("slider_bg_1.png"); null when it cannot be made.
  static CKoShop* create(const char* background);

  // True once the closing effect has finished; the owner clears it before deleting the shop.
  bool getCloseUiEffectTag() const;
  void setCloseUiEffectTag(bool done);
  // Closing effect, then a report to the owner.
  void CloseUiEffect();
};
