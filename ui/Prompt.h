#pragma once
// CPrompt: the one message and confirmation box of the game.
//
// A framed box in the middle of the screen with a body text and one or two buttons, each
// carrying an integer tag that goes back to the owner's prompt callback (the scene root, which
// decides what the button does). Texts are looked up by key in the "prompt_text" dictionary of
// the running scene's texts; a missing key gives an empty text and the box still opens.
//
// The owner removes a prompt that is still open, registers its callback with
// setCallbackFunc, adds the box above its grey mask, and calls exactly one entry point. While
// the box is on stage it swallows every touch that begins anywhere (its own buttons, above it,
// still get theirs) and the flow flag CStateMachine::GetPromptSt is set.
//
// Texts used as formats go through FormatText: a text whose placeholders do not fit shows
// unfilled.
#include <string>

#include "engine/data/Value.h"
#include "ui/CommonLayer.h"

class CPrompt : public CCommonLayer {
 public:
  // Picture and places shared by the entry points.
  static constexpr const char* kFrame = "tip_bg_2.png";
  static constexpr const char* kButton = "com_green_middle_bt.png";
  static constexpr const char* kTitleFont = "fonts/tengxiangjialidayuanjian.ttf";
  static constexpr int kCloseTag = 1;

  // The name is not used.
  static CPrompt* create(const std::string& background = "");
  bool init() override;
  ~CPrompt() override;
  void onEnter() override;
  void onExit() override;

  virtual engine::Sprite* getSpriteBackGround() const { return spriteBackGround_.get(); }
  virtual void setSpriteBackGround(engine::Sprite* s);
  virtual engine::Scale9Sprite* getSpritePromptBg() const { return spritePromptBg_.get(); }
  virtual void setSpritePromptBg(engine::Scale9Sprite* s);
  virtual engine::Label* getLabelRemainTime() const { return labelRemainTime_.get(); }
  virtual void setLabelRemainTime(engine::Label* l);

  // ---- Entry points (one per box)
  // `text` with one "OK" ("3") button.
  void AddPromptToScene(const std::string& text, int tag);
  // `text` with one "ok" button; the size and colour are not used (the body style is fixed).
  void AddPromptToScene(const std::string& text, int fontSize, engine::Color3B color, int tag);
  // `text` with two buttons titled by the texts of key1 (left, tag1) and key2 (right, tag2); the
  // close button too when tag1 is 12 (retry) and a hub scene exists.
  void AddPromptToScene(const std::string& text, int tag1, int tag2, const std::string& key1,
                        const std::string& key2);
  // The leave-the-game question: "exit_game" (pink, tag 11) and "cancel" (tag 2).
  void AddExitGame();
  // The abandon-play sentence around the remaining challenges; "3", tag 10.
  void AddTipForExitPlay();
  // Challenges bought and their price by the login reply's fee type; "3", tag 1.
  void AddTipForBuyChallangeTimesSuccess();
  // Treasure shares just bought; a plain "3" button, tag 1.
  void SuccessOfBuyHumanTimes();
  // The treasure notices, tags 21, 22, 23, 25, 26 and 27.
  void SeizeTreasureNoEixst();
  void RemainZeroTimesOfHuman();
  void RunOutTimes();
  void SeizeTreasureRewarding();
  void SeizeTreasureHaveLottery();
  void RewardingOfRecordRunning();
  // The most challenges (tag 28) or treasure shares (tag 29) that can be bought.
  void MorePeopleNumbOfSignup();
  void MorePeopleNumbOfSeizeTreasure();
  // The ranking notice after a match: "3" (tag 14) and a never-again tick box (tag 15).
  void AddRankTip();
  // Picture buttons by the game module: keep playing (8) or play again (9), and leave (7).
  void AddReturnToMatchArea();

  // Scales the box to nothing over 0.2 s, then removes it.
  void CloseEffectUpToDown();

  // The text of a "prompt_text" key; "" when missing.
  std::string GetPromptText(const std::string& key) const;

 private:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) { return true; }
  // The frame, with the close button when asked.
  void AddFrame(bool withClose);
  // The body text, centred both ways (or left-aligned) in a box of `boxWidth` by 250.
  engine::Label* AddBody(const std::string& text, float boxWidth, engine::TextHAlignment hAlign);
  // A green (or given) button at a ratio point with the text of `titleKey` in the title font.
  engine::MenuItemSprite* AddTitledButton(engine::Vec2 ratio, const std::string& titleKey, int tag,
                                          const std::string& frame = kButton,
                                          engine::Color4B outline = {89, 173, 6, 255});
  // A named notice: frame + close, the key's text in the 380 box, "3" with `tag`.
  void AddNotice(const std::string& key, int tag, engine::TextHAlignment hAlign);

  engine::Value promptTexts_ = engine::Value::dict();  // a copy of "prompt_text"
  engine::RefPtr<engine::Sprite> spriteBackGround_;
  engine::RefPtr<engine::Scale9Sprite> spritePromptBg_;
  engine::RefPtr<engine::Label> labelRemainTime_;
  bool onStage_ = false;
};
