// The in-level tip panel: the five-step offer and the three tool exchanges, with the quantity
// kept within 1 to 10 and the price at the unit price per unit.
#include <gmock/gmock.h>

#include "SideFixture.h"
#include "lobby/Tip.h"

using namespace engine;
using side_testing::all;
using side_testing::contains;
using side_testing::framesUnder;
using side_testing::textsUnder;
using side_testing::withTag;

namespace {

// The tests open a tip panel for one buy tag, tap its buttons and compare the labels with the
// amounts CTipData holds for that tag. The owner records each tap and turns plus and minus into
// AddToolNumb and MinusToolNumb, so a quantity change runs from button to owner to panel and back
// into both the labels and the data. One parameterized test covers the three exchanges; the rest
// cover the five-step offer, the countdown and the global pointer.
class TipTest : public side_testing::SideTest {
 protected:
  // A panel of `buyTag` built by `build`, as the play scene opens one; plus and minus taps are
  // answered as the play scene answers them.
  CTip* open(int buyTag, void (CTip::*build)()) {
    // A test may open twice, so the earlier panel is taken off the scene before its pointer is
    // replaced.
    if (tip) tip->removeFromParent();
    CTipData::Instance()->SetBuyTag(buyTag);
    tip = CTip::create();
    tip->setCallbackFunc(owner.get(), &screen_testing::Owner::Clicked);
    (tip->*build)();
    scene->addChild(tip, 1);
    // The quantity moves only through this handler; without it a plus tap would be recorded and
    // the labels would stay as they are.
    owner->onClick = [this](Node* n) {
      if (n->getTag() == CTip::kPlusTag) tip->AddToolNumb();
      if (n->getTag() == CTip::kMinusTag) tip->MinusToolNumb();
    };
    frames(2);
    return tip;
  }
  // Finds menu items only, which suits plus and minus; close and buy are ControlButtons and are
  // tapped through all<ControlButton>.
  void press(int tag, int times = 1) {
    for (int i = 0; i < times; ++i) tap(screen_testing::centreOf(withTag<MenuItemSprite>(tip, tag)));
  }
  // Quantity first, price second. Call it on an exchange panel only, since the five-step offer has
  // no quantity label and would give a null pointer.
  std::pair<std::string, std::string> shown() const {
    return {tip->getLabelToolNumb()->getString(), tip->getLabelIngotNumb()->getString()};
  }

  CTip* tip = nullptr;
};

// The build step is a member pointer, so a single test body can drive all three exchanges. The
// unit price is in gems.
struct ExchangeCase {
  const char* name;
  int buyTag;
  void (CTip::*build)();
  const char* toolFrame;
  const char* title;
  int unitPrice;
};

class ExchangeTest : public TipTest, public testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeTest, OpensOnOneUnitAndMovesWithinOneToTen) {
  const ExchangeCase& c = GetParam();
  open(c.buyTag, c.build);
  // Starting from zero shows that GetExchange really fills both values in.
  int units = 0, gems = 0;
  ASSERT_TRUE(CTipData::Instance()->GetExchange(c.buyTag, units, gems));
  EXPECT_EQ(units, 1);
  EXPECT_EQ(gems, c.unitPrice);
  EXPECT_EQ(shown(), std::make_pair(std::string("1"), std::to_string(c.unitPrice)));
  EXPECT_TRUE(contains(framesUnder(tip->getSpriteTool()), c.toolFrame));
  EXPECT_EQ(tip->getLabelExTitle()->getString(), c.title);
  EXPECT_NE(tip->getLabelExContent()->getString().find('\n'), std::string::npos);

  // At the lower bound a minus tap changes neither the quantity nor the price.
  press(CTip::kMinusTag);  // already at one
  EXPECT_EQ(shown(), std::make_pair(std::string("1"), std::to_string(c.unitPrice)));
  // Nine taps from 1 reach 10, which costs 40 at a unit price of 4 and 50 at 5.
  press(CTip::kPlusTag, 9);
  EXPECT_EQ(shown(), std::make_pair(std::string("10"), std::to_string(10 * c.unitPrice)));
  press(CTip::kPlusTag);  // already at ten
  ASSERT_TRUE(CTipData::Instance()->GetExchange(c.buyTag, units, gems));
  EXPECT_EQ(units, 10);
  EXPECT_EQ(gems, 10 * c.unitPrice);
  // 10 less 3 is 7, so the price falls to 28 or 35. Had the extra plus tap counted, this would end
  // at 8.
  press(CTip::kMinusTag, 3);
  ASSERT_TRUE(CTipData::Instance()->GetExchange(c.buyTag, units, gems));
  EXPECT_EQ(units, 7);
  EXPECT_EQ(gems, 7 * c.unitPrice);
  EXPECT_EQ(shown(), std::make_pair(std::string("7"), std::to_string(7 * c.unitPrice)));

  // Bought 7: the next panel of the tool starts again from one unit.
  open(c.buyTag, c.build);
  EXPECT_EQ(shown(), std::make_pair(std::string("1"), std::to_string(c.unitPrice)));
  ASSERT_TRUE(CTipData::Instance()->GetExchange(c.buyTag, units, gems));
  EXPECT_EQ(units, 1);
}

// The generator turns the name field into the test's suffix, so names must be unique and hold only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    ByTool, ExchangeTest,
    testing::Values(ExchangeCase{"Realignment", 2, &CTip::ExchangeRealignment, "com_rearrange.png", "Shuffle", 4},
                    ExchangeCase{"Hammer", 3, &CTip::ExchangeHammer, "com_hammer.png", "Hammer", 4},
                    ExchangeCase{"MagicWand", 4, &CTip::ExchangeMagicWand, "com_magic_stick.png", "Magic Wand", 5}),
    [](const testing::TestParamInfo<ExchangeCase>& info) { return info.param.name; });

TEST_F(TipTest, AnExchangeReportsCloseBuyPlusAndMinus) {
  open(kTipBuyHammer, &CTip::ExchangeHammer);
  std::vector<ControlButton*> buttons = all<ControlButton>(tip);
  ASSERT_EQ(buttons.size(), 2u);  // close and buy
  // The buttons are tapped in whatever order the search returns them, so the tags are compared
  // without regard to order.
  for (ControlButton* b : buttons) tap(screen_testing::centreOf(b));
  press(CTip::kPlusTag);
  press(CTip::kMinusTag);
  EXPECT_THAT(owner->tags, testing::UnorderedElementsAre(1, 3, 10, 11));
}

TEST_F(TipTest, TheFiveStepOfferCountsDownInItsLabel) {
  open(kTipBuy5Step, &CTip::Add5StepTip);
  ASSERT_NE(tip->getLabelCountDown(), nullptr);
  EXPECT_EQ(tip->getLabelCountDown()->getTextColor(), Color4B(255, 0, 0, 255));
  tip->SetCountDownLabel(10);
  EXPECT_EQ(tip->getLabelCountDown()->getString(), "(10)");
  // Zero is still written out as "(0)"; the label is not blanked at the end of the count.
  tip->SetCountDownLabel(0);
  EXPECT_EQ(tip->getLabelCountDown()->getString(), "(0)");
  EXPECT_TRUE(contains(framesUnder(tip), "add_5_step.png"));
  EXPECT_TRUE(contains(framesUnder(tip), "tip_text_7.png"));
  for (ControlButton* b : all<ControlButton>(tip)) tap(screen_testing::centreOf(b));
  EXPECT_THAT(owner->tags, testing::UnorderedElementsAre(1, 2));
  // Plus and minus belong to the exchanges only.
  tip->AddToolNumb();
  int units = -1, gems = -1;
  EXPECT_FALSE(CTipData::Instance()->GetExchange(kTipBuy5Step, units, gems));
  EXPECT_EQ(tip->getLabelToolNumb(), nullptr);
}

TEST_F(TipTest, AnExchangeHasNoCountdown) {
  open(kTipBuyMagicWand, &CTip::ExchangeMagicWand);
  // A countdown tick on a panel without the label must do nothing: no label is created and no text
  // appears.
  tip->SetCountDownLabel(5);
  EXPECT_EQ(tip->getLabelCountDown(), nullptr);
  EXPECT_FALSE(contains(textsUnder(tip), "(5)"));
}

TEST_F(TipTest, TheGlobalPointsAtTheOpenPanelOnly) {
  open(kTipBuyHammer, &CTip::ExchangeHammer);
  EXPECT_EQ(g_pTip, tip);
  tip->removeFromParent();
  // Removal can destroy the panel, so the fixture's pointer is dropped with it.
  tip = nullptr;
  frames(1);
  EXPECT_EQ(g_pTip, nullptr);
}

TEST_F(TipTest, ThePanelTakesEveryTouch) {
  ExpectCoversTouchesAt({270, 96}, [this] { open(kTipBuyHammer, &CTip::ExchangeHammer); });
}

}  // namespace
