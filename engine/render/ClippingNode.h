#pragma once
// Shows its children only where its stencil draws (or only where it does not, inverted).
//
// The stencil is a node outside the tree, placed in the clipping node's space: a draw node, or a
// sprite whose pixels count where their alpha exceeds the threshold. With the default threshold
// of 1 everything the stencil covers counts, a sprite's whole rectangle included.
//
// A draw-node stencil made of axis-aligned rectangles (the board's columns, text windows) becomes
// a clip region of rectangles on the target, at no extra cost. Any other stencil draws the children and the
// stencil into two scratch layers the size of the stencil, masks one by the other and puts the
// result back.
#include <SDL.h>

#include <vector>

#include "engine/core/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  bool init(Node* stencil);
  ~ClippingNode() override;

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_.get(); }
  // Pixels of the stencil count where alpha > threshold (0 to 1); at 1, wherever it draws.
  void setAlphaThreshold(float t) { alphaThreshold_ = t; }
  float getAlphaThreshold() const { return alphaThreshold_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const VisitState& parent) override;

 private:
  bool visitWithRects(Renderer& renderer, const VisitState& parent, const AffineTransform& stencilToScene);
  void visitWithMask(Renderer& renderer, const VisitState& parent, const AffineTransform& toScene);

  RefPtr<Node> stencil_;
  float alphaThreshold_ = 1;
  bool inverted_ = false;
};

// The same area as a set of rectangles that do not overlap (pixels, half-open), or its
// complement within `bounds` when `complement` is set.
std::vector<SDL_Rect> disjointRects(const std::vector<SDL_Rect>& rects, const SDL_Rect& bounds, bool complement);

}  // namespace engine
