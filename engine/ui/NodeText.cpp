#include "engine/ui/NodeText.h"

#include "engine/core/Node.h"

namespace engine {

Node* createTextNode(const std::string& text, const std::string& font, float size) {
  Node* node = Node::create();
  node->setAnchorPoint({0.5f, 0.5f});
  node->setContentSize({0, size});
  return node;
}

void setNodeText(Node* node, const std::string& text) {}

void setNodeFont(Node* node, const std::string& font, float size) {}

std::string nodeText(const Node* node) { return {}; }

}  // namespace engine
