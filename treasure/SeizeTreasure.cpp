// The seize-treasure screen is not built yet; these keep the hub's calls linked.
#include "treasure/SeizeTreasure.h"

void CSeizeTreasure::InquireSeizeTreasureShopInfo() {}
void CSeizeTreasure::RefreshRecordEndTableView() {}
void CSeizeTreasure::RefreshRecordRunningTableView() {}
void CSeizeTreasure::SetEditBoxText(int) {}
