/*
 * Limits drawing to a rectangle by pushing a clip on the renderer and popping it when the scope
 * ends.
 */
#include "engine/ui/ClipRectNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ScopedClip::ScopedClip(Renderer& renderer, const AffineTransform& toScene, const Rect& local) : renderer_(renderer) {
  renderer_.pushClipRect(renderer_.pixelBounds(toScene, local));
}

ScopedClip::~ScopedClip() { renderer_.popClipRect(); }

void ClipRectNode::visit(Renderer& renderer, const VisitState& parent) {
  if (!isVisible()) return;
  // The rectangle is in this node's space, so its own transform is added; Node::visit still takes
  // the parent's state.
  ScopedClip clip(renderer, parent.toScene.concat(getNodeToParentTransform()),
                  Rect(0, 0, contentSize_.width, contentSize_.height));
  Node::visit(renderer, parent);
}

}  // namespace engine
