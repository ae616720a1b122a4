#pragma once
// A nine-slice sprite: the frame cut in three by three; corners keep their pixel size, edges
// stretch along one axis and the centre along both to fill the content size. When the content
// is smaller than two corners, the corners shrink together so they still meet.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  // `capInsets` is the centre slice in the frame's pixels (origin top-left); an empty rectangle
  // means a third of each side. Null when the picture or frame is missing.
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
  bool init() override;
  bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  // The centre slice in use (the default third when none was given).
  Rect getCapInsets() const;
  void setPreferredSize(const Size& s) { setContentSize(s); }
  const Size& getPreferredSize() const { return contentSize_; }
  // The frame's own size.
  Size getOriginalSize() const { return frame_ ? frame_->getRect().size : Size(); }

  void setGray(bool gray) { gray_ = gray; }
  bool isGray() const { return gray_; }

  void draw(Renderer& renderer, const VisitState& state) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  RefPtr<SpriteFrame> frame_;
  Rect capInsets_;
  bool gray_ = false;
  std::string label_;
};

}  // namespace engine
