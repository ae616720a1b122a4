#pragma once
// A hub on the main interface with the game-server client on a fake transport, rooms in the
// store, and helpers to find what a screen shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hub/HubFixture.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/MenuItem.h"
#include "online/FakeTransport.h"
#include "online/GameServer.h"
#include "online/GameServerTargets.h"
#include "online/ReplyBytes.h"
#include "online/SignUp.h"

namespace mscreens_testing {

inline _QZRoom Room(const char* name, int key, int port, int area = 1) {
  _QZRoom r;
  CopyFixedText(r.roomname, name);
  CopyFixedText(r.ip, "127.0.0.1");
  r.port = port;
  r.maxrequest = key;
  r.roomtype = area;
  return r;
}

// Every node under `root` (itself included) that `match` accepts, depth first.
inline void Collect(engine::Node* root, const std::function<bool(engine::Node*)>& match,
                    std::vector<engine::Node*>& out) {
  if (!root) return;
  if (match(root)) out.push_back(root);
  for (engine::Node* c : root->getChildren()) Collect(c, match, out);
}
inline std::vector<engine::Label*> Labels(engine::Node* root) {
  std::vector<engine::Node*> nodes;
  Collect(root, [](engine::Node* n) { return dynamic_cast<engine::Label*>(n) != nullptr; }, nodes);
  std::vector<engine::Label*> out;
  for (engine::Node* n : nodes) out.push_back(static_cast<engine::Label*>(n));
  return out;
}
inline engine::Label* LabelWith(engine::Node* root, const std::string& text) {
  for (engine::Label* l : Labels(root)) {
    if (l->getString() == text) return l;
  }
  return nullptr;
}
inline std::vector<std::string> TextsUnder(engine::Node* root) {
  std::vector<std::string> out;
  for (engine::Label* l : Labels(root)) {
    if (!l->getString().empty()) out.push_back(l->getString());
  }
  return out;
}
// The menu items with `tag` under `root`.
inline std::vector<engine::MenuItem*> ItemsTagged(engine::Node* root, int tag) {
  std::vector<engine::Node*> nodes;
  Collect(root, [tag](engine::Node* n) { return dynamic_cast<engine::MenuItem*>(n) && n->getTag() == tag; }, nodes);
  std::vector<engine::MenuItem*> out;
  for (engine::Node* n : nodes) out.push_back(static_cast<engine::MenuItem*>(n));
  return out;
}
inline std::vector<int> ItemTags(engine::Node* root) {
  std::vector<engine::Node*> nodes;
  Collect(root, [](engine::Node* n) { return dynamic_cast<engine::MenuItem*>(n) != nullptr; }, nodes);
  std::vector<int> out;
  for (engine::Node* n : nodes) out.push_back(n->getTag());
  return out;
}
// Whether a sprite showing `frame` is under `root`.
inline bool HasFrame(engine::Node* root, const std::string& frame) {
  std::vector<engine::Node*> nodes;
  Collect(root,
          [&frame](engine::Node* n) {
            auto* s = dynamic_cast<engine::Sprite*>(n);
            return s && s->getSpriteFrame() && s->getSpriteFrame()->getName() == frame;
          },
          nodes);
  return !nodes.empty();
}

class MatchScreensTest : public hub_testing::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    CGameServer::Instance()->Reset();
    CGameServer::Instance()->SetTransportFactory(
        [this] { return std::make_unique<online_testing::FakeTransport>(link); });
    reachMainInterface();
    CMatchData::Instance()->SetSecondRoomInfoToList(std::vector<_QZRoom>{Room("Newcomer", 1, 6001)});
  }
  void TearDown() override {
    CGameServer::Instance()->Reset();
    HubTest::TearDown();
    GetGameServerTargets() = GameServerTargets{};
  }

  // The login reply of a connection to room 1: `canBuy` challenges at 100 gold or 5 coupons.
  _LoginInfo Login(int feeType = 1, int canBuy = 5) {
    _LoginInfo i;
    i.loginKind = 3;
    i.challengeTimesCanBuy = canBuy;
    i.feeType = feeType;
    i.goldEachTime = 100;
    i.couponEachTime = 5;
    CopyFixedText(i.couponName, "Gold ticket(red)");
    i.settleAccountTimes = 4;
    return i;
  }
  // Connects to room 1 and lets the login reply open the sign-up dialog.
  CSignUp* OpenSignUp(const _LoginInfo& login,
                      const std::vector<std::string>& texts = {"Cup", "one", "two", "three", "four", "block"}) {
    CStateMachine::Instance()->SetMatchEnterModel(1);
    hub()->ConnectGameServer(1);
    link.Notice(engine::kNoticeConnectionAccepted, server());
    step();
    link.Deliver(online_testing::LoginReplyBytes(login, texts), server());
    step();
    steps(20);  // the dialog's pop
    return hub()->GetSignUp();
  }
  engine::Address server() const { return online_testing::Loopback(link.connects.back().port); }
  // The ids of the messages sent so far after the login.
  std::vector<int> sentIds() const {
    std::vector<int> out;
    for (size_t i = 1; i < link.sent.size(); ++i) out.push_back(link.sent[i].bytes.empty() ? -1 : link.sent[i].bytes[0]);
    return out;
  }
  bool loading() const { return CStateMachine::Instance()->GetBeingLoadingSt(); }

  online_testing::FakeLink link;
};

}  // namespace mscreens_testing
