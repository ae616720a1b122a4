// Reconnect snapshots of the match board and the re-match in the same layer.
#include "match/AdMode.h"

using namespace engine;

void CAdMode::saveAnimalMatrix() {}
void CAdMode::restoreAnimalMatrix(int) {}
void CAdMode::SynchronDataForRetryConnect() {}
void CAdMode::ReMatch() {}
void CAdMode::ClearPendingBoardState() {}
void CAdMode::SaveAnimalMatrix(int) {}
void CAdMode::SaveSnowMatrix(int) {}
void CAdMode::SaveIceMatrix(int) {}
void CAdMode::SaveAllCaneWithStep(int) {}
void CAdMode::DeleteAnimalFromMap(int) {}
void CAdMode::DeleteSnowFromMap(int) {}
void CAdMode::DeleteIceFromMap(int) {}
void CAdMode::DeleteCaneFromMap(int) {}
void CAdMode::RecoverAnimalFromMap(int) {}
void CAdMode::RecoverSnowFromMap(int) {}
void CAdMode::RecoverIceFromMap(int) {}
void CAdMode::RecoverCaneFromMap(int) {}
void CAdMode::RecoverTool(bool, bool, bool) {}
int CAdMode::GetLastScore(int) const { return 0; }
int CAdMode::GetStepFromScore(int) const { return -1; }
