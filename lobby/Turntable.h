#pragma once
// CTurntable: the lucky-wheel popup of a treasure box.
//
// A modal layer over the hub: a wheel of eight prize sectors, seven VIP tabs that show the wheel
// of each VIP level, a close and a start button. It decides nothing: its buttons report their
// tags to the owner (the hub's GameScene::TurntableCallback), which runs the checks and the
// host's draw and then spins the wheel with StartTurntable. The prizes, the selected tab, the
// drawn sector and the prize rules are CTurntableData's.
//
// Life: built on entering the scene (the popup opens on the player's own VIP level); idle;
// showing a short tip (one at a time); spinning (the spinning flag of CTurntableData, which the
// owner reads to ignore every click, close included); the prize display, after which the popup
// sets CloseUiQuick and reports the prize sprite (no tag) to the owner, who credits the prize
// and removes the popup; or closing (CloseUiEffectTag set, then a report of the popup itself).
// Leaving the scene clears the spinning flag. The popup takes every touch while it is open.
//
// A drawn sector that the wheel cannot show (outside 0 to 7, no prize there, or a player VIP
// level without a tab) is handled as a refused draw: the wheel does not spin and shows the
// "only once" tip.
#include <functional>
#include <string>
#include <vector>

#include "data/Records.h"
#include "engine/base/Types.h"
#include "ui/CommonLayer.h"

class CTurntable : public CCommonLayer {
 public:
  // Tags the popup reports: 0 to 6 a VIP tab, 7 close, 8 start. The prize sprite has none.
  static constexpr int kLastVipTab = 6;
  static constexpr int kCloseTag = 7;
  static constexpr int kStartTag = 8;

  // Null when the popup cannot be made; the name is not used.
  static CTurntable* create(const char* background);
  bool init() override;
  ~CTurntable() override;
  void onEnter() override;
  void onExit() override;

  // ---- Properties (node setters hold the new node and drop the old one)
  engine::Menu* getMenuButton() const override { return menuButton_.get(); }
  void setMenuButton(engine::Menu* menu) override;
  // Set when the closing animation starts; the owner then removes the popup.
  virtual bool getCloseUiEffectTag() const { return closeUiEffectTag_; }
  virtual void setCloseUiEffectTag(bool v) { closeUiEffectTag_ = v; }
  // Set when the won prize has flown away and the popup wants to be closed.
  virtual bool getCloseUiQuick() const { return closeUiQuick_; }
  virtual void setCloseUiQuick(bool v) { closeUiQuick_ = v; }
  virtual engine::Sprite* getSpriteBackGround() const { return spriteBackGround_.get(); }
  virtual void setSpriteBackGround(engine::Sprite* s) { spriteBackGround_ = s; }
  virtual engine::Scale9Sprite* getSprite9BackGround() const { return sprite9BackGround_.get(); }
  virtual void setSprite9BackGround(engine::Scale9Sprite* s) { sprite9BackGround_ = s; }
  virtual engine::Node* getNodeTurntable() const { return nodeTurntable_.get(); }  // everything the wheel shows
  virtual void setNodeTurntable(engine::Node* n) { nodeTurntable_ = n; }
  virtual engine::Node* getNodeBg() const { return nodeBg_.get(); }  // the turning disc
  virtual void setNodeBg(engine::Node* n) { nodeBg_ = n; }
  virtual engine::Node* getNodeCircleBg() const { return nodeCircleBg_.get(); }  // the rim
  virtual void setNodeCircleBg(engine::Node* n) { nodeCircleBg_ = n; }
  virtual engine::Node* getNodeAward() const { return nodeAward_.get(); }  // the prizes
  virtual void setNodeAward(engine::Node* n) { nodeAward_ = n; }
  virtual engine::Node* getNodeLightDot() const { return nodeLightDot_.get(); }  // the blinking lights
  virtual void setNodeLightDot(engine::Node* n) { nodeLightDot_ = n; }
  virtual engine::Sprite* getSpriteHook() const { return spriteHook_.get(); }  // marks the VIP tab shown
  virtual void setSpriteHook(engine::Sprite* s) { spriteHook_ = s; }
  virtual engine::Scale9Sprite* getSpriteTempTip() const { return spriteTempTip_.get(); }
  virtual void setSpriteTempTip(engine::Scale9Sprite* s) { spriteTempTip_ = s; }
  virtual engine::Label* getSpriteTempTipTTF() const { return spriteTempTipTTF_.get(); }
  virtual void setSpriteTempTipTTF(engine::Label* l) { spriteTempTipTTF_ = l; }

  // ---- What the owner drives
  // Spins to the drawn sector (0 to 7) and marks the wheel spinning: 20 turns and a bit in 6 s,
  // then 1 s of rest, then the prize. False, with the refused-draw tip, for a sector the wheel
  // cannot show.
  bool StartTurntable(int sector);
  // Moves the hook to the tab of that VIP level (nothing for a level without a place).
  void SetHookToPosByLv(int vip);
  // Draws the eight prizes of the selected VIP tab; the working list keeps the player's own.
  void UpdateAward();
  // Closing: the grey fades, CloseUiEffectTag is set, the popup shrinks and reports itself.
  void CloseUiEffect();

  // Short tips on the wheel (frame, text, centre in scene points, font size, seconds), shown
  // only while no other tip shows (else nothing, and its ending never runs). What runs when
  // each ends, after the tip is removed:
  //   AddTip                   back to the player's own VIP level, then the draw request
  //   AddTipNotBindCell        the host's player centre, where the phone number is bound
  //   AddTipAlreadyGetLottery  nothing more
  //   AddTipForNoEnoughLevel   nothing more
  // False when the tip was not shown.
  bool AddTip(const std::string& frame, const std::string& text, engine::Vec2 position, int fontSize, float seconds);
  bool AddTipNotBindCell(const std::string& frame, const std::string& text, engine::Vec2 position, int fontSize,
                         float seconds);
  bool AddTipAlreadyGetLottery(const std::string& frame, const std::string& text, engine::Vec2 position,
                               int fontSize, float seconds);
  bool AddTipForNoEnoughLevel(const std::string& frame, const std::string& text, engine::Vec2 position,
                              int fontSize, float seconds);
  // Removes the tip showing, if any.
  void DeleteCommonTip();

 private:
  // The layout, built once when the popup first enters the scene.
  void BuildWheel();
  // Disc, rim, lights, hub, prize layer.
  void BuildDisc(engine::Node* group);
  // The wheel, the hook and the working list of the player's own VIP level.
  void ShowOwnVipLevel();
  // Replaces the prize layer's children by the pictures and amounts of `items`.
  void AddWardPictureAndNumb(const std::vector<_QZLuckyInfoItem>& items);
  bool AddCommonTip(const std::string& frame, const std::string& text, engine::Vec2 position, int fontSize,
                    float seconds, std::function<void()> whenEnded);
  // The end of the spin's rest: highlight, prize display, coin sound.
  void TurntableFinish();
  void AddShineForAward(int sector);
  void AddAwardFlyToWhere(int sector);
  // The drawn prize of the working list; false when the sector holds none.
  bool FindDrawnItem(int sector, _QZLuckyInfoItem& out) const;

  bool built_ = false;
  bool closeUiEffectTag_ = false;
  bool closeUiQuick_ = false;
  engine::RefPtr<engine::Menu> menuButton_;
  engine::RefPtr<engine::Sprite> spriteBackGround_;
  engine::RefPtr<engine::Scale9Sprite> sprite9BackGround_;
  engine::RefPtr<engine::Node> nodeTurntable_;
  engine::RefPtr<engine::Node> nodeBg_;
  engine::RefPtr<engine::Node> nodeCircleBg_;
  engine::RefPtr<engine::Node> nodeAward_;
  engine::RefPtr<engine::Node> nodeLightDot_;
  engine::RefPtr<engine::Sprite> spriteHook_;
  engine::RefPtr<engine::Scale9Sprite> spriteTempTip_;
  engine::RefPtr<engine::Label> spriteTempTipTTF_;
};
