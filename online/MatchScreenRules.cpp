/*
 * Holds the decisions of the match screens as plain functions: each result depends on the
 * arguments alone, and no state is kept between calls. Some functions work in pairs and must
 * change together: FinishGameButtons hands out the tags FinishGameClick reads, GateMatchArea picks
 * the gate MatchAreaGateTip names, and MatchAreaRoomTag makes the tags MatchAreaTagAction sorts.
 */
#include "online/MatchScreenRules.h"

#include <algorithm>
#include <climits>

#include "ui/FormatText.h"

// ---------------------------------------------------------------------------------------------
// Room list

std::vector<_QZRoom> RoomsInKeyOrder(const std::vector<_QZRoom>& published) {
  // Sorts the keys alone and then looks each one up again. Rooms A, B, C with keys 3, 1, 3 give
  // keys 1, 3, 3 and so the list B, A, A.
  std::vector<int> keys;
  keys.reserve(published.size());
  for (const _QZRoom& r : published) keys.push_back(r.maxrequest);
  std::stable_sort(keys.begin(), keys.end());
  std::vector<_QZRoom> out;
  out.reserve(keys.size());
  for (int key : keys) {
    // The search always succeeds, because each key was taken from this same list; that is what
    // allows the dereference below.
    auto first = std::find_if(published.begin(), published.end(), [key](const _QZRoom& r) { return r.maxrequest == key; });
    out.push_back(*first);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Sign-up dialog

int PlusChallenges(int typed, int canBuy) {
  // The limit is tested first, so a number above it is pulled back down. With 5 to buy, 4 gives 5,
  // 9 gives 5 and -2 gives 0.
  if (typed >= canBuy) return canBuy;
  if (typed >= 0) return typed + 1;
  return 0;
}

int MinusChallenges(int typed) { return typed > 1 ? typed - 1 : 1; }

SignUpCheck CheckSignUp(int chosen, int canBuy) {
  // Tested before the limit, so choosing 0 when nothing can be bought does nothing instead of
  // raising the notice.
  if (chosen <= 0) return SignUpCheck::Nothing;
  if (chosen > canBuy) return SignUpCheck::TooMany;
  return SignUpCheck::Send;
}

std::optional<std::string> EntryFeeText(const engine::Value& askTexts, const EntryFee& fee, int times) {
  // Counts and prices are the server's; their product may not fit an int.
  switch (fee.feeType) {
    case 1:
      // One factor is widened before multiplying, so the product is computed in 64 bits: 100000
      // times 50000 gives 5000000000, which a 32-bit int cannot hold.
      return FormatText(askTexts["entry_fee_gold"].asString(), {static_cast<long long>(times) * fee.goldEachTime});
    case 2:
    case 3:
      return FormatText(askTexts["entry_fee_ticket"].asString(),
                        {static_cast<long long>(times) * fee.couponEachTime, fee.couponName});
    default:
      return std::nullopt;
  }
}

// ---------------------------------------------------------------------------------------------
// Match-end panel

std::vector<FinishButton> FinishGameButtons(int mode) {
  // Both modes share this leave button, and their other button carries the same tag 0. What a
  // click means is therefore settled by the remaining count in FinishGameClick, not by the tag
  // alone.
  constexpr FinishButton kLeave{"com_pink_bt.png", "match_end_text_4.png", 1.0f, 0.709f, kFinishLeaveTag};
  switch (mode) {
    case FinishMatchChallengesRemain:
      return {{"com_green_middle_bt.png", "match_end_text_3.png", 1.0f, 0.291f, kFinishAgainTag}, kLeave};
    case FinishMatchNoChallengeLeft:
      return {{"com_green_big_bt.png", "tip_text_5.png", 0.829f, 0.291f, kFinishAgainTag}, kLeave};
    default:
      return {};
  }
}

FinishGameAction FinishGameClick(int tag, int remaining) {
  // Any count other than 0, a negative one included, is treated as challenges left;
  // RemainChallengesFont draws the same line.
  const bool left = remaining != 0;
  if (tag == kFinishAgainTag) return left ? FinishGameAction::ReMatch : FinishGameAction::SignUpAgain;
  if (tag == kFinishLeaveTag) return left ? FinishGameAction::AbandonPrompt : FinishGameAction::ReturnToHub;
  return FinishGameAction::None;
}

NumberFont RemainChallengesFont(int remaining) {
  if (remaining != 0) return {"fonts/white_blue_fnt.fnt", 0.8f, -5};
  return {"fonts/purple_fnt_1.fnt", 0.6f, -7};
}

// ---------------------------------------------------------------------------------------------
// Top ten

TenTopClick RankTenTopClick(bool closing, int tag) {
  // The closing state is tested before the tag, so even a share click during the shrink removes
  // the board.
  if (closing) return TenTopClick::Remove;
  if (tag == 0 || tag == 1) return TenTopClick::StartClose;
  if (tag == 2) return TenTopClick::Share;
  return TenTopClick::None;
}

// ---------------------------------------------------------------------------------------------
// Today's matches and the match ranking

HistoryRowTexts HistoryRow(const engine::Value& texts, const _HisRecord& row) {
  HistoryRowTexts out;
  // The server's text starts with four characters of its own (the year) that the row leaves out.
  const std::string time = FixedText(row.matchTime);
  // A text of four characters or fewer leaves the time empty; "2019abcd" would give "abcd".
  if (time.size() > 4) out.time = time.substr(4);
  out.zone = FormatText(texts["which_zone"].asString(), {row.zone});
  out.number = std::to_string(row.number);
  out.status = texts[row.finished != 0 ? "match_st_true" : "match_st_false"].asString();
  return out;
}

std::optional<_HisRecord> HistoryRowAt(const std::vector<_HisRecord>& rows, int n) {
  // The negative test comes first, so the cast to an unsigned type only sees values of 0 and up.
  if (n < 0 || static_cast<size_t>(n) >= rows.size()) return std::nullopt;
  return rows[static_cast<size_t>(n)];
}

void GetMyRankAndScore(const std::vector<_DetailRank>& rows, const std::string& nickname, int& rank, int& score) {
  for (const _DetailRank& row : rows) {
    // The search stops at the first match. Since a miss writes nothing, the caller must set rank
    // and score to its defaults beforehand.
    if (FixedText(row.nickname) == nickname) {
      rank = row.rank;
      score = row.score;
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Match areas

MatchAreaGate GateMatchArea(bool invalid, bool unlocked, bool exists) {
  if (invalid) return MatchAreaGate::Maintained;
  // An area that is locked but published gives Locked; an unpublished one gives Missing whether
  // locked or not.
  if (!unlocked) return exists ? MatchAreaGate::Locked : MatchAreaGate::Missing;
  return exists ? MatchAreaGate::Open : MatchAreaGate::Missing;
}

const char* MatchAreaGateTip(MatchAreaGate gate) {
  switch (gate) {
    case MatchAreaGate::Maintained: return "match_server_maintain";
    case MatchAreaGate::Locked: return "match_lock";
    case MatchAreaGate::Missing: return "no_have_match_area";
    case MatchAreaGate::Open: return "";
  }
  // Reached only by a value outside the enumerators, which gets the same empty key as Open.
  return "";
}

MatchAreaAction MatchAreaTagAction(int tag) {
  // The two exact tags are matched before the ranges. Tags 5002 to 9999 and negative ones fit no
  // case and give None.
  if (tag == kMatchAreaCloseTag) return MatchAreaAction::Close;
  if (tag == kMatchAreaRoomListTag) return MatchAreaAction::CloseAndRooms;
  if (tag >= 0 && tag < kMatchAreaCloseTag) return MatchAreaAction::Room;
  if (tag >= kMatchAreaSecondRowBase) return MatchAreaAction::SecondRowRoom;
  return MatchAreaAction::None;
}

int MatchAreaRoomTag(int key) {
  // Key 4999 stays 4999 and key 5000 becomes 15000. A negative key comes back unchanged, which
  // MatchAreaTagAction answers with None.
  if (key < kMatchAreaCloseTag) return key;
  // The bound is checked before adding so the sum cannot overflow: with a 32-bit int, 2147473647
  // is the largest key that still gets a tag, and a larger one gives -1.
  return key <= INT_MAX - kMatchAreaSecondRowBase ? key + kMatchAreaSecondRowBase : -1;
}
