#pragma once
// The board's sprite sheets, loaded before a board is built without the hub (the runner's
// --level, tests and benchmarks).

// Loads the sprite sheets the board draws from: pieces, cells, covers, and its effects.
void LoadBoardSheets();
