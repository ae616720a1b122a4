// What every game-server reply does, on the hub and in the play scene: the stores it writes
// and the scene calls it makes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "board/MatrixData.h"
#include "online/GameServerCodec.h"
#include "online/OnlineFixture.h"
#include "online/ReplyBytes.h"

using namespace online_testing;

namespace {

using Calls = std::vector<std::string>;

class GameServerReplies : public OnlineTest {
 protected:
  // The dispatcher fed with a reply's bytes, as the pump does.
  void Receive(const engine::BitStream& reply, bool retry = false) {
    const std::vector<uint8_t> bytes = Bytes(reply);
    DispatchGameServerReply(bytes.data(), bytes.size(), retry);
  }
  // The match layer's flag follows the play flag here. Tests that need the play scene without its
  // match layer set the flags one by one.
  void Scene(bool hub, bool play) {
    flags()->SetGameSceneSt(hub);
    flags()->SetPlayGameSt(play);
    flags()->SetIsOpenAdMode(play);
  }
  // Both helpers use the secret code held by the match store at the moment of the call, so a test
  // has to set its code before encoding or decoding anything.
  int Protected(int plain) { return match()->GetSecretCode().Encode(plain); }
  int Plain(int stored) { return match()->GetSecretCode().Decode(stored); }
};

// ---- 136 login

_LoginInfo KindThree() {
  _LoginInfo i;
  i.loginKind = 3;
  i.challengeTimesCanBuy = 5;
  i.feeType = 2;
  i.totalShareCount = 4;
  i.alreadyShareCount = 1;
  i.countdownSeconds = 120;
  // The step, total score and run-over flag are the server's figures that a reconnection in play
  // may roll back to.
  i.step = 9;
  i.totalScore = 400;
  i.runOver = true;
  return i;
}

TEST_F(GameServerReplies, FirstLoginOfKindThreeFillsTheStoresAndOpensTheSignUp) {
  Scene(true, false);
  // The old line must disappear: the reply replaces the match information and does not add to it.
  match()->SetMatchInfoToList("old");
  Receive(LoginReplyBytes(KindThree(), {"Title", "l1", "l2", "l3", "l4", "block"}));

  std::vector<std::string> info;
  match()->GetMatchInfoFromList(&info);
  EXPECT_EQ(info, (std::vector<std::string>{"Title", "l1", "l2", "l3", "l4", "block"}));
  EXPECT_EQ(player()->GetTotalShareCount(), 4);
  EXPECT_EQ(player()->GetAlreadyShareCount(), 1);
  // The area type is taken from the reply's `feeType`, which is 2 here.
  EXPECT_EQ(match()->GetMatchAreaType(), 2);
  EXPECT_EQ(match()->GetChallangeTimesCanBuy(), 5);
  EXPECT_EQ(scenes.calls, Calls{"hub.AddSignUp"});
}

// Share counts, area type and match information belong to kind three alone, so values stored
// earlier survive another kind. The login record itself is still stored, as `value1` shows.
TEST_F(GameServerReplies, LoginOfAnotherKindKeepsTheMatchInfoAndStillOpensTheSignUp) {
  Scene(true, false);
  match()->SetMatchInfoToList("old");
  player()->SetTotalShareCount(8);
  match()->SetMatchAreaType(3);
  _LoginInfo i;
  i.loginKind = 1;
  i.value1 = 11;
  Receive(LoginReplyBytes(i));

  std::vector<std::string> info;
  match()->GetMatchInfoFromList(&info);
  EXPECT_EQ(info, std::vector<std::string>{"old"});
  EXPECT_EQ(player()->GetTotalShareCount(), 8);
  EXPECT_EQ(match()->GetMatchAreaType(), 3);
  EXPECT_EQ(match()->GetLoginInfo().value1, 11);
  EXPECT_EQ(match()->GetFeeType(), 0);
  EXPECT_EQ(scenes.calls, Calls{"hub.AddSignUp"});
}

// The same login that opens the sign-up on a first connection must not open it again after a
// retry; only the last argument of Receive differs.
TEST_F(GameServerReplies, LoginAfterARetryOnTheHubOnlyEndsTheLoadingBox) {
  Scene(true, false);
  Receive(LoginReplyBytes(KindThree()), true);
  EXPECT_EQ(scenes.calls, Calls{"hub.EndBeingLoading"});
}

// One reconnection during play. `countdown` and `serverTotal` come from the server's reply, while
// `counting` and `keptTotal` describe the state of the client before it arrives.
struct ResyncCase {
  const char* name;
  int64_t countdown;
  bool counting;
  int serverTotal;
  int keptTotal;
  Calls calls;
  bool rolledBack;
};

class LoginResync : public GameServerReplies, public testing::WithParamInterface<ResyncCase> {};

// A reconnection in play restarts the countdown when it is not running and rolls back only to
// a server that counts less than we kept.
TEST_P(LoginResync, InPlay) {
  const ResyncCase& c = GetParam();
  Scene(false, true);
  // The kept score and step are stored encoded, so the code has to be in place before Protected()
  // is called for them.
  _SecretCode keys;
  keys.key[2] = 77;
  match()->SetSecretCode(keys);
  match()->SetSOriginScore(Protected(c.keptTotal));
  player()->SetStep(Protected(20));
  flags()->SetIsPopRetryConnectSt(true);
  scenes.countingDown = c.counting;
  _LoginInfo i = KindThree();
  i.countdownSeconds = c.countdown;
  i.totalScore = c.serverTotal;
  Receive(LoginReplyBytes(i), true);

  EXPECT_EQ(scenes.calls, c.calls);
  // The retry prompt's flag is cleared whether or not anything is rolled back.
  EXPECT_FALSE(flags()->GetIsPopRetryConnectSt());
  EXPECT_EQ(flags()->GetReconnectNetSychroData(), c.rolledBack);
  // A rollback takes all of the server's figures: step 9 replaces the kept 20, and the end flag
  // follows the reply's `runOver`, which is true here. The local record holds its step plain but
  // its score encoded, while the player's step is encoded.
  if (c.rolledBack) {
    EXPECT_TRUE(match()->GetIsEnd());
    EXPECT_EQ(match()->GetLocalMatchInfo().step, 9);
    EXPECT_EQ(Plain(match()->GetLocalMatchInfo().totalScore), c.serverTotal);
    EXPECT_EQ(Plain(player()->GetStep()), 9);
  } else {
    EXPECT_FALSE(match()->GetIsEnd());
    EXPECT_EQ(Plain(player()->GetStep()), 20);
  }
}

// The two decisions are independent. A countdown starts only with time left and none running: 120
// seconds start nothing in the first row because one is already counting. A rollback needs a
// server total strictly below ours: 400 against 500 rolls back, 500 and 600 do not. The last row
// meets both conditions with the narrowest figures, 1 second and -1 against 0, and shows that the
// countdown call comes first.
INSTANTIATE_TEST_SUITE_P(
    Retry, LoginResync,
    testing::Values(
        ResyncCase{"server_lower_rolls_back", 120, true, 400, 500,
                   {"play.EndBeingLoading", "ad.AddTipForLostNetworkSychronData", "ad.SynchronDataForRetryConnect"},
                   true},
        ResyncCase{"equal_totals_only_restart_the_countdown", 120, false, 500, 500,
                   {"play.EndBeingLoading", "ad.AddCountDown(120)"}, false},
        ResyncCase{"server_higher_keeps_ours", 120, true, 600, 500, {"play.EndBeingLoading"}, false},
        ResyncCase{"no_time_left_starts_no_countdown", 0, false, 500, 500, {"play.EndBeingLoading"}, false},
        ResyncCase{"both", 1, false, -1, 0,
                   {"play.EndBeingLoading", "ad.AddCountDown(1)", "ad.AddTipForLostNetworkSychronData",
                    "ad.SynchronDataForRetryConnect"},
                   true}),
    [](const testing::TestParamInfo<ResyncCase>& info) { return std::string(info.param.name); });

// ---- 143 sign-up

struct RefusalCase {
  int result;
  // An empty list means that the refusal makes no scene call there.
  Calls hub;
  Calls play;  // with neither finish flag set
};

TEST_F(GameServerReplies, SignUpRefusalsShowTheirPromptInEachScene) {
  // The same refusal can differ by scene in text and in tag. For -2 the hub shows one text with
  // tag 0 and the play scene another with tag 10. Results -5, -7, -8 and -9 are shown on the hub
  // only.
  const RefusalCase cases[] = {
      {-2, {"hub.AddPrompt(" + T("1") + ",0)"}, {"play.AddPrompt(" + T("match_is_end") + ",10)"}},
      {-3, {"hub.AddPrompt(" + T("2") + ",0)"}, {"play.AddPrompt(" + T("2") + ",0)"}},
      {-4, {"hub.AddPrompt(" + T("0") + ",0,4,3,4)"}, {"play.AddPrompt(" + T("0") + ",0)"}},
      {-5, {"hub.AddPrompt(" + T("0") + ",0)"}, {}},
      {-6, {"hub.AddPrompt(" + T("full_of_people") + ",0)"}, {"play.AddPrompt(" + T("full_of_people") + ",10)"}},
      {-7, {"hub.AddPrompt(" + T("server_repair") + ",0)"}, {}},
      {-8, {"hub.AddPrompt(" + T("match_is_end") + ",0)"}, {}},
      {-9, {"hub.AddPrompt(" + T("over_signup_time") + ",0)"}, {}},
  };
  for (const RefusalCase& c : cases) {
    _SignUpInfo info;
    info.result = c.result;
    for (bool hub : {true, false}) {
      Scene(hub, !hub);
      scenes.calls.clear();
      // Emptying the record first gives the check for a result of 0 below its meaning: a stored
      // refusal would leave its negative number there.
      match()->ClearSignUpInfo();
      Receive(SignUpReplyBytes(info));
      EXPECT_EQ(scenes.calls, hub ? c.hub : c.play) << c.result << (hub ? " on the hub" : " in play");
      EXPECT_EQ(match()->GetSignUpInfo().result, 0) << "a refusal is not stored";
    }
  }
  // If these texts were missing, the expected and the recorded prompt could both be built from an
  // empty string and still agree. The assertions rule that out for one numbered and one named
  // text.
  ASSERT_FALSE(T("1").empty());
  ASSERT_FALSE(T("full_of_people").empty());
}

// Tag 10 is used only when the finish was confirmed and no re-match was clicked; a clicked
// re-match gives tag 0 even with both flags set. The reply uses up both flags, so they are set
// again before each one.
TEST_F(GameServerReplies, RefusedSignUpInPlayTakesItsTagFromTheFinishChoice) {
  struct Case {
    bool finishOk, reMatch;
    int tag;
  };
  Scene(false, true);
  _SignUpInfo info;
  for (int result : {-3, -4}) {
    info.result = result;
    for (const Case& c : {Case{true, false, 10}, Case{true, true, 0}, Case{false, true, 0}}) {
      flags()->SetIfFinishGameOk(c.finishOk);
      flags()->SetIfClickReMatch(c.reMatch);
      scenes.calls.clear();
      Receive(SignUpReplyBytes(info));
      EXPECT_EQ(scenes.calls, Calls{"play.AddPrompt(" + T(result == -3 ? "2" : "0") + "," + std::to_string(c.tag) + ")"});
      EXPECT_FALSE(flags()->GetIfFinishGameOk());
      EXPECT_FALSE(flags()->GetIfClickReMatch());
    }
  }
}

// Keeps what was sent beside the reply, so a test can compare the stores with the same values
// afterwards.
struct SignedUp {
  _SignUpInfo info;
  _SecretCode keys;
  _MapData board;
};

// Builds an accepted sign-up with distinct figures, so that a value stored in the wrong place
// shows up. Only the result and the remaining time vary between tests.
SignedUp Accepted(int result, int64_t remainSeconds) {
  SignedUp s;
  s.info.value0 = 5;
  s.info.result = result;
  s.info.stepLimit = 25;
  s.info.startScore = 100;
  s.info.rank = 6;
  s.info.timesBought = 3;
  s.info.gold = 8800;
  s.info.remainSeconds = remainSeconds;
  s.keys.key[0] = 31;
  s.keys.key[1] = -7;
  s.board.step = 25;
  s.board.mode = 1;
  CopyFixedText(s.board.g_map, "1,2,3");
  return s;
}

TEST_F(GameServerReplies, SignUpAcceptedOnTheHubStoresTheRunAndEntersPlay) {
  // Results 1 and 2 both count as accepted and must leave exactly the same state.
  for (int result : {1, 2}) {
    Scene(true, false);
    scenes.calls.clear();
    // The level has to be chosen before the reply arrives, because handling the reply sets up the
    // board for that level; GameInit is checked for the same 4 below.
    player()->SetEnterWhichLv(4);
    flags()->SetIfFinishGameOk(true);
    flags()->SetIfClickReMatch(true);
    flags()->SetSignupOrRetry(1);
    const SignedUp s = Accepted(result, 600);
    Receive(SignUpReplyBytes(s.info, s.keys, 9, s.board));

    EXPECT_EQ(match()->GetBuyChallangeTimesSuccess(), 3);
    // With `value0` at 5 and `timesBought` at 3, two challenges are left.
    EXPECT_EQ(match()->GetRemainChallangeTimes(), 2);
    EXPECT_EQ(match()->GetZoneId(), 9);
    // The zone from the reply also goes into the stored sign-up request, not only into the match
    // store.
    EXPECT_EQ(match()->GetAskSignupInfo().word[AskSignupInfoStr::kZoneIdWord], 9);
    const _MapData board = match()->GetMatchData();
    // Compares the whole record byte by byte, so the board must be stored as it was received.
    EXPECT_EQ(std::memcmp(&s.board, &board, sizeof board), 0);
    EXPECT_EQ(GameInit::shareData()->getInitLevel(), 4);
    EXPECT_EQ(GameInit::shareData()->getImgSum(), 4);  // the match layout's colours
    EXPECT_EQ(match()->GetSecretCode(), s.keys);
    EXPECT_EQ(match()->GetCurrentRank(), 6);
    EXPECT_EQ(player()->GetGold(), 8800);
    // Holds only if the step is encoded with the code that came in this same reply, so the new
    // code must be in force before the step is stored.
    EXPECT_EQ(player()->GetStep(), s.keys.Encode(25));
    EXPECT_EQ(Fields(match()->GetSignUpInfo()), Fields(s.info));
    EXPECT_EQ(flags()->GetSignupOrRetry(), 0);
    EXPECT_FALSE(flags()->GetIfFinishGameOk());
    EXPECT_FALSE(flags()->GetIfClickReMatch());
    EXPECT_EQ(scenes.calls, Calls{"hub.GoToPlayGame"});
  }
}

// The limit is exact: 29 seconds is too late and 30 is let in. Zero is too late as well, while a
// negative count passes, down to the smallest 64-bit value. The largest value shows that the count
// is not cut to a narrower type on the way.
TEST_F(GameServerReplies, SignUpUnderThirtySecondsOnTheHubIsTooLateButKeepsTheGold) {
  // A negative count is a match without a time limit: it is let in.
  struct Case {
    int64_t seconds;
    bool tooLate;
  };
  for (const Case& c : {Case{29, true}, Case{0, true}, Case{-1, false}, Case{INT64_MIN, false}, Case{30, false},
                        Case{INT64_MAX, false}}) {
    Scene(true, false);
    scenes.calls.clear();
    match()->ClearSignUpInfo();
    // Starts from a different amount, so 8800 afterwards must have come from the reply.
    player()->UpdateGold(1);
    const SignedUp s = Accepted(1, c.seconds);
    Receive(SignUpReplyBytes(s.info, s.keys, 9, s.board));
    EXPECT_EQ(scenes.calls, Calls{c.tooLate ? "hub.AddNoEnoughThirtySecond" : "hub.GoToPlayGame"}) << c.seconds;
    // A sign-up that is too late leaves the record empty, although the gold and the remaining
    // challenges from the same reply have already been stored.
    EXPECT_EQ(match()->GetSignUpInfo().result, c.tooLate ? 0 : 1) << c.seconds;
    EXPECT_EQ(player()->GetGold(), 8800) << c.seconds;
    EXPECT_EQ(match()->GetRemainChallangeTimes(), 2) << c.seconds;
  }
}

// There is no change of scene here: the loading box ends first, then the match layer starts over.
TEST_F(GameServerReplies, SignUpAcceptedInPlayRestartsTheMatchInPlace) {
  Scene(false, true);
  const SignedUp s = Accepted(1, 10);  // the thirty-second rule is the hub's
  Receive(SignUpReplyBytes(s.info, s.keys, 9, s.board));
  EXPECT_EQ(scenes.calls, (Calls{"play.EndBeingLoading", "ad.ReMatch"}));
  EXPECT_EQ(flags()->GetSignupOrRetry(), 0);
}

// These results are neither accepted nor among the refusals from -2 to -9. They make no scene
// call, but still store `value0` and the result, clear the re-match click and reset the sign-up
// mark. Gold stays at 5, since the rest of the reply is not applied.
TEST_F(GameServerReplies, OtherSignUpResultsStoreTheirTwoWordsOnly) {
  for (int result : {0, -1, 3, -10, INT_MIN}) {
    for (bool hub : {true, false}) {
      Scene(hub, !hub);
      scenes.calls.clear();
      flags()->SetIfClickReMatch(true);
      flags()->SetSignupOrRetry(1);
      player()->UpdateGold(5);
      _SignUpInfo info;
      info.value0 = 8;
      info.result = result;
      Receive(SignUpReplyBytes(info));
      EXPECT_TRUE(scenes.calls.empty()) << result;
      EXPECT_EQ(match()->GetSignUpInfo().value0, 8);
      EXPECT_EQ(match()->GetSignUpInfo().result, result);
      EXPECT_EQ(flags()->GetSignupOrRetry(), 0);
      EXPECT_FALSE(flags()->GetIfClickReMatch());
      EXPECT_EQ(player()->GetGold(), 5);
    }
  }
}

// ---- 159 re-match

TEST_F(GameServerReplies, ReMatchAcceptedRestartsTheRunAndHandsNoGold) {
  Scene(false, true);
  player()->UpdateGold(500);
  flags()->SetIfFinishGameOk(true);
  _SignUpInfo info;
  info.result = 1;
  info.stepLimit = 22;
  info.rank = 3;
  info.remainChallenges = 1;
  // A figure far from the purse's 500: a re-match must ignore the gold field, unlike a sign-up,
  // which stores it.
  info.gold = 99999;
  info.remainSeconds = 900;
  _SecretCode keys;
  keys.key[3] = 5;
  Receive(ReMatchReplyBytes(info, keys));

  // Taken straight from the reply's `remainChallenges`.
  EXPECT_EQ(match()->GetRemainChallangeTimes(), 1);
  EXPECT_EQ(match()->GetSecretCode(), keys);
  EXPECT_EQ(match()->GetCurrentRank(), 3);
  // As with a sign-up, the step limit is encoded with the code from the same reply, so that code
  // has to be stored first.
  EXPECT_EQ(player()->GetStep(), keys.Encode(22));
  EXPECT_EQ(match()->GetSignUpInfo().remainSeconds, 900);
  EXPECT_EQ(player()->GetGold(), 500);
  // The mark is 1 after an accepted re-match and 0 after a sign-up reply.
  EXPECT_EQ(flags()->GetSignupOrRetry(), 1);
  EXPECT_FALSE(flags()->GetIfFinishGameOk());
  EXPECT_EQ(scenes.calls, (Calls{"play.EndBeingLoading", "ad.ReMatch"}));
}

// Results -2 and -1 leave the re-match click standing, and only -2 in play says anything. The
// others clear the click and end the loading box if the play scene is present. Result 2, which a
// sign-up accepts, is no acceptance here. None of them stores a record or sets the mark to 1.
TEST_F(GameServerReplies, ReMatchRefusals) {
  struct Case {
    int result;
    bool play;
    Calls calls;
    bool flagsCleared;
  };
  const Case cases[] = {
      {-2, true, {"play.AddPrompt(" + T("match_is_end") + ",10)"}, false},
      {-2, false, {}, false},
      {-1, true, {}, false},
      {0, true, {"play.EndBeingLoading"}, true},
      {2, true, {"play.EndBeingLoading"}, true},
      {-3, true, {"play.EndBeingLoading"}, true},
      {-3, false, {}, true},
  };
  for (const Case& c : cases) {
    Scene(!c.play, c.play);
    scenes.calls.clear();
    flags()->SetIfClickReMatch(true);
    flags()->SetSignupOrRetry(0);
    match()->ClearSignUpInfo();
    _SignUpInfo info;
    info.result = c.result;
    Receive(ReMatchReplyBytes(info));
    EXPECT_EQ(scenes.calls, c.calls) << c.result;
    EXPECT_EQ(flags()->GetIfClickReMatch(), !c.flagsCleared) << c.result;
    EXPECT_EQ(match()->GetSignUpInfo().result, 0) << "nothing stored for " << c.result;
    EXPECT_EQ(flags()->GetSignupOrRetry(), 0);
  }
}

// ---- 139, 135

TEST_F(GameServerReplies, ForcedExitGoesToThePlaySceneFirst) {
  // With both scenes flagged, only the play scene gets the call; the hub is the second choice, and
  // with neither there is no call.
  struct Case {
    bool hub, play;
    Calls calls;
  };
  for (const Case& c : {Case{true, false, {"hub.AddForceExitGame"}}, Case{false, true, {"play.AddForceExitGame"}},
                        Case{true, true, {"play.AddForceExitGame"}}, Case{false, false, {}}}) {
    flags()->SetGameSceneSt(c.hub);
    flags()->SetPlayGameSt(c.play);
    scenes.calls.clear();
    Receive(Reply(139));
    EXPECT_EQ(scenes.calls, c.calls);
  }
  scenes.calls.clear();
  Receive(IntReply(135, 12));
  EXPECT_TRUE(scenes.calls.empty());
}

// ---- 141 share reward

TEST_F(GameServerReplies, ShareRewardOnlyWithASuccessACountAndTheMatchLayer) {
  struct Case {
    int result, count;
    bool play, adMode;
    Calls calls;
  };
  // The first row meets every condition, and the later ones each fail: a result of 0, a count of 0
  // or below, no match layer, or no play scene. On success the match layer receives the new total
  // of 7000 before the play scene announces the 2 shares.
  const Case cases[] = {
      {1, 2, true, true, {"ad.SynchroTotalGolds(7000)", "play.ShareSuccess(2)"}},
      {0, 2, true, true, {}},
      {1, 0, true, true, {}},
      {1, -1, true, true, {}},
      {1, 2, true, false, {}},
      {1, 2, false, false, {}},
  };
  for (const Case& c : cases) {
    flags()->SetGameSceneSt(!c.play);
    flags()->SetPlayGameSt(c.play);
    flags()->SetIsOpenAdMode(c.adMode);
    scenes.calls.clear();
    Receive(ShareGoldReplyBytes(c.result, 0, c.count, 7000));
    EXPECT_EQ(scenes.calls, c.calls) << c.result << " " << c.count;
  }
}

// ---- 145 score report

_MatchSetWin Win(int result, bool runOver, int rank, int score = 900, int step = 4) {
  // The score and step defaults suit tests that look only at the result, the rank or the end of
  // the run; the rollback test passes its own.
  _MatchSetWin w;
  w.value0 = 1;
  w.result = result;
  w.runOver = runOver;
  w.winScore = score;
  w.panelFigure = 12;
  w.rank = rank;
  w.step = step;
  return w;
}

// Results -3 and -4 mean that the server refuses the reported figures. The client then takes over
// the server's score and step and shows the exception prompt instead of handling the reply as a
// score.
TEST_F(GameServerReplies, RejectedFiguresRollBackAndEndWithTheExceptionPrompt) {
  Scene(false, true);
  _SecretCode keys;
  keys.key[0] = 3;
  match()->SetSecretCode(keys);
  for (int result : {-3, -4}) {
    for (bool runOver : {true, false}) {
      scenes.calls.clear();
      // Starts as the opposite of what is expected, so the final value must have been written by
      // the reply in both rounds.
      match()->SetIsEnd(!runOver);
      match()->SetZeroStepSendSt(false);
      match()->SetCurrentRank(2);
      match()->ClearMatchSetWin();
      Receive(ScoreReplyBytes(Win(result, runOver, 9, 450, 3)));
      EXPECT_EQ(scenes.calls, Calls{"play.AddGameException"});
      EXPECT_EQ(match()->GetIsEnd(), runOver);
      EXPECT_EQ(match()->GetZeroStepSendSt(), runOver);
      // The step is plain in the local record but encoded in the player store, and the score is
      // encoded in both rounds. Code that reads these must know which form it gets.
      EXPECT_EQ(match()->GetLocalMatchInfo().step, 3);
      EXPECT_EQ(match()->GetLocalMatchInfo().totalScore, keys.Encode(450));
      EXPECT_EQ(player()->GetStep(), keys.Encode(3));
      EXPECT_EQ(match()->GetCurrentRank(), 2) << "the rank is not changed";
      EXPECT_EQ(match()->GetMatchSetWin().result, 0) << "the record is not stored";
    }
  }
}

// While the retry prompt is up there is no rollback and no exception prompt. The refused reply is
// handled like any other: its rank 9 and its record are stored.
TEST_F(GameServerReplies, RejectedFiguresUnderTheRetryPromptAreAnOrdinaryReply) {
  Scene(false, true);
  flags()->SetIsPopRetryConnectSt(true);
  Receive(ScoreReplyBytes(Win(-4, false, 9)));
  EXPECT_EQ(scenes.calls, Calls{"ad.SetRank(9)"});
  EXPECT_EQ(match()->GetCurrentRank(), 9);
  EXPECT_EQ(match()->GetMatchSetWin().result, -4);
}

// The raw 77 is still there afterwards, so neither the rollback nor the storing of an ordinary
// reply has taken place.
TEST_F(GameServerReplies, RejectedFiguresWithoutThePlaySceneChangeNothing) {
  Scene(true, false);
  player()->SetStep(77);
  Receive(ScoreReplyBytes(Win(-3, true, 9)));
  EXPECT_TRUE(scenes.calls.empty());
  EXPECT_FALSE(match()->GetIsEnd());
  EXPECT_EQ(player()->GetStep(), 77);
}

// `remaining` is set before the reply, and `ends` stands for two flags that must agree: the game's
// end and the zero-step report.
struct ScoreCase {
  const char* name;
  int result;
  bool runOver;
  int rank;
  int remaining;  // challenges
  Calls calls;
  bool ends;
  FinishMatchUiTag panel;  // stored for the mascot's end
};

class ScoreReply : public GameServerReplies, public testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreReply, InPlay) {
  const ScoreCase& c = GetParam();
  Scene(false, true);
  match()->SetRemainChallangeTimes(c.remaining);
  // Starting from FinishMatchNoButtons means that any other panel found afterwards was stored by
  // this reply.
  match()->SetFinishMatchUiTagSt(FinishMatchNoButtons);
  Receive(ScoreReplyBytes(Win(c.result, c.runOver, c.rank)));
  EXPECT_EQ(scenes.calls, c.calls);
  EXPECT_EQ(match()->GetCurrentRank(), c.rank);
  EXPECT_EQ(match()->GetMatchSetWin().winScore, 900);
  EXPECT_EQ(flags()->GetGameEndSt(), c.ends);
  EXPECT_EQ(match()->GetZeroStepSendSt(), c.ends);
  EXPECT_EQ(match()->GetFinishMatchUiTagSt(), c.panel);
}

// A run ends only if the reply is accepted with result 1 and says that it is over; the last two
// rows each lack one of these. Ranks 1 to 3 play the mascot's action and store the panel for
// later, chosen by whether challenges remain. Other ranks, 0 included, open the finish panel at
// once: with 1 challenge left the argument is 0, with none left it is 1. The rank is shown first
// in each row.
INSTANTIATE_TEST_SUITE_P(
    Results, ScoreReply,
    testing::Values(
        ScoreCase{"rank_1_last_challenge", 1, true, 1, 0, {"ad.SetRank(1)", "ad.PlayVelqiraAction(1)"}, true,
                  FinishMatchNoChallengeLeft},
        ScoreCase{"rank_2_challenges_left", 1, true, 2, 2, {"ad.SetRank(2)", "ad.PlayVelqiraAction(2)"}, true,
                  FinishMatchChallengesRemain},
        ScoreCase{"rank_3_last_challenge", 1, true, 3, 0, {"ad.SetRank(3)", "ad.PlayVelqiraAction(3)"}, true,
                  FinishMatchNoChallengeLeft},
        ScoreCase{"rank_7_challenges_left", 1, true, 7, 1, {"ad.SetRank(7)", "play.AddFinishGame(0)"}, true,
                  FinishMatchNoButtons},
        ScoreCase{"rank_7_last_challenge", 1, true, 7, 0, {"ad.SetRank(7)", "play.AddFinishGame(1)"}, true,
                  FinishMatchNoButtons},
        ScoreCase{"rank_0", 1, true, 0, 0, {"ad.SetRank(0)", "play.AddFinishGame(1)"}, true, FinishMatchNoButtons},
        ScoreCase{"run_goes_on", 1, false, 4, 0, {"ad.SetRank(4)"}, false, FinishMatchNoButtons},
        ScoreCase{"over_but_not_accepted", 0, true, 2, 0, {"ad.SetRank(2)"}, false, FinishMatchNoButtons}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// An accepted result with the run over would end the game in play; on the hub it updates the rank
// and no more.
TEST_F(GameServerReplies, ScoreReplyOnTheHubIsOnlyStored) {
  Scene(true, false);
  Receive(ScoreReplyBytes(Win(1, true, 2)));
  EXPECT_TRUE(scenes.calls.empty());
  EXPECT_EQ(match()->GetCurrentRank(), 2);
  EXPECT_FALSE(flags()->GetGameEndSt());
}

// ---- 147 top ten

TEST_F(GameServerReplies, TopTenIsStoredProtectedAndMovesTheChampionWithThePlainScore) {
  Scene(false, true);
  _SecretCode keys;
  keys.key[1] = 1234;
  match()->SetSecretCode(keys);
  // Leaves a row behind on purpose: two rows afterwards, not three, show that the reply replaces
  // the list.
  match()->SetTopTenRankToList(_TopTenRank{});
  Receive(TopTenBytes({{0, 900, "champ"}, {5, 800, "second"}}));

  std::vector<_TopTenRank> rows;
  match()->GetTopTenRankFromList(&rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].score, keys.Encode(900));
  // Makes sure that this code really changes 900; otherwise the check above could not tell an
  // encoded score from a plain one.
  EXPECT_NE(rows[0].score, 900);
  EXPECT_EQ(rows[1].value0, 5);
  EXPECT_EQ(FixedText(rows[1].nickname), "second");
  // The champion's score is passed on plain, as 900, although the list already holds it encoded.
  // Passing the stored row's score would show the wrong number.
  EXPECT_EQ(scenes.calls, (Calls{"ad.ChangeChampionUpdateScroll(900)", "play.EndBeingLoading", "play.AddRankTenTop"}));
}

// All three conditions must hold: the play scene is present, the retry prompt is not up and the
// test mode is online. Each row after the first breaks one of them.
TEST_F(GameServerReplies, TopTenPanelOpensOnlyInPlayWithoutTheRetryPromptInOnlineMode) {
  struct Case {
    const char* name;
    bool hub, play, retryPrompt;
    MatchTestModeEnum mode;
    bool opens;
  };
  const Case cases[] = {
      {"in play", false, true, false, MatchTestOnline, true},
      {"on the hub", true, false, false, MatchTestOnline, false},
      {"under the retry prompt", false, true, true, MatchTestOnline, false},
      {"local test match", false, true, false, MatchTestLocal, false},
  };
  for (const Case& c : cases) {
    flags()->SetGameSceneSt(c.hub);
    flags()->SetPlayGameSt(c.play);
    // The panel belongs to the play scene itself, so it has to open without the match layer too.
    flags()->SetIsOpenAdMode(false);
    flags()->SetIsPopRetryConnectSt(c.retryPrompt);
    player()->SetMatchTestMode(c.mode);
    scenes.calls.clear();
    Receive(TopTenBytes({}));  // an empty list still opens the panel
    const Calls opened = {"play.EndBeingLoading", "play.AddRankTenTop"};
    EXPECT_EQ(scenes.calls, c.opens ? opened : Calls{}) << c.name;
    std::vector<_TopTenRank> rows;
    match()->GetTopTenRankFromList(&rows);
    EXPECT_TRUE(rows.empty());
  }
}

// ---- 149, 154, 155: the match layer's replies

TEST_F(GameServerReplies, MatchLayerRepliesNeedItsScene) {
  struct Case {
    const char* name;
    engine::BitStream reply;
    bool play, adMode;
    Calls calls;
  };
  // The banner needs only the play scene and goes out even with ad mode off, while the champion
  // score and the added time also need ad mode. Added time may be negative, down to the smallest
  // int, and reaches the countdown unchanged. That number is written as a subtraction because
  // 2147483648 does not fit an int before the minus sign is applied.
  const Case cases[] = {
      {"banner in play", BannerBytes("hello"), true, false, {"ad.PushMessageToEveryone(hello)"}},
      {"banner on the hub", BannerBytes("hello"), false, false, {}},
      {"champion with the board", IntReply(154, 1500), true, true, {"ad.ChangeChampionUpdateScroll(1500)"}},
      {"champion without it", IntReply(154, 1500), true, false, {}},
      {"added time", IntReply(155, 30), true, true, {"ad.AddCountDown(30)"}},
      {"time taken", IntReply(155, -2147483647 - 1), true, true, {"ad.AddCountDown(-2147483648)"}},
      {"added time without the layer", IntReply(155, 30), true, false, {}},
  };
  for (const Case& c : cases) {
    flags()->SetGameSceneSt(!c.play);
    flags()->SetPlayGameSt(c.play);
    flags()->SetIsOpenAdMode(c.adMode);
    scenes.calls.clear();
    Receive(c.reply);
    EXPECT_EQ(scenes.calls, c.calls) << c.name;
  }
}

// ---- 152, 153, 156: information boards

TEST_F(GameServerReplies, BoardsReplaceTheirListAndOpenOnThePresentScene) {
  struct Case {
    const char* name;
    engine::BitStream reply;
    const char* board;
  };
  // Each row pairs a reply with the board it opens. The empty list is last, so that the check
  // after the loop sees what a reply without rows leaves in the store.
  const Case cases[] = {
      {"today's matches", RecordRowsBytes(152, std::vector<_HisRecord>{HistoryRow(31, "2026-01-01 10:00", 2, 1, 40)}),
       "AddTodayMatchInfo"},
      {"ranking", RecordRowsBytes(153, std::vector<_DetailRank>{DetailRow(1, "ab", 500)}), "AddTodayMatchRank"},
      {"zones", StringsBytes(156, {"zone one"}), "AddZoneDetailInfo"},
      {"empty today's matches", RecordRowsBytes(152, std::vector<_HisRecord>{}), "AddTodayMatchInfo"},
  };
  for (const Case& c : cases) {
    for (bool hub : {true, false}) {
      Scene(hub, !hub);
      scenes.calls.clear();
      // Puts an old entry into every list before each reply, so that there is something to be
      // replaced.
      match()->SetHisRecordToList(_HisRecord{});
      match()->SetDetailRankToList(_DetailRank{});
      match()->SetZoneDetailInfoToList("old");
      Receive(c.reply);
      // The present scene gets both calls, and the loading box ends before the board opens.
      const std::string who = hub ? "hub." : "play.";
      EXPECT_EQ(scenes.calls, (Calls{who + "EndBeingLoading", who + c.board})) << c.name;
    }
  }
  std::vector<_HisRecord> history;
  match()->GetHisRecordFromList(&history);
  EXPECT_TRUE(history.empty());  // the last reply had no rows

  Scene(true, false);
  // The loop checks calls only; these replies check the contents. A single row in each list shows
  // that nothing from the earlier rounds was kept.
  Receive(RecordRowsBytes(152, std::vector<_HisRecord>{HistoryRow(31, "2026-01-01 10:00", 2, 1, 40)}));
  Receive(RecordRowsBytes(153, std::vector<_DetailRank>{DetailRow(1, "ab", 500)}));
  Receive(StringsBytes(156, {"zone one", "zone two"}));
  match()->GetHisRecordFromList(&history);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].matchId, 31);
  EXPECT_EQ(FixedText(history[0].matchTime), "2026-01-01 10:00");
  EXPECT_EQ(history[0].number, 40);
  std::vector<_DetailRank> details;
  match()->GetDetailRankFromList(&details);
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0].score, 500);
  EXPECT_EQ(match()->GetZoneDetailInfoFromList(), (std::vector<std::string>{"zone one", "zone two"}));
}

}  // namespace
