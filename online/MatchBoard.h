#pragma once
// CMatchBoard: what the four information boards of the match flow share (top ten, today's
// matches, a match's ranking, zone details).
//
// A board is a modal table of rows the game server sent, on a nine-slice background in the
// middle of the screen; it takes every touch, builds itself when it enters the scene (the
// table loads its rows then, from a fresh copy of the store's list) and reports its buttons to
// its owner, the scene root. The rank header and rank rows shared by the top ten and a match's
// ranking live here too.
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/data/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/TableView.h"
#include "ui/CommonLayer.h"

class CMatchBoard : public CCommonLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  void onEnter() override;

  // Shrinks away in 0.2 s and removes itself.
  void CloseEffect();

  engine::Size cellSizeForTable(engine::TableView* table) override { return cellSize_; }
  engine::TableView* GetTableView() const { return table_.get(); }

  virtual engine::Scale9Sprite* getSpriteBackGround() const { return background_.get(); }
  virtual void setSpriteBackGround(engine::Scale9Sprite* s) { background_ = s; }
  virtual engine::Label* getLabelRemainTime() const { return labelRemainTime_.get(); }
  virtual void setLabelRemainTime(engine::Label* l) { labelRemainTime_ = l; }

 protected:
  // Initialises the layer, its background and cell size, and copies the scene's texts of
  // `textsKey` (none for null).
  bool initBoard(const char* background, engine::Size backgroundSize, engine::Size cellSize, const char* textsKey);
  // What the board builds when it enters the scene the first time.
  virtual void Build() = 0;
  // The grow-in of the board; the plain pop by default.
  virtual void OpenEffect();

  // The board's table at a ratio point (its bottom-left corner), loaded at once.
  engine::TableView* AddTable(engine::Size size, engine::Vec2 ratio, int z);
  std::string Text(const char* key) const { return texts_[key].asString(); }
  // The table's cell for `idx` if shown, else a new empty cell for the caller to fill.
  static engine::TableViewCell* ShownOrNewCell(engine::TableView* table, ssize_t idx, bool& isNew);

  // Row `idx` of a copy of a store's list; null outside it.
  template <class Row>
  static const Row* RowAt(const std::vector<Row>& rows, ssize_t idx) {
    return idx >= 0 && idx < static_cast<ssize_t>(rows.size()) ? &rows[static_cast<size_t>(idx)] : nullptr;
  }

  // The rank header: column heads, the rank panel and the player's rank, with the share button
  // (tag 2) in its share form.
  void AddRankHeader(bool shareForm, int rank);
  // One rank row: its place (with a medal for the first three), nickname and score.
  void FillRankRow(engine::Node* cell, ssize_t idx, const std::string& nickname, int score) const;

  engine::Size cellSize_;
  engine::Value texts_ = engine::Value::dict();

 private:
  bool built_ = false;
  engine::RefPtr<engine::TableView> table_;
  engine::RefPtr<engine::Scale9Sprite> background_;
  engine::RefPtr<engine::Label> labelRemainTime_;
};
