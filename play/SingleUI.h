#pragma once
// CSingleUI: the heads-up display of a single-player level.
//
// Around the board it shows the level number, the steps left, the score with its star gauge,
// the goals with their remaining counts (a green hook on each goal met), the pause button and
// the three tool buttons with the number held and a buy badge. The board layer drives it: steps,
// score, each goal item that lands, a reset for a new attempt. When the last goal is met it
// waits for a still board and hands over to the bonus time; when the second mascot's win ends it
// opens the success panel (FinishTask).
//
// Touches pass through it (its touch-began answers false). Clicks of its buttons go to the play
// scene's SingleUiCallback: tag 1 the pause button, 2 to 4 the tools (HandleToolEnum + 1).
//
// Sections: 1. life cycle and building; 2. steps, score and stars; 3. goals; 4. tools.
#include <list>
#include <map>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/data/Value.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "ui/CommonLayer.h"

// The tools of a level and of a match; the single-level buttons carry the tags tool + 1.
enum HandleToolEnum {
  HandleRealignment = 1,  // the reshuffle brush
  HandleHammer = 2,
  HandleMagicWand = 3,
};

class CSingleUI;
// The live display, or null.
extern CSingleUI* g_pSingleUI;

class CSingleUI : public CCommonLayer {
 public:
  static CSingleUI* create();
  bool init() override;
  ~CSingleUI() override;
  // Builds the display the first time the layer enters the scene.
  void onEnter() override;

  // -------------------------------------------------------------------------------------------
  // 1. Building

  // Background, decorations, the step label and the star gauge.
  void AddPicToUI();
  // Level caption and number, the score label; steps shown = the level's step limit, score 0.
  void AddLabelToUI();
  // The buttons of the single-player store's button dictionary (nothing when it is missing).
  void AddBtToUI();
  // The three tool buttons with picture, badge and count label; then InitToolNumb.
  void AddCtrlBtToUI();

  // -------------------------------------------------------------------------------------------
  // 2. Steps, score and stars

  void SetStep(int n);
  void SetScore(int n);
  // Moves the gauge to the score and lights the stars it reaches; a lit star stays lit.
  void ScrollBarGoWithScore(int score);
  void InitStarNumbCounter() { starCounter_ = 0; }
  // All three stars grey again.
  void RecoverStarStatus();
  int GetStarNumbCounter() const { return starCounter_; }
  float GetFillPercent() const { return fillPercent_; }

  // -------------------------------------------------------------------------------------------
  // 3. Goals

  // Removes every goal icon, hook and label and empties the goal records.
  void CleanTaskEliments();
  // The goal icons and count labels of the entered level (CSingleData::GetLvTaskDataVect).
  void AddLvTask();
  // Goal tag -> its icon: where the board flies collected items.
  const std::map<int, engine::Sprite*>& GetTaskSpriteMap() const { return taskIcons_; }
  // A collected item reached its goal: counts the first goal that takes `value` down (a piece
  // colour 0 to 5, or an obstacle's goal tag) and takes the item out of flight. `mode` is
  // always -1.
  void CheckFinishTaskStatus(int value, int mode);
  // One of that goal fewer; at 0 the hook, and with every goal met the wait for the bonus time.
  void ChangeTaskNumb(int goalTag);
  // Every frame once all goals are met: waits for a still board, writes the play log and
  // starts the bonus time.
  void CheckTaskAndStepTimer(float dt);
  // The second mascot's win ended: logs the score, marks the level won, opens the success panel.
  void FinishTask();

  // -------------------------------------------------------------------------------------------
  // 4. Tools (HandleToolEnum)

  // Held = carried in from the entry popup + stored, for each tool; counts and badges shown.
  void InitToolNumb();
  void InitUseToolCount() { useRe_ = useHm_ = useMw_ = 0; }
  // The count label shows n (0 leaves it as it is).
  void SetToolNumb(int tool, int n);
  // The count label shown and the count badge when held, else hidden and the buy badge.
  void ChangeToolTagSpriteFrame(int tool, bool held);
  int GetTotalReNumb() const { return heldRe_; }
  int GetTotalHmNumb() const { return heldHm_; }
  int GetTotalMwNumb() const { return heldMw_; }
  int GetUseReCount() const { return useRe_; }
  int GetUseHmCount() const { return useHm_; }
  int GetUseMwCount() const { return useMw_; }
  void SetUseReCount() { ++useRe_; }
  void SetUseHmCount() { ++useHm_; }
  void SetUseMwCount() { ++useMw_; }
  // One of that tool used: a carried-in unit first, else a stored one; nothing without either.
  void UseRealignmentAndSaveItNumb() { UseTool(HandleRealignment); }
  void UseHammerAndSaveItNumb() { UseTool(HandleHammer); }
  void UseMagicWandAndSaveItNumb() { UseTool(HandleMagicWand); }
  // The units bought in the exchange panel are held and stored.
  void BuyReAndSaveIt() { BuyTool(HandleRealignment); }
  void BuyHmAndSaveIt() { BuyTool(HandleHammer); }
  void BuyMwAndSaveIt() { BuyTool(HandleMagicWand); }
  // The ring around an armed tool's button; every tool button disabled meanwhile.
  void ClickHammer();
  void ClickMagicWand();
  void AddAperture(engine::Vec2 point);
  // The ring goes and the tool buttons work again.
  void RecoverBtClickState();
  int GetUseCount(int tool) const;
  int GetHeld(int tool) const;

  // -------------------------------------------------------------------------------------------
  // Properties

  virtual engine::ControlButton* getCtrlBtRe() const { return ctrlBt_[0].get(); }
  virtual void setCtrlBtRe(engine::ControlButton* b) { ctrlBt_[0] = b; }
  virtual engine::ControlButton* getCtrlBtHm() const { return ctrlBt_[1].get(); }
  virtual void setCtrlBtHm(engine::ControlButton* b) { ctrlBt_[1] = b; }
  virtual engine::ControlButton* getCtrlBtMw() const { return ctrlBt_[2].get(); }
  virtual void setCtrlBtMw(engine::ControlButton* b) { ctrlBt_[2] = b; }
  virtual engine::Label* getLabelRe() const { return toolLabel_[0].get(); }
  virtual void setLabelRe(engine::Label* l) { toolLabel_[0] = l; }
  virtual engine::Label* getLabelHm() const { return toolLabel_[1].get(); }
  virtual void setLabelHm(engine::Label* l) { toolLabel_[1] = l; }
  virtual engine::Label* getLabelMw() const { return toolLabel_[2].get(); }
  virtual void setLabelMw(engine::Label* l) { toolLabel_[2] = l; }
  virtual engine::Sprite* getSpriteRe() const { return toolBadge_[0].get(); }
  virtual void setSpriteRe(engine::Sprite* s) { toolBadge_[0] = s; }
  virtual engine::Sprite* getSpriteHm() const { return toolBadge_[1].get(); }
  virtual void setSpriteHm(engine::Sprite* s) { toolBadge_[1] = s; }
  virtual engine::Sprite* getSpriteMw() const { return toolBadge_[2].get(); }
  virtual void setSpriteMw(engine::Sprite* s) { toolBadge_[2] = s; }
  virtual engine::Sprite* getSpriteAperture() const { return aperture_.get(); }
  virtual void setSpriteAperture(engine::Sprite* s) { aperture_ = s; }
  virtual engine::Sprite* getSpriteStar1() const { return stars_[0].get(); }
  virtual void setSpriteStar1(engine::Sprite* s) { stars_[0] = s; }
  virtual engine::Sprite* getSpriteStar2() const { return stars_[1].get(); }
  virtual void setSpriteStar2(engine::Sprite* s) { stars_[1] = s; }
  virtual engine::Sprite* getSpriteStar3() const { return stars_[2].get(); }
  virtual void setSpriteStar3(engine::Sprite* s) { stars_[2] = s; }
  virtual engine::Label* getLabelStep() const { return labelStep_.get(); }
  virtual void setLabelStep(engine::Label* l) { labelStep_ = l; }
  virtual engine::Label* getLabelScore() const { return labelScore_.get(); }
  virtual void setLabelScore(engine::Label* l) { labelScore_ = l; }

  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  CSingleUI() = default;
  int ToolIndex(int tool) const { return tool - 1; }
  int& HeldOf(int tool);
  void UseTool(int tool);
  void BuyTool(int tool);
  void ChangeStarFrame(int star);

  bool built_ = false;
  int level_ = 0;
  engine::Value texts_ = engine::Value::dict();  // "single_ui_text"
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;

  // Score gauge.
  int starCounter_ = 0;
  engine::RefPtr<engine::Sprite> gauge_;
  engine::RefPtr<engine::ProgressTimer> gaugeFill_;
  float fillPercent_ = 0;
  engine::RefPtr<engine::Action> fillAction_;

  // Tools: held and used, realignment, hammer, magic wand.
  int heldRe_ = 0, heldHm_ = 0, heldMw_ = 0;
  int useRe_ = 0, useHm_ = 0, useMw_ = 0;

  // Goals, by goal tag, in the level's order.
  std::map<int, bool> taskDone_;
  std::map<int, engine::Label*> taskLabels_;  // observed: children of their icons
  std::map<int, engine::Vec2> taskHookPos_;
  std::map<int, engine::Sprite*> taskIcons_;  // observed: children of this layer
  std::list<int> taskTags_;
  std::vector<engine::RefPtr<engine::Sprite>> taskSprites_;  // icons and hooks
  std::vector<engine::RefPtr<engine::Label>> taskLabelList_;

  // The property nodes.
  engine::RefPtr<engine::ControlButton> ctrlBt_[3];
  engine::RefPtr<engine::Label> toolLabel_[3];
  engine::RefPtr<engine::Sprite> toolBadge_[3];
  engine::RefPtr<engine::Sprite> aperture_;
  engine::RefPtr<engine::Sprite> stars_[3];
  engine::RefPtr<engine::Label> labelStep_;
  engine::RefPtr<engine::Label> labelScore_;
};
