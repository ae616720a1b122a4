#pragma once
// Scissor clipping for widgets: drawing cut to a node's rectangle (axis-aligned on screen,
// around any rotation). Widgets use it for windows onto their content.
#include "engine/core/Node.h"

namespace engine {

// Narrows drawing to a node-space rectangle for as long as it lives.
class ScopedClip {
 public:
  ScopedClip(Renderer& renderer, const AffineTransform& toScene, const Rect& local);
  ~ScopedClip();
  ScopedClip(const ScopedClip&) = delete;
  ScopedClip& operator=(const ScopedClip&) = delete;

 private:
  Renderer& renderer_;
};

// A node whose children are drawn only inside its own content rectangle.
class ClipRectNode : public Node {
 public:
  static ClipRectNode* create() { return createAutoreleased<ClipRectNode>(); }
  void visit(Renderer& renderer, const VisitState& parent) override;
};

}  // namespace engine
