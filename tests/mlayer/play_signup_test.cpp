// A new sign-up from inside a match: the play scene's own sign-up dialog, opened from the
// match-end panel and from the return box, answered as the hub answers it except that its close
// keeps the game server's connection; and the match layer's top-up buttons.
//
// The match is entered as the player enters it: the hub's sign-up dialog on a fake transport,
// then the server's sign-up reply, which replaces the hub by the play scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "engine/ui/EditBox.h"
#include "match/AdMode.h"
#include "mscreens/MatchScreensFixture.h"
#include "play/PlayGame.h"
#include "ui/Prompt.h"
#include "ui/UIEditBoxTest.h"

namespace {

using namespace mscreens_testing;

// Four colours, no spawns, ten steps.
_MapData Board() {
  // The map text is a list of {cell,colour} pairs for a 9 by 9 grid, row by row. Each row shifts
  // the colours by two: cell 0 gives {0,1}, cell 1 gives {1,2}, and cell 9 (row 1, column 0) gives
  // {9,3}. Neighbours in a row or column therefore differ, and the board starts without a match.
  _MapData m;
  std::string g;
  for (int cell = 0; cell < 81; ++cell) {
    const int r = cell / 9, c = cell % 9;
    g += (cell ? ",{" : "{") + std::to_string(cell) + "," + std::to_string((c + 2 * r) % 4 + 1) + "}";
  }
  // At most one byte less than the array is copied, so an overlong text is cut instead of running
  // past g_map, and the last byte is never overwritten.
  std::memcpy(m.g_map, g.data(), std::min(sizeof m.g_map - 1, g.size()));
  m.dw_sum = 4;
  m.step = 10;
  return m;
}

_SignUpInfo Accepted() {
  _SignUpInfo i;
  i.result = 1;
  // The same ten steps as the board from Board(), which travels in the same reply.
  i.stepLimit = 10;
  i.rank = 5;
  i.timesBought = 2;
  i.gold = 7000;
  i.remainSeconds = 300;
  return i;
}

// Each test starts in a running match with the connection up and no challenges left. `play` is a
// borrowed pointer to the scene.
class PlaySignUp : public MatchScreensTest {
 protected:
  void SetUp() override {
    MatchScreensTest::SetUp();
    CPlayerData::Instance()->SetModuelTag(1);
    // Three challenges may be bought. The dialog text and the limit notice checked below both
    // depend on this 3.
    ASSERT_NE(OpenSignUp(Login(1, 3)), nullptr);
    link.Deliver(online_testing::SignUpReplyBytes(Accepted(), _SecretCode{{1, 2, 3, 4}}, 2, Board()), server());
    // The scene change takes several frames, so step until both the play scene and its ad layer
    // exist before keeping the pointer.
    ASSERT_TRUE(stepUntil([] { return play_game && play_game->GetAdMode(); })) << "no match in the play scene";
    play = play_game;
    ASSERT_FALSE(CStateMachine::Instance()->GetGameSceneSt()) << "the hub is gone";
    steps(30);
    ASSERT_TRUE(CGameServer::Instance()->IsConnected());
    // With challenges left, the match-end button would not have to lead to the sign-up dialog.
    CMatchData::Instance()->SetRemainChallangeTimes(0);
    // Drops what was recorded on the way into the match, so a test sees just its own requests.
    requests.clear();
  }
  void TearDown() override {
    // Cleared first, because the base teardown may destroy the scene it points to.
    play = nullptr;
    MatchScreensTest::TearDown();
  }

  CSignUp* Dialog() const { return dynamic_cast<CSignUp*>(play->GetSignUp()); }
  // Counts direct children instead of asking GetSignUp(), so a dialog the scene no longer points
  // to is still noticed.
  int DialogsOnScene() const {
    int n = 0;
    for (engine::Node* c : play->getChildren()) n += dynamic_cast<CSignUp*>(c) != nullptr;
    return n;
  }
  // The dialog as the play scene shows it: at z 1 over the mask, filled from the login reply.
  void ExpectDialogOpen(const char* how) {
    CSignUp* dialog = Dialog();
    // A failure here leaves this helper only; the calling test goes on.
    ASSERT_NE(dialog, nullptr) << how;
    EXPECT_EQ(dialog->getParent(), play) << how;
    EXPECT_EQ(dialog->getLocalZOrder(), 1) << how;
    EXPECT_EQ(sign_up, dialog) << how;
    EXPECT_TRUE(CStateMachine::Instance()->GetSignupSt()) << how;
    EXPECT_NE(play->GetMask(), nullptr) << how;
    EXPECT_NE(LabelWith(dialog, "You can buy 3 challenges"), nullptr) << testing::PrintToString(TextsUnder(dialog));
    EXPECT_FALSE(loading()) << how << ": the loading box is ended";
  }
  size_t shutdowns() const { return link.shutdowns.size(); }

  PlayGame* play = nullptr;
};

TEST_F(PlaySignUp, TheMatchEndPanelOpensTheDialogOnceWhenNoChallengeIsLeft) {
  play->AddFinishGame(FinishMatchNoChallengeLeft);
  ASSERT_NE(play->GetFinishGame(), nullptr);
  const size_t sentBefore = link.sent.size();
  play->FinishGameCallback(button(0));
  ExpectDialogOpen("from the match-end panel");
  EXPECT_EQ(link.sent.size(), sentBefore) << "no re-match without challenges";
  EXPECT_NE(play->GetFinishGame(), nullptr) << "the panel stays under the dialog";
  CSignUp* first = Dialog();

  // Neither a second press nor a direct call may replace the open dialog or stack another on it:
  // the same pointer rules out the first, a count of one the second.
  play->FinishGameCallback(button(0));
  play->AddSignUp();
  EXPECT_EQ(Dialog(), first);
  EXPECT_EQ(DialogsOnScene(), 1);
}

TEST_F(PlaySignUp, TheReturnBoxSignsUpAgain) {
  play->AddPrompt(1);
  ASSERT_NE(play->GetPrompt(), nullptr);
  play->PromptCallback(button(9));
  ExpectDialogOpen("from the return box");
}

TEST_F(PlaySignUp, CloseRemovesTheDialogAndItsMaskAndKeepsTheConnection) {
  play->AddSignUp();
  // The extra reference keeps the dialog alive after the scene lets go of it, so its parent can
  // still be read.
  engine::RefPtr<CSignUp> keep(Dialog());
  ASSERT_NE(keep.get(), nullptr);
  const size_t before = shutdowns();
  play->SignUpCallback(button(SignUpTagClose));
  EXPECT_EQ(play->GetSignUp(), nullptr);
  EXPECT_EQ(keep->getParent(), nullptr) << "gone at once";
  EXPECT_EQ(play->GetMask(), nullptr);
  EXPECT_EQ(sign_up, nullptr);
  EXPECT_FALSE(CStateMachine::Instance()->GetSignupSt());
  // A few frames give a delayed shutdown the chance to show before the connection is checked.
  steps(5);
  EXPECT_TRUE(CGameServer::Instance()->IsConnected());
  EXPECT_EQ(shutdowns(), before);
  EXPECT_NE(play_game, nullptr) << "still in the play scene";
  // A second close, and one with nothing open, do nothing.
  play->SignUpCallback(button(SignUpTagClose));
  play->RemoveSignUp();
  EXPECT_TRUE(CGameServer::Instance()->IsConnected());
}

TEST_F(PlaySignUp, TheOtherButtonsAreAnsweredAsOnTheHub) {
  play->AddSignUp();
  CSignUp* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  CMatchData* match = CMatchData::Instance();
  const size_t sentBefore = link.sent.size();
  // Lists the first byte, the message id, of everything sent since the test began. The start is
  // fixed, so the ids add up: {143} after the sign-up, {143, 152, 156} at the end.
  auto sentSince = [&] {
    std::vector<int> ids;
    for (size_t i = sentBefore; i < link.sent.size(); ++i) ids.push_back(link.sent[i].bytes.at(0));
    return ids;
  };

  // Plus and minus work from this number: 2 becomes 3, then 2 again.
  dialog->GetInput()->GetSignupBox()->setText("2");
  play->SignUpCallback(button(SignUpTagPlus));
  EXPECT_EQ(match->GetChallangeTimes(), 3);
  play->SignUpCallback(button(SignUpTagMinus));
  EXPECT_EQ(match->GetChallangeTimes(), 2);

  // A count of zero is dropped silently, with neither a message nor a notice.
  match->SetChallangeTimes(0);
  play->SignUpCallback(button(SignUpTagSignUp));
  EXPECT_TRUE(sentSince().empty());
  EXPECT_EQ(play->GetPrompt(), nullptr);

  // Above what may be bought: the notice, whose button writes the purchasable count.
  match->SetChallangeTimes(4);
  play->SignUpCallback(button(SignUpTagSignUp));
  EXPECT_TRUE(sentSince().empty());
  ASSERT_NE(play->GetPrompt(), nullptr);
  EXPECT_NE(LabelWith(play->GetPrompt(), "You can sign up for at most 3 matches."), nullptr);
  play->PromptCallback(button(28));
  EXPECT_EQ(play->GetPrompt(), nullptr);
  EXPECT_EQ(dialog->GetInput()->GetSignupBox()->getText(), "3");
  EXPECT_EQ(match->GetChallangeTimes(), 3);

  // The corrected count of 3 is within the limit, so this time the press sends the sign-up.
  play->SignUpCallback(button(SignUpTagSignUp));
  EXPECT_EQ(sentSince(), (std::vector<int>{143}));
  EXPECT_TRUE(loading());
  EXPECT_EQ(Dialog(), dialog) << "the dialog waits under the loading box";
  // Ends the loading state so that the next check can only pass if the next button starts it anew.
  play->EndBeingLoading();
  play->SignUpCallback(button(SignUpTagTodayMatches));
  EXPECT_TRUE(loading());
  play->EndBeingLoading();
  play->SignUpCallback(button(SignUpTagZoneDetails));
  EXPECT_EQ(sentSince(), (std::vector<int>{143, 152, 156}));
}

TEST_F(PlaySignUp, AnAcceptedSignUpStartsTheNewRunWithoutTheDialog) {
  play->AddSignUp();
  ASSERT_NE(Dialog(), nullptr);
  // The same reply that opened the match in SetUp, but now a play scene exists and has to take it
  // without being replaced.
  link.Deliver(online_testing::SignUpReplyBytes(Accepted(), _SecretCode{{1, 2, 3, 4}}, 2, Board()), server());
  steps(3);
  EXPECT_EQ(play_game, play) << "the same play scene";
  EXPECT_EQ(play->GetSignUp(), nullptr);
  EXPECT_EQ(play->GetMask(), nullptr);
  EXPECT_EQ(DialogsOnScene(), 0);
}

TEST_F(PlaySignUp, TheTopUpButtonsOpenTheHostsTopUpScreens) {
  // Tags 1 and 2 lead to the same top-up screen, tag 3 to the other, and none buys goods directly.
  for (int tag : {1, 2, 3}) play->AdModeCallback(button(tag));
  EXPECT_EQ(sentOf({"Purchase"}), (std::vector<std::string>{"Purchase(1)", "Purchase(1)", "Purchase(2)"}));
  EXPECT_TRUE(sentOf({"BuyGoodsGemOrGold"}).empty());
}

}  // namespace
