#pragma once
// CMainInterface: the hub's lobby frame, on screen for as long as the player is in the hub.
//
// A top bar (portrait, gold and gems with their plus buttons), a bottom bar (match, levels,
// bag, e-mail, web shop, settings, seize treasure) and a rank button on the left edge that
// leads back to the leaderboard. The sub-screens (leaderboard, match rooms, level road) are
// drawn between the bars, above it. The interface only builds its buttons, shows the wallet
// and the unread-mail dot, and waits for the host's room list when the match button needs it;
// every click goes to its owner, GameScene::MainInterfaceCallback.
//
// While it exists, g_pMainInterface points at it and the host's wallet and mail answers reach
// its counters (HostAnswerTargets); both are cleared when it goes.
#include <string>

#include "ui/CommonLayer.h"

// Tags of the interface's buttons.
enum MainInterfaceTag {
  MainTagExchangeShop = 1002,
  MainTagEmail = 1003,
  MainTagBag = 1004,
  MainTagSettings = 1005,
  MainTagGoldPlus = 1007,
  MainTagGemPlus = 1008,
  MainTagPortrait = 1011,
  MainTagMatch = 1016,
  MainTagLevels = 1017,
  MainTagRank = 1018,
  MainTagSeizeTreasure = 1019,
};

class CMainInterface : public CCommonLayer {
 public:
  // The interface over the picture file `background` ("main_bg.jpg"); null when it cannot be
  // made.
  static CMainInterface* create(const char* background);
  bool initWithBackground(const char* background);
  ~CMainInterface() override;
  void onEnter() override;
  void onExit() override;

  // The counters, as decimal text; nothing while a label is missing.
  void SetGoldNumb(long long gold);
  void SetGemNumb(int gems);
  void SetGem(long long value);
  // Shows both unread-mail dots when `has` is true, hides them otherwise; the count is not shown.
  void SetEmail(bool has, int count);
  // Shows or hides the rank button.
  void SetTreasureRankBtVisible(bool visible);
  // Asks the host for the match rooms now and again every 5 s until they have arrived; then
  // ends the loading box and switches the hub to the match rooms. The preload made when the
  // first hub opens asks the same way but switches nothing.
  void GetMatchArea();
  // The pointing arrow; this interface has none.
  void HideArrow() {}

  // Node properties.
  virtual engine::Sprite* getSpriteBackGround() const { return background_.get(); }
  virtual void setSpriteBackGround(engine::Sprite* s) { background_ = s; }
  virtual engine::Sprite* getSpriteRedTag() const { return redTag_.get(); }
  virtual void setSpriteRedTag(engine::Sprite* s) { redTag_ = s; }
  virtual engine::Sprite* getSpriteRedTagSelect() const { return redTagSelect_.get(); }
  virtual void setSpriteRedTagSelect(engine::Sprite* s) { redTagSelect_ = s; }
  virtual engine::Node* getNodeCommonUI() const { return nodeCommon_.get(); }
  virtual void setNodeCommonUI(engine::Node* n) { nodeCommon_ = n; }
  virtual engine::Node* getNodeTopUI() const { return nodeTop_.get(); }
  virtual void setNodeTopUI(engine::Node* n) { nodeTop_ = n; }
  virtual engine::Node* getNodeBottomUI() const { return nodeBottom_.get(); }
  virtual void setNodeBottomUI(engine::Node* n) { nodeBottom_ = n; }
  virtual engine::Node* getNodeRankBt() const { return nodeRankBt_.get(); }
  virtual void setNodeRankBt(engine::Node* n) { nodeRankBt_ = n; }
  virtual engine::Label* getLabelGold() const { return labelGold_.get(); }
  virtual void setLabelGold(engine::Label* l) { labelGold_ = l; }
  virtual engine::Label* getLabelGem() const { return labelGem_.get(); }
  virtual void setLabelGem(engine::Label* l) { labelGem_ = l; }

 private:
  void AddCommonUI();
  void AddTopUI();
  void AddBottomUI();
  // The shine, flag and fee text behind each picture of the match button.
  void DecorateMatchButton(engine::MenuItemSprite* button);
  // A caramel column of the bottom bar with its button and caption at x.
  void AddBottomColumn(float x, const char* button, const char* caption, int tag);
  engine::Label* AddCounter(engine::Node* group, engine::Vec2 ratio);
  void GetRoomsTimer(float dt);
  void LinkHostAnswers();

  std::string backgroundName_;
  bool built_ = false;
  // The room wait was started by the first hub's preload, which switches nothing when the
  // rooms arrive. A wait asked for by the match button clears it.
  bool preloadMark_ = false;
  engine::RefPtr<engine::Sprite> background_;
  engine::RefPtr<engine::Sprite> redTag_, redTagSelect_;
  engine::RefPtr<engine::Node> nodeCommon_, nodeTop_, nodeBottom_, nodeRankBt_;
  engine::RefPtr<engine::Label> labelGold_, labelGem_;
};

// The hub's main interface while it exists, null otherwise.
extern CMainInterface* g_pMainInterface;
