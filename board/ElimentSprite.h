#pragma once
// One piece on the board: a coloured element (kinds 0 to 5), a king (6) or a gift box (7).
//
// The piece carries its cell, kind and special look, the marks the board engine sets while it
// finds, removes and refills runs, and the small behaviours of one piece: its picture, the arrows
// and background of a special, the lock, the selection marker, the hint pulse, the drop animation
// and the landing bounce. It never decides a game rule itself.
//
// Picture tree (w, h: the size of "eliment_transparent.png", the cell pitch):
//   piece ("eliment_transparent.png", opacity 0)
//     grid container (z 0) > base (SpriteEliment, anchor 0,0) > picture (SpriteElimentSon, z 2)
//                                                             > special background (tag 5)
//     arrow container (tag 1, z 2), lock (tag 2, z 10), selection marker (z 0)
#include "board/core/BoardTypes.h"
#include "engine/actions/Action.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"

class ElimentSprite : public engine::Sprite {
 public:
  // Child tags of the piece and its picture.
  static constexpr int kTagArrows = 1;
  static constexpr int kTagLock = 2;
  static constexpr int kTagEffectBg = 5;
  static constexpr int kTagHintCopy = 30;
  static constexpr int kTagHintLight = 31;

  // A new piece at the cell with a colour drawn from the engine's random source (DrawColour).
  static ElimentSprite* create(int row, int col);
  // A new piece of a colour (or kind) already chosen, drawing nothing.
  static ElimentSprite* createWithKind(int row, int col, int kind);
  // The colour of a new piece: six draws of the engine's source, the sixth modulo the colour count.
  static int DrawColour();
  // The cell pitch: the width of "eliment_transparent.png", measured once.
  static float getContentWidth();
  static int getKingImgIndex() { return 6; }
  // The scale of every piece picture, lock, divider, cover and special background.
  static float GetElimentRatio() { return 0.405405f; }
  // A new turn of 360 degrees in one second (callers repeat it for ever).
  static engine::ActionInterval* GetKingAnimation();

  ~ElimentSprite() override;

  // The normal and highlighted frame names of a kind.
  std::string GetElimentName(int kind) const;
  std::string GetElimentLightName(int kind) const;

  // Recolours the piece to a normal piece of `colour`, when the colour is one of the board's.
  void UpdateDisplayMode(int colour);
  // Switches the special look; a line clearer or bomb never turns back to normal.
  void setDisplayMode(int mode);
  // Locks (adds the lock picture once) or unlocks (the lock opens and goes).
  void setIsLock(bool locked);
  // Kept only while the piece is marked to fly.
  void setFlyPoint(const engine::Vec2& p);
  // 1 selects with a marker, 0 deselects; other values only change the flags.
  void SetElimentClickStatus(int n);

  // The hint pulse.
  void TipForEliminate();
  void DeleteTipForEliminate();
  bool GetTipForEliminateStatus() const { return tipStatus_; }
  void SetTipForEliminateStatus(bool on) { tipStatus_ = on; }

  // The end of a drop: the kind's 13-frame drop animation, and the landing bounce.
  void SetDropAnimation();
  void SetMoveFinishAction();
  // Makes a centred picture the turning king.
  void SetKingAnimation(engine::Sprite* picture);

  // Parts of a special look.
  void AddArrow(const engine::Vec2& at, float angle, int tag);
  void AddArrowForBomb(const engine::Vec2& at, float angle, int tag);
  void DeleteArrow();
  void AddEffectBg(int kind, int tag);
  void DeleteEffectBg();

  // Every frame: drops a finished grid effect from the container.
  void checkAnim(float dt);

  // ---- Properties
  virtual int getRow() const { return row_; }
  virtual void setRow(int v) { row_ = v; }
  virtual int getCol() const { return col_; }
  virtual void setCol(int v) { col_ = v; }
  virtual int getImgIndex() const { return imgIndex_; }
  virtual void setImgIndex(int v) { imgIndex_ = v; }
  virtual bool getIsNeedRemove() const { return isNeedRemove_; }
  virtual void setIsNeedRemove(bool v) { isNeedRemove_ = v; }
  virtual bool getIsVerticalSign() const { return isVerticalSign_; }
  virtual void setIsVerticalSign(bool v) { isVerticalSign_ = v; }
  virtual bool getIsHorizontalSign() const { return isHorizontalSign_; }
  virtual void setIsHorizontalSign(bool v) { isHorizontalSign_ = v; }
  virtual bool getIgnoreCheck() const { return ignoreCheck_; }
  virtual void setIgnoreCheck(bool v) { ignoreCheck_ = v; }
  virtual bool getIsBlowFly() const { return isBlowFly_; }
  virtual void setIsBlowFly(bool v) { isBlowFly_ = v; }
  virtual engine::Vec2 getFlyPoint() const { return flyPoint_; }
  virtual int getDisplayMode() const { return displayMode_; }
  virtual bool getIsLock() const { return isLock_; }
  virtual bool getIsSelect() const { return isSelect_; }
  virtual void setIsSelect(bool v) { isSelect_ = v; }
  virtual float getDropTime() const { return dropTime_; }
  virtual void setDropTime(float v) { dropTime_ = v; }
  virtual bool getAlreadyCount() const { return alreadyCount_; }
  virtual void setAlreadyCount(bool v) { alreadyCount_ = v; }
  virtual engine::Sprite* getSpriteClickSelect() const { return clickSelect_.get(); }
  virtual void setSpriteClickSelect(engine::Sprite* s) { setHeld(clickSelect_, s); }
  virtual engine::Sprite* getSpriteClickNormal() const { return clickNormal_.get(); }
  virtual void setSpriteClickNormal(engine::Sprite* s) { setHeld(clickNormal_, s); }
  virtual engine::Sprite* getSpriteEliment() const { return eliment_.get(); }
  virtual void setSpriteEliment(engine::Sprite* s) { setHeld(eliment_, s); }
  virtual engine::Sprite* getSpriteElimentSon() const { return elimentSon_.get(); }
  virtual void setSpriteElimentSon(engine::Sprite* s) { setHeld(elimentSon_, s); }
  virtual int getMarkFlyDelayTime() const { return markFlyDelayTime_; }
  virtual void setMarkFlyDelayTime(int v) { markFlyDelayTime_ = v; }

  engine::NodeGrid* getGridContainer() const { return gridContainer_; }
  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  static void setHeld(engine::RefPtr<engine::Sprite>& slot, engine::Sprite* s) {
    if (slot.get() != s) slot = s;
  }
  bool initPiece(int row, int col, int colour);
  void AddElimentToScence(int colour);
  engine::Vec2 centre() const;
  engine::Sprite* addHintCopy(const std::string& frame, int tag);
  engine::Node* addArrowContainer(const engine::Vec2& at, int tag);
  static void addArrowTo(engine::Node* arrows, const char* frame, const engine::Vec2& pos, float rotation,
                         engine::Vec2 firstMove);

  bool tipStatus_ = false;
  engine::NodeGrid* gridContainer_ = nullptr;  // a child; lives as long as the piece
  int row_ = 0, col_ = 0;
  int imgIndex_ = 0;
  bool isNeedRemove_ = false;
  bool isVerticalSign_ = false;
  bool isHorizontalSign_ = false;
  bool ignoreCheck_ = false;
  bool isBlowFly_ = false;
  engine::Vec2 flyPoint_;
  int displayMode_ = DisplayNormal;
  bool isLock_ = false;
  bool isSelect_ = false;
  float dropTime_ = 0;
  bool alreadyCount_ = false;
  engine::RefPtr<engine::Sprite> clickSelect_;
  engine::RefPtr<engine::Sprite> clickNormal_;
  engine::RefPtr<engine::Sprite> eliment_;
  engine::RefPtr<engine::Sprite> elimentSon_;
  int markFlyDelayTime_ = 0;
};
