#pragma once
// The treasure-server client in a test: fresh stores, a fake transport that hands the client
// scripted packets and keeps what it sent, a hub and a seize-treasure screen that only write
// down what they were asked to do, and the treasure server's side of the codec.
//
//   Connect();                            // connected, logged in as player 7
//   FromServer(TreasureListBytes(203, {Treasure(11)}));
//   EXPECT_EQ(calls, Calls{"screen.AddShop"});
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/HostAnswerStores.h"
#include "data/StoreFixture.h"
#include "engine/base/Log.h"
#include "engine/net/BitStream.h"
#include "online/FakeTransport.h"
#include "online/GameServerTargets.h"
#include "online/ReplyBytes.h"
#include "treasure/DownloadSTreasureRes.h"
#include "treasure/SeizeTreasureCodec.h"
#include "treasure/SeizeTreasureData.h"
#include "treasure/SeizeTreasureServer.h"
#include "treasure/SeizeTreasureTargets.h"

namespace treasure_testing {

using Calls = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// The server's side: record images and replies as the treasure server writes them

// A little-endian record image of `size` bytes, written field by field at image offsets.
class ImageWriter {
 public:
  explicit ImageWriter(size_t size) : bytes_(size, '\0') {}
  ImageWriter& Int(size_t offset, int32_t v) {
    for (int b = 0; b < 4; ++b) bytes_[offset + b] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * b) & 0xff);
    return *this;
  }
  // The text zero-padded to the field; a text as long as the field has no terminator.
  ImageWriter& Text(size_t offset, size_t size, const std::string& text) {
    bytes_.replace(offset, std::min(size, text.size()), text.substr(0, size));
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

inline std::string ImageOf(const _TreasureInfo& t) {
  return ImageWriter(_TreasureInfo::kWireSize)
      .Int(0, t.treasureId).Int(4, t.runtimes).Text(12, 68, t.goodsName).Int(80, t.totalTimesNeed)
      .Int(84, t.humanTimeMax).Text(92, 32, t.couponName).Int(124, t.couponNumbPerTime).Text(128, 244, t.goodsUrl)
      .Int(372, t.alreadyBuyTimes).Int(376, t.playerBuyTimes).bytes();
}
inline std::string ImageOf(const _PastStInfo& p) {
  return ImageWriter(_PastStInfo::kWireSize)
      .Int(0, p.runtimes).Int(4, p.luckyNumb).Text(8, 32, p.winnerName).Int(40, p.winnerTimes)
      .Text(44, 32, p.revealTime).Int(76, p.saveId).bytes();
}
inline std::string ImageOf(const _PurStDetail& d) {
  return ImageWriter(_PurStDetail::kWireSize)
      .Text(4, 30, d.leftText).Text(34, 12, d.rightText).Text(46, 34, d.name).bytes();
}
inline std::string ImageOf(const _PlayerStRec& r) {
  return ImageWriter(_PlayerStRec::kWireSize)
      .Text(0, 32, r.goodsName).Int(32, r.runtimes).Text(36, 128, r.goodsUrl).Int(164, r.luckyNumb)
      .Text(168, 32, r.winnerName).Int(200, r.winnerTimes).Text(204, 32, r.revealTime).Int(236, r.playerTimes)
      .Int(240, r.isWin).Int(244, r.saveNo).bytes();
}
inline std::string ImageOf(const _PlayerPurNo& n) {
  return ImageWriter(_PlayerPurNo::kWireSize).Int(0, n.numb).Text(4, 32, n.time).bytes();
}

inline engine::BitStream Reply(uint8_t id, std::initializer_list<int32_t> ints = {}) {
  engine::BitStream s;
  s.writeUInt8(id);
  for (int32_t v : ints) s.writeInt32(v);
  return s;
}

// A count (the number of rows unless given) and the rows as fixed records.
template <class Record>
void WriteRows(engine::BitStream& s, const std::vector<Record>& rows, int32_t count) {
  s.writeInt32(count);
  for (const Record& r : rows) {
    const std::string image = ImageOf(r);
    s.writeRecord(image.data(), image.size());
  }
}
constexpr int32_t kRowCount = INT32_MIN;  // "the number of rows"

// 200: the shop and the two picture addresses.
inline engine::BitStream LoginBytes(const std::vector<_TreasureInfo>& shop, const std::string& instruction = "",
                                    const std::string& formula = "", int32_t count = kRowCount) {
  engine::BitStream s = Reply(kStLogin, {0});
  WriteRows(s, shop, count == kRowCount ? static_cast<int32_t>(shop.size()) : count);
  s.writeString(instruction);
  s.writeString(formula);
  return s;
}
// 203, 204, 206, 208: one list.
template <class Record>
engine::BitStream ListBytes(uint8_t id, const std::vector<Record>& rows, int32_t count = kRowCount) {
  engine::BitStream s = Reply(id);
  WriteRows(s, rows, count == kRowCount ? static_cast<int32_t>(rows.size()) : count);
  return s;
}
// 205, 209: one integer, then a page of numbers.
inline engine::BitStream NumbersBytes(uint8_t id, int32_t first, const std::vector<_PlayerPurNo>& numbers) {
  engine::BitStream s = Reply(id, {first});
  WriteRows(s, numbers, static_cast<int32_t>(numbers.size()));
  return s;
}
// 207: the three lines, then the rows.
inline engine::BitStream DetailBytes(const std::vector<std::string>& lines, const std::vector<_PurStDetail>& rows,
                                     int32_t count = kRowCount) {
  engine::BitStream s = Reply(kStPastLotteryDetail);
  for (const std::string& l : lines) s.writeString(l);
  WriteRows(s, rows, count == kRowCount ? static_cast<int32_t>(rows.size()) : count);
  return s;
}

using online_testing::Bytes;
using online_testing::Hex;

// A treasure on sale: `total` shares, `sold` of them sold, `mine` the player's, at most `max`.
inline _TreasureInfo Treasure(int id, int total = 100, int sold = 0, int mine = 0, int max = 10,
                              const std::string& url = "") {
  _TreasureInfo t;
  t.treasureId = id;
  t.runtimes = id * 10;
  t.goodsName = "Prize " + std::to_string(id);
  t.totalTimesNeed = total;
  t.humanTimeMax = max;
  t.couponName = "coupon";
  t.couponNumbPerTime = 2;
  t.goodsUrl = url;
  t.alreadyBuyTimes = sold;
  t.playerBuyTimes = mine;
  return t;
}

inline _PlayerStRec Ended(int saveNo, int playerTimes = 1, const std::string& url = "") {
  _PlayerStRec r;
  r.goodsName = "Won " + std::to_string(saveNo);
  r.runtimes = saveNo + 1;
  r.goodsUrl = url;
  r.luckyNumb = 10000 + saveNo;
  r.playerTimes = playerTimes;
  r.saveNo = saveNo;
  return r;
}

// ---------------------------------------------------------------------------------------------
// The scenes

// A hub and a seize-treasure screen that write down each call. The screen's slots are filled
// only while it is open, as the screen fills them.
struct RecordingScenes {
  Calls calls;

  void Install() {
    GetGameServerTargets() = GameServerTargets{};
    GetSeizeTreasureTargets() = SeizeTreasureTargets{};
    GameServerTargets& g = GetGameServerTargets();
    g.hub.EndBeingLoading = Note("hub.EndBeingLoading");
    g.hub.AddPromptTwoButtons = TwoButtons("hub");
    g.play.EndBeingLoading = Note("play.EndBeingLoading");
    g.play.AddPromptTwoButtons = TwoButtons("play");
    SeizeTreasureTargets::Hub& hub = GetSeizeTreasureTargets().hub;
    hub.AddSeizeTreasure = Note("hub.AddSeizeTreasure");
    hub.AddPromptForSeizeTreasureHaveLottery = Note("hub.AddPromptForSeizeTreasureHaveLottery");
    hub.AddPromptForRewardingOfRecordRunning = Note("hub.AddPromptForRewardingOfRecordRunning");
  }
  static void Uninstall() {
    GetGameServerTargets() = GameServerTargets{};
    GetSeizeTreasureTargets() = SeizeTreasureTargets{};
  }

  void OpenScreen() {
    CStateMachine::Instance()->SetSeizeTreasureSt(true);
    SeizeTreasureTargets::Screen& s = GetSeizeTreasureTargets().screen;
    s.AddShop = Note("screen.AddShop");
    s.AddFormula = Note("screen.AddFormula");
    s.AddShopDetail = Note("screen.AddShopDetail");
    s.HandleBuyTreasure = Note("screen.HandleBuyTreasure");
    s.AddRecordRunningTableView = Note("screen.AddRecordRunningTableView");
    s.AddRecordEndTableView = Note("screen.AddRecordEndTableView");
    s.AddLookupNumbOfRecordRunningTableView = Note("screen.AddLookupNumbOfRecordRunningTableView");
    s.AddLookupNumbOfRecordEndTableView = Note("screen.AddLookupNumbOfRecordEndTableView");
    s.AddPastLottery = Note("screen.AddPastLottery");
    s.AddPastLotteryDetail = Note("screen.AddPastLotteryDetail");
  }
  static void CloseScreen() {
    CStateMachine::Instance()->SetSeizeTreasureSt(false);
    GetSeizeTreasureTargets().screen = SeizeTreasureTargets::Screen{};
  }

  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

 private:
  std::function<void()> Note(const std::string& call) {
    return [this, call] { calls.push_back(call); };
  }
  std::function<void(const std::string&, int, int, const std::string&, const std::string&)> TwoButtons(
      const std::string& who) {
    return [this, who](const std::string&, int t1, int t2, const std::string& k1, const std::string& k2) {
      calls.push_back(who + ".AddPrompt(" + std::to_string(t1) + "," + std::to_string(t2) + "," + k1 + "," + k2 + ")");
    };
  }
};

inline const char* kHubLostPrompt = "hub.AddPrompt(12,11,retry_connect,exit_game)";

// ---------------------------------------------------------------------------------------------
// The fixture

class TreasureTest : public testing_support::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    engine::setLogToStderr(false);
    engine::clearLog();
    client()->Connection().Reset();
    client()->Connection().SetTransportFactory(
        [this] { return std::make_unique<online_testing::FakeTransport>(link); });
    store()->Reset();
    CDownloadSTreasureRes::getInstance()->init();
    scenes.Install();
    _QZRegistLoginRes login;
    login.playerid = 7;
    CopyFixedText(login.password, "host-pass");
    CPlayerData::Instance()->SetQZRegistLoginRes(login);
    CPlayerData::Instance()->ReadVersion("1.0");
    CStateMachine::Instance()->SetGameSceneSt(true);
  }
  void TearDown() override {
    client()->Connection().Reset();
    CDownloadSTreasureRes::getInstance()->init();
    store()->Reset();
    RecordingScenes::Uninstall();
    StoreTest::TearDown();
  }

  static CSeizeTreasureServer* client() { return CSeizeTreasureServer::Instance(); }
  static CSeizeTreasureData* store() { return CSeizeTreasureData::Instance(); }
  static CStateMachine* flags() { return CStateMachine::Instance(); }

  // Connects to `server`, which accepts: the client sends its login. The calls so far are
  // forgotten.
  void Connect() {
    client()->ConnectServer("127.0.0.1", server.port);
    link.Notice(engine::kNoticeConnectionAccepted, server);
    client()->StartServerUnpackPacket();
    scenes.calls.clear();
  }
  // Connected, and the login answered with `shop`.
  void ConnectAndLogIn(const std::vector<_TreasureInfo>& shop = {}) {
    Connect();
    FromServer(LoginBytes(shop));
    scenes.calls.clear();
  }
  void FromServer(const engine::BitStream& message) {
    link.Deliver(message, server);
    client()->StartServerUnpackPacket();
  }
  void Notice(uint8_t id) {
    link.Notice(id, server);
    client()->StartServerUnpackPacket();
  }
  int LogLinesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& line : engine::recentLogLines()) n += line.find(text) != std::string::npos;
    return n;
  }

  online_testing::FakeLink link;
  RecordingScenes scenes;
  const engine::Address server = online_testing::Loopback(6200);
};

}  // namespace treasure_testing
