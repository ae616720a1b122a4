#pragma once
// The seize-treasure screen without its nodes: what it shows, what it remembers between views
// and what each button decides. CSeizeTreasure keeps one of these and builds its views from it;
// tests drive it directly.
//
// Every figure here comes from the treasure server, so each rule is written to stay sound with
// odd values (a total of 0 shares, negative counts, a page past the last).
//
// Sections: 1. tables; 2. saved offsets and the shop arrow; 3. tabs; 4. share-number pages;
// 5. purchase; 6. draw calculation.
#include <string>

// What the one table view of the screen lists.
enum SeizeTableMode {
  SeizeTableNone = 0,
  SeizeTableShop = 6,
  SeizeTablePastLottery = 7,
  SeizeTableRecordRunning = 13,
  SeizeTableRunningNumbers = 15,
  SeizeTableRecordEnd = 20,
  SeizeTableCalculation = 21,
  SeizeTableEndNumbers = 22,
};

// Which sub-tab the records view shows.
enum RecordMode { RecordModeRunning = 1, RecordModeEnd = 2 };

// Where the draw calculation was opened from, so its back button knows where to go.
enum ClickWhichDetail { ClickDetailNone = 0, ClickDetailFromPast = 1, ClickDetailFromRecordEnd = 2 };

// Button tags of the screen.
enum SeizeTreasureTag {
  SeizeTagClose = 0,
  SeizeTagShopTab = 2,
  SeizeTagRecordTab = 3,
  SeizeTagReadmeTab = 4,
  SeizeTagDetailBack = 5,
  SeizeTagPastLottery = 7,
  SeizeTagFormula = 8,
  SeizeTagBuy = 9,
  SeizeTagPlus = 10,
  SeizeTagMinus = 11,
  SeizeTagBack = 12,
  SeizeTagRunningSubTab = 13,
  SeizeTagRunningFirst = 16,
  SeizeTagRunningLast = 17,
  SeizeTagRunningPrevious = 18,
  SeizeTagRunningNext = 19,
  SeizeTagEndSubTab = 20,
  SeizeTagEndFirst = 23,
  SeizeTagEndLast = 24,
  SeizeTagEndPrevious = 25,
  SeizeTagEndNext = 26,
  // Labels the purchase reply rewrites, and the page label.
  SeizeTagRemainLabel = 100,
  SeizeTagCouponLabel = 101,
  SeizeTagPageLabel = 102,
  // The success animation: its child tag and its player id.
  SeizeTagSuccessFlash = 101,
};

struct SeizeCellSize {
  float width = 0;
  float height = 0;
};

// A table's vertical scroll offset kept while the player is in another view.
struct SeizeSavedOffset {
  // 2^31: no offset saved (no real table scrolls that far).
  static constexpr float kNone = 2147483648.0f;
  float value = kNone;
  bool recording = false;  // the table's scrolling is being written into value

  bool IsSaved() const { return value != kNone; }
  void Forget() { value = kNone; }
};

// What a tab or sub-tab press does.
enum class SeizeTabStep {
  Reselect,       // the tab is already the clicked one: shown selected again, nothing sent, no sound
  OpenShop,       // the shop again, from the server (203)
  OpenRecords,    // the records view on the running sub-tab (204)
  OpenReadme,     // the instructions
  RefreshRunning, // the running sub-tab reloaded (204)
  RefreshEnd,     // the ended sub-tab reloaded (208)
  Nothing,
};

// What a page button does to the page, and whether that page is asked for.
struct SeizePageStep {
  int page = 0;
  bool ask = false;
};

// The first buying rule that applies.
enum class SeizeBuyStep {
  Nothing,            // nothing asked for
  MorePeoplePrompt,   // more than the player may buy: the prompt offers the cap
  RewardingPrompt,    // nothing left: the draw is under way
  NoMoneyTip,         // not enough coupons for the price
  Send,               // request 202
};

// What a purchase reply does.
enum class SeizeBuyReplyStep {
  Bought,           // update the detail in place and play the success animation
  TreasureGone,     // -2
  NoSharesLeft,     // -3
  PurchasesUsedUp,  // -4
  Nothing,
};

class CSeizeTreasureModel {
 public:
  // -------------------------------------------------------------------------------------------
  // 1. Tables

  int tableMode = SeizeTableNone;
  // The number of cells the table lists in `mode`, given the lengths of the store's lists.
  struct ListSizes {
    int shop = 0, past = 0, running = 0, runningNumbers = 0, ended = 0, calculation = 0, endNumbers = 0;
  };
  static int CellCount(int mode, const ListSizes& sizes);
  // The cell size of `mode`; 0 by 0 for a mode that lists nothing.
  static SeizeCellSize CellSize(int mode);

  // -------------------------------------------------------------------------------------------
  // 2. Saved offsets and the shop arrow

  SeizeSavedOffset shopOffset, pastOffset, runningOffset, endOffset;
  // The shop's arrow flag: a scroll below 0 sets it (the arrow shows), one back at 0 or above
  // clears it (the arrow hides). A fresh shop shows the arrow with the flag clear, so the arrow
  // stays until the list was once scrolled below 0 and back.
  bool arrowShown = false;

  // The offset of the view `mode` shows, or null for a table whose offset is not kept.
  SeizeSavedOffset* OffsetOf(int mode);
  // The table of the current mode scrolled to `y`. Returns whether the arrow must change; then
  // `arrowVisible` says to what.
  bool OnScroll(float y, bool& arrowVisible);

  // -------------------------------------------------------------------------------------------
  // 3. Tabs

  RecordMode recordMode = RecordModeRunning;
  // The tab `tag` pressed while `clicked` is the clicked button of the store.
  static SeizeTabStep OnSpecialBt(int tag, int clicked);
  // Turning a tab on: the shop and the records set their table mode, the shop and the
  // instructions forget the records' offsets.
  void TabTurnedOn(int tag);

  // -------------------------------------------------------------------------------------------
  // 4. Share-number pages

  // "page/last" as the page label shows it: page + 1 and last + 1, both 0 without a share.
  static std::string PageLabel(int page, int lastPage, int shares);
  // A page button pressed on page `page` of `lastPage` (both counted from 0).
  enum PageButton { PageFirst = 0, PageLast = 1, PagePrevious = 2, PageNext = 3 };
  static SeizePageStep OnPageButton(PageButton button, int page, int lastPage);

  // -------------------------------------------------------------------------------------------
  // 5. Purchase

  int sharesInBox = 1;           // what plus and minus wrote last
  bool successPromptPending = false;

  // The purchase cap: the smaller of the shares the player may buy and the player's coupons.
  static int PurchaseCap(int canBuy, int coupons);
  // What plus and minus write into the box holding `v`.
  static int PlusValue(int v, int cap);
  static int MinusValue(int v);
  // The buying rules in order for `asked` shares, with the cap, the shares left, the coupons
  // per share and the player's coupons.
  static SeizeBuyStep CheckBuy(int asked, int cap, int remaining, int price, int coupons);
  static SeizeBuyReplyStep OnBuyReply(int result);
  // True when the purchase bought fewer shares than were asked for.
  static bool IsPartSuccess(int bought, int asked) { return bought < asked; }

  // -------------------------------------------------------------------------------------------
  // 6. Draw calculation

  ClickWhichDetail detailSource = ClickDetailNone;
  // A buyer's name as the calculation shows it: whole up to 12 bytes, else the longest head of
  // at most 12 bytes that ends between two characters, then "...".
  static std::string CutName(const std::string& name);
};
