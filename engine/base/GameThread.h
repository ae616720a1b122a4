#pragma once
// The one hand-over point from other threads to the game thread, and the per-frame pumps of
// services that poll (HTTP transfers, the network peer).
//
// The director drains the queue and runs the pumps once per frame, before the scheduler, so
// work queued during frame N runs at the start of frame N+1 at the latest.
#include <functional>

namespace engine {

// Thread-safe. The function runs on the game thread at the start of the next frame.
void runOnGameThread(std::function<void()> fn);

// Runs every queued function, in the order queued; work queued while draining waits for the
// next frame. Called by the director (and by tests that drive frames by hand).
void drainGameThreadQueue();

// Registers a function called once per frame on the game thread; returns an id for removal.
int addFramePump(std::function<void()> fn);
void removeFramePump(int id);
// Runs every registered pump once. Pumps may add or remove pumps while running.
void runFramePumps();

// True on the thread that first called any of the functions above (the game thread).
bool isGameThread();
// Makes the calling thread the game thread; the director calls it at start.
void markGameThread();

}  // namespace engine
