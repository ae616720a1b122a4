#pragma once
// The rules of the match screens that do not need a node: the order of the room list, the
// sign-up dialog's plus, minus and sign-up check and its fee line, the match-end panel's
// buttons and number fonts, the rows of today's matches, the player's line on a match ranking,
// and which way a match-area button or a road button goes.
//
// The screens call these and only place what they return, so the rules can be tried case by
// case without a scene.
#include <optional>
#include <string>
#include <vector>

#include "data/Records.h"
#include "engine/data/Value.h"

// ---------------------------------------------------------------------------------------------
// Room list

// Every room of `published` in ascending key order (`maxrequest`). Rooms sharing a key all
// show as the first of them in published order, so the list keeps one entry per room but a
// duplicated key never shows two different names.
std::vector<_QZRoom> RoomsInKeyOrder(const std::vector<_QZRoom>& published);

// ---------------------------------------------------------------------------------------------
// Sign-up dialog

// The number plus writes for the number in the input: the purchasable count once the number
// has reached it, otherwise one more (from 0 for a negative number).
int PlusChallenges(int typed, int canBuy);
// The number minus writes: one less, never below 1.
int MinusChallenges(int typed);

enum class SignUpCheck {
  Nothing,  // 0 or fewer chosen: the button does nothing at all
  TooMany,  // more than can be bought: the notice that offers the purchasable count
  Send,     // the request goes out
};
SignUpCheck CheckSignUp(int chosen, int canBuy);

// What the fee line needs of the login reply.
struct EntryFee {
  int feeType = 0;  // 1 gold, 2 and 3 tickets
  int goldEachTime = 0;
  int couponEachTime = 0;
  std::string couponName;  // already cut at its "("
};

// The fee line for `times` challenges from the "ask_signup_text" texts; nothing for a fee type
// other than 1, 2 and 3.
std::optional<std::string> EntryFeeText(const engine::Value& askTexts, const EntryFee& fee, int times);

// ---------------------------------------------------------------------------------------------
// Match-end panel

struct FinishButton {
  const char* frame;
  const char* caption;  // the caption picture on it
  float captionScale;
  float x;  // ratio of the screen width; both sit at the same height
  int tag;
};

// Tags of the match-end panel's buttons.
inline constexpr int kFinishAgainTag = 0;
inline constexpr int kFinishLeaveTag = 3;

// The buttons of a panel mode (FinishMatchUiTag): play again and leave with challenges left,
// sign up again and leave without, none for any other mode.
std::vector<FinishButton> FinishGameButtons(int mode);

// What the play scene does with a click on the panel, by the challenges still left.
enum class FinishGameAction {
  ReMatch,        // 0 with challenges left: the re-match request
  SignUpAgain,    // 0 without: the sign-up dialog
  AbandonPrompt,  // 3 with challenges left: ask before leaving them
  ReturnToHub,    // 3 without: the panel goes and the hub comes back
  None,
};
FinishGameAction FinishGameClick(int tag, int remaining);

struct NumberFont {
  const char* file;
  float scale;
  float kerning;
};
// The font of the remaining-challenges number: the white-blue of the other figures while some
// are left, the big purple of the score for none.
NumberFont RemainChallengesFont(int remaining);

// ---------------------------------------------------------------------------------------------
// Top ten

// What the play scene does with a report of the top-ten board: once its close has started any
// report removes it (the end of the effect, or a click during it); before that 0 and 1 start
// the close and 2 shares.
enum class TenTopClick { Remove, StartClose, Share, None };
TenTopClick RankTenTopClick(bool closing, int tag);

// ---------------------------------------------------------------------------------------------
// Today's matches and the match ranking

// Row buttons carry the row's index; 1000 and 1001 are the board's close.
inline constexpr int kTodayMatchCloseTag = 1000;
inline constexpr int kTodayMatchCloseTag2 = 1001;
inline constexpr int kTodayMatchRowTags = 1000;

// The texts of one row of today's matches, from the "today_match_info_text" texts.
struct HistoryRowTexts {
  std::string time;    // the record's text without its first four characters
  std::string zone;    // "which_zone" with the zone number
  std::string number;  // the last figure
  std::string status;  // finished or not
};
HistoryRowTexts HistoryRow(const engine::Value& texts, const _HisRecord& row);

// The row a detail button of index `n` asks about; none outside the list.
std::optional<_HisRecord> HistoryRowAt(const std::vector<_HisRecord>& rows, int n);

// The rank and score of the first row whose nickname is exactly `nickname`; both are left as
// they were when no row has it.
void GetMyRankAndScore(const std::vector<_DetailRank>& rows, const std::string& nickname, int& rank, int& score);

// ---------------------------------------------------------------------------------------------
// Match areas

// What a match-area button of the level road (tags 1000 to 9999) leads to.
enum class MatchAreaGate {
  Maintained,  // the tip "match_server_maintain"
  Locked,      // the tip "match_lock"
  Missing,     // the tip "no_have_match_area"
  Open,        // the area's popup
};
// `invalid` wins over everything; a locked area that does not exist says it is missing.
MatchAreaGate GateMatchArea(bool invalid, bool unlocked, bool exists);
// The tip key of a gate that does not open; "" for Open.
const char* MatchAreaGateTip(MatchAreaGate gate);

// Tags of the match-area popup.
inline constexpr int kMatchAreaCloseTag = 5000;
inline constexpr int kMatchAreaRoomListTag = 5001;
inline constexpr int kMatchAreaSecondRowBase = 10000;

enum class MatchAreaAction {
  Close,          // 5000
  CloseAndRooms,  // 5001: closes and opens the room list
  Room,           // 0 to 4999: the tag is the room's key (entry model 1)
  SecondRowRoom,  // 10000 and up: the tag is the key plus 10000 (entry model 2)
  None,
};
MatchAreaAction MatchAreaTagAction(int tag);
// The tag a room button of the popup carries: its key below 5000, else the key plus 10000
// (keys from 5000 up would collide with the popup's own buttons).
int MatchAreaRoomTag(int key);
