/*
 * Builds the hub's frame of buttons and counters once, on the first entry to the stage, and then
 * keeps its gold, gem and mail displays current. The host's answers are linked before anything is
 * built, so the setters check for absent nodes, and the wallet is read directly while the top bar
 * is made. The room wait runs over time: GetMatchArea asks, and GetRoomsTimer asks again until a
 * flag in CStateMachine says the rooms are there. preloadMark_ decides whether the end of that
 * wait switches the screen.
 */
#include "lobby/MainInterface.h"

#include <string>

#include "app/GameScene.h"
#include "app/HostAnswers.h"
#include "app/HostBridge.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "engine/actions/Action.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/Create.h"

using namespace engine;

// Sections: 1. making and the stage; 2. the three groups; 3. counters and dots; 4. the room wait.

CMainInterface* g_pMainInterface = nullptr;

namespace {

constexpr const char* kCounterFont = "fonts/main_gold_fnt_1.fnt";
// Size in points of the box that a counter's number has to fit into.
constexpr Size kCounterBox{100, 40};
constexpr float kRoomPollSeconds = 5.0f;
constexpr int kNormalImageTag = 1;
constexpr int kSelectedImageTag = 2;
// The buttons carry pictures, not titles; their empty titles still need a font size.
constexpr int kNoTitleSize = 20;

// The bottom bar's columns are 0.183 of the screen apart; the web shop's column is there only
// with the shop switch, and the settings column moves into its place without it.
constexpr float kBagX = 0.106f;
constexpr float kEmailX = 0.289f;
constexpr float kColumnStep = 0.183f;
// Row ratios count from the top of the screen: at a height of 960 points, 0.925 lies 888 points
// down.
constexpr float kButtonRowY = 0.925f;
constexpr float kCaptionRowY = 0.977f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// 1. Making and the stage

CMainInterface* CMainInterface::create(const char* background) {
  return createInitialised<CMainInterface>(
      [background](CMainInterface* l) { return l->initWithBackground(background); });
}

bool CMainInterface::initWithBackground(const char* background) {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  // A std::string must not be built from a null pointer, so null becomes an empty name. The
  // picture itself is loaded in onEnter.
  backgroundName_ = background ? background : "";
  g_pMainInterface = this;
  // From here on the answer slots point at this object, although its labels do not exist until
  // onEnter; an answer that comes earlier finds no label and changes nothing.
  LinkHostAnswers();
  // Takes every touch without keeping it from the screens below.
  ClaimAllTouches();
  return true;
}

CMainInterface::~CMainInterface() {
  // When a newer interface has already taken over the pointer and the slots, the older one must
  // leave both alone. The same test covers an object whose init failed before it registered.
  if (g_pMainInterface != this) return;
  g_pMainInterface = nullptr;
  GetHostAnswerTargets().mainInterface = HostAnswerTargets::MainInterface{};
}

void CMainInterface::LinkHostAnswers() {
  HostAnswerTargets::MainInterface& t = GetHostAnswerTargets().mainInterface;
  // The lambdas hold a plain `this` and do not keep the interface alive, which is why the
  // destructor has to empty these slots.
  t.SetGoldNumb = [this](long long v) { SetGoldNumb(v); };
  t.SetGemNumb = [this](int v) { SetGemNumb(v); };
  t.SetGem = [this](long long v) { SetGem(v); };
  t.SetEmail = [this](bool has, int count) { SetEmail(has, count); };
}

void CMainInterface::onEnter() {
  CCommonLayer::onEnter();
  CStateMachine::Instance()->HoldMainInterface(true);
  // A node can enter the stage more than once; without this guard a second entry would add the
  // background and all three groups again.
  if (!built_) {
    built_ = true;
    Sprite* bg = Sprite::create(backgroundName_);
    // An empty sprite stands in when the picture cannot be loaded, so the lines below have a node
    // to place.
    if (!bg) bg = Sprite::create();
    bg->setPosition(visibleOrigin_.x + visibleSize_.width / 2, visibleOrigin_.y + visibleSize_.height / 2);
    addChild(bg, 0);
    setSpriteBackGround(bg);
    AddCommonUI();
    AddTopUI();
    AddBottomUI();
    // The first hub asks for the rooms at once, so they are usually there before the match
    // button is pressed.
    if (CMatchData::Instance()->GetSceneToScene() == 0) {
      // The mark is set after the call because GetMatchArea clears it. In the other order the
      // preload would pass for a press of the match button and switch the hub to the rooms.
      GetMatchArea();
      preloadMark_ = true;
    }
  }
}

void CMainInterface::onExit() {
  CStateMachine::Instance()->HoldMainInterface(false);
  CCommonLayer::onExit();
}

// ---------------------------------------------------------------------------------------------
// 2. The three groups

void CMainInterface::AddCommonUI() {
  Node* common = Node::create();
  addChild(common, 1);
  setNodeCommonUI(common);
  Node* rank = Node::create();
  common->addChild(rank, 1);
  AddButtonToNode(rank, "main_rank_bt.png", "main_rank_bt.png", {0.041f, 0.422f}, "", kNoTitleSize, MainTagRank, 0);
  // The rank button starts hidden and appears through SetTreasureRankBtVisible. Hiding the group
  // node takes the button along with it.
  rank->setVisible(false);
  setNodeRankBt(rank);
}

Label* CMainInterface::AddCounter(Node* group, Vec2 ratio) {
  Label* l = Label::createWithBMFont(kCounterFont, "");
  if (!l) l = Label::createWithSystemFont("", "", 20);
  l->setAdditionalKerning(-8);
  l->setLineBreakWithoutSpace(true);
  l->setDimensions(kCounterBox.width, kCounterBox.height);
  l->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
  // A number too wide for the fixed box is drawn smaller instead of being cut off or wrapped, so a
  // large wallet does not run into the plus button beside it.
  l->setOverflow(Label::Overflow::SHRINK);
  l->setPosition(PointFromCoorTag(ratio, 0));
  group->addChild(l, 1);
  return l;
}

void CMainInterface::AddTopUI() {
  Node* top = Node::create();
  addChild(top, 1);
  setNodeTopUI(top);
  AddSpriteToNode(top, "main_bg_4.png", {0.5f, 0.056f}, 0, 0);
  AddSpriteToNode(top, "main_portrait_bg_1.png", {0.093f, 0.05f}, 0, 0);
  AddButtonToNode(top, "main_lucid_bt.png", "main_lucid_bt.png", {0.093f, 0.05f}, "", kNoTitleSize, MainTagPortrait, 0);
  AddSpriteToNode(top, "main_portrait_1.png", {0.093f, 0.05f}, 2, 0);

  const _QZPlayerScoreInfo wallet = CPlayerData::Instance()->GetQZPlayerScoreInfo();
  AddSpriteToNode(top, "main_bg_3.png", {0.394f, 0.044f}, 0, 0);
  AddSpriteToNode(top, "main_gold.png", {0.267f, 0.043f}, 2, 0);
  setLabelGold(AddCounter(top, {0.394f, 0.042f}));
  AddButtonToNode(top, "main_plus.png", "main_plus.png", {0.511f, 0.042f}, "", kNoTitleSize, MainTagGoldPlus, 0);

  AddSpriteToNode(top, "main_bg_3.png", {0.794f, 0.044f}, 0, 0);
  AddSpriteToNode(top, "main_diamand.png", {0.669f, 0.043f}, 2, 0);
  setLabelGem(AddCounter(top, {0.795f, 0.042f}));
  AddButtonToNode(top, "main_plus.png", "main_plus.png", {0.913f, 0.042f}, "", kNoTitleSize, MainTagGemPlus, 0);

  // The counters are made with empty text, so they can be filled only after setLabelGold and
  // setLabelGem have run.
  SetGoldNumb(wallet.totalscore);
  SetGemNumb(wallet.mnDiamonds);
}

void CMainInterface::AddBottomColumn(float x, const char* button, const char* caption, int tag) {
  // Reads the group through its property, so AddBottomUI has to call setNodeBottomUI before the
  // first column.
  Node* bottom = getNodeBottomUI();
  AddSpriteToNode(bottom, "main_bg_5.png", {x, kButtonRowY}, 0, 0);
  AddButtonToNode(bottom, button, button, {x, kButtonRowY}, "", kNoTitleSize, tag, 0);
  AddSpriteToNode(bottom, "main_bg_6.png", {x, kCaptionRowY}, 0, 0);
  AddSpriteToNode(bottom, caption, {x, kCaptionRowY}, 0, 0);
}

void CMainInterface::AddBottomUI() {
  Node* bottom = Node::create();
  addChild(bottom, 1);
  setNodeBottomUI(bottom);

  DecorateMatchButton(AddButton("main_match_bt.png", "main_match_bt.png", {0.28f, 0.829f}, "", kNoTitleSize, MainTagMatch, 0));
  AddButtonToNode(bottom, "main_level_bt.png", "main_level_bt.png", {0.722f, 0.829f}, "", kNoTitleSize, MainTagLevels, 0);

  AddBottomColumn(kBagX, "main_bag.png", "main_bag_text.png", MainTagBag);

  // The e-mail button sits in the shared menu, with a dot on each of its pictures.
  AddSpriteToNode(bottom, "main_bg_5.png", {kEmailX, kButtonRowY}, 0, 0);
  MenuItemSprite* email = AddButton("main_email.png", "main_email.png", {kEmailX, kButtonRowY}, "", kNoTitleSize, MainTagEmail, 0);
  AddSpriteToNode(bottom, "main_bg_6.png", {kEmailX, kCaptionRowY}, 0, 0);
  AddSpriteToNode(bottom, "main_email_text.png", {kEmailX, kCaptionRowY}, 0, 0);
  // The item shows one of its two pictures at a time, so each needs its own dot to keep the mark
  // visible while the button is pressed. The position is in points of the picture, not a ratio of
  // the screen.
  setSpriteRedTag(AddSpriteToNode(email->getNormalImage(), "main_email_tip.png", {65, 49}, 2, 1));
  setSpriteRedTagSelect(AddSpriteToNode(email->getSelectedImage(), "main_email_tip.png", {65, 49}, 2, 1));

  // The next free column: 0.289 + 0.183 = 0.472. With the shop switch on, the shop takes 0.472 and
  // settings move to 0.655.
  float settingsX = kEmailX + kColumnStep;
  if (CPlayerData::Instance()->GetIsKoShop() == 1) {
    AddBottomColumn(settingsX, "main_exchange.png", "main_exchange_text.png", MainTagExchangeShop);
    settingsX += kColumnStep;
  }
  AddBottomColumn(settingsX, "main_settings.png", "main_settings_text.png", MainTagSettings);
  AddButtonToNode(bottom, "main_seize_bt.png", "main_seize_bt.png", {0.865f, 0.935f}, "", kNoTitleSize, MainTagSeizeTreasure, 0);
}

void CMainInterface::DecorateMatchButton(MenuItemSprite* button) {
  if (!button) return;
  // Both pictures get the same decoration, so the button keeps it while pressed; a picture that is
  // not found is passed over.
  for (int tag : {kNormalImageTag, kSelectedImageTag}) {
    Node* image = button->getChildByTag(tag);
    if (!image) continue;
    const Size s = image->getContentSize();
    Node* shineNode = Node::create();
    shineNode->setPosition(s.width / 2, s.height / 2 + 3);
    // The negative z-order draws the shine behind the button's picture, as it does for the flag
    // and the fee text below.
    image->addChild(shineNode, -1);
    Sprite* shine = ui_detail::FrameSprite("main_shine.png", "CMainInterface");
    // Same scale as the one the loop returns to. The zero-length fade-in and scaling at the end of
    // each round restore opacity and size, so that every round looks like the first.
    shine->setScale(0.8f);
    shineNode->addChild(shine);
    // Swells and fades out over a second, then starts again at once.
    shine->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(FadeOut::create(1.0f), ScaleTo::create(1.0f, 1.1f)),
        Spawn::create(FadeIn::create(0), ScaleTo::create(0, 0.8f)))));
    AddSpriteToNode(image, "main_flag.png", {29, 86}, -1, 1);
    AddSpriteToNode(image, "main_fee_text.png", {118, 97}, -1, 1);
  }
}

// ---------------------------------------------------------------------------------------------
// 3. Counters and dots

void CMainInterface::SetGoldNumb(long long gold) {
  if (Label* l = getLabelGold()) l->setString(std::to_string(gold));
}

void CMainInterface::SetGemNumb(int gems) {
  if (Label* l = getLabelGem()) l->setString(std::to_string(gems));
}

// Writes to the same label as SetGemNumb, so whichever is called last decides what is shown; this
// one takes values beyond the range of int.
void CMainInterface::SetGem(long long value) {
  if (Label* l = getLabelGem()) l->setString(std::to_string(value));
}

void CMainInterface::SetEmail(bool has, int) {
  for (Sprite* dot : {getSpriteRedTag(), getSpriteRedTagSelect()}) {
    if (dot) dot->setVisible(has);
  }
}

void CMainInterface::SetTreasureRankBtVisible(bool visible) {
  Node* rank = getNodeRankBt();
  if (rank && rank->isVisible() != visible) rank->setVisible(visible);
}

// ---------------------------------------------------------------------------------------------
// 4. The room wait

void CMainInterface::GetMatchArea() {
  // A press of the match button during the preload's wait turns it into an ordinary one: with the
  // mark gone, the arrival of the rooms switches the screen.
  preloadMark_ = false;
  // Both lists are emptied before the request, so rooms from an earlier answer do not mix with the
  // new ones.
  CMatchData::Instance()->ClearRoomInfoList();
  CMatchData::Instance()->ClearSecondRoomInfoList();
  GetRooms(0);
  schedule(&CMainInterface::GetRoomsTimer, kRoomPollSeconds);
}

// Arrival is noticed only on a tick. If the flag is set 7 s after the first request, the tick at 5
// s asks again and the one at 10 s ends the wait.
void CMainInterface::GetRoomsTimer(float) {
  CStateMachine* flags = CStateMachine::Instance();
  if (!flags->GetAddMatchAreaSt()) {
    GetRooms(0);
    return;
  }
  // The flag is used up here; left set, it would end the next wait on its first tick, before that
  // wait's own rooms had come.
  flags->SetAddMatchAreaSt(false);
  unschedule(&CMainInterface::GetRoomsTimer);
  // The preload showed no loading box, so it ends none (it would take down a box that some
  // other request raised meanwhile).
  const bool preload = preloadMark_;
  // The mark is copied and then cleared, so it counts for this one wait only.
  preloadMark_ = false;
  if (preload) return;
  // Without a hub scene the wait still ends, but there is no loading box to close and no screen to
  // switch.
  if (game_scene) {
    game_scene->EndBeingLoading();
    game_scene->UiInteraction(StartTagMatchRoom);
  }
}
