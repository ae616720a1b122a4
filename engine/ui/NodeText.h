#pragma once
// Text inside widgets: the title of a button, the text of an edit box. Widgets make and change
// it through these functions, so that any node can serve as a title and labels are the usual one.
#include <string>

namespace engine {

class Node;

// A node showing one line of text in `font` (a font file, or a system font name; empty: the
// default font) at `size` points, anchored at its centre.
Node* createTextNode(const std::string& text, const std::string& font, float size);
// Changes what a label shows; other nodes ignore it.
void setNodeText(Node* node, const std::string& text);
void setNodeFont(Node* node, const std::string& font, float size);
// What a label shows; empty for other nodes.
std::string nodeText(const Node* node);

}  // namespace engine
