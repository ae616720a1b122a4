// The seize-treasure screen on the hub: the shop, a treasure's detail and its purchase.
#include "seize/SeizeFixture.h"
#include "ui/FormatText.h"
#include "ui/Prompt.h"

using namespace seize_testing;
using treasure_testing::Reply;

namespace {

// Plays the shop, a treasure's detail and its purchase against replies fed in as bytes, checking
// the ids sent, the widgets shown and the values kept in the store. The usual path is to open the
// screen with a list, press the item tagged with a treasure's id, and answer with the 201 reply
// that opens the detail and its purchase box. The screen, its view and the store are separate:
// views are replaced as the player moves, while the store keeps its values even after the screen
// has closed. Tests that compare whole id lists depend on when link.sent was last cleared.
class SeizeShop : public SeizeScreenTest {};

TEST_F(SeizeShop, TheLoginReplyOpensTheShopOnce) {
  CSeizeTreasure* s = OpenScreen({Treasure(11, 100, 40), Treasure(12, 50, 50)});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(g_seize_treasure, s);
  EXPECT_TRUE(CStateMachine::Instance()->GetSeizeTreasureSt());
  EXPECT_EQ(s->GetModel().tableMode, SeizeTableShop);
  EXPECT_EQ(CellsShown(), 2);
  EXPECT_FALSE(loading());
  // The hub holds one seize screen at a time, so adding again while one is open keeps the same
  // object.
  hub()->AddSeizeTreasure();
  EXPECT_EQ(screen(), s) << "a second login reply adds nothing";
}

TEST_F(SeizeShop, TappingATreasureAsksForItAndItsReplyOpensTheDetail) {
  OpenScreen({Treasure(11, 100, 40)});
  Press(Item(11));
  EXPECT_EQ(SentIds(), std::vector<int>{201});
  // The loading box lasts from the request to its reply; the detail with its purchase box comes
  // with the reply.
  EXPECT_TRUE(loading());
  FromServer(Reply(kStAskTreasure, {0, 0, 30}));
  EXPECT_FALSE(loading());
  EXPECT_NE(screen()->GetPurchaseBox(), nullptr);
}

}  // namespace

namespace {

// Starts most purchase tests from an open detail with nothing in link.sent, so the next id seen is
// the purchase itself.
class SeizeScreen : public SeizeScreenTest {
 protected:
  // The detail of treasure `t` with `coupons`: the shop, a tap on it and its 201 reply.
  void OpenDetail(const _TreasureInfo& t, int coupons) {
    OpenScreen({t});
    Press(Item(t.treasureId));
    FromServer(Reply(kStAskTreasure, {0, 0, coupons}));
    link.sent.clear();
  }
  // Looked up on each call rather than kept, because the box goes away with the detail. It is null
  // when no detail with a purchase is open, and Type must not be called then.
  UIEditBoxTest* box() const { return screen()->GetPurchaseBox(); }
  // Sets the count directly, so it can exceed the cap that the plus button stops at.
  void Type(int n) { box()->SetBuyTreasureCoupon(n); }
  // As the tests use it, the reply holds the result code, a field left at 0, the shares bought,
  // the coupons left and the shares remaining. {1, 0, 3, 44, 0} means success, 3 bought, 44
  // coupons left and no shares remaining.
  void Buy(std::initializer_list<int32_t> reply) { FromServer(Reply(kStBuy, reply)); }
};

TEST_F(SeizeScreen, TheTabsAskOnlyWhenTheyAreNotTheClickedOne) {
  OpenScreen({Treasure(11)});
  Press(Item(SeizeTagShopTab));
  EXPECT_TRUE(SentIds().empty()) << "the shop tab on the shop sends nothing";
  Press(Item(SeizeTagRecordTab));
  EXPECT_EQ(SentIds(), std::vector<int>{204});
  ASSERT_NE(Item(SeizeTagRunningSubTab), nullptr);
  ASSERT_NE(Item(SeizeTagEndSubTab), nullptr);
  Press(Item(SeizeTagRecordTab));
  // link.sent is not cleared in this test, so the list grows: a second 204 would show here.
  EXPECT_EQ(SentIds(), std::vector<int>{204}) << "records again sends nothing";
  Press(Item(SeizeTagReadmeTab));
  EXPECT_TRUE(HasFrame(View(), "seize_readme.png"));
  EXPECT_EQ(Item(SeizeTagRunningSubTab), nullptr) << "the sub-tabs go with the records view";
  EXPECT_EQ(Table(), nullptr);
  Press(Item(SeizeTagShopTab));
  // The readme tab came between these two ids and added none, so it opens without asking the
  // server.
  EXPECT_EQ(SentIds(), (std::vector<int>{204, 203}));
}

TEST_F(SeizeScreen, ASoldOutShopCellHasTheMarkAndAFullBarAndAnEmptyDrawAnEmptyBar) {
  // The three cells are 50 of 50 sold, 0 of 0, and 40 of 100. The middle one guards the
  // percentage, which must give 0 and not divide by zero shares.
  OpenScreen({Treasure(11, 50, 50), Treasure(12, 0, 0), Treasure(13, 100, 40)});
  auto* t = screen()->getComTableView();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->cellAtIndex(0), nullptr);
  EXPECT_TRUE(HasFrame(t->cellAtIndex(0), "lottery_underway.png"));
  EXPECT_EQ(BarOf(t->cellAtIndex(0)), 100);
  EXPECT_EQ(BarOf(t->cellAtIndex(1)), 0) << "a draw of 0 shares has an empty bar";
  EXPECT_FALSE(HasFrame(t->cellAtIndex(2), "lottery_underway.png"));
  EXPECT_EQ(BarOf(t->cellAtIndex(2)), 40);
}

TEST_F(SeizeScreen, PlusAndMinusFollowTheCapAndNothingHappensWithoutABox) {
  OpenDetail(Treasure(11, 100, 0, 0, 3), 50);  // may buy 3
  EXPECT_EQ(box()->GetBuyTreasureCoupon(), 1);
  // The count goes 1, 2, 3 and stays there for the remaining presses: 50 coupons do not lift the
  // limit of 3.
  for (int i = 0; i < 5; ++i) Press(Item(SeizeTagPlus));
  EXPECT_EQ(box()->GetBuyTreasureCoupon(), 3);
  EXPECT_EQ(store()->GetHumanTimesOfInput(), 3);
  Press(Item(SeizeTagMinus));
  EXPECT_EQ(box()->GetBuyTreasureCoupon(), 2);
  screen()->RemoveAllUI();
  // With no box, neither call may touch the store: its count stays at 2 and becomes neither 3 nor
  // 7.
  screen()->PlusBuyCouponNumb();
  screen()->SetEditBoxText(7);
  EXPECT_EQ(store()->GetHumanTimesOfInput(), 2);
}

TEST_F(SeizeScreen, MoreThanTheCapRaisesThePromptWhoseButtonWritesTheCap) {
  OpenDetail(Treasure(11, 100, 0, 0, 3), 50);
  Type(5);
  Press(Item(SeizeTagBuy));
  // The count of 5 is above the cap of 3, so the purchase stops on the client and the player gets
  // a prompt instead.
  EXPECT_TRUE(SentIds().empty());
  ASSERT_NE(hub()->GetPrompt(), nullptr);
  hub()->PromptCallback(button(29));  // the prompt's button
  EXPECT_EQ(box()->GetBuyTreasureCoupon(), 3);
}

TEST_F(SeizeScreen, AFullPurchaseUpdatesTheDetailInPlace) {
  OpenDetail(Treasure(11, 10, 7, 0, 5), 50);
  Type(3);
  Press(Item(SeizeTagBuy));
  EXPECT_EQ(SentIds(), std::vector<int>{202});
  // Three shares were left of 10 and three were asked for: 7 + 3 fills the bar to 100, leaves 0
  // and brings up the drawing mark. The view is updated from the reply alone, without asking for
  // the treasure again.
  Buy({1, 0, 3, 44, 0});
  EXPECT_EQ(LabelText(SeizeTagRemainLabel), FormatText(Text("remain_numb"), {0}));
  EXPECT_EQ(LabelText(SeizeTagCouponLabel), FormatText(Text("total_coupon"), {44, std::string("coupon")}));
  EXPECT_EQ(store()->GetPlayerSeizeCoupon(), 44);
  EXPECT_TRUE(HasFrame(View(), "lottery_underway.png"));
  EXPECT_EQ(BarOf(View()), 100);
  // The flash is a child of the screen, not of the view, and has to be looked up there.
  EXPECT_NE(screen()->getChildByTag(SeizeTagSuccessFlash), nullptr);
  steps(240);
  EXPECT_EQ(screen()->getChildByTag(SeizeTagSuccessFlash), nullptr) << "the flash removes itself";
  EXPECT_EQ(hub()->GetPrompt(), nullptr) << "all asked shares were bought";
}

TEST_F(SeizeScreen, APartPurchaseShowsItsPromptOnlyAfterTheFlash) {
  OpenDetail(Treasure(11, 100, 0, 0, 10), 50);
  Type(5);
  Press(Item(SeizeTagBuy));
  // 5 shares were asked for and 2 bought. The prompt about the shortfall waits until the flash is
  // over, so it is absent right after the reply.
  Buy({1, 0, 2, 40, 98});
  EXPECT_EQ(hub()->GetPrompt(), nullptr);
  steps(240);
  EXPECT_NE(hub()->GetPrompt(), nullptr);
}

TEST_F(SeizeScreen, RefusedPurchasesRaiseTheirPrompts) {
  for (int code : {-2, -3, -4}) {
    OpenDetail(Treasure(11, 100, 0, 0, 10), 50);
    Press(Item(SeizeTagBuy));
    Buy({code, 0, 0, 0, 0});
    EXPECT_NE(hub()->GetPrompt(), nullptr) << code;
    hub()->RemovePrompt();
    // The screen must go before the next round, since opening adds nothing while one is still
    // there. The prompt goes first so that it can't satisfy the next code's check.
    hub()->RemoveSeizeTreasure();
    steps(20);
  }
  OpenDetail(Treasure(11, 100, 0, 0, 10), 50);
  Press(Item(SeizeTagBuy));
  // A code with no prompt of its own must still end the loading box, or the player would be left
  // waiting.
  Buy({7, 0, 0, 0, 0});
  EXPECT_EQ(hub()->GetPrompt(), nullptr);
  EXPECT_FALSE(loading());
}

TEST_F(SeizeScreen, AnotherCouponKindShowsOneLineThatAPurchaseLeavesAlone) {
  _TreasureInfo t = Treasure(11, 100, 0, 0, 10);
  t.couponName = "ticket";
  OpenDetail(t, 50);
  // The line names the price of 2 and the 50 held. It is expected unchanged after the purchase,
  // even though the reply reports 48.
  const std::string line = FormatText(Text("other_coupon"), {2, std::string("ticket"), 50, std::string("ticket")});
  EXPECT_NE(LabelWith(View(), line), nullptr);
  Press(Item(SeizeTagBuy));
  Buy({1, 0, 1, 48, 99});
  EXPECT_NE(LabelWith(View(), line), nullptr);
  EXPECT_EQ(LabelText(SeizeTagCouponLabel), "<none>");
}

TEST_F(SeizeScreen, ADetailWhoseTreasureIsGoneShowsOnlyItsFrameAndBack) {
  OpenScreen({Treasure(11)});
  // No treasure in the list has id 99, so the detail has nothing to fill in. Back must still be
  // there, or the player would be stuck.
  store()->SetTreasureId(99);
  screen()->AddShopDetail();
  EXPECT_NE(Item(SeizeTagDetailBack), nullptr);
  EXPECT_EQ(Item(SeizeTagBuy), nullptr);
  EXPECT_EQ(box(), nullptr);
}

TEST_F(SeizeScreen, TheFormulaOpensWithItsPictureAndBackRebuildsTheDetailWithoutARequest) {
  OpenScreen({Treasure(11, 100, 40)});
  Press(Item(11));
  FromServer(Reply(kStAskTreasure, {0, 0, 30}));
  link.sent.clear();
  Press(Item(SeizeTagFormula));  // no formula address: at once
  EXPECT_NE(dynamic_cast<SeizeFormulaView*>(View()), nullptr);
  Press(Item(SeizeTagBack));
  EXPECT_NE(dynamic_cast<SeizeDetailView*>(View()), nullptr);
  // Back from the formula uses the treasure data already held, so there is no second 201.
  EXPECT_TRUE(SentIds().empty());
}

TEST_F(SeizeScreen, ClosingClearsThePointerAndALateReplyTouchesNothing) {
  OpenDetail(Treasure(11, 100, 0, 0, 10), 50);
  Press(Item(SeizeTagBuy));
  // Close belongs to the screen's own menu, so it is searched for there. It is pressed while the
  // purchase is still unanswered.
  Press(ItemsTagged(screen()->getMenuButton(), SeizeTagClose).front());
  EXPECT_EQ(hub()->GetSeizeTreasure(), nullptr);
  EXPECT_EQ(g_seize_treasure, nullptr);
  Buy({1, 0, 1, 48, 99});
  // Both pointers are cleared at once, but the state flag is checked after some frames have run.
  steps(30);
  EXPECT_FALSE(CStateMachine::Instance()->GetSeizeTreasureSt());
  EXPECT_EQ(store()->GetBuyTreasureInfo().coupon, 48) << "the store still takes the reply";
}

}  // namespace

namespace {

class SeizeScreenMore : public SeizeScreenTest {
 protected:
  // Null while no list is shown. A new reply can bring a new table, so ask again after each one
  // instead of keeping the pointer.
  engine::TableView* table() const { return screen()->getComTableView(); }
  // The player drags the list to `y`.
  void ScrollTo(float y) { table()->setContentOffset({0, y}); }
};

TEST_F(SeizeScreenMore, ATabThatIsAlreadyClickedPlaysNoSoundAndTheOthersDo) {
  OpenScreen({Treasure(11)});
  struct Case {
    int tag;
    int sounds;
  };
  // Shop on the shop; records (clicked now); records again; instructions; instructions again.
  const Case cases[] = {{SeizeTagShopTab, 0}, {SeizeTagRecordTab, 1}, {SeizeTagRecordTab, 0},
                        {SeizeTagReadmeTab, 1}, {SeizeTagReadmeTab, 0}};
  for (const Case& c : cases) {
    ClearSounds();
    Press(Item(c.tag));
    EXPECT_EQ(ClickSounds(), c.sounds) << c.tag;
    auto* tab = dynamic_cast<engine::MenuItemToggle*>(Item(c.tag));
    ASSERT_NE(tab, nullptr);
    // This matters most on a repeated press: a toggle that simply flipped would fall back to 0
    // although its tab is still the open one.
    EXPECT_EQ(tab->getSelectedIndex(), 1u) << "the pressed tab shows selected";
  }
  for (int other : {SeizeTagShopTab, SeizeTagRecordTab}) {
    EXPECT_EQ(dynamic_cast<engine::MenuItemToggle*>(Item(other))->getSelectedIndex(), 0u) << other;
  }
}

TEST_F(SeizeScreenMore, RemoveAllUITakesTheViewAndThePurchaseBox) {
  OpenScreen({Treasure(11)});
  Press(Item(11));
  FromServer(Reply(kStAskTreasure, {0, 0, 30}));
  ASSERT_NE(screen()->GetPurchaseBox(), nullptr);
  screen()->RemoveAllUI();
  EXPECT_EQ(View(), nullptr);
  EXPECT_EQ(Table(), nullptr);
  EXPECT_EQ(screen()->GetPurchaseBox(), nullptr);
}

TEST_F(SeizeScreenMore, TheShopComesBackWhereItWasScrolledAndATreasureTaggedZeroDoesNothing) {
  std::vector<_TreasureInfo> shop;
  for (int id = 1; id <= 8; ++id) shop.push_back(Treasure(id));
  // The zero id goes last so that index + 1 still equals the id for the eight treasures before it.
  shop.push_back(Treasure(0));
  OpenScreen(shop);
  ScrollTo(-200);
  EXPECT_EQ(screen()->GetModel().shopOffset.value, -200);
  const std::vector<ssize_t> shown = table()->getShownIndices();
  ASSERT_FALSE(shown.empty());
  const int id = static_cast<int>(shown.front()) + 1;
  ASSERT_FALSE(ItemsTagged(table(), id).empty());
  Press(ItemsTagged(table(), id).front());
  FromServer(Reply(kStAskTreasure, {0, 0, 30}));
  Press(Item(SeizeTagDetailBack));
  // Back from a detail asks for the shop again with 203, so the offset has to survive until the
  // new list arrives.
  EXPECT_EQ(SentIds(), (std::vector<int>{201, 203}));
  FromServer(treasure_testing::ListBytes(kStShop, shop));
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ(table()->getContentOffset().y, -200);
  link.sent.clear();
  ScrollTo(0);
  for (engine::MenuItem* zero : ItemsTagged(table(), 0)) zero->activate();
  EXPECT_TRUE(SentIds().empty());
}

TEST_F(SeizeScreenMore, TheArrowHidesOnceTheShopWentBelowTheTopAndBack) {
  std::vector<_TreasureInfo> shop;
  for (int id = 1; id <= 8; ++id) shop.push_back(Treasure(id));
  OpenScreen(shop);
  // Finds the arrow by its frame name among the view's direct children. It also answers false when
  // there is no such sprite, so the first two checks prove that the arrow exists.
  auto arrowShown = [this] {
    for (engine::Node* c : View()->getChildren()) {
      auto* s = dynamic_cast<engine::Sprite*>(c);
      if (s && s->getSpriteFrame() && s->getSpriteFrame()->getName() == "seize_icon_1.png") return s->isVisible();
    }
    return false;
  };
  EXPECT_TRUE(arrowShown());
  ScrollTo(-100);
  EXPECT_TRUE(arrowShown());
  ScrollTo(0);
  EXPECT_FALSE(arrowShown());
}

TEST_F(SeizeScreenMore, PicturesShowOnlyWhenTheirFileIsThere) {
  // Both addresses end in the same file name but differ in folder, so a lookup by file name alone
  // would wrongly show the picture in both cells.
  const std::string here = "http://127.0.0.1:9/a/gold.png", missing = "http://127.0.0.1:9/b/gold.png";
  PutPicture(here);
  OpenScreen({Treasure(11, 100, 0, 0, 10, here), Treasure(12, 100, 0, 0, 10, missing)});
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ(PicturesOf(table()->cellAtIndex(0), here), 1);
  EXPECT_EQ(PicturesOf(table()->cellAtIndex(1), missing), 0);
}

TEST_F(SeizeScreenMore, EveryPastDrawShowsTheOpenTreasuresPicture) {
  const std::string url = "http://127.0.0.1:9/gold.png";
  PutPicture(url);
  OpenScreen({Treasure(11, 100, 0, 0, 10, url)});
  Press(Item(11));
  FromServer(Reply(kStAskTreasure, {0, 0, 30}));
  Press(Item(SeizeTagPastLottery));
  // The draws carry no picture address; the one expected in both cells is that of treasure 11,
  // whose detail is open.
  _PastStInfo a, b;
  a.saveId = 1;
  a.runtimes = 3;
  b.saveId = 2;
  b.runtimes = 2;
  FromServer(treasure_testing::ListBytes(kStPastLottery, std::vector<_PastStInfo>{a, b}));
  ASSERT_EQ(CellsShown(), 2);
  EXPECT_EQ(PicturesOf(table()->cellAtIndex(0), url), 1);
  EXPECT_EQ(PicturesOf(table()->cellAtIndex(1), url), 1);
}

TEST_F(SeizeScreenMore, TheFormulaWaitsForItsPicture) {
  engine::HttpClient::Completion done;
  // Holds the completion back so that the test decides when the fetch ends. The hook is in place
  // before OpenScreen, which is given the formula address.
  CDownloadSTreasureRes::getInstance()->SetFetchForTests(
      [&done](const std::string&, const std::string&, engine::HttpClient::Completion c) { done = std::move(c); });
  OpenScreen({Treasure(11)}, "http://127.0.0.1:9/formula.png");
  Press(Item(11));
  FromServer(Reply(kStAskTreasure, {0, 0, 30}));
  Press(Item(SeizeTagFormula));
  EXPECT_NE(dynamic_cast<SeizeDetailView*>(View()), nullptr) << "the picture is on its way";
  EXPECT_TRUE(loading());
  // Calling an empty std::function throws, so the test stops here if no fetch was started.
  ASSERT_TRUE(done);
  engine::HttpResponse failed;
  failed.succeeded = false;
  // A failed fetch must open the formula too; otherwise the loading box would stay up and the
  // button would seem dead.
  done(failed);
  EXPECT_NE(dynamic_cast<SeizeFormulaView*>(View()), nullptr) << "shown without a picture it could not fetch";
  EXPECT_FALSE(loading());
}

}  // namespace
