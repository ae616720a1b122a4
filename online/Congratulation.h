#pragma once
// Congratulation: the panel that congratulates the player on a new match score, a new rank or
// a newly unlocked match area. Close is tag 1; the unlock form adds a button to the unlocked
// area, tag 3. While it is on stage the congratulation flag is set.
#include "engine/data/Value.h"
#include "ui/CommonLayer.h"

class Congratulation : public CCommonLayer {
 public:
  static constexpr int kCloseTag = 1;
  static constexpr int kGoToAreaTag = 3;

  // The name is not used; null when the panel cannot be made.
  static Congratulation* create(const char* background);
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // The three forms; one is called right after creation.
  void SetUpdateScore();
  void SetUpdateRank(int rank);
  void AddMatchUnlock();

 private:
  void AddLine(const std::string& text);

  bool onStage_ = false;
  engine::Value texts_ = engine::Value::dict();  // a copy of "congratulation_text"
};
