#pragma once
// Calls to the host application.
//
// Everything the game asks of the host goes through one static void Java method of the host
// class "org/trevanix/cpp/IAPHandler" per request. Each function below looks its method up,
// turns text arguments into Java strings, calls it and frees the strings. None returns
// anything: the host answers later through a native (HostNatives.cpp), whose handler writes a
// store or a flag that the waiting scene's per-frame timer polls.
//
// Game thread only. A host without the method (or with another signature), or no Java
// virtual machine at all, makes the call a silent no-op. A Java exception raised inside the
// host method is cleared and logged by method name; nothing else of the call is read.
//
// The host must answer after the call has returned, never from inside it: callers clear the
// answer flag right after the request. The natives guarantee it on their side by always
// handing the answer to the game thread's queue (see HostNatives.cpp).

#include <functional>
#include <string>

// The class of every host method.
inline constexpr const char* kHostClass = "org/trevanix/cpp/IAPHandler";

// Sees every request as it leaves for the host, as "Name" or "Name(arg, arg)" with the
// arguments as the host gets them (tests watch the game's requests here). Unset: nothing.
// Only a build with the Java interface (M3_HAVE_JNI) makes requests at all.
void SetHostRequestObserver(std::function<void(const std::string& request)> observer);

extern "C" {

void Login();                     // answer: GetLoginInfo, then GetQZPlayerScoreInfo
void Logout();
void GetUpline();                 // answer: GetUplineResult
void GetPlayData(int playerId);   // answer: GetPlayDataResult
// Saves the progress string with the host; the player id goes as decimal text.
void SavePlayData(const char* playerId, const char* data);
void AskPlayerScoreInfo();        // answer: GetQZPlayerScoreInfo
void Purchase(int kind);          // the host's top-up screen, kind 1 or 2
// A goods purchase: currency "999" gems or "1" gold, the price as decimal text and the
// purchase key, which the answer (GetBuyGoodsResult) echoes.
void BuyGoodsGemOrGold(const char* currency, const char* price, const char* key);
void GetRooms(int unused);        // answer: one GetRooms per room, or GetEmptyRooms
void GetTreasureServerIp();       // answer: GetTreasureServerIpRespone
void RequestNotReadEmail();       // answer: RequestNotReadEmailResult
void Email();
void ShowBag();
void ExchangeShop();
void PlayerCenter();
void GetKoShopUrl();              // answer: GetKoShopUrlResult
void GetTurntableInfoWithLv(int boxLevel);  // answer: eight GetTurntableInfo per VIP level
void GetTurntableAward(int boxLevel);       // answer: GetTurntableAwardResult
void GetCellBind();               // answer: GetCellBindResult
void GetRank(int kind);           // 3 gold, 0 experience; answer: GetRankResult rows or GetEmptyRank
void SetVibrate(int on);          // 1 vibrate, 0 stop
// Shares the saved screenshot at `path`; answer: ShareResult.
void SinaShare(const char* path);
void TentBlogShare(const char* path);
void QQSpaceShare(const char* path);
void WeChatShare(const char* path);
void WeChatFriendShare(const char* path);

// Offered by the host but never asked for by the game.
void JniPurchasePay(const char* a, const char* b, const char* c);
void UpdateVersion(const char* url);
void PlayerRank();
void Convert();

}  // extern "C"
