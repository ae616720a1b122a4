// Every call to the host reaches the Java double with its method name, signature and arguments.
#if M3_HAVE_JNI && defined(M3_HOST_TEST_JAR)
#include <gtest/gtest.h>

#include <functional>

#include "app/HostBridge.h"
#include "engine/base/Log.h"
#include "host/HostJvm.h"

namespace {

// Reads the calls the Java double has recorded and leaves its record empty, so each use sees just
// what came since the one before.
std::vector<std::string> TakeCalls() { return host_testing::CallStrings(kHostClass, "takeCalls"); }

class HostCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The virtual machine is shared by the whole test program, so calls recorded by an earlier
    // test may still be there.
    TakeCalls();
    engine::drainGameThreadQueue();  // Login's double answers inside the call; drop them
  }
  // Answers still queued would otherwise run inside whichever test drains the queue next.
  void TearDown() override { engine::drainGameThreadQueue(); }
};

// One bridge function and the text the double records for it: the method name, then the arguments
// in order, with strings in quotes.
struct CallCase {
  const char* name;
  std::function<void()> call;
  const char* reaches;
};

TEST_F(HostCalls, EachReachesTheHostWithItsArgumentsInOrder) {
  const char* shot = "/tmp/m3/screenshot.png";
  const CallCase cases[] = {
      {"Login", [] { Login(); }, "Login()"},
      {"Logout", [] { Logout(); }, "Logout()"},
      {"GetUpline", [] { GetUpline(); }, "GetUpline()"},
      {"GetPlayData", [] { GetPlayData(123456); }, "GetPlayData(123456)"},
      {"SavePlayData", [] { SavePlayData("0", "{1,3},{9,4341}"); }, "SavePlayData(\"0\", \"{1,3},{9,4341}\")"},
      {"AskPlayerScoreInfo", [] { AskPlayerScoreInfo(); }, "AskPlayerScoreInfo()"},
      {"Purchase", [] { Purchase(2); }, "Purchase(2)"},
      {"BuyGoodsGemOrGold", [] { BuyGoodsGemOrGold("999", "20", "one_key_full"); },
       "BuyGoodsGemOrGold(\"999\", \"20\", \"one_key_full\")"},
      {"GetRooms", [] { GetRooms(0); }, "GetRooms(0)"},
      {"GetTreasureServerIp", [] { GetTreasureServerIp(); }, "GetTreasureServerIp()"},
      {"RequestNotReadEmail", [] { RequestNotReadEmail(); }, "RequestNotReadEmail()"},
      {"ShowBag", [] { ShowBag(); }, "ShowBag()"},
      {"ExchangeShop", [] { ExchangeShop(); }, "ExchangeShop()"},
      {"PlayerCenter", [] { PlayerCenter(); }, "PlayerCenter()"},
      {"GetKoShopUrl", [] { GetKoShopUrl(); }, "GetKoShopUrl()"},
      {"GetTurntableInfoWithLv", [] { GetTurntableInfoWithLv(10); }, "GetTurntableInfoWithLv(10)"},
      {"GetTurntableAward", [] { GetTurntableAward(20); }, "GetTurntableAward(20)"},
      {"GetCellBind", [] { GetCellBind(); }, "GetCellBind()"},
      {"GetRank", [] { GetRank(3); }, "GetRank(3)"},
      {"SetVibrate", [] { SetVibrate(0); }, "SetVibrate(0)"},
      {"SinaShare", [&] { SinaShare(shot); }, "SinaShare(\"/tmp/m3/screenshot.png\")"},
      {"TentBlogShare", [&] { TentBlogShare(shot); }, "TentBlogShare(\"/tmp/m3/screenshot.png\")"},
      {"QQSpaceShare", [&] { QQSpaceShare(shot); }, "QQSpaceShare(\"/tmp/m3/screenshot.png\")"},
      {"WeChatShare", [&] { WeChatShare(shot); }, "WeChatShare(\"/tmp/m3/screenshot.png\")"},
      {"WeChatFriendShare", [&] { WeChatFriendShare(shot); }, "WeChatFriendShare(\"/tmp/m3/screenshot.png\")"},
      {"JniPurchasePay", [] { JniPurchasePay("a", "b", "c"); }, "JniPurchasePay(\"a\", \"b\", \"c\")"},
      {"UpdateVersion", [] { UpdateVersion("http://127.0.0.1/v"); }, "UpdateVersion(\"http://127.0.0.1/v\")"},
  };
  // The record is taken after every row, so comparing with a one-element list proves that the call
  // reached Java exactly once and under no other name.
  for (const CallCase& c : cases) {
    c.call();
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{c.reaches}) << c.name;
  }
}

TEST_F(HostCalls, TextArgumentsKeepEveryCharacter) {
  // The bytes hold two three-byte characters and one four-byte character. JNI's own modified UTF-8
  // has no four-byte form, so text handed over without conversion would not arrive as it was sent.
  BuyGoodsGemOrGold("1", "4000", "temp_buy_re \xE4\xBD\x93\xE5\x8A\x9B \xF0\x9F\x92\x8E");
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{
                             "BuyGoodsGemOrGold(\"1\", \"4000\", \"temp_buy_re \xE4\xBD\x93\xE5\x8A\x9B \xF0\x9F\x92\x8E\")"});
  SavePlayData(nullptr, "");  // a null text goes as an empty Java string, never as null
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"SavePlayData(\"\", \"\")"});
}

TEST_F(HostCalls, AMethodTheHostLacksIsASilentNoOp) {
  // A failed method lookup leaves a Java exception pending, and most JNI calls are not allowed
  // while one is. The check below shows that the bridge has cleared it.
  PlayerRank();  // the double has no such method
  Convert();     // the double has it with another signature
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_FALSE(host_testing::Env()->ExceptionCheck());
  GetRank(0);  // and the bridge still works afterwards
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"GetRank(0)"});
}

TEST_F(HostCalls, AnExceptionInsideTheHostIsClearedAndLogged) {
  // The log is emptied first so that a line found afterwards must come from this call.
  engine::clearLog();
  Email();  // the double throws after recording
  EXPECT_FALSE(host_testing::Env()->ExceptionCheck());
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Email()"});
  auto lines = engine::recentLogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "HostBridge: Email raised a Java exception");
  // A second call shows that the exception has not left the bridge unusable.
  ShowBag();
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"ShowBag()"});
}

TEST_F(HostCalls, WithoutAVirtualMachineEveryCallIsANoOp) {
  // The pointer is kept because it has to be put back before TakeCalls, which itself goes through
  // the JNI environment. The order also matters for the tests that follow, since they share the
  // machine.
  JavaVM* vm = engine::JniHelper::getJavaVM();
  engine::JniHelper::setJavaVM(nullptr);
  Login();
  BuyGoodsGemOrGold("999", "20", "one_key_full");
  SetVibrate(1);
  engine::JniHelper::setJavaVM(vm);
  EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace

#endif  // M3_HAVE_JNI && M3_HOST_TEST_JAR
