#pragma once
// Saving the single-player progress with the host.

// Sends the progress string (CSavePlayData::GetSaveData) with the logged-in player's id as
// decimal text through SavePlayData: all that GameScene::SavePlayerSingleData does. While the
// local stars are unknown (CSavePlayData::CanSaveToHost) nothing is sent, so the host's copy of
// the stars survives a damaged star file; false then, after a log line.
bool SendProgressToHost();
