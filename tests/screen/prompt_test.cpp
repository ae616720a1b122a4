// The prompt box: what every entry point shows (texts by key, buttons and their tags), the
// abandon-play sentence, how it blocks the scene and opens and closes, and a picture of it
// over the mask.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "ScreenFixture.h"
#include "engine/render/Sprite.h"
#include "ui/MaskLayer.h"
#include "ui/Prompt.h"

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// The frame a sprite shows, from its dump fields.
std::string FrameOf(const Node* n) {
  // The frame name is read from the node's dump. A node without that field gives an empty string,
  // on which View falls back to the button's title.
  nlohmann::ordered_json j;
  n->dumpFields(j);
  return j.contains("frame") ? j["frame"].get<std::string>() : "";
}

// What a player sees of a box: its texts, and each button as "tag:title", "tag:picture frame"
// or "1:close".
struct PromptView {
  // In draw order, with empty labels left out.
  std::vector<std::string> texts;
  // In the order CollectItems meets them, which the expected lists have to follow.
  std::vector<std::string> buttons;
};

// Walks the tree depth first and does not go below an item, so whatever is nested inside a button
// is never listed as a button of its own.
void CollectItems(const Node* n, std::vector<const MenuItem*>& out) {
  if (auto* item = dynamic_cast<const MenuItem*>(n)) {
    out.push_back(item);
    return;
  }
  for (const Node* c : n->getChildren()) CollectItems(c, out);
}

PromptView View(const CPrompt* p) {
  PromptView v;
  // Looks at direct children only. Button titles lie deeper, under their items, and are reported
  // with the buttons instead.
  for (const Node* c : p->getSortedChildren())
    if (auto* l = dynamic_cast<const Label*>(c); l && !l->getString().empty()) v.texts.push_back(l->getString());
  std::vector<const MenuItem*> items;
  CollectItems(p, items);
  for (const MenuItem* item : items) {
    std::string shown;
    // An item of another kind keeps an empty description and appears as its tag and a colon.
    if (auto* s = dynamic_cast<const MenuItemSprite*>(item)) {
      // The close button is known by its picture because its tag does not single it out: several
      // boxes have both "1:close" and "1:OK".
      if (FrameOf(s->getNormalImage()) == "com_close_blue.png") {
        shown = "close";
      } else {
        // A picture on the button wins over its title; with several pictures the last one counts.
        for (const Node* c : s->getNormalImage()->getChildren())
          if (dynamic_cast<const Sprite*>(c)) shown = FrameOf(c);
        if (shown.empty()) shown = screen_testing::textUnder(s);
      }
    }
    v.buttons.push_back(std::to_string(item->getTag()) + ":" + shown);
  }
  return v;
}

class PromptTest : public screen_testing::ScreenTest {
 protected:
  void SetUp() override {
    // Runs first, since the base fixture sets up the scene and the owner that open uses.
    ScreenTest::SetUp();
    // Each key has wording of its own, so a box that looks up the wrong key shows a visibly
    // different text.
    Value prompt = Value::dict();
    for (auto [k, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"3", "OK"},
             {"ok", "Fine"},
             {"cancel", "Cancel"},
             {"exit_game", "Leave"},
             {"exit_game_tip", "Leave now?%sSaved."},
             {"retry_connect", "Retry"},
             {"challange_times_success_gold", "%d for %d gold"},
             {"challange_times_success_coupon", "%d for %d %s"},
             {"seize_success_buy", "Bought %d"},
             {"seize_treasure_no_exist", "Gone"},
             {"seize_zero_times_human_remain", "Sold out"},
             {"seize_times_run_out", "No more"},
             {"cannot_buy_in_rewarding", "Drawing"},
             {"have_lottery", "Drawn"},
             {"record_running_rewarding", "Running"},
             {"sign_more_numb", "At most %d matches"},
             {"size_more_numb", "At most %d numbers"},
             {"attention", "Notice"},
             {"rank_tip", "Ranks update"},
             {"never_prompt", "Never again"},
             {"tip_abandon_play_1", "You have"},
             {"tip_abandon_play_2", "challenges"},
             {"tip_abandon_play_3", "left."},
         })
      prompt.set(k, t);
    texts = Value::dict();
    texts.set("prompt_text", prompt);
    // The link hands out the address of the fixture's dictionary, not a copy, so a test that edits
    // texts later changes what the next box reads.
    GetUiLinks().hub.GetEliminateDict = [this] { return &texts; };
    // Each test starts with this flag on. The retry box depends on it for its close button.
    CStateMachine::Instance()->SetGameSceneSt(true);
  }

  // A box opened the way the scene roots open one.
  CPrompt* open(const std::function<void(CPrompt*)>& entry) {
    // The owner and the parent are in place before the entry point fills the box. The scene keeps
    // the box alive, so the returned pointer must not be used once the box has been removed.
    CPrompt* p = CPrompt::create("");
    p->setCallbackFunc(owner.get(), &screen_testing::Owner::Clicked);
    scene->addChild(p, 2);
    entry(p);
    return p;
  }

  // Has to outlive every box that asks for texts, because GetEliminateDict returns a pointer to
  // it.
  Value texts;
};

// One way of opening the box. prepare sets the shared state the entry point reads and therefore
// runs before it; texts and buttons are written in the form View produces.
struct EntryCase {
  const char* name;
  std::function<void()> prepare;
  std::function<void(CPrompt*)> entry;
  std::vector<std::string> texts;
  std::vector<std::string> buttons;
};

TEST_F(PromptTest, EachEntryPointShowsItsTextButtonsAndTags) {
  auto hub = [](bool on) { return [on] { CStateMachine::Instance()->SetGameSceneSt(on); }; };
  // The price shown is the number bought times the price of one: 3 * 100 = 300 gold for fee type
  // 1, 2 * 5 = 10 and 4 * 6 = 24 tickets for types 2 and 3. Type 0 shows no text at all. The
  // coupon name "Ticket(x)" is shown without its bracketed part.
  auto login = [](int feeType, int bought, int gold, int ticket, const char* coupon) {
    // Captures by value because the returned function runs long after login has returned. The
    // coupon pointer stays good as the cases pass string literals.
    return [=] {
      _LoginInfo info;
      info.feeType = feeType;
      info.goldEachTime = gold;
      info.couponEachTime = ticket;
      // Cuts a name that is too long for the array and still ends it with a zero.
      snprintf(info.couponName, sizeof info.couponName, "%s", coupon);
      CMatchData::Instance()->SetLoginInfo(info);
      CMatchData::Instance()->SetBuyChallangeTimesSuccess(bought);
    };
  };
  // The module tag picks the buttons for the way back. Tag 0 gives 8 and 7; tags 1 and 2 use
  // another picture on 7, with 8 shown while challenges remain and 9 when there are none; tag 5
  // leaves only the close button.
  auto module = [](int tag, int remaining) {
    return [=] {
      CPlayerData::Instance()->SetModuelTag(tag);
      CMatchData::Instance()->SetRemainChallangeTimes(remaining);
    };
  };
  auto nothing = [] {};
  // The retry box has a close button with the flag on and none with it off, while the box with
  // tags 11 and 2 has none even with it on. In the exit question the %s of the text becomes two
  // line breaks.
  const std::vector<EntryCase> cases = {
      {"one button", nothing, [](CPrompt* p) { p->AddPromptToScene("Hello", 4); }, {"Hello"}, {"4:OK"}},
      {"one button, coloured form", nothing,
       [](CPrompt* p) { p->AddPromptToScene("Hello", 40, Color3B(255, 0, 0), 6); }, {"Hello"}, {"6:Fine"}},
      {"retry with a hub", hub(true),
       [](CPrompt* p) { p->AddPromptToScene("Lost", 12, 11, "retry_connect", "exit_game"); }, {"Lost"},
       {"1:close", "12:Retry", "11:Leave"}},
      {"retry in play", hub(false),
       [](CPrompt* p) { p->AddPromptToScene("Lost", 12, 10, "retry_connect", "exit_game"); }, {"Lost"},
       {"12:Retry", "10:Leave"}},
      {"two buttons", hub(true), [](CPrompt* p) { p->AddPromptToScene("Sure?", 11, 2, "exit_game", "cancel"); },
       {"Sure?"}, {"11:Leave", "2:Cancel"}},
      {"exit game", nothing, [](CPrompt* p) { p->AddExitGame(); }, {"Leave now?\n\nSaved."},
       {"1:close", "11:Leave", "2:Cancel"}},
      {"abandon play", [] { CMatchData::Instance()->SetRemainChallangeTimes(5); },
       [](CPrompt* p) { p->AddTipForExitPlay(); }, {"You have", "5", "challenges", "left."}, {"1:close", "10:OK"}},
      {"challenges bought for gold", login(1, 3, 100, 5, "Ticket"),
       [](CPrompt* p) { p->AddTipForBuyChallangeTimesSuccess(); }, {"3 for 300 gold"}, {"1:close", "1:OK"}},
      {"challenges bought for tickets", login(2, 2, 100, 5, "Ticket(x)"),
       [](CPrompt* p) { p->AddTipForBuyChallangeTimesSuccess(); }, {"2 for 10 Ticket"}, {"1:close", "1:OK"}},
      {"challenges bought, fee type 3", login(3, 4, 100, 6, "Ticket"),
       [](CPrompt* p) { p->AddTipForBuyChallangeTimesSuccess(); }, {"4 for 24 Ticket"}, {"1:close", "1:OK"}},
      {"challenges bought, other fee", login(0, 4, 100, 6, "Ticket"),
       [](CPrompt* p) { p->AddTipForBuyChallangeTimesSuccess(); }, {}, {"1:close", "1:OK"}},
      {"shares bought", [] { GetUiLinks().seizeTreasure.GetHumanTimesOfSuccessBuy = [] { return 4; }; },
       [](CPrompt* p) { p->SuccessOfBuyHumanTimes(); }, {"Bought 4"}, {"1:close", "1:OK"}},
      {"prize gone", nothing, [](CPrompt* p) { p->SeizeTreasureNoEixst(); }, {"Gone"}, {"1:close", "21:OK"}},
      {"sold out", nothing, [](CPrompt* p) { p->RemainZeroTimesOfHuman(); }, {"Sold out"}, {"1:close", "22:OK"}},
      {"run out", nothing, [](CPrompt* p) { p->RunOutTimes(); }, {"No more"}, {"1:close", "23:OK"}},
      {"drawing", nothing, [](CPrompt* p) { p->SeizeTreasureRewarding(); }, {"Drawing"}, {"1:close", "25:OK"}},
      {"drawn", nothing, [](CPrompt* p) { p->SeizeTreasureHaveLottery(); }, {"Drawn"}, {"1:close", "26:OK"}},
      {"record running", nothing, [](CPrompt* p) { p->RewardingOfRecordRunning(); }, {"Running"},
       {"1:close", "27:OK"}},
      {"too many matches",
       [] {
         // The 7 in the expected text comes from this field of the login data.
         _LoginInfo info;
         info.challengeTimesCanBuy = 7;
         CMatchData::Instance()->SetLoginInfo(info);
       },
       [](CPrompt* p) { p->MorePeopleNumbOfSignup(); }, {"At most 7 matches"}, {"28:OK"}},
      {"too many shares",
       [] {
         // The two links give different numbers, 9 and 4, so the text shows which of them was
         // used: 4.
         GetUiLinks().seizeTreasure.TimeOfHumanOfPlayerCanBuy = [] { return 9; };
         GetUiLinks().seizeTreasure.GetPlayerSeizeCoupon = [] { return 4; };
       },
       [](CPrompt* p) { p->MorePeopleNumbOfSeizeTreasure(); }, {"At most 4 numbers"}, {"29:OK"}},
      {"rank tip", nothing, [](CPrompt* p) { p->AddRankTip(); }, {"Notice", "Ranks update", "Never again"},
       {"14:OK", "15:"}},
      {"back from a level", module(0, 0), [](CPrompt* p) { p->AddReturnToMatchArea(); }, {},
       {"1:close", "8:tip_text_4.png", "7:tip_text_3.png"}},
      {"back from a match, challenges left", module(1, 2), [](CPrompt* p) { p->AddReturnToMatchArea(); }, {},
       {"1:close", "8:tip_text_4.png", "7:tip_text_2.png"}},
      {"back from a match, none left", module(2, 0), [](CPrompt* p) { p->AddReturnToMatchArea(); }, {},
       {"1:close", "9:tip_text_5.png", "7:tip_text_2.png"}},
      {"back from elsewhere", module(5, 0), [](CPrompt* p) { p->AddReturnToMatchArea(); }, {}, {"1:close"}},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The state objects outlast a case, so the flag that "retry in play" turns off has to be
    // restored. This comes before prepare, which may change it again.
    CStateMachine::Instance()->SetGameSceneSt(true);
    c.prepare();
    CPrompt* p = open(c.entry);
    const PromptView v = View(p);
    EXPECT_THAT(v.texts, ElementsAreArray(c.texts));
    EXPECT_THAT(v.buttons, ElementsAreArray(c.buttons));
    ASSERT_NE(p->getSpritePromptBg(), nullptr);
    // The background has the same size whichever entry point filled the box.
    EXPECT_EQ(p->getSpritePromptBg()->getContentSize(), Size(462, 314));
    // Takes this box off the stage before the next case opens its own. The view holds copies, so
    // nothing refers to the box afterwards.
    p->removeFromParent();
  }
}

TEST_F(PromptTest, ScriptedTapsOnTheButtonsReachTheOwnerWithTheirTags) {
  open([](CPrompt* p) { p->AddPromptToScene("Lost", 12, 11, "retry_connect", "exit_game"); });
  // After the opening pop: the left button at (0.337, 0.58), the right one at (0.665, 0.58),
  // the close button at (0.9, 0.34), and the middle of the box, which is nothing.
  runScript("wait 0.5\ntap 182 403\nwait 2f\ntap 359 403\nwait 2f\ntap 486 634\nwait 2f\ntap 270 520\n");
  // Four taps give three tags, as the one on the middle of the box reports nothing. The points
  // come from ratios measured from the top: 0.337 * 540 is about 182 and (1 - 0.58) * 960 about
  // 403.
  EXPECT_THAT(owner->tags, ElementsAre(12, 11, 1));
}

TEST_F(PromptTest, NothingUnderAnOpenBoxReactsToATap) {
  addScreen(1)->AddButton("com_pink_bt.png", "com_pink_bt.png", {0.1f, 0.1f}, "", 0, 77, 0);
  // Shows that the button works while uncovered; its ratio (0.1, 0.1) is the point (54, 864).
  // Without this, the silence under the box would prove nothing.
  tap({54, 864});
  ASSERT_THAT(owner->tags, ElementsAre(77));
  open([](CPrompt* p) { p->AddPromptToScene("Hello", 4); });
  tap({54, 864});
  EXPECT_THAT(owner->tags, ElementsAre(77));
}

TEST_F(PromptTest, TheFlowFlagIsSetExactlyWhileABoxIsOnStage) {
  CPrompt* p = open([](CPrompt* b) { b->AddPromptToScene("Hello", 4); });
  EXPECT_TRUE(CStateMachine::Instance()->GetPromptSt());
  // Read before any frame has run: the box starts at half size and pops up to full size.
  EXPECT_FLOAT_EQ(p->getScale(), 0.5f);
  frames(30);
  EXPECT_FLOAT_EQ(p->getScale(), 1.0f);
  p->CloseEffectUpToDown();
  frames(5);
  // Five frames into the closing movement the box is still on stage, so the flag must still be
  // set. It clears when the box is removed, within the next ten frames.
  EXPECT_TRUE(CStateMachine::Instance()->GetPromptSt());
  frames(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);  // removed (and gone: p is not touched again)
  EXPECT_FALSE(CStateMachine::Instance()->GetPromptSt());
}

TEST_F(PromptTest, TheAbandonSentenceShiftsAsTheNumberGrowsADigit) {
  // Each further digit moves the start left by 0.01 of the width, 5.4 points: 221.4 for 9, 216 for
  // 10 and 99, 210.6 for 100. The pairs sit on both sides of each change in length.
  const std::pair<int, float> cases[] = {{9, 0.41f}, {10, 0.40f}, {99, 0.40f}, {100, 0.39f}};
  for (auto [remaining, ratio] : cases) {
    SCOPED_TRACE(remaining);
    CMatchData::Instance()->SetRemainChallangeTimes(remaining);
    CPrompt* p = open([](CPrompt* b) { b->AddTipForExitPlay(); });
    std::vector<Label*> labels;
    for (Node* c : p->getSortedChildren())
      if (auto* l = dynamic_cast<Label*>(c)) labels.push_back(l);
    // The checks below index the labels as first text, number, second text, third text, so a
    // different count has to stop the test here.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_NEAR(labels[0]->getPositionX() / 540, ratio, 1e-4);
    // The number follows the first text on its line, the second text the number; the third
    // starts under the first.
    const Rect first = labels[0]->getBoundingBox(), number = labels[1]->getBoundingBox();
    const Rect second = labels[2]->getBoundingBox(), third = labels[3]->getBoundingBox();
    EXPECT_NEAR(number.getMinX(), first.getMaxX(), 0.01f);
    EXPECT_NEAR(second.getMinX(), number.getMaxX(), 0.01f);
    EXPECT_NEAR(third.getMinX(), first.getMinX(), 0.01f);
    // The third text sits one and a half line heights lower.
    EXPECT_NEAR(labels[3]->getPositionY(), labels[0]->getPositionY() - 1.5f * first.size.height, 0.01f);
    EXPECT_EQ(labels[1]->getTextColor(), Color4B(255, 0, 0, 255));
    p->removeFromParent();
  }
}

TEST_F(PromptTest, ATextWhosePlaceholdersDoNotFitShowsUnfilled) {
  // Edits a copy of the section and puts it back. The box sees the change because its link points
  // at texts itself.
  Value prompt = *texts.find("prompt_text");
  // The box has a number to fill in, but this text asks for a string. printf-style formatting with
  // such a mismatch is undefined, so the text is expected to appear as written.
  prompt.set("sign_more_numb", "At most %s matches");
  texts.set("prompt_text", prompt);
  CPrompt* p = open([](CPrompt* b) { b->MorePeopleNumbOfSignup(); });
  EXPECT_THAT(View(p).texts, ElementsAre("At most %s matches"));
}

TEST_F(PromptTest, WithoutAnySceneTheBoxReadsThePackagedTexts) {
  // Drops all links, including the one SetUp made to the fixture's texts.
  GetUiLinks() = UiLinks{};
  CPrompt* p = open([](CPrompt* b) { b->AddPromptToScene("Hello", 4); });
  EXPECT_EQ(p->GetPromptText("3"), "OK");
  EXPECT_EQ(p->GetPromptText("no such key"), "");
}

// The picture in docs/screens/prompt.png: the leave-the-game question over the hub's
// background and the grey mask. Written to the build folder.
TEST_F(PromptTest, PictureOfTheExitQuestionOverTheMask) {
  GetUiLinks() = UiLinks{};  // the packaged texts
  // The frame for the bar below is looked up by name, so its sheet has to be loaded first.
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI/ui_1_main_interface.plist"));
  Sprite* bg = Sprite::create("main_bg.jpg");
  ASSERT_NE(bg, nullptr);
  bg->setPosition(270, 480);
  scene->addChild(bg, 0);
  Sprite* bar = Sprite::createWithSpriteFrameName("main_bg_4.png");
  ASSERT_NE(bar, nullptr);
  bar->setPosition(270, 960 - 48);
  scene->addChild(bar, 1);
  // The mask and the box both use order 2, and nodes of equal order are drawn in the order they
  // were added. Added after the box, the mask would cover it.
  scene->addChild(MaskLayer::create(""), 2);
  open([](CPrompt* p) { p->AddExitGame(); });
  // Lets the opening pop finish, so the picture shows the box at full size.
  frames(30);
  const std::string path = std::string(M3_BINARY_DIR) + "/prompt.png";
  // Removes a picture left by an earlier run, so the size check cannot pass on an old file.
  std::filesystem::remove(path);
  ASSERT_TRUE(director()->saveScreenshot(path));
  // Checks only that something of plausible size was written; the picture itself is not compared.
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
