#pragma once
// CRankTenTop: the ten best players of the running match and the player's current rank, in
// the play scene.
//
// The board that opens by itself at the start of a match (the auto-open flag, which it clears)
// has no share button; every later one has it (tag 2). It grows out of the corner of the
// match's mirror button and closes in two steps: CloseUiEffect sets the close-effect flag,
// grows a little, shrinks away and then reports the board itself to the owner, which removes
// it; a click while the flag is set is the owner's cue to remove it at once.
#include "online/MatchBoard.h"

class CRankTenTop : public CMatchBoard {
 public:
  static constexpr engine::Size kCellSize{408, 65};
  static constexpr int kCloseTag = 1;
  static constexpr int kShareTag = 2;

  static CRankTenTop* create(const char* background);
  void onEnter() override;

  void CloseUiEffect();
  virtual bool getCloseUiEffectTag() const { return closeUiEffect_; }
  virtual void setCloseUiEffectTag(bool v) { closeUiEffect_ = v; }
  // Whether this board was built in its first form (no share button).
  bool IsFirstForm() const { return firstForm_; }

  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::TableView* table) override;

 private:
  void Build() override;
  void OpenEffect() override;

  bool closeUiEffect_ = false;
  bool firstForm_ = false;
};
