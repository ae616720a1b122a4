#pragma once
// CControlButton: a sprite button with a centred title that wobbles when it is shown and then
// breathes (a slow squash and release) while it is on screen. While pressed it shows a grey,
// smaller look; released inside, it shows its normal look again and then calls a plain function
// with a user object (the screen that built it) and itself.
//
// The touch area is an invisible engine control button (tag 100) the size of the image. Each
// change of look builds a fresh sprite, so every press and release replays the wobble. Exactly
// one look is shown at a time.
//
// The callback may destroy the button (its screen closes): nothing of the button is touched
// after the call. A look removed from the layer by anyone clears its field, so the button never
// reaches a look that is gone.
#include <memory>
#include <string>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"

class CControlButton : public engine::Layer {
 public:
  // Receives the user object given to Setcallback and the button.
  using Callback = void (*)(engine::Ref* user, engine::Node* clicked);

  // Tag of the invisible touch area.
  static constexpr int kTouchAreaTag = 100;

  static CControlButton* create();
  bool init() override;
  ~CControlButton() override;

  virtual void Setcallback(Callback callback, engine::Ref* user);

  // A look taken off the layer, whoever takes it, is forgotten with it: the button then shows
  // nothing until the next touch builds a fresh look.
  void removeChild(engine::Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  // Looks: children of this layer, observed (the layer holds them; see removeChild).
  virtual engine::Sprite* getSpriteNormalBt() const { return normalBt_; }
  virtual void setSpriteNormalBt(engine::Sprite* s) { normalBt_ = s; }
  virtual engine::Sprite* getSpriteSelectBt() const { return selectBt_; }
  virtual void setSpriteSelectBt(engine::Sprite* s) { selectBt_ = s; }
  virtual engine::Size getWinSize() const { return winSize_; }
  virtual void setWinSize(engine::Size s) { winSize_ = s; }
  // Where the button stands inside its own layer.
  virtual engine::Vec2 getControlPos() const { return controlPos_; }
  virtual void setControlPos(engine::Vec2 p) { controlPos_ = p; }
  virtual const std::string& getControlImage() const { return controlImage_; }
  virtual void setControlImage(const std::string& frame) { controlImage_ = frame; }
  virtual const std::string& getControlTitle() const { return controlTitle_; }
  virtual void setControlTitle(const std::string& title) { controlTitle_ = title; }
  virtual engine::Color3B getControlNormalFontColor() const { return normalFontColor_; }
  virtual void setControlNormalFontColor(engine::Color3B c) { normalFontColor_ = c; }
  virtual engine::Color3B getControlSelectFontColor() const { return selectFontColor_; }
  virtual void setControlSelectFontColor(engine::Color3B c) { selectFontColor_ = c; }
  virtual int getControlFontSize() const { return fontSize_; }
  virtual void setControlFontSize(int size) { fontSize_ = size; }
  virtual engine::ControlButton* getCtrlBt() const { return ctrlBt_.get(); }
  virtual void setCtrlBt(engine::ControlButton* button) { ctrlBt_ = button; }

  // Image, title and colours, then AddControlButton.
  void initSpecCtrlBt(const std::string& image, const std::string& title, engine::Vec2 point, int fontSize,
                      engine::Color3B normalColor, engine::Color3B selectColor);
  void InitControlButtonImage(const std::string& image, engine::Vec2 point);
  void InitControlButtonTitle(const std::string& title, int fontSize);
  void InitControlButtonFontColor(engine::Color3B normalColor, engine::Color3B selectColor);
  // Builds the touch area and shows the normal look.
  void AddControlButton();

  // The wobble around base scale x: seven 0.1 s steps to x+0.15, x-0.15, x+0.1, x-0.1, x+0.05,
  // x-0.05 and x.
  static engine::ActionInterval* GetFirstAction(float x);
  // One breath: over 0.5 s to (x+0.02, x-0.02), then over 0.5 s to (x-0.02, x-0.02).
  static engine::ActionInterval* GetSecondAction(float x);

  // Show the normal or the pressed look (nothing when it is already shown).
  void AddNormalBtToControlBt();
  void AddSelectBtToControlBt();
  void DeleteNormalBt();
  void DeleteSelectBt();
  void AddNormalBt(const std::string& image, const std::string& title, engine::Vec2 point);
  void AddSelectBt(const std::string& image, const std::string& title, engine::Vec2 point);
  // A look sprite of the frame, added to this layer, scaled, tinted, breathing, then wobbling.
  engine::Sprite* AddCommonBt(const std::string& image, engine::Color3B tint, float baseScale);

 private:
  void OnControlEvent(engine::ControlEvent event);
  engine::Sprite* MakeLook(const std::string& image, const std::string& title, engine::Vec2 point,
                           engine::Color3B tint, float baseScale, engine::Color3B titleColor);

  Callback callback_ = nullptr;
  engine::Ref* user_ = nullptr;  // not owned
  engine::Size visibleSize_;
  engine::Vec2 visibleOrigin_;
  engine::Sprite* normalBt_ = nullptr;  // our child
  engine::Sprite* selectBt_ = nullptr;  // our child
  engine::Size winSize_;
  engine::Vec2 controlPos_;
  std::string controlImage_;
  std::string controlTitle_;
  engine::Color3B normalFontColor_;
  engine::Color3B selectFontColor_;
  int fontSize_ = 0;
  engine::RefPtr<engine::ControlButton> ctrlBt_;
  // Cleared when the button goes; the touch area's handlers check it.
  std::shared_ptr<CControlButton*> alive_;
};
