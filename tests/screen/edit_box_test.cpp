// The numeric input of the sign-up dialog and the treasure shop: digits only, as many as the
// limit has, every change stored as typed, the return key asking for the match.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "ui/UIEditBoxTest.h"

using namespace engine;

namespace {

// Types into the numeric box through the layer that owns it and checks both ends: the text in the
// box and the number in the store behind it. For the sign-up box the limit goes into the match
// data first, then the layer is built, and the tests type, delete or press return on the box they
// get back. The treasure test builds its own layer, because its limit and its store are reached
// through the seizeTreasure links instead. The base fixture resets stores and links before each
// test, so a link set in one body does not reach the next.
class NumberBoxTest : public screen_testing::ScreenTest {
 protected:
  // A sign-up box over a login reply allowing `canBuy` challenges, focused for typing.
  EditBox* signupBox(int canBuy) {
    _LoginInfo info;
    info.challengeTimesCanBuy = canBuy;
    CMatchData::Instance()->SetLoginInfo(info);
    layer = UIEditBoxTest::create();
    layer->AddSignupInput();
    scene->addChild(layer);
    EditBox* box = layer->GetSignupBox();
    box->openKeyboard();
    return box;
  }
  UIEditBoxTest* layer = nullptr;
};

TEST_F(NumberBoxTest, TheLimitDecidesHowManyDigitsFit) {
  // Zero and negative limits still give one digit, so the length never drops to 0. 9 and 10 sit on
  // either side of the step from one digit to two.
  const std::pair<int, int> cases[] = {{120, 3}, {9, 1}, {10, 2}, {0, 1}, {-4, 1}, {2147483647, 10}};
  for (auto [limit, digits] : cases) {
    SCOPED_TRACE(limit);
    EXPECT_EQ(UIEditBoxTest::DigitsOf(limit), digits);
  }
  EditBox* box = signupBox(120);
  EXPECT_EQ(box->getText(), "1");
  EXPECT_EQ(CMatchData::Instance()->GetChallangeTimes(), 1);
  // The box opens with "1" and has room for three digits, so only "23" of this goes in. The
  // result, 123, is above 120: the limit caps the digits, not the value.
  box->insertText("2345");
  EXPECT_EQ(box->getText(), "123");
  EXPECT_EQ(layer->GetChallangeTimes(), 123);
}

TEST_F(NumberBoxTest, OnlyDigitsCanBeTypedSoNoNegativeNumber) {
  EditBox* box = signupBox(999);
  box->deleteBackward();
  box->insertText("-5");
  EXPECT_EQ(box->getText(), "5");
  box->insertText("+.e 7");
  EXPECT_EQ(box->getText(), "57");
  EXPECT_EQ(CMatchData::Instance()->GetChallangeTimes(), 57);
}

TEST_F(NumberBoxTest, EveryChangeIsStoredAsTypedAndTheFeeLineFollows) {
  std::vector<int> fees;
  GetUiLinks().signUp.SetEntryFee = [&](int n) { fees.push_back(n); };
  EditBox* box = signupBox(5);
  box->deleteBackward();
  EXPECT_EQ(CMatchData::Instance()->GetChallangeTimes(), 0);  // cleared
  box->insertText("9");                                        // above the limit, stored all the same
  EXPECT_EQ(CMatchData::Instance()->GetChallangeTimes(), 9);
  box->deleteBackward();
  box->insertText("0");
  EXPECT_EQ(CMatchData::Instance()->GetChallangeTimes(), 0);
  // Clearing "1" reports 0, then come 9, 0 for clearing it and 0 for the typed "0". The opening
  // "1" is not reported.
  EXPECT_EQ(fees, (std::vector<int>{0, 9, 0, 0}));
  EXPECT_FALSE(CMatchData::Instance()->GetAskMatchSt());  // typing never asks
  box->pressReturn();
  EXPECT_TRUE(CMatchData::Instance()->GetAskMatchSt());
}

TEST_F(NumberBoxTest, TheDialogsButtonsSetTheNumber) {
  signupBox(10);
  layer->SetChallangeTimes(5);
  EXPECT_EQ(layer->GetSignupBox()->getText(), "5");
  EXPECT_EQ(CMatchData::Instance()->GetChallangeTimes(), 5);
  EXPECT_TRUE(CMatchData::Instance()->GetAskMatchSt());
}

TEST_F(NumberBoxTest, TheTreasureBoxWritesTheLotteryStore) {
  int stored = -1;
  // The links must be set before the input is added, since adding it already stores 1.
  GetUiLinks().seizeTreasure.SetHumanTimesOfInput = [&](int n) { stored = n; };
  GetUiLinks().seizeTreasure.TimeOfHumanOfPlayerCanBuy = [] { return 50; };
  GetUiLinks().seizeTreasure.GetPlayerSeizeCoupon = [] { return 8; };
  layer = UIEditBoxTest::create();
  layer->AddSeizeTreasureInput();
  scene->addChild(layer);
  EditBox* box = layer->GetSeizeTreasureBox();
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(box->getMaxLength(), 1);  // min(50, 8) has one digit
  box->openKeyboard();
  box->deleteBackward();
  box->insertText("7");
  EXPECT_EQ(stored, 7);
  EXPECT_EQ(layer->GetBuyTreasureCoupon(), 7);
  layer->SetBuyTreasureCoupon(3);
  EXPECT_EQ(box->getText(), "3");
  EXPECT_EQ(stored, 3);
  // Unlike the sign-up box, neither setting the number nor return asks for a match.
  EXPECT_FALSE(CMatchData::Instance()->GetAskMatchSt());
  box->pressReturn();
  EXPECT_FALSE(CMatchData::Instance()->GetAskMatchSt());
}

TEST_F(NumberBoxTest, TheBoxSitsWhereTheDialogExpectsIt) {
  EditBox* box = signupBox(10);
  EXPECT_EQ(layer->getPosition(), Vec2(10, 20));
  EXPECT_NEAR(box->getPositionX(), 0.485f * 540, 0.01f);
  // The height is a fraction measured from the top: (1 - 0.617) * 960 = 367.68.
  EXPECT_NEAR(box->getPositionY(), (1 - 0.617f) * 960, 0.01f);
  EXPECT_EQ(box->getContentSize(), Size(113, 46));
  EXPECT_EQ(box->getInputMode(), EditBox::InputMode::Numeric);
  EXPECT_EQ(box->getReturnType(), EditBox::KeyboardReturnType::Done);
}

}  // namespace
