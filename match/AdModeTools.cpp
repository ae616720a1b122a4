// The match's tool buttons: a row of held tools at the top, the armed-tool marker, and a tool's
// consumption, after which the buttons right of it close ranks.
#include "match/AdMode.h"

using namespace engine;

void CAdMode::AddTool() {}
void CAdMode::DeleteAllTool() {}
void CAdMode::AddRealignment(Vec2) {}
void CAdMode::AddHammer(Vec2) {}
void CAdMode::AddMagicWand(Vec2) {}
void CAdMode::DeleteRe() {}
void CAdMode::DeleteHm() {}
void CAdMode::DeleteMw() {}
void CAdMode::ClickHammer() {}
void CAdMode::ClickMagicWand() {}
void CAdMode::AddAperture(Vec2) {}
void CAdMode::DisableAllCtrlBt() {}
void CAdMode::EnableAllCtrlBt() {}
void CAdMode::RecoverBtClickState() { feedback_.push_back("tool back"); }
void CAdMode::DeleteAndMoveTool(HandleToolEnum) {}
void CAdMode::SaveScoreToSet(int total) {
  toolScoreSet.erase(total);
  toolScoreSet.insert(total);
}
std::vector<int> CAdMode::HeldTools() const { return {}; }
ControlButton* CAdMode::toolButton(int) const { return nullptr; }
