#pragma once
// Grid effects: a NodeGrid draws its children into a picture of its area and shows that picture
// through a mesh whose vertices effects (Waves, Shaky) move about.
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace engine {

class NodeGrid : public Node {
 public:
  // The grid covers `area` of the node's own space; by default the whole design area.
  static NodeGrid* create();
  static NodeGrid* create(const Rect& area);
  bool init(const Rect& area);

  void setGridRect(const Rect& area) { area_ = area; }
  const Rect& getGridRect() const { return area_; }
  // Cells across and up; resets every vertex.
  void setGridSize(int columns, int rows);
  int getColumns() const { return columns_; }
  int getRows() const { return rows_; }
  // Vertex (i, j), i from 0 to columns, j from 0 to rows, in the node's space.
  Vec2 getOriginalVertex(int i, int j) const;
  Vec2 getVertex(int i, int j) const;
  void setVertex(int i, int j, const Vec2& p);
  // Puts every vertex back; a flat grid draws its children directly.
  void resetGrid();
  bool isFlat() const { return flat_; }

  void visit(Renderer& renderer, const VisitState& parent) override;

 private:
  Rect area_;
  int columns_ = 0, rows_ = 0;
  std::vector<Vec2> vertices_;
  bool flat_ = true;
};

// Moves the grid's vertices in sine waves for the duration, then flattens the grid again.
class Waves : public ActionInterval {
 public:
  // `waves`: whole waves over the duration; `amplitude` in points; horizontal moves vertices
  // sideways, vertical up and down.
  static Waves* create(float duration, const Size& gridSize, unsigned waves, float amplitude, bool horizontal,
                       bool vertical);
  bool init(float duration, const Size& gridSize, unsigned waves, float amplitude, bool horizontal, bool vertical);
  Waves* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Size gridSize_;
  unsigned waves_ = 1;
  float amplitude_ = 0;
  bool horizontal_ = true, vertical_ = true;
};

// Shakes every vertex by up to `range` points for the duration, then flattens the grid again.
class Shaky : public ActionInterval {
 public:
  static Shaky* create(float duration, const Size& gridSize, int range);
  bool init(float duration, const Size& gridSize, int range);
  Shaky* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Size gridSize_;
  int range_ = 0;
};

}  // namespace engine
