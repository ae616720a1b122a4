#pragma once
// PlayGame: the root layer of the play scene, which hosts a single-player level or an online
// match with every popup of it.
//
// This header is what the hub calls. The play scene is not built yet: createScene() logs and
// returns null, and the hub stays.
#include "engine/core/Node.h"

class PlayGame : public engine::Layer {
 public:
  // A scene holding a new PlayGame; null when it cannot be made.
  static engine::Scene* createScene();
};
