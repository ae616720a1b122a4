#include "engine/ui/NodeText.h"

#include "engine/core/Node.h"

namespace engine {

void setNodeText(Node* node, const std::string& text) {}

std::string nodeText(const Node* node) { return {}; }

}  // namespace engine
