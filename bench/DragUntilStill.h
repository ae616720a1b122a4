#pragma once
// One swipe on the headless screen, then frames until the board has stood still for two frames
// in a row (at most 600). Returns the frames stepped after the swipe.
#include "engine/core/Director.h"

template <class Still>
int DragUntilStill(engine::Director* d, engine::Vec2 from, engine::Vec2 to, Still still) {
  engine::EventDispatcher* input = d->getEventDispatcher();
  input->touchBegan(0, from);
  d->mainLoopFrame();
  input->touchMoved(0, to);
  input->touchEnded(0, to);
  int frames = 0, stillFrames = 0;
  for (; frames < 600 && stillFrames < 2; ++frames) {
    d->mainLoopFrame();
    stillFrames = still() ? stillFrames + 1 : 0;
  }
  return frames;
}
