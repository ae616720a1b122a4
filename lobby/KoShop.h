#pragma once
// CKoShop: the web shop, a web page of 466 by 720 points in a framed panel, at the address the
// host delivered (CPlayerData::GetKoShopUrl).
//
// The hub opens it (one at a time) once the address has arrived. Two phases: open, then
// closing: the close button (tag 0) reaches the owner, who starts CloseUiEffect; the grey fades,
// CloseUiEffectTag is set, the panel shrinks and reports itself to the owner, who sees the flag,
// clears it and removes the panel. A click during the shrinking finds the flag set, so the owner
// removes the panel at once.
//
// The web view opens http and https addresses only; when the page cannot be opened (another
// scheme, no address, no browser) the panel says so in the page's place instead of staying
// blank. The panel takes every touch while it is open.
#include <string>

#include "engine/ui/WebView.h"
#include "ui/CommonLayer.h"

class CKoShop : public CCommonLayer {
 public:
  static constexpr int kCloseTag = 0;
  static constexpr float kPageWidth = 466;
  static constexpr float kPageHeight = 720;

  // The argument is not used; null when the panel cannot be made.
  static CKoShop* create(const char* background);
  bool init() override;
  void onEnter() override;

  // ---- Properties (node setters hold the new node and drop the old one)
  engine::Menu* getMenuButton() const override { return menuButton_.get(); }
  void setMenuButton(engine::Menu* menu) override;
  // Set when the closing animation starts; the owner clears it as it removes the panel.
  virtual bool getCloseUiEffectTag() const { return closeUiEffectTag_; }
  virtual void setCloseUiEffectTag(bool v) { closeUiEffectTag_ = v; }
  virtual engine::Scale9Sprite* getSpriteBackGround() const { return spriteBackGround_.get(); }
  virtual void setSpriteBackGround(engine::Scale9Sprite* s) { spriteBackGround_ = s; }
  // Never set.
  virtual engine::Label* getLabelRemainingTime() const { return labelRemainingTime_.get(); }
  virtual void setLabelRemainingTime(engine::Label* l) { labelRemainingTime_ = l; }
  virtual engine::Node* getComTableView() const { return comTableView_.get(); }
  virtual void setComTableView(engine::Node* n) { comTableView_ = n; }
  virtual engine::Label* getLabelMyRank() const { return labelMyRank_.get(); }
  virtual void setLabelMyRank(engine::Label* l) { labelMyRank_ = l; }
  virtual engine::Label* getLabelText() const { return labelText_.get(); }
  virtual void setLabelText(engine::Label* l) { labelText_ = l; }
  virtual engine::Label* getLabelNumb() const { return labelNumb_.get(); }
  virtual void setLabelNumb(engine::Label* l) { labelNumb_ = l; }

  // The page; null before the panel entered the scene.
  engine::WebView* GetWebView() const { return webView_.get(); }
  // The line shown when the page could not be opened; null while none is shown.
  engine::Label* GetFailureLabel() const { return failureLabel_.get(); }

  // Closing: grey away, flag set, shrink to half in 0.2 s, report itself to the owner.
  void CloseUiEffect();

 private:
  void AddWebView();
  void OpenUiEffect();
  // did-fail of the page: a line of text in its place.
  void ShowFailure();

  bool built_ = false;
  bool closeUiEffectTag_ = false;
  engine::RefPtr<engine::Menu> menuButton_;
  engine::RefPtr<engine::Scale9Sprite> spriteBackGround_;
  engine::RefPtr<engine::Label> labelRemainingTime_;
  engine::RefPtr<engine::Node> comTableView_;
  engine::RefPtr<engine::Label> labelMyRank_;
  engine::RefPtr<engine::Label> labelText_;
  engine::RefPtr<engine::Label> labelNumb_;
  engine::RefPtr<engine::WebView> webView_;
  engine::RefPtr<engine::Label> failureLabel_;
};
