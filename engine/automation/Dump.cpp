/*
 * Turns the running scene into JSON by walking the node tree from its root. dumpRunningScene puts
 * the frame count and game time around the tree, dumpNode calls itself for the children, and
 * writeSceneDump sends the text to disk. Keys stay in the order they are added, so reordering the
 * assignments changes the output.
 */
#include "engine/automation/Dump.h"

#include <cmath>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/data/FileUtils.h"

namespace engine {

// 1.23456 is scaled to 1234.56, rounded to 1235 and returned as 1.235.
double dumpNumber(double v) {
  double r = std::round(v * 1000.0) / 1000.0;
  return r == 0 ? 0.0 : r;  // no "-0"
}

nlohmann::ordered_json dumpNode(const Node* node) {
  nlohmann::ordered_json j;
  j["class"] = node->getDumpClassName();
  j["tag"] = node->getTag();
  if (!node->getName().empty()) j["name"] = node->getName();
  j["z"] = node->getLocalZOrder();
  j["x"] = dumpNumber(node->getPositionX());
  j["y"] = dumpNumber(node->getPositionY());
  j["width"] = dumpNumber(node->getContentSize().width);
  j["height"] = dumpNumber(node->getContentSize().height);
  Rect box = node->getBoundingBoxInScene();
  j["box"] = {dumpNumber(box.getMinX()), dumpNumber(box.getMinY()), dumpNumber(box.size.width), dumpNumber(box.size.height)};
  j["visible"] = node->isVisible();
  j["shown"] = node->isVisibleWithAncestors();
  j["opacity"] = node->getOpacity();
  // Scale and rotation are written only when not the default: a missing key means 1 or 0.
  if (node->getScaleX() != 1 || node->getScaleY() != 1) j["scale"] = {dumpNumber(node->getScaleX()), dumpNumber(node->getScaleY())};
  if (node->getRotation() != 0) j["rotation"] = dumpNumber(node->getRotation());
  node->dumpFields(j);
  if (!node->getChildren().empty()) {
    nlohmann::ordered_json kids = nlohmann::ordered_json::array();
    for (const Node* c : node->getSortedChildren()) kids.push_back(dumpNode(c));
    j["children"] = std::move(kids);
  }
  return j;
}

nlohmann::ordered_json dumpRunningScene() {
  Director* d = Director::getInstance();
  nlohmann::ordered_json j;
  j["frame"] = d->getFrameCount();
  j["time"] = dumpNumber(d->getTotalTime());
  Scene* s = d->getRunningScene();
  // Without a running scene the key stays, holding JSON null.
  j["scene"] = s ? dumpNode(s) : nlohmann::ordered_json();
  return j;
}

bool writeSceneDump(const std::string& path) {
  return FileUtils::writeFileAtomic(path, dumpRunningScene().dump(1) + "\n");
}

}  // namespace engine
