#pragma once
// A plain scene with the board of one level and its driver, for opening the game straight on a
// level (the runner's --level) until the play scene exists.
#include "engine/core/Node.h"

// Loads the sprite sheets the board draws from: pieces, cells, covers, and its effects.
void LoadBoardSheets();

// Loads the board's sprite sheets and "stand_map.plist", enters level `level` and returns a
// scene holding its board (touch allowed at once: there is no goal introduction yet). Null when
// the board cannot be made.
engine::Scene* CreateLevelScene(int level);
