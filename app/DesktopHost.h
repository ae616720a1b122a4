#pragma once
// The desktop host: on a phone the game lives inside the host application's Java virtual
// machine; on the desktop the game starts one itself, with the desktop host's jar (the Java
// classes of host/desktop/) on its class path, so every host request is answered as a phone's
// host would: login, wallet, purchases, saved progress, rooms, leaderboard, lucky wheel, shop.
//
// The Java host queues its answers; a per-frame pump delivers them on the game thread, after
// the request that asked has returned, and copies the host's log lines into the game's log.
#include "engine/automation/RunOptions.h"

// Starts the virtual machine and the host on the writable folder (FileUtils), the lucky-wheel
// draws seeded by --seed (else the clock). False, after one log line, when there is no JDK,
// no host jar or the host cannot start: the game then runs without a host. The jar is
// $M3_DESKTOP_HOST_JAR, else the one the build made.
bool StartDesktopHost(const engine::RunOptions& options);

// True between a successful start and the stop.
bool IsDesktopHostRunning();

// Delivers the answers the host has queued and logs its lines; the frame pump calls it.
void PumpDesktopHost();

// Removes the pump and destroys the virtual machine. Nothing when the host never started.
void StopDesktopHost();
