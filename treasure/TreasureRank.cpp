/*
 * Shows a ranking layer with two tabs, gold and experience, that slides in from the left over the
 * main interface. Choosing a tab records the choice in the rank store, empties that board's list,
 * asks for new rows and starts a per-frame poll of the board's success flag. When the flag is set,
 * the poll stops itself and a table is built whose cells are read back from the store. The tab
 * recorded in the store decides which list the table shows, so it must be set before a table is
 * built.
 */
#include "treasure/TreasureRank.h"

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/HostBridge.h"
#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/Create.h"
#include "treasure/TreasureRankData.h"
#include "ui/CustomTableViewCell.h"
#include "ui/Muisc.h"
#include "ui/UiLinks.h"

using namespace engine;

// Sections: 1. making and opening; 2. layout; 3. tabs and polls; 4. table cells.

namespace {

constexpr Size kBackgroundSize{479, 614};
constexpr float kOpenHeightRatio = 0.075f;  // the layer sits this much of the screen higher
constexpr Color3B kRed{175, 49, 38};
constexpr const char* kPlaceFont = "fonts/purple_fnt_1.fnt";
constexpr const char* kValueFont = "fonts/main_gold_fnt_2.fnt";
constexpr const char* kTextFont = "fonts/fangzhengshuiyun.TTF";
constexpr Size kValueBox{148, 66};
// Indexed by row number in tableCellAtIndex, which stops at the third row; the limit there and the
// length of this list must change together.
constexpr const char* kMedals[] = {"t_r_champion.png", "t_r_second.png", "t_r_third.png"};

// A bitmap-font label at `scale` with extra kerning; an empty system label when the font is
// unreadable.
Label* NumberLabel(const std::string& text, const char* font, float scale, float kerning) {
  Label* l = Label::createWithBMFont(font, text);
  if (!l) l = Label::createWithSystemFont(text, "", 20);
  l->setScale(scale);
  l->setAdditionalKerning(kerning);
  return l;
}

// A value in the left-aligned, vertically centred box of the value columns.
Label* ValueLabel(const std::string& text, float kerning) {
  Label* l = NumberLabel(text, kValueFont, 0.8f, kerning);
  // The alignment and the shrinking below both work against this box; a label without fixed
  // dimensions would take the size of its text and have nothing to shrink into.
  l->setDimensions(kValueBox.width, kValueBox.height);
  l->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
  // Large values stay on one line, smaller, inside the box.
  l->setOverflow(Label::Overflow::SHRINK);
  return l;
}

// Falls back to the system font when the TTF label cannot be made, so the colour call does not
// meet a null label.
Label* RedText(const std::string& text) {
  Label* l = Label::createWithTTF(text, kTextFont, 20);
  if (!l) l = Label::createWithSystemFont(text, "", 20);
  l->setTextColor(Color4B(kRed.r, kRed.g, kRed.b, 255));
  return l;
}

// The scene pointer is tested because the layer's polls may run when no hub scene is set.
void EndHubLoading() {
  if (game_scene) game_scene->EndBeingLoading();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 1. Making and opening

CTreasureRank* CTreasureRank::create(const char* background) {
  return createInitialised<CTreasureRank>([background](CTreasureRank* l) { return l->initWithBackground(background); });
}

bool CTreasureRank::initWithBackground(const char* background) {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  // A null background becomes an empty frame name, since building a string from a null pointer is
  // undefined.
  Scale9Sprite* bg = ui_detail::FrameScale9(background ? background : "", "CTreasureRank");
  setSpriteBackGround(bg);
  // The texts are taken only when the entry is a dictionary, as SetUI looks up a key in them;
  // otherwise texts_ keeps the value it had.
  if (const Value* texts = GetSceneTextDict().find("gold_experience_text"); texts && texts->isDict()) texts_ = *texts;

  // Claims touches without swallowing them: the main interface's buttons stay live.
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

void CTreasureRank::onEnter() {
  CCommonLayer::onEnter();
  closeUiEffect_ = false;
  // The gold tab doubles as the mark that the layout exists. Entering again would otherwise add a
  // second menu, background and set of labels, and send another request.
  if (goldTab_) return;  // built on the first entry
  Menu* menu = Menu::create();
  menu->setPosition(0, 0);
  setMenuButton(menu);
  addChild(menu, 1);
  SetUI();
  StartGoldRank();
}

// The finish flag is down while the layer moves and goes up in OpenUiCallback, the last step of
// the sequence. The layer starts one screen width to the left, then x passes through 20, -20, 10
// and -10 to rest at 0, after 0.5 + 4 x 0.1 = 0.9 seconds.
void CTreasureRank::OpenUiEffect(AllUiStartTag) {
  CStateMachine::Instance()->SetOpenUiFinish(false);
  const float y = kOpenHeightRatio * visibleSize_.height;
  setPosition(-visibleSize_.width, y);
  // Overshoots to the right and settles back in four shrinking swings: 20 - 40 + 30 - 20 + 10 = 0.
  runAction(Sequence::create(MoveTo::create(0.5f, {20, y}), MoveBy::create(0.1f, {-40, 0}),
                             MoveBy::create(0.1f, {30, 0}), MoveBy::create(0.1f, {-20, 0}),
                             MoveBy::create(0.1f, {10, 0}), CallFunc::create([this] { OpenUiCallback(); })));
}

void CTreasureRank::OpenUiCallback() { CStateMachine::Instance()->SetOpenUiFinish(true); }

// Stopping the actions first keeps an opening swing that is still running from pulling against the
// slide out. The close callback is the last step of the sequence, so it runs only once the layer
// has left to the left.
void CTreasureRank::CloseUiEffect(AllUiStartTag) {
  if (game_scene) game_scene->StartUiWithTag();
  closeUiEffect_ = true;
  stopAllActions();
  runAction(Sequence::create(MoveTo::create(0.5f, {-visibleSize_.width, kOpenHeightRatio * visibleSize_.height}),
                             CallFunc::create([this] { buttonCallback(this); })));
}

// ---------------------------------------------------------------------------------------------
// 2. Layout

void CTreasureRank::SetUI() {
  if (Scale9Sprite* bg = getSpriteBackGround()) {
    bg->setContentSize(kBackgroundSize);
    bg->setPosition(visibleOrigin_.x + visibleSize_.width / 2, visibleOrigin_.y + visibleSize_.height / 2);
    addChild(bg, 0);
  }
  AddSprite("t_r_bt_bg.png", {0.5f, 0.224f}, 0, 0);
  AddSprite("t_r_bg_1.png", {0.5f, 0.771f}, 3, 0);

  // Both states of a tab are the same picture: the selected tab is the one shown opaque.
  auto makeTab = [this](const char* frame, Vec2 ratio, int tag) {
    // Makes a new sprite on each call: a node can have only one parent, so the four image places
    // of a tab need four sprites even though they show the same picture.
    auto image = [frame] { return ui_detail::FrameSprite(frame, "CTreasureRank"); };
    auto* on = MenuItemSprite::create(image(), image());
    auto* off = MenuItemSprite::create(image(), image());
    ui_detail::CentreItemImages(on);
    ui_detail::CentreItemImages(off);
    auto* tab = MenuItemToggle::createWithCallback([this](Ref* sender) { SpecialBtCallback(sender); },
                                                   std::vector<MenuItem*>{on, off});
    // ShowSelectedTab changes the opacity of the toggle alone; without the cascade its item images
    // would stay opaque and both tabs would look selected.
    tab->setCascadeOpacityEnabled(true);
    tab->setTag(tag);
    tab->setPosition(Ratio(ratio.x, ratio.y));
    getMenuButton()->addChild(tab);
    return tab;
  };
  goldTab_ = makeTab("t_r_gold_bt.png", {0.287f, 0.224f}, TreasureRankGoldTab);
  experienceTab_ = makeTab("t_r_experi_bt.png", {0.713f, 0.224f}, TreasureRankExperienceTab);

  CTreasureRankData* data = CTreasureRankData::Instance();
  // The labels start with the gold figures, as onEnter opens the gold board right after the
  // layout. They keep what they show until HandleGoldRank or HandleExperienceRank writes new
  // numbers.
  Label* rank = NumberLabel(std::to_string(data->GetMyGoldRank()), kPlaceFont, 0.7f, -8);
  rank->setPosition(Ratio(0.144f, 0.77f));
  addChild(rank, 3);
  setLabelMyRank(rank);

  Label* nickname = Label::createWithSystemFont(CPlayerData::Instance()->GetPlayerNickname(), "", 20);
  nickname->setTextColor(Color4B(kRed.r, kRed.g, kRed.b, 255));
  nickname->setPosition(Ratio(0.344f, 0.775f));
  addChild(nickname, 3);
  setLabelNickname(nickname);

  Label* value = ValueLabel(std::to_string(data->GetMyGoldNumb()), -8);
  value->setPosition(Ratio(0.646f, 0.77f));
  addChild(value, 3);
  setLabelMyNumb(value);

  Label* notInRank = RedText(texts_["not_in_rank"].asString());
  notInRank->setPosition(Ratio(0.5f, 0.77f));
  addChild(notInRank, 3);
  setLabelNotInRank(notInRank);

  SetVisibleByRankNumb();
}

// Shows either the player's own line or the not-in-rank text, which share one strip of the layer.
// On the gold board a gold number of 0 means not ranked; on the experience board the line is shown
// whatever the number. The choice rests on the store and not on the labels' text, so it may run
// before the labels are updated.
void CTreasureRank::SetVisibleByRankNumb() {
  CTreasureRankData* data = CTreasureRankData::Instance();
  const bool ranked = data->GetClickWhichSt() == ClickExperienceRank || data->GetMyGoldNumb() != 0;
  for (Label* l : {getLabelMyRank(), getLabelMyNumb(), getLabelNickname()}) {
    if (l) l->setVisible(ranked);
  }
  if (Label* l = getLabelNotInRank()) l->setVisible(!ranked);
}

// ---------------------------------------------------------------------------------------------
// 3. Tabs and polls

void CTreasureRank::SpecialBtCallback(Ref* sender) {
  // The tag set in SetUI tells the tabs apart. Pressing the tab already selected is not filtered
  // out: it clears the board and asks for it again.
  auto* node = dynamic_cast<Node*>(sender);
  if (!node) return;
  if (node->getTag() == TreasureRankGoldTab) StartGoldRank();
  if (node->getTag() == TreasureRankExperienceTab) StartExperienceRank();
  CMuisc::Instance()->PlayEffectWithId(kMusicButtonPress);
}

// The unselected tab is made transparent, not hidden or removed, so it remains in the menu to be
// pressed. Both pointers may be null before SetUI has run.
void CTreasureRank::ShowSelectedTab(int tab) {
  if (goldTab_) goldTab_->setOpacity(tab == TreasureRankGoldTab ? 255 : 0);
  if (experienceTab_) experienceTab_->setOpacity(tab == TreasureRankExperienceTab ? 255 : 0);
}

void CTreasureRank::StartGoldRank() {
  ShowSelectedTab(TreasureRankGoldTab);
  CTreasureRankData::Instance()->SetClickWhichSt(ClickGoldRank);
  if (TableView* t = getTableView()) t->removeFromParent();
  // The stored pointer is cleared along with the removal, because ShowTable removes whatever table
  // it still finds there.
  setTableView(nullptr);
  // A new request: rows and a completion left from an earlier one must not stand for its answer.
  CTreasureRankData::Instance()->ClearGoldRankList();
  CTreasureRankData::Instance()->SetGoldRankSuccess(false);
  if (game_scene) game_scene->AddBeingLoading("loading_resource", 1.5f);
  // The list and the flag are reset before this call; resetting them after it could wipe out an
  // answer that had already come in.
  GetRank(3);
  schedule(&CTreasureRank::GetGoldRankTimer);
}

// Follows the same order as StartGoldRank, with the experience board's own list, flag and poll:
// choose the board, drop the table, reset, ask, then poll.
void CTreasureRank::StartExperienceRank() {
  ShowSelectedTab(TreasureRankExperienceTab);
  CTreasureRankData::Instance()->SetClickWhichSt(ClickExperienceRank);
  if (TableView* t = getTableView()) t->removeFromParent();
  setTableView(nullptr);
  CTreasureRankData::Instance()->ClearExperienceRankList();
  CTreasureRankData::Instance()->SetExperiRankSuccess(false);
  if (game_scene) game_scene->AddBeingLoading("loading_resource", 1.5f);
  engine::log("CTreasureRank::GetExperiRankFromServer");
  GetRank(0);
  schedule(&CTreasureRank::GetExperiRankTimer);
}

// Runs each frame and returns at once until the answer is complete. Lowering the flag and
// unscheduling before the table is built makes one answer count once; the next request schedules
// the poll again.
void CTreasureRank::GetGoldRankTimer(float) {
  CTreasureRankData* data = CTreasureRankData::Instance();
  if (!data->GetGoldRankSuccess()) return;
  EndHubLoading();
  data->SetGoldRankSuccess(false);
  unschedule(&CTreasureRank::GetGoldRankTimer);
  HandleGoldRank();
}

void CTreasureRank::GetExperiRankTimer(float) {
  CTreasureRankData* data = CTreasureRankData::Instance();
  if (!data->GetExperiRankSuccess()) return;
  EndHubLoading();
  data->SetExperiRankSuccess(false);
  unschedule(&CTreasureRank::GetExperiRankTimer);
  HandleExperienceRank();
}

// The table comes from the list and the labels from the player's own figures in the store, so both
// must be stored by the time the success flag goes up.
void CTreasureRank::HandleGoldRank() {
  ShowTable();
  SetVisibleByRankNumb();
  CTreasureRankData* data = CTreasureRankData::Instance();
  if (Label* l = getLabelMyRank()) l->setString(std::to_string(data->GetMyGoldRank()));
  if (Label* l = getLabelMyNumb()) l->setString(std::to_string(data->GetMyGoldNumb()));
}

void CTreasureRank::HandleExperienceRank() {
  ShowTable();
  SetVisibleByRankNumb();
  CTreasureRankData* data = CTreasureRankData::Instance();
  if (Label* l = getLabelMyRank()) l->setString(std::to_string(data->GetMyExperienceRank()));
  if (Label* l = getLabelMyNumb()) l->setString(std::to_string(data->GetMyExperienceNumb()));
}

void CTreasureRank::ShowTable() {
  // A reply that completes after the player changed tabs lists the selected tab; the table it
  // replaces goes, so two tables never lie on top of each other.
  if (TableView* old = getTableView()) old->removeFromParent();
  TableView* table = TableView::create(this, kTableSize);
  table->setDirection(ScrollDirection::Vertical);
  table->setVerticalFillOrder(VerticalFillOrder::TopDown);
  table->setDelegate(this);
  table->setPosition(Ratio(0.076f, 0.733f));
  addChild(table, 3);
  // Reloading calls back into numberOfCellsInTableView and tableCellAtIndex, so the list must be
  // complete by now; rows added to the store later do not appear until the next reload.
  table->reloadData();
  setTableView(table);
}

// ---------------------------------------------------------------------------------------------
// 4. Table cells

ssize_t CTreasureRank::numberOfCellsInTableView(TableView*) {
  CTreasureRankData* data = CTreasureRankData::Instance();
  // Filled with a copy of the selected board's list. With any other value in the store it stays
  // empty and the table has no rows.
  std::vector<_GoldRank> rows;
  switch (data->GetClickWhichSt()) {
    case ClickGoldRank:
      data->GetGoldRankFromList(rows);
      break;
    case ClickExperienceRank:
      data->GetExperienceRankFromList(rows);
      break;
  }
  return static_cast<ssize_t>(rows.size());
}

TableViewCell* CTreasureRank::tableCellAtIndex(TableView* table, ssize_t idx) {
  // A row already on screen is handed back as it is, so its contents are not refreshed here; a
  // changed list needs a new table, which ShowTable builds.
  if (TableViewCell* shown = table->cellAtIndex(idx)) return shown;
  CTreasureRankData* data = CTreasureRankData::Instance();
  const bool gold = data->GetClickWhichSt() == ClickGoldRank;
  std::vector<_GoldRank> rows;
  if (gold) {
    data->GetGoldRankFromList(rows);
  } else {
    data->GetExperienceRankFromList(rows);
  }
  CustomTableViewCell* cell = CustomTableViewCell::create();
  // Each cell takes its own copy of the list, which may have been cleared since the rows were
  // counted. A row beyond it gets an empty cell instead of a read past the end.
  if (idx < 0 || idx >= static_cast<ssize_t>(rows.size())) return cell;
  const _GoldRank& row = rows[static_cast<size_t>(idx)];
  const float w = kCellSize.width, h = kCellSize.height;

  Sprite* divider = ui_detail::FrameSprite("t_r_cut_off.png", "CTreasureRank");
  // Drawn on the cell's top edge, so the line lies between this row and the one above.
  divider->setPosition(w / 2, h);
  cell->addChild(divider, 0);
  if (idx < 3) {
    Sprite* medal = ui_detail::FrameSprite(kMedals[idx], "CTreasureRank");
    medal->setPosition(38, h / 2);
    cell->addChild(medal, 2);
  }
  // The gold board is ranked by position; the experience board shows the host's own ranks.
  const long long place = gold ? idx + 1 : row.mnRank;
  Label* placeLabel = NumberLabel(std::to_string(place), kPlaceFont, 0.7f, -8);
  placeLabel->setPosition(38, h / 2 + 10);
  cell->addChild(placeLabel, 1);
  Label* nick = RedText(FixedText(row.msNick));
  nick->setPosition(148, h / 2);
  cell->addChild(nick, 1);
  Label* value = ValueLabel(std::to_string(row.mlRankScore), -5);
  value->setPosition(306, h / 2);
  cell->addChild(value, 1);
  return cell;
}
