#pragma once
// The text a widget shows through a title or text node: a label's string. Nodes that show no
// text ignore it and read as empty.
#include <string>

namespace engine {

class Node;

void setNodeText(Node* node, const std::string& text);
std::string nodeText(const Node* node);

}  // namespace engine
