// The match screens' rules, case by case without a scene, and every text they fill from
// "plist/config.plist" formatting cleanly with what they pass.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "online/MatchScreenRules.h"
#include "ui/FormatText.h"

namespace {

// The static is filled on the first call and then shared by the tests that read texts. The search
// path is set before the read inside the same initialiser, because the relative plist path is
// looked up through it.
const engine::Value& Texts() {
  static const engine::Value texts = [] {
    engine::FileUtils::getInstance()->setSearchPaths({"animal"});
    engine::Value v;
    engine::readPlist("plist/config.plist", v);
    return v;
  }();
  return texts;
}

// Builds a room with just the two fields the ordering tests look at; the sort key travels in
// maxrequest.
_QZRoom Room(const char* name, int key) {
  _QZRoom r;
  CopyFixedText(r.roomname, name);
  r.maxrequest = key;
  return r;
}

// Flattens each room to "name/key", so one vector comparison checks order, length, name and key
// together.
std::vector<std::string> Names(const std::vector<_QZRoom>& rooms) {
  std::vector<std::string> out;
  for (const _QZRoom& r : rooms) out.push_back(FixedText(r.roomname) + "/" + std::to_string(r.maxrequest));
  return out;
}

// ---- Room list

TEST(RoomOrder, AscendingKeysAndDuplicatesShowTheFirstRoom) {
  // The expected order 210, 250, 305 differs from both the input order and the order of the names,
  // so only sorting by key can pass.
  EXPECT_EQ(Names(RoomsInKeyOrder({Room("a", 305), Room("b", 210), Room("c", 250)})),
            (std::vector<std::string>{"b/210", "c/250", "a/305"}));
  // Two rooms share key 120. The list keeps its length of three, but both of their places show the
  // room that came first in the input, and "second" does not appear.
  EXPECT_EQ(Names(RoomsInKeyOrder({Room("late", 300), Room("first", 120), Room("second", 120)})),
            (std::vector<std::string>{"first/120", "first/120", "late/300"}));
  EXPECT_EQ(Names(RoomsInKeyOrder({Room("neg", -5), Room("zero", 0)})), (std::vector<std::string>{"neg/-5", "zero/0"}));
  EXPECT_TRUE(RoomsInKeyOrder({}).empty());
}

// ---- Sign-up dialog

TEST(SignUpRules, PlusStopsAtThePurchasableCountAndMinusAtOne) {
  struct Case {
    int typed, canBuy, plus, minus;
  };
  // Plus gives typed + 1 held between 0 and canBuy: 9 of 5 drops to 5, and -3 gives 0, not -2.
  // Minus gives typed - 1 but at least 1, and ignores canBuy, so 9 becomes 8. In the INT_MAX row,
  // adding before comparing with the limit would overflow a signed int.
  const Case cases[] = {
      {1, 5, 2, 1},  {4, 5, 5, 3},   {5, 5, 5, 4},  {9, 5, 5, 8},    {0, 5, 1, 1},
      {-3, 5, 0, 1}, {1, 0, 0, 1},   {0, 0, 0, 1},  {-1, 0, 0, 1},   {INT_MAX, INT_MAX, INT_MAX, INT_MAX - 1},
      {INT_MAX - 1, INT_MAX, INT_MAX, INT_MAX - 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlusChallenges(c.typed, c.canBuy), c.plus) << c.typed << " of " << c.canBuy;
    EXPECT_EQ(MinusChallenges(c.typed), c.minus) << c.typed;
  }
}

TEST(SignUpRules, TheButtonSendsOnlyAPurchasableCountAboveZero) {
  struct Case {
    int chosen, canBuy;
    SignUpCheck check;
  };
  // A count of zero or less is Nothing even when canBuy is 0, so that check has to come before the
  // limit. The limit itself may still be sent: 5 of 5 goes out, 6 of 5 is TooMany.
  const Case cases[] = {
      {0, 5, SignUpCheck::Nothing}, {-2, 5, SignUpCheck::Nothing}, {0, 0, SignUpCheck::Nothing},
      {1, 5, SignUpCheck::Send},    {5, 5, SignUpCheck::Send},     {6, 5, SignUpCheck::TooMany},
      {1, 0, SignUpCheck::TooMany},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckSignUp(c.chosen, c.canBuy), c.check) << c.chosen << " of " << c.canBuy;
}

TEST(SignUpRules, FeeLineByFeeType) {
  const engine::Value& ask = Texts()["ask_signup_text"];
  struct Case {
    int feeType, times;
    const char* line;  // null: no fee line
  };
  // The data passed below holds a gold price of 100 and a ticket price of 5. Type 1 multiplies the
  // first, 100 x 3 = 300; types 2 and 3 both multiply the second, 5 x 2 = 10. Other types give no
  // line, while zero challenges still give one, with a fee of 0.
  const Case cases[] = {
      {1, 3, "Entry fee: 300 gold"},         {2, 2, "Entry fee: 10 Gold ticket"},
      {3, 1, "Entry fee: 5 Gold ticket"},    {0, 3, nullptr},
      {4, 3, nullptr},                       {-1, 3, nullptr},
      {1, 0, "Entry fee: 0 gold"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> line = EntryFeeText(ask, {c.feeType, 100, 5, "Gold ticket"}, c.times);
    if (!c.line) {
      EXPECT_FALSE(line) << c.feeType;
    } else {
      // value_or turns a missing line into a readable mismatch instead of reading an empty
      // optional.
      EXPECT_EQ(line.value_or("(none)"), c.line) << c.feeType;
    }
  }
  // Many challenges at a high price do not wrap around.
  EXPECT_EQ(EntryFeeText(ask, {1, 100000, 0, ""}, 100000).value_or(""), "Entry fee: 10000000000 gold");
}

// ---- Match-end panel

TEST(FinishRules, ButtonsByMode) {
  // The size is asserted, not just expected, because the lines after it index the vector. Tags 0
  // and 3 are the ones FinishGameClick acts on in ClicksByChallengesLeft, so both sides must
  // change together.
  const std::vector<FinishButton> again = FinishGameButtons(FinishMatchChallengesRemain);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_STREQ(again[0].frame, "com_green_middle_bt.png");
  EXPECT_STREQ(again[0].caption, "match_end_text_3.png");
  EXPECT_EQ(again[0].tag, 0);
  EXPECT_STREQ(again[1].frame, "com_pink_bt.png");
  EXPECT_EQ(again[1].tag, 3);

  const std::vector<FinishButton> signUp = FinishGameButtons(FinishMatchNoChallengeLeft);
  ASSERT_EQ(signUp.size(), 2u);
  EXPECT_STREQ(signUp[0].frame, "com_green_big_bt.png");
  EXPECT_STREQ(signUp[0].caption, "tip_text_5.png");
  EXPECT_FLOAT_EQ(signUp[0].captionScale, 0.829f);
  EXPECT_EQ(signUp[1].tag, 3);

  // Modes outside the two above yield an empty list, not a default pair of buttons.
  for (int mode : {2, 3, -1}) EXPECT_TRUE(FinishGameButtons(mode).empty()) << mode;
}

TEST(FinishRules, RemainingChallengesFont) {
  EXPECT_STREQ(RemainChallengesFont(2).file, "fonts/white_blue_fnt.fnt");
  EXPECT_FLOAT_EQ(RemainChallengesFont(2).scale, 0.8f);
  EXPECT_STREQ(RemainChallengesFont(0).file, "fonts/purple_fnt_1.fnt");
  EXPECT_FLOAT_EQ(RemainChallengesFont(0).scale, 0.6f);
  // Only a count of exactly zero is shown to switch to the purple font; a negative count takes the
  // same font as 2.
  EXPECT_STREQ(RemainChallengesFont(-1).file, "fonts/white_blue_fnt.fnt");
}

TEST(FinishRules, ClicksByChallengesLeft) {
  struct Case {
    int tag, remaining;
    FinishGameAction action;
  };
  // The buttons' tags stay the same and the remaining count picks the action. Tag 0 means ReMatch
  // with 2 left but SignUpAgain with 0; tag 3 asks first while 1 is left and returns to the hub at
  // 0. Tags 1 and 2 do nothing.
  const Case cases[] = {
      {0, 2, FinishGameAction::ReMatch},     {0, 0, FinishGameAction::SignUpAgain},
      {3, 1, FinishGameAction::AbandonPrompt}, {3, 0, FinishGameAction::ReturnToHub},
      {1, 2, FinishGameAction::None},        {2, 0, FinishGameAction::None},
  };
  for (const Case& c : cases) EXPECT_EQ(FinishGameClick(c.tag, c.remaining), c.action) << c.tag << "/" << c.remaining;
}

TEST(TopTenRules, AReportDuringTheCloseRemovesTheBoard) {
  // When the first argument is true it outranks the tag: even 2, which otherwise shares, and 7,
  // which otherwise has no meaning here, give Remove.
  for (int tag : {0, 1, 2, 7}) EXPECT_EQ(RankTenTopClick(true, tag), TenTopClick::Remove) << tag;
  EXPECT_EQ(RankTenTopClick(false, 0), TenTopClick::StartClose);
  EXPECT_EQ(RankTenTopClick(false, 1), TenTopClick::StartClose);
  EXPECT_EQ(RankTenTopClick(false, 2), TenTopClick::Share);
  EXPECT_EQ(RankTenTopClick(false, 5), TenTopClick::None);
}

// ---- Today's matches and the match ranking

TEST(HistoryRules, RowTexts) {
  const engine::Value& texts = Texts()["today_match_info_text"];
  struct Case {
    const char* stored;
    const char* shown;
  };
  // The shown time is the stored one without its first four characters. Exactly four characters
  // leave nothing, and shorter ones must give an empty text too: a bare substr(4) would throw on
  // "abc".
  const Case cases[] = {{"2026-03-04 10:00", "-03-04 10:00"}, {"20261", "1"}, {"2026", ""}, {"abc", ""}, {"", ""}};
  for (const Case& c : cases) {
    _HisRecord r;
    CopyFixedText(r.matchTime, c.stored);
    EXPECT_EQ(HistoryRow(texts, r).time, c.shown) << c.stored;
  }
  _HisRecord r;
  r.zone = 7;
  r.number = 33;
  // Using 2 here pins that a finished value other than 1 still reads as "Finished".
  r.finished = 2;
  EXPECT_EQ(HistoryRow(texts, r).zone, "Zone 7");
  EXPECT_EQ(HistoryRow(texts, r).number, "33");
  EXPECT_EQ(HistoryRow(texts, r).status, "Finished");
  r.finished = 0;
  EXPECT_EQ(HistoryRow(texts, r).status, "Running");
}

TEST(HistoryRules, ADetailButtonTakesOnlyARowThatIsThere) {
  std::vector<_HisRecord> rows(3);
  for (int i = 0; i < 3; ++i) rows[i].matchId = 50 + i;
  // -1 and 3 lie just outside the valid indexes 0 to 2 of three rows, so both ends of the range
  // check are covered.
  for (int n : {-1, 3, 1000}) EXPECT_FALSE(HistoryRowAt(rows, n)) << n;
  EXPECT_EQ(HistoryRowAt(rows, 0)->matchId, 50);
  EXPECT_EQ(HistoryRowAt(rows, 2)->matchId, 52);
  EXPECT_FALSE(HistoryRowAt({}, 0));
}

TEST(RankingRules, MyRankIsTheFirstExactNickname) {
  auto row = [](int rank, const char* nick, int score) {
    _DetailRank r;
    r.rank = rank;
    CopyFixedText(r.nickname, nick);
    r.score = score;
    return r;
  };
  // "Annabel" starts with the nickname, "ann" differs only in case, and the fourth row repeats it
  // with a lower score. The answer 3 and 700 therefore needs an exact, case-sensitive match that
  // stops at the first hit.
  const std::vector<_DetailRank> rows = {row(1, "Annabel", 900), row(2, "ann", 800), row(3, "Ann", 700),
                                         row(4, "Ann", 600)};
  int rank = 0, score = 0;
  GetMyRankAndScore(rows, "Ann", rank, score);
  EXPECT_EQ(rank, 3);
  EXPECT_EQ(score, 700);
  // These odd values show that a search without a match leaves both outputs as the caller set
  // them, so callers must initialise them.
  rank = -7;
  score = -8;
  for (const char* nick : {"An", "ANN", ""}) {
    GetMyRankAndScore(rows, nick, rank, score);
    EXPECT_EQ(rank, -7) << nick;
    EXPECT_EQ(score, -8) << nick;
  }
}

// ---- Match areas

TEST(MatchAreaRules, RoadButtonGate) {
  struct Case {
    bool invalid, unlocked, exists;
    MatchAreaGate gate;
    const char* tip;
  };
  // The rows fix the order of the checks. An invalid area is Maintained whatever the other flags
  // say; next, one that does not exist is Missing even when it is also locked; Locked needs an
  // area that exists. Open has an empty tip.
  const Case cases[] = {
      {true, true, true, MatchAreaGate::Maintained, "match_server_maintain"},
      {true, false, false, MatchAreaGate::Maintained, "match_server_maintain"},
      {false, false, true, MatchAreaGate::Locked, "match_lock"},
      {false, false, false, MatchAreaGate::Missing, "no_have_match_area"},
      {false, true, false, MatchAreaGate::Missing, "no_have_match_area"},
      {false, true, true, MatchAreaGate::Open, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GateMatchArea(c.invalid, c.unlocked, c.exists), c.gate) << c.invalid << c.unlocked << c.exists;
    EXPECT_STREQ(MatchAreaGateTip(c.gate), c.tip);
  }
}

TEST(MatchAreaRules, PopupTags) {
  struct Case {
    int tag;
    MatchAreaAction action;
  };
  // Tags 0 to 4999 are rooms, 5000 and 5001 are the popup's own buttons, and second-row rooms
  // start at 10000. The gap from 5002 to 9999 and negative tags map to None.
  const Case cases[] = {
      {5000, MatchAreaAction::Close},          {5001, MatchAreaAction::CloseAndRooms},
      {0, MatchAreaAction::Room},              {4999, MatchAreaAction::Room},
      {5002, MatchAreaAction::None},           {9999, MatchAreaAction::None},
      {10000, MatchAreaAction::SecondRowRoom}, {10003, MatchAreaAction::SecondRowRoom},
      {-1, MatchAreaAction::None},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchAreaTagAction(c.tag), c.action) << c.tag;
  EXPECT_EQ(MatchAreaRoomTag(3), 3);
  EXPECT_EQ(MatchAreaRoomTag(4999), 4999);
  // Room 5000 would collide with the Close tag, so from there on 10000 is added, giving 15000.
  // Rooms up to 4999 keep their number.
  EXPECT_EQ(MatchAreaRoomTag(5000), 15000);
  EXPECT_EQ(MatchAreaRoomTag(-4), -4);
  // INT_MAX + 10000 does not fit an int, so the result has to be a negative tag, which
  // MatchAreaTagAction maps to None.
  EXPECT_LT(MatchAreaRoomTag(INT_MAX), 0) << "no button rather than a wrapped tag";
}

// ---- Texts

struct TextCase {
  const char* dict;  // "" for a top-level key
  const char* key;
  // The values in the order the text's placeholders take them; their number selects the call in
  // the test below.
  std::vector<FormatArg> args;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TextCase. A failing case then prints as "prompt_text/2", or as the bare key when dict is empty.
void PrintTo(const TextCase& c, std::ostream* os) { *os << (*c.dict ? c.dict : "") << (*c.dict ? "/" : "") << c.key; }

class MatchScreenTexts : public testing::TestWithParam<TextCase> {};

TEST_P(MatchScreenTexts, ArePresentAndFillWithTheScreensArguments) {
  const TextCase& c = GetParam();
  const engine::Value& text = *c.dict ? Texts()[c.dict][c.key] : Texts()[c.key];
  // Stops here if the key is missing or holds another type, since the checks below read it as a
  // string.
  ASSERT_TRUE(text.isString());
  EXPECT_FALSE(text.asString().empty());
  std::string out;
  bool ok = false;
  // A braced argument list has its length fixed at compile time, so each argument count needs its
  // own call. A row with three arguments fails until a case is added here.
  switch (c.args.size()) {
    case 0: ok = TryFormatText(text.asString(), {}, out); break;
    case 1: ok = TryFormatText(text.asString(), {c.args[0]}, out); break;
    case 2: ok = TryFormatText(text.asString(), {c.args[0], c.args[1]}, out); break;
    default: FAIL() << "the screens pass at most two arguments";
  }
  EXPECT_TRUE(ok) << text.asString();
}

// Typed long long so the fee texts are tried with a 64-bit argument; a plain 300 would be passed
// as an int, while fees can reach 10000000000 as tested above.
const long long kFee = 300;

// Each row runs as a test of its own, so one bad key does not hide the others. A new text on these
// screens is covered only once it has a row here.
INSTANTIATE_TEST_SUITE_P(
    Keys, MatchScreenTexts,
    testing::ValuesIn(std::vector<TextCase>{
        // Loading boxes and the server's session end.
        {"", "connect_server", {}},
        {"", "get_signup_info", {}},
        {"", "loading_data", {}},
        {"", "force_exit_play", {}},
        {"", "match_lock", {}},
        {"", "no_have_match_area", {}},
        {"", "match_server_maintain", {}},
        // The sign-up dialog.
        {"ask_signup_text", "input_man_count", {}},
        {"ask_signup_text", "howmanybuy", {}},
        {"ask_signup_text", "entry_fee_gold", {kFee}},
        {"ask_signup_text", "entry_fee_ticket", {kFee, "Gold ticket"}},
        {"ask_signup_text", "settle_account_times", {4}},
        {"ask_signup_text", "match_times", {5}},
        {"prompt_text", "sign_more_numb", {5}},
        // Refusals and their buttons.
        {"prompt_text", "0", {}},
        {"prompt_text", "1", {}},
        {"prompt_text", "2", {}},
        {"prompt_text", "3", {}},
        {"prompt_text", "4", {}},
        {"prompt_text", "full_of_people", {}},
        {"prompt_text", "server_repair", {}},
        {"prompt_text", "match_is_end", {}},
        {"prompt_text", "over_signup_time", {}},
        {"prompt_text", "match_signup_end", {}},
        // The match-end panel's captions.
        {"finish_game_text", "4", {}},
        {"finish_game_text", "5", {}},
        {"finish_game_text", "7", {}},
        // The boards.
        {"today_match_info_text", "time", {}},
        {"today_match_info_text", "zone", {}},
        {"today_match_info_text", "3", {}},
        {"today_match_info_text", "status", {}},
        {"today_match_info_text", "which_zone", {3}},
        {"today_match_info_text", "match_st_true", {}},
        {"today_match_info_text", "match_st_false", {}},
        {"today_match_rank_text", "title", {}},
        {"zone_detail_info_text", "detail_title", {}},
        {"zone_detail_info_text", "detail_text_1", {}},
        {"zone_detail_info_text", "detail_text_2", {}},
        // The congratulation panel.
        {"congratulation_text", "title", {}},
        {"congratulation_text", "score", {}},
        {"congratulation_text", "rank", {2}},
        {"congratulation_text", "unlock", {}},
        {"congratulation_text", "go", {}},
    }));

// The captions are shown through "%s": the text itself must be plain.
TEST(MatchScreenTexts, CaptionsShowAsTheyStand) {
  for (const char* key : {"4", "5", "7"}) {
    const std::string caption = Texts()["finish_game_text"][key].asString();
    EXPECT_EQ(FormatText("%s", {caption}), caption) << key;
  }
  // The round trip above compares a caption with itself, so this pins one of them to its actual
  // wording.
  EXPECT_EQ(Texts()["finish_game_text"]["7"].asString(), "Challenges left");
}

}  // namespace
