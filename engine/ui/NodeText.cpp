/*
 * Makes centre-anchored labels for widgets and reads or changes their text, leaving nodes of other
 * kinds alone.
 */
#include "engine/ui/NodeText.h"

#include "engine/render/Label.h"

namespace engine {
namespace {

// Looks only at what follows the last dot, in any ASCII case: `Title.TTF` counts, `Arial` does
// not.
bool isFontFile(const std::string& font) {
  const size_t dot = font.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = font.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == "ttf" || ext == "otf" || ext == "ttc";
}

}  // namespace

Node* createTextNode(const std::string& text, const std::string& font, float size) {
  Label* label = isFontFile(font) ? Label::createWithTTF(text, font, size) : nullptr;
  // Also the fallback when the font file gave no label; the result can still be null.
  if (!label) label = Label::createWithSystemFont(text, font, size);
  if (label) label->setAnchorPoint({0.5f, 0.5f});
  return label;
}

void setNodeText(Node* node, const std::string& text) {
  if (auto* label = dynamic_cast<Label*>(node)) label->setString(text);
}

std::string nodeText(const Node* node) {
  auto* label = dynamic_cast<const Label*>(node);
  return label ? label->getString() : std::string();
}

}  // namespace engine
