#pragma once
// The cell class that every table view of the game fills: an engine table-view cell that draws
// nothing of its own; its contents are its children.
#include "engine/ui/TableView.h"

class CustomTableViewCell : public engine::TableViewCell {
 public:
  static CustomTableViewCell* create() { return engine::createAutoreleased<CustomTableViewCell>(); }
  void draw(engine::Renderer& renderer, const engine::VisitState& state) override;
};
