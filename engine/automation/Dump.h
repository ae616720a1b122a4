#pragma once
// The scene dump: the running scene as JSON, for tests and outside checks.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Node;

// One node and its children (in drawing order). Numbers are rounded to 1/1000.
nlohmann::ordered_json dumpNode(const Node* node);
// The running scene, with the frame number and game time.
nlohmann::ordered_json dumpRunningScene();
// Writes dumpRunningScene() to `path`; false when the file cannot be written.
bool writeSceneDump(const std::string& path);

// Rounds for the dump, so that two runs print the same text.
double dumpNumber(double v);

}  // namespace engine
