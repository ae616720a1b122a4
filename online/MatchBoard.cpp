/*
 * Carries the common life of a board: initBoard prepares the layer, background, cell size and
 * texts, and the first onEnter runs the subclass's Build and then the opening effect. Build is
 * expected to use AddTable, AddRankHeader and the other helpers, while the subclass's cell
 * callback pairs ShownOrNewCell with FillRankRow. The cell size stored by initBoard serves both
 * the table and the row layout, so initBoard has to run first.
 */
#include "online/MatchBoard.h"

#include "online/MatchPopup.h"
#include "ui/CustomTableViewCell.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

constexpr const char* kPlaceFont = "fonts/purple_fnt_1.fnt";
constexpr const char* kScoreFont = "fonts/main_gold_fnt_2.fnt";
constexpr const char* kMedals[] = {"t_r_champion.png", "t_r_second.png", "t_r_third.png"};
constexpr Color3B kNicknameColour{168, 37, 9};
constexpr int kShareTag = 2;

}  // namespace

bool CMatchBoard::initBoard(const char* background, Size backgroundSize, Size cellSize, const char* textsKey) {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  cellSize_ = cellSize;
  match_popup::AddCentredBackground(this, background ? background : "", backgroundSize, 0, -1);
  // A null key, a missing entry or one that is not a dictionary leaves the texts as the empty
  // dictionary they start as.
  if (textsKey) {
    if (const Value* t = GetSceneTextDict().find(textsKey); t && t->isDict()) texts_ = *t;
  }
  match_popup::ClaimTouches(this, true);
  return true;
}

void CMatchBoard::onEnter() {
  CCommonLayer::onEnter();
  // The flag is set before Build, and later entries return here, so the board's content is built
  // once and the pop plays once.
  if (built_) return;
  built_ = true;
  Build();
  OpenEffect();
}

void CMatchBoard::OpenEffect() {
  // Centring must precede the pop, and it belongs to the opening only: CloseEffect relies on the
  // anchor left here. An override with its own effect has to leave the anchor where the closing
  // shrink should end.
  match_popup::CentreForScaling(this);
  match_popup::RunOpenPop(this);
}

void CMatchBoard::CloseEffect() { match_popup::RunClosePop(this); }

TableView* CMatchBoard::AddTable(Size size, Vec2 ratio, int z) {
  TableView* table = TableView::create(this, size);
  table->setDirection(ScrollDirection::Vertical);
  table->setVerticalFillOrder(VerticalFillOrder::TopDown);
  table->setDelegate(this);
  table->setPosition(PointFromCoorTag(ratio, 0));
  addChild(table, z);
  // The table is stored before the reload so that GetTableView already answers while the rows
  // load. The reload asks for counts and cells at once, so a subclass must have its rows ready
  // before it calls AddTable.
  table_ = table;
  table->reloadData();
  return table;
}

// The caller fills the cell only when isNew comes back true; filling a shown cell again would
// double its children.
TableViewCell* CMatchBoard::ShownOrNewCell(TableView* table, ssize_t idx, bool& isNew) {
  if (TableViewCell* shown = table->cellAtIndex(idx)) {
    isNew = false;
    return shown;
  }
  isNew = true;
  return CustomTableViewCell::create();
}

void CMatchBoard::AddRankHeader(bool shareForm, int rank) {
  struct Column {
    float x;
    const char* text;
  };
  for (const Column& c : {Column{0.219f, "rank_text_2.png"}, Column{0.469f, "rank_text_3.png"},
                          Column{0.744f, "rank_text_4.png"}}) {
    AddSprite("rank_min_bg_1.png", {c.x, 0.254f}, 1, 0);
    AddSprite(c.text, {c.x, 0.254f}, 1, 0);
  }
  AddScale9Sprite("rank_bg_1.png", {0.5f, 0.508f}, {408, 443}, 1, -1, 0);
  AddSprite("rank_item_1.png", {0.5f, 0.734f}, 3, 0);
  Vec2 labelAt{0.42f, 0.779f}, numberAt{0.667f, 0.773f};
  // The share button at x 0.702 takes the place of the number, so the label moves left from 0.42
  // to 0.278 and the number from 0.667 to 0.472.
  if (shareForm) {
    AddButtonWithPicture("com_blue_bt_3.png", {0.702f, 0.78f}, "rank_text_6.png", {84, 32}, kShareTag, 0);
    labelAt = {0.278f, 0.767f};
    numberAt = {0.472f, 0.761f};
  }
  AddSprite("rank_text_5.png", labelAt, 3, 0);
  Label* number = match_popup::NumberLabel(std::to_string(rank), kPlaceFont, 0.6f, -7);
  number->setPosition(PointFromCoorTag(numberAt, 0));
  addChild(number, 3);
}

void CMatchBoard::FillRankRow(Node* cell, ssize_t idx, const std::string& nickname, int score) const {
  const float w = cellSize_.width, h = cellSize_.height;
  Sprite* bar = ui_detail::FrameSprite("rank_item_2.png", "CMatchBoard");
  bar->setPosition(w / 2, 2);
  cell->addChild(bar, 0);
  // Only indices 0 to 2 have a medal frame; index 3 shows just its place, 4.
  if (idx >= 0 && idx < 3) {
    Sprite* medal = ui_detail::FrameSprite(kMedals[idx], "CMatchBoard");
    medal->setPosition(51, h / 2);
    cell->addChild(medal, 2);
  }
  // The place is drawn on every row, over the medal on the first three.
  Label* place = match_popup::NumberLabel(std::to_string(idx + 1), kPlaceFont, 0.8f, -8);
  place->setPosition(50, h / 2 + 10);
  cell->addChild(place, 3);
  Label* nick = ui_detail::SystemLabel(nickname, "", 30);
  nick->setTextColor(Color4B(kNicknameColour.r, kNicknameColour.g, kNicknameColour.b, 255));
  nick->setPosition(188, h / 2);
  cell->addChild(nick, 1);
  Label* points = match_popup::NumberLabel(std::to_string(score), kScoreFont, 0.8f, -8);
  points->setPosition(336, h / 2 + 3);
  cell->addChild(points, 1);
}
