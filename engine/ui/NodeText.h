#pragma once
// Text inside widgets: the title of a button, the text of an edit box. Widgets make and change
// it through these functions, so that any node can serve as a title and labels are the usual one.
#include <string>

namespace engine {

class Node;

// A label of one line: `font` is a font file (".ttf", ".otf") or a font name; an empty name or
// one the resources do not have gives the system font. Anchored at its centre.
Node* createTextNode(const std::string& text, const std::string& font, float size);
// Changes what a label shows; other nodes ignore it.
void setNodeText(Node* node, const std::string& text);
// What a label shows; empty for other nodes.
std::string nodeText(const Node* node);

}  // namespace engine
