// The hub's match popups: the sign-up dialog, today's matches, a match's ranking, the zone
// details, the match areas of the level road and the congratulation panel. Each is opened
// over the one mask at z 2, reports its buttons to its callback here and is forgotten as it
// closes.
#include <vector>

#include "app/GameScene.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/StateMachine.h"
#include "engine/base/Log.h"
#include "online/Congratulation.h"
#include "online/GameServer.h"
#include "online/MatchArea.h"
#include "online/MatchAreaData.h"
#include "online/MatchScreenRules.h"
#include "online/SignUp.h"
#include "online/TodayMatchInfo.h"
#include "online/TodayMatchRank.h"
#include "online/ZoneDetalInfo.h"
#include "ui/Muisc.h"

using namespace engine;

// Sections: 1. sign-up dialog; 2. information boards; 3. match areas; 4. congratulation.

namespace {

constexpr int kPopupZ = 2;
constexpr const char* kBoardFrame = "sign_bg_1.png";

int TagOf(const Node* node) { return node ? node->getTag() : -1; }

}  // namespace

// =============================================================================================
// 1. Sign-up dialog

void GameScene::AddSignUp() {
  if (signUp_) return;
  AddMaskLayer();
  EndBeingLoading();
  signUp_ = CSignUp::create(kBoardFrame);
  if (!signUp_) {
    DeleteMaskLayer();
    return;
  }
  signUp_->setCallbackFunc(this, &GameScene::SignUpCallback);
  addChild(signUp_, kPopupZ);
  signUp_->SetSignUpInfo();
  signUp_->SetMatchInfo();
}

void GameScene::SignUpCallback(Node* node) {
  const int tag = TagOf(node);
  const SignUpOwner owner{[this](const char* key) { AddBeingLoading(key, 1.5f); },
                          [this] { AddPromptForMorePeopleNumbOfSignup(); }};
  // Closing the dialog on the hub leaves the match behind, so the connection goes with it.
  if (!AnswerSignUpButton(tag, signUp_, owner) && tag == SignUpTagClose) {
    DeleteMaskLayer();
    CloseGameServer();
    if (signUp_) signUp_->CloseEffect();
    signUp_ = nullptr;
  }
  ClickSound();
}

// =============================================================================================
// 2. Information boards

namespace {

// Opens a board of the information replies over the mask; nothing while one of its kind is up.
template <class Board>
void OpenBoard(GameScene* hub, Board*& current, void (GameScene::*callback)(Node*)) {
  if (current) return;
  hub->AddMaskLayer();
  current = Board::create(kBoardFrame);
  if (!current) {
    hub->DeleteMaskLayer();
    return;
  }
  current->setCallbackFunc(hub, callback);
  hub->addChild(current, kPopupZ);
}

// A board's close: it shrinks away by itself, the mask goes and the hub forgets the board.
template <class Board>
void CloseBoard(GameScene* hub, Board*& current) {
  if (current) current->CloseEffect();
  current = nullptr;
  hub->DeleteMaskLayer();
}

}  // namespace

void GameScene::AddTodayMatchInfo() { OpenBoard(this, todayMatchInfo_, &GameScene::TodayMatchInfoCallback); }

void GameScene::TodayMatchInfoCallback(Node* node) {
  const int tag = TagOf(node);
  if (tag == kTodayMatchCloseTag || tag == kTodayMatchCloseTag2) {
    CloseBoard(this, todayMatchInfo_);
  } else if (tag >= 0 && tag < kTodayMatchRowTags) {
    AskMatchDetal(tag);
  }
  ClickSound();
}

void GameScene::AskMatchDetal(int n) {
  std::vector<_HisRecord> rows;
  CMatchData::Instance()->GetHisRecordFromList(&rows);
  const std::optional<_HisRecord> row = HistoryRowAt(rows, n);
  if (!row) return;
  CMatchData::Instance()->SetZoneMatchFinishSt(row->finished != 0);
  AddBeingLoading("loading_data", 1.5f);
  CGameServer::Instance()->TodayMatchRank(row->matchId);
}

void GameScene::AddTodayMatchRank() { OpenBoard(this, todayMatchRank_, &GameScene::TodayMatchRankCallback); }

void GameScene::TodayMatchRankCallback(Node* node) {
  const int tag = TagOf(node);
  // The ranking opened over today's matches; closing it takes the one mask with it.
  if (tag == 0 || tag == 1) CloseBoard(this, todayMatchRank_);
  ClickSound();
}

void GameScene::AddZoneDetailInfo() { OpenBoard(this, zoneDetailInfo_, &GameScene::ZoneDetailInfoCallback); }

void GameScene::ZoneDetailInfoCallback(Node* node) {
  const int tag = TagOf(node);
  if (tag == 0 || tag == 1) CloseBoard(this, zoneDetailInfo_);
  ClickSound();
}

// =============================================================================================
// 3. Match areas

void GameScene::EnterMatchArea(int tag) {
  const int area = tag - 1000;
  const MatchAreaGate gate = GateMatchArea(CRoadData::Instance()->GetMatchInvalid(area),
                                           CMatchData::Instance()->IsMatchUnlock(tag),
                                           CMatchAreaData::Instance()->IsHaveMatchAreaFromLvId(area));
  if (gate != MatchAreaGate::Open) {
    CommonTipInterface(MatchAreaGateTip(gate));
    return;
  }
  CStateMachine::Instance()->SetClickMatchAreaTag(1, tag);
  EnterMatchAreaWithLv(area);
}

void GameScene::EnterMatchAreaWithLv(int area) {
  CPlayerData::Instance()->SetEnterWhichLv(area);
  AddMatchArea();
}

void GameScene::AddMatchArea() {
  if (matchArea_) return;
  AddMaskLayer();
  matchArea_ = CMatchArea::create("");
  if (!matchArea_) {
    DeleteMaskLayer();
    return;
  }
  matchArea_->setCallbackFunc(this, &GameScene::MatchAreaCallback);
  addChild(matchArea_, kPopupZ);
}

void GameScene::MatchAreaCallback(Node* node) {
  const int tag = TagOf(node);
  auto close = [this] {
    if (!matchArea_) return;
    CStateMachine::Instance()->InitMatchAreaTag();
    DeleteMaskLayer();
    matchArea_->removeFromParent();
    matchArea_ = nullptr;
  };
  switch (MatchAreaTagAction(tag)) {
    case MatchAreaAction::Close:
      close();
      break;
    case MatchAreaAction::CloseAndRooms:
      close();
      // Through the sub-screen switch, so the sub-screen under the popup makes way for the list.
      UiInteraction(StartTagMatchRoom);
      break;
    case MatchAreaAction::Room:
    case MatchAreaAction::SecondRowRoom:
      CPlayerData::Instance()->SetModuelTag(1);
      CStateMachine::Instance()->SetMatchEnterModel(MatchAreaTagAction(tag) == MatchAreaAction::Room ? 1 : 2);
      ConnectGameServer(tag);
      break;
    case MatchAreaAction::None:
      break;
  }
}

// =============================================================================================
// 4. Congratulation

void GameScene::AddCongra(int type, int rank) {
  if (congra_) return;
  AddMaskLayer();
  congra_ = Congratulation::create("");
  if (!congra_) {
    DeleteMaskLayer();
    return;
  }
  congra_->setCallbackFunc(this, &GameScene::CongraCallback);
  addChild(congra_, kPopupZ);
  switch (type) {
    case 1: congra_->SetUpdateScore(); break;
    case 2: congra_->SetUpdateRank(rank); break;
    case 3: congra_->AddMatchUnlock(); break;
    default: break;
  }
  CMuisc::Instance()->PlayEffect("music/score_refresh.mp3");
}

void GameScene::CongraCallback(Node* node) {
  const int tag = TagOf(node);
  if (tag == Congratulation::kCloseTag || tag == Congratulation::kGoToAreaTag) {
    if (congra_) congra_->removeFromParent();
    congra_ = nullptr;
    DeleteMaskLayer();
    if (tag == Congratulation::kGoToAreaTag) EnterMatchAreaWithLv(CStateMachine::Instance()->GetUnlockWhichMatchArea());
  }
  ClickSound();
}
