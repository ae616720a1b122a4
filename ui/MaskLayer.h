#pragma once
// MaskLayer: the grey veil under a popup. While on stage it shows a black layer of alpha 150
// over the whole design area. It claims every touch that begins but never swallows one: it
// dims without blocking, and blocking is the popup's own business.
#include <string>

#include "engine/core/Node.h"

class MaskLayer : public engine::Layer {
 public:
  // The name is not used.
  static MaskLayer* create(const std::string& name = "");
  bool init() override;
  void onEnter() override;
  void onExit() override;

  virtual engine::LayerColor* getLayerColorGray() const { return layerColorGray_.get(); }
  virtual void setLayerColorGray(engine::LayerColor* l) { layerColorGray_ = l; }

 private:
  engine::RefPtr<engine::LayerColor> layerColorGray_;
};
