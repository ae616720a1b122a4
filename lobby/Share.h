#pragma once
// CShare: the share panel of the play scene: a freshly captured screenshot in a frame, with
// five buttons that hand it to the host's share targets.
//
// The play scene (PlayGame) makes it with the screenshot's path, adds it above its grey mask,
// registers its callback and calls SetUI. Tags reported: 0 close, 6 WeChat friends, 5 WeChat,
// 4 QQ space, 2 Sina, 3 Tencent blog; the owner shares and closes. The panel drops from above
// the screen and settles with four bounces; CloseEffect slides it back up and removes it.
//
// Its second line says what a share earns: the stamina text in a single level, the share
// reward of the game server's login reply in an online match, nothing otherwise. The panel
// takes every touch while it is open.
#include <string>

#include "engine/data/Value.h"
#include "ui/CommonLayer.h"

class CShare : public CCommonLayer {
 public:
  static constexpr int kCloseTag = 0;
  static constexpr int kSinaTag = 2;
  static constexpr int kTentBlogTag = 3;
  static constexpr int kQQSpaceTag = 4;
  static constexpr int kWeChatTag = 5;
  static constexpr int kWeChatFriendTag = 6;

  // The panel showing the picture at `path` (an empty picture, and a log line, when it cannot be
  // read); null when it cannot be made.
  static CShare* create(const char* path);
  bool init(const std::string& path);
  void onEnter() override;

  // The screenshot.
  virtual engine::Sprite* getSpriteBackGround() const { return spriteBackGround_.get(); }
  virtual void setSpriteBackGround(engine::Sprite* s) { spriteBackGround_ = s; }

  // The frame, the five share buttons and the two lines; called by the owner once the panel is
  // on the scene.
  void SetUI();
  // Slides up out of the screen in 0.3 s, then removes itself.
  void CloseEffect();

 private:
  void OpenEffect();
  // Where the panel starts and ends: above the screen by half the visible height and half its own.
  engine::Vec2 OffScreenPoint() const;
  // The text of a "share_text" key; "" when missing.
  std::string Text(const char* key) const;

  engine::Value texts_ = engine::Value::dict();  // a copy of "share_text"
  engine::Vec2 place_;                            // where the panel rests
  bool entered_ = false;
  engine::RefPtr<engine::Sprite> spriteBackGround_;
};
