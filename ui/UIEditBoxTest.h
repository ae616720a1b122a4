#pragma once
// UIEditBoxTest: the numeric input field of the match sign-up dialog (how many challenges to
// buy) and of the treasure shop detail (how many shares to buy).
//
// It puts one engine edit box on the screen, writes every change of the typed number straight
// into the store the dialog reads, and lets the dialog set the number from its plus and minus
// buttons. Only digits can be typed (no sign, so no negative number), at most as many as the
// limit has; the range itself is tested when the player confirms, not while typing.
//
// One instance serves one dialog: the dialog creates it, calls AddSignupInput or
// AddSeizeTreasureInput, and adds it to itself.
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/EditBox.h"

class UIEditBoxTest : public engine::EditBoxDelegate, public engine::Layer {
 public:
  static UIEditBoxTest* create() { return engine::createAutoreleased<UIEditBoxTest>(); }
  // Caches the visible rectangle and moves the layer to (10, 20) inside its parent.
  bool init() override;
  ~UIEditBoxTest() override;

  // The sign-up box, showing "1"; stores 1 as the chosen challenges.
  void AddSignupInput();
  // The treasure box, showing "1"; stores 1 as the shares typed.
  void AddSeizeTreasureInput();

  // The sign-up box's number (its leading digits; 0 without any).
  int GetChallangeTimes() const;
  // Stores n, shows it, and raises the store's ask-match flag.
  void SetChallangeTimes(int n);
  int GetBuyTreasureCoupon() const;
  // Stores n and shows it.
  void SetBuyTreasureCoupon(int n);
  // Takes the dialog's "howmanybuy" text; nothing is done with it.
  void SetInputHowManyYouBuy(const std::string& text) {}

  engine::EditBox* GetSignupBox() const { return signupBox_; }
  engine::EditBox* GetSeizeTreasureBox() const { return seizeTreasureBox_; }

  // The most digits a number up to `limit` has (1 for a limit of 0 or less).
  static int DigitsOf(int limit);

  // ---- EditBoxDelegate
  void editBoxEditingDidBegin(engine::EditBox* box) override {}
  void editBoxEditingDidEnd(engine::EditBox* box) override {}
  void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
  void editBoxReturn(engine::EditBox* box) override;

 private:
  engine::EditBox* MakeBox(const std::string& background, engine::Vec2 ratio, int limit);

  engine::EditBox* signupBox_ = nullptr;         // our child
  engine::EditBox* seizeTreasureBox_ = nullptr;  // our child
  engine::Size visibleSize_;
  engine::Vec2 visibleOrigin_;
};
