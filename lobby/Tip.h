#pragma once
// CTip: the in-level tip panel, in one of two forms.
//
// - The five-step offer (buy tag 1): when the steps of a level run out, five more for 10 gems,
//   with a countdown the play scene runs from "(10)".
// - The tool exchange (buy tags 2 realignment, 3 hammer, 4 magic wand): 1 to 10 units of a tool
//   whose stock is empty, for 4, 4 or 5 gems a unit.
//
// The panel draws and keeps the chosen quantity and price in CTipData; the play scene
// (PlayGame) opens it, runs the countdown, receives every click (tags 1 "tip_close", 2
// "add5step_buy", 3 "tip_exchange_buy", 10 plus, 11 minus), checks the gems and buys through
// the host. Every exchange opens on one unit.
//
// While it lives the global g_pTip points at it (cleared when it goes); it takes every touch.
#include "ui/CommonLayer.h"

class CTip;
// The open tip panel, or null.
extern CTip* g_pTip;

class CTip : public CCommonLayer {
 public:
  static constexpr int kPlusTag = 10;
  static constexpr int kMinusTag = 11;

  // Null when the panel cannot be made.
  static CTip* create();
  bool init() override;
  ~CTip() override;

  // ---- Panels (call one after create, with CTipData's buy tag set)
  void Add5StepTip();
  void ExchangeRealignment();
  void ExchangeHammer();
  void ExchangeMagicWand();

  // Shows "(seconds)" in the five-step offer's countdown; nothing in other panels.
  void SetCountDownLabel(int seconds);
  // One unit more (at most 10) or fewer (at least 1) in the open exchange, the price moving by
  // the unit price; nothing for another buy tag.
  void AddToolNumb();
  void MinusToolNumb();

  // ---- Properties (setters hold the new node and drop the old one). The live panels fill
  // ToolNumb, IngotNumb, SpriteTool, ExTitle, ExContent and CountDown; the rest stay empty.
  virtual engine::Menu* getMenuLeft() const { return menuLeft_.get(); }
  virtual void setMenuLeft(engine::Menu* m) { menuLeft_ = m; }
  virtual engine::Menu* getMenuLeftGray() const { return menuLeftGray_.get(); }
  virtual void setMenuLeftGray(engine::Menu* m) { menuLeftGray_ = m; }
  virtual engine::Menu* getMenuRight() const { return menuRight_.get(); }
  virtual void setMenuRight(engine::Menu* m) { menuRight_ = m; }
  virtual engine::Label* getLabelToolNumb() const { return labelToolNumb_.get(); }
  virtual void setLabelToolNumb(engine::Label* l) { labelToolNumb_ = l; }
  virtual engine::Label* getLabelIngotNumb() const { return labelIngotNumb_.get(); }
  virtual void setLabelIngotNumb(engine::Label* l) { labelIngotNumb_ = l; }
  virtual engine::Sprite* getSpriteTool() const { return spriteTool_.get(); }
  virtual void setSpriteTool(engine::Sprite* s) { spriteTool_ = s; }
  virtual engine::Label* getLabelExTitle() const { return labelExTitle_.get(); }
  virtual void setLabelExTitle(engine::Label* l) { labelExTitle_ = l; }
  virtual engine::Label* getLabelExContent() const { return labelExContent_.get(); }
  virtual void setLabelExContent(engine::Label* l) { labelExContent_ = l; }
  virtual engine::Label* getLabelGuideContent() const { return labelGuideContent_.get(); }
  virtual void setLabelGuideContent(engine::Label* l) { labelGuideContent_ = l; }
  virtual engine::Label* getLabelGuideClick() const { return labelGuideClick_.get(); }
  virtual void setLabelGuideClick(engine::Label* l) { labelGuideClick_ = l; }
  virtual engine::Label* getLabelScore() const { return labelScore_.get(); }
  virtual void setLabelScore(engine::Label* l) { labelScore_ = l; }
  virtual engine::Label* getLabelSilver() const { return labelSilver_.get(); }
  virtual void setLabelSilver(engine::Label* l) { labelSilver_ = l; }
  virtual engine::Label* getLabelRedHeart() const { return labelRedHeart_.get(); }
  virtual void setLabelRedHeart(engine::Label* l) { labelRedHeart_ = l; }
  virtual engine::Sprite* getSpriteStar1() const { return spriteStar1_.get(); }
  virtual void setSpriteStar1(engine::Sprite* s) { spriteStar1_ = s; }
  virtual engine::Sprite* getSpriteStar2() const { return spriteStar2_.get(); }
  virtual void setSpriteStar2(engine::Sprite* s) { spriteStar2_ = s; }
  virtual engine::Sprite* getSpriteStar3() const { return spriteStar3_.get(); }
  virtual void setSpriteStar3(engine::Sprite* s) { spriteStar3_ = s; }
  virtual engine::Label* getLabelCountDown() const { return labelCountDown_.get(); }
  virtual void setLabelCountDown(engine::Label* l) { labelCountDown_ = l; }

 private:
  // The frame and close button both panels start with.
  void AddFrame();
  // The exchange panel without its tool.
  void ExchangeCom();
  // Shows a tool's exchange: picture, title, two text lines, one unit at the unit price.
  void ShowTool(int buyTag, const char* toolFrame, const char* titleKey, const char* textKey1, const char* textKey2);
  // Moves the open exchange by `step` units within 1 to 10.
  void ChangeToolNumb(int step);
  // Adds a node made by a factory to `parent` at the z-order its entry gave it.
  template <class T>
  static T* AddAtOwnZ(engine::Node* parent, T* node);
  // A layout label, coloured and added to the panel.
  engine::Label* AddColoured(engine::Label* label, engine::Color3B color);

  engine::RefPtr<engine::Menu> menuLeft_, menuLeftGray_, menuRight_;
  engine::RefPtr<engine::Label> labelToolNumb_, labelIngotNumb_;
  engine::RefPtr<engine::Sprite> spriteTool_;
  engine::RefPtr<engine::Label> labelExTitle_, labelExContent_, labelGuideContent_, labelGuideClick_;
  engine::RefPtr<engine::Label> labelScore_, labelSilver_, labelRedHeart_;
  engine::RefPtr<engine::Sprite> spriteStar1_, spriteStar2_, spriteStar3_;
  engine::RefPtr<engine::Label> labelCountDown_;
};
