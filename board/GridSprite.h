#pragma once
// Board cells, the vines and ropes between them, and the ice and snow covers over them.
//
//   GridSprite     one cell: hole or not, spawn cell, portal entrance or exit, ice and snow
//                  layer counts, and the refill's search marks
//   DividerSprite  a vine, mother vine, son vine or rope on the common edge of two cells
//   CFloatSprite   the ice or snow cover the player sees over one cell, 1 to 3 layers
#include <vector>

#include "board/core/BoardTypes.h"
#include "engine/render/Sprite.h"

class GridSprite : public engine::Sprite {
 public:
  static constexpr int kTagSnow = 0;
  static constexpr int kTagIce = 1;
  static constexpr int kTagPortal = 2;

  // A cell that exists, drawn with "grid.png".
  static GridSprite* create(int row, int col);

  // Makes the cell a hole: no layers, no vine, no portal, hidden.
  void setGridInvalid();
  // Covers the cell with n layers (n below 1 or a hole: nothing).
  void setCoverIce(int n);
  void removeIce();
  void removeIceDirect();
  void setCoverSnow(int n);
  void removeSnow();
  void removeSnowDirect();
  // Makes the cell a portal entrance or exit of portal `id` (one mark per cell).
  void setInEddy(int id);
  void setOutEddy(int id);

  void SetMoveByPathToVect(int step) { moveByPath_.push_back(step); }
  std::vector<int>& GetMoveByPathVect() { return moveByPath_; }
  void ClearMoveByPathVect() { moveByPath_.clear(); }

  virtual int getRow() const { return row_; }
  virtual void setRow(int v) { row_ = v; }
  virtual int getCol() const { return col_; }
  virtual void setCol(int v) { col_ = v; }
  virtual bool getIsCane() const { return isCane_; }
  virtual void setIsCane(bool v) { isCane_ = v; }
  virtual bool getIsRope() const { return isRope_; }
  virtual void setIsRope(bool v) { isRope_ = v; }
  virtual bool getIsMomCane() const { return isMomCane_; }
  virtual void setIsMomCane(bool v) { isMomCane_ = v; }
  virtual bool getIsSonCane() const { return isSonCane_; }
  virtual void setIsSonCane(bool v) { isSonCane_ = v; }
  virtual bool getIsCreate() const { return isCreate_; }
  virtual void setIsCreate(bool v) { isCreate_ = v; }
  virtual int getIsRollback() const { return isRollback_; }
  virtual void setIsRollback(int v) { isRollback_ = v; }
  virtual int getInEddy() const { return inEddy_; }
  virtual int getOutEddy() const { return outEddy_; }
  virtual bool getIsInvalid() const { return isInvalid_; }
  virtual int getIceSum() const { return iceSum_; }
  virtual void setIceSum(int v) { iceSum_ = v; }
  virtual int getSnowSum() const { return snowSum_; }
  virtual void setSnowSum(int v) { snowSum_ = v; }
  virtual bool getTraverseInvalid() const { return traverseInvalid_; }
  virtual void setTraverseInvalid(bool v) { traverseInvalid_ = v; }

  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  void coverRecord(int tag, const std::string& frame);
  void updateCoverRecord(int tag, int left, bool ice);

  int row_ = 0, col_ = 0;
  bool isCane_ = false, isRope_ = false, isMomCane_ = false, isSonCane_ = false;
  bool isCreate_ = false;
  int isRollback_ = 0;
  int inEddy_ = 0, outEddy_ = 0;
  bool isInvalid_ = false;
  int iceSum_ = 0, snowSum_ = 0;
  bool traverseInvalid_ = false;
  std::vector<int> moveByPath_;
};

class DividerSprite : public engine::Sprite {
 public:
  // The divider between two cells; placing it on their common edge is the board's work.
  static DividerSprite* create(int firRow, int firCol, int secRow, int secCol, LineMode mode);
  // The ScoreTag its removal scores: 6 a mother vine, 7 a son vine or rope, 5 anything else.
  static int GetScoreTag(int mode);
  static const char* FrameForMode(int mode);

  virtual int getFirRow() const { return firRow_; }
  virtual void setFirRow(int v) { firRow_ = v; }
  virtual int getSecRow() const { return secRow_; }
  virtual void setSecRow(int v) { secRow_ = v; }
  virtual int getFirCol() const { return firCol_; }
  virtual void setFirCol(int v) { firCol_ = v; }
  virtual int getSecCol() const { return secCol_; }
  virtual void setSecCol(int v) { secCol_ = v; }
  virtual int getLineMode() const { return lineMode_; }
  virtual int getScoreTag() const { return scoreTag_; }

  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  int firRow_ = 0, secRow_ = 0, firCol_ = 0, secCol_ = 0;
  int lineMode_ = 0;
  int scoreTag_ = 5;
};

class CFloatSprite : public engine::Sprite {
 public:
  // A cover for the cell, without a picture until SetImage.
  static CFloatSprite* create(int row, int col);
  static std::string LayerFrame(int mode, int layers);

  // Ice or snow with n layers (at most 3); with none it shows nothing.
  void SetImage(FloatMode mode, int layers);
  // One layer less; the last one breaks with its animation and the cover removes itself.
  void removeIce();
  void removeSnow();

  virtual int getIntNumb() const { return intNumb_; }
  virtual void setIntNumb(int v) { intNumb_ = v; }
  virtual int getIntRow() const { return intRow_; }
  virtual void setIntRow(int v) { intRow_ = v; }
  virtual int getIntCol() const { return intCol_; }
  virtual void setIntCol(int v) { intCol_ = v; }
  virtual int getFloatSpriteMode() const { return floatSpriteMode_; }

  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  void removeLayer(bool ice);

  int intNumb_ = 0, intRow_ = 0, intCol_ = 0;
  int floatSpriteMode_ = FloatIce;
};
