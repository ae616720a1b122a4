/*
 * A layer that lists match rooms in a scrolling table and slides in and out sideways.
 * Initialisation publishes it through g_pMatch, and the first entry into a scene builds the
 * artwork and the table, with the layer itself as data source and delegate. The table then asks
 * back for a row count and for each cell. The count comes from CMatchData but the cell contents
 * from the sorted list in CMatchAreaData, so the two have to describe the same rooms.
 */
#include "online/Match.h"

#include <vector>

#include "app/GameScene.h"
#include "data/MatchData.h"
#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Create.h"
#include "online/MatchAreaData.h"
#include "online/MatchPopup.h"
#include "online/MatchUiData.h"
#include "ui/CustomTableViewCell.h"

using namespace engine;

// Does not own the layer; it points to the one initialised last and is null once that one is
// destroyed.
CMatch* g_pMatch = nullptr;

namespace {

constexpr Size kBackgroundSize{479, 614};
constexpr float kSlideHeightRatio = 0.075f;  // the list sits this much of the screen higher

}  // namespace

CMatch* CMatch::create() { return createAutoreleased<CMatch>(); }

bool CMatch::init() {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  g_pMatch = this;
  // Claims touches without keeping them from the main interface's buttons.
  match_popup::ClaimTouches(this, false);
  return true;
}

CMatch::~CMatch() {
  // A newer layer may already have replaced the pointer, and destroying the older one must not
  // clear it.
  if (g_pMatch == this) g_pMatch = nullptr;
}

void CMatch::onEnter() {
  CCommonLayer::onEnter();
  // A layer can enter a scene more than once; without this check a second entry would add the
  // sprites and the table again.
  if (built_) return;
  built_ = true;
  CMatchUiData::Instance()->AddPicToUI(this);
  match_popup::AddCentredBackground(this, "match_bg_1.png", kBackgroundSize, 0, -1);
  // Above the layout's own title band, which the list file stacks at order 1.
  AddSprite("match_bg_3.png", {0.5f, 0.224f}, 1, 0);
  AddSprite("match_title.png", {0.5f, 0.224f}, 1, 0);
  // The four corners share one ornament, mirrored into place.
  struct Corner {
    Vec2 at;
    bool flipX, flipY;
  };
  for (const Corner& c : {Corner{{0.107f, 0.735f}, false, false}, Corner{{0.894f, 0.735f}, true, false},
                          Corner{{0.894f, 0.331f}, true, true}, Corner{{0.107f, 0.331f}, false, true}}) {
    Sprite* s = AddSprite("match_icon_1.png", c.at, 0, 0);
    s->setFlippedX(c.flipX);
    s->setFlippedY(c.flipY);
  }

  TableView* table = TableView::create(this, kTableSize);
  table->setDirection(ScrollDirection::Vertical);
  table->setVerticalFillOrder(VerticalFillOrder::TopDown);
  table->setDelegate(this);
  table->setPosition(PointFromCoorTag({0.08f, 0.8f}, 0));
  addChild(table, 1);
  setMainTableView(table);
  // Comes last, so the direction, fill order and delegate are already set when the table asks for
  // its rows.
  table->reloadData();
}

// On a visible height of 960 this gives 72. Opening and closing share it, so the layer moves in a
// straight horizontal line.
float CMatch::SlideY() const { return kSlideHeightRatio * visibleSize_.height; }

void CMatch::OpenUiEffect(AllUiStartTag) {
  CStateMachine* flags = CStateMachine::Instance();
  // Stays false until the last step of the sequence, 0.5 + 4 * 0.1 = 0.9 seconds later.
  flags->SetOpenUiFinish(false);
  // In from the side of the screen the player came from: the level road lies to the left.
  const float startX = flags->GetLastUiStatus() == StartTagSliderRoad ? -visibleSize_.width : visibleSize_.width;
  const float y = SlideY();
  setPosition(startX, y);
  // Overshoots and settles back in four shrinking swings: 20 - 40 + 30 - 20 + 10 = 0.
  runAction(Sequence::create(MoveTo::create(0.5f, {20, y}), MoveBy::create(0.1f, {-40, 0}),
                             MoveBy::create(0.1f, {30, 0}), MoveBy::create(0.1f, {-20, 0}),
                             MoveBy::create(0.1f, {10, 0}),
                             CallFunc::create([] { CStateMachine::Instance()->SetOpenUiFinish(true); })));
}

void CMatch::CloseUiEffect(AllUiStartTag next) {
  if (game_scene) game_scene->StartUiWithTag();
  setCloseUiEffectTag(true);
  // Ends an opening slide still in progress, so that two moves do not compete for the position.
  stopAllActions();
  // The exit side follows the screen that comes next, while the entry side followed the one
  // before.
  const float x = next == StartTagSliderRoad ? -visibleSize_.width : visibleSize_.width;
  runAction(Sequence::create(MoveTo::create(0.5f, {x, SlideY()}), CallFunc::create([this] { buttonCallback(this); })));
}

ssize_t CMatch::numberOfCellsInTableView(TableView*) {
  std::vector<_QZRoom> rooms;
  CMatchData::Instance()->GetSecondRoomInfoFromList(&rooms);
  return static_cast<ssize_t>(rooms.size());
}

TableViewCell* CMatch::tableCellAtIndex(TableView* table, ssize_t idx) {
  // A cell already on show is handed back as it is, without being filled again from the room list.
  if (TableViewCell* shown = table->cellAtIndex(idx)) return shown;
  CustomTableViewCell* cell = CustomTableViewCell::create();
  const std::vector<_QZRoom> rooms = CMatchAreaData::Instance()->GetRoomListAfterSort();
  // Covers a sorted list shorter than the reported count: with 5 rows announced and 4 rooms
  // sorted, index 4 gets a blank cell instead of a read past the end.
  if (idx < 0 || idx >= static_cast<ssize_t>(rooms.size())) return cell;
  const _QZRoom& room = rooms[static_cast<size_t>(idx)];
  match_popup::FillRoomCell(this, cell, table, room, room.maxrequest);
  return cell;
}
