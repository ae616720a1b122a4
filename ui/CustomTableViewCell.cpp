/*
 * Hands each draw call on to the engine's cell and adds nothing.
 */
#include "ui/CustomTableViewCell.h"

void CustomTableViewCell::draw(engine::Renderer& renderer, const engine::VisitState& state) {
  engine::TableViewCell::draw(renderer, state);
}
