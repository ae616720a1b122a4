#include "lobby/EntryData.h"

#include "board/MatrixData.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"

namespace {

struct ToolRow {
  int kind;
  const char* keyPart;
};
constexpr ToolRow kTools[] = {{ToolRealignment, "re"}, {ToolHammer, "hm"}, {ToolMagicWand, "mw"}};

}  // namespace

CEntryData* CEntryData::Instance() {
  static CEntryData instance;
  return &instance;
}

CEntryData::CEntryData() { initPlist("plist/entry.plist"); }

int CEntryData::GetToolPrice(int kind) {
  switch (kind) {
    case ToolRealignment:
    case ToolHammer:
      return 4000;
    case ToolMagicWand:
      return 5000;
    default:
      return 0;
  }
}

void CEntryData::Clear() {
  reChosen_ = hmChosen_ = mwChosen_ = false;
  clickEntry_ = false;
  reNumb_ = hmNumb_ = mwNumb_ = 0;
}

bool CEntryData::IsChosen(int kind) const {
  switch (kind) {
    case ToolRealignment:
      return reChosen_;
    case ToolHammer:
      return hmChosen_;
    case ToolMagicWand:
      return mwChosen_;
    default:
      return false;
  }
}

int CEntryData::GetToolNumbFromPlist(int kind) const {
  const std::map<int, int> tools = MatrixData::sharedMatrix()->getTempTool(CPlayerData::Instance()->GetEnterWhichLv());
  auto it = tools.find(kind);
  return it == tools.end() ? 0 : it->second;
}

bool CEntryData::IsPaidWithGold(int kind) const {
  if (!IsChosen(kind)) return false;
  return !(IsFreeTool(kind) && CSingleData::Instance()->IsChallengeNewLv());
}

std::string CEntryData::GetTempBuyToolsSelfparam(int& price) const {
  std::string key = "temp_buy";
  int total = 0;
  for (const ToolRow& tool : kTools) {
    if (!IsChosen(tool.kind) || IsFreeTool(tool.kind)) continue;
    key += "_";
    key += tool.keyPart;
    total += GetToolPrice(tool.kind);
  }
  if (total == 0) return "";
  price = total;
  return key;
}
