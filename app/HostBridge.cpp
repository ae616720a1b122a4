/*
 * Turns each game request into one static void call on the Java host class, or into nothing when
 * the build has no JNI. The extern "C" functions choose one of three helpers by the shape of their
 * arguments: none, one int, or one to three texts. Each helper shows the request to the observer,
 * looks the method up, makes the call and ends in finishCall, which leaves the thread without a
 * pending exception. The observer is the only state kept here between calls.
 */
#include "app/HostBridge.h"

namespace {
std::function<void(const std::string&)>& RequestObserver() {
  // Built on first use, so an observer can be set even from another file's static initialiser. An
  // empty function means nobody is watching.
  static std::function<void(const std::string&)> observer;
  return observer;
}
}  // namespace

void SetHostRequestObserver(std::function<void(const std::string& request)> observer) {
  RequestObserver() = std::move(observer);
}

#if M3_HAVE_JNI
#include <initializer_list>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

using engine::JniHelper;
using engine::JniMethodInfo;

namespace {

// JNI looks a method up by name and exact descriptor, so each of these must agree both with the
// host's declaration and with the arguments the helper passes. The V at the end is what permits
// CallStaticVoidMethod.
constexpr const char* kVoid = "()V";
constexpr const char* kInt = "(I)V";
constexpr const char* kString = "(Ljava/lang/String;)V";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kThreeStrings = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// Clears what the host method threw: the game reads nothing of the call's outcome, and a
// pending exception would break every later call on this thread.
void finishCall(const JniMethodInfo& info, const char* name) {
  if (JniHelper::clearException(info.env)) engine::log("HostBridge: %s raised a Java exception", name);
  // The lookup leaves a local reference to the class in info; without this each request made
  // outside a Java frame would hold one more slot of the thread's local reference table.
  info.env->DeleteLocalRef(info.classID);
}

void noteRequest(const std::string& request) {
  if (RequestObserver()) RequestObserver()(request);
}

void callVoid(const char* name) {
  // Noted before the lookup, so the observer also sees a request for which the host has no method.
  noteRequest(name);
  JniMethodInfo info;
  if (!JniHelper::getStaticMethodInfo(info, kHostClass, name, kVoid)) return;
  info.env->CallStaticVoidMethod(info.classID, info.methodID);
  finishCall(info, name);
}

void callInt(const char* name, int value) {
  noteRequest(std::string(name) + "(" + std::to_string(value) + ")");
  JniMethodInfo info;
  if (!JniHelper::getStaticMethodInfo(info, kHostClass, name, kInt)) return;
  // The call is variadic and nothing checks its argument types: the value must have the width that
  // "(I)V" announces, hence jint.
  info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(value));
  finishCall(info, name);
}

// One to three text arguments, in order; a null text goes as "".
void callStrings(const char* name, const char* signature, std::initializer_list<const char*> texts) {
  std::string request = std::string(name) + "(";
  // The separator is chosen by what the text ends with so far: after the opening bracket none,
  // otherwise a comma. The texts "999", "50" and "k" for BuyGoodsGemOrGold give
  // "BuyGoodsGemOrGold(999, 50, k)".
  for (const char* text : texts) request += std::string(request.back() == '(' ? "" : ", ") + (text ? text : "");
  noteRequest(request + ")");
  JniMethodInfo info;
  if (!JniHelper::getStaticMethodInfo(info, kHostClass, name, signature)) return;
  // Three slots are the limit: a longer list would write past the array, and the signature must
  // name as many strings as the list holds.
  jstring args[3] = {nullptr, nullptr, nullptr};
  size_t n = 0;
  for (const char* text : texts) {
    args[n] = JniHelper::newStringUTF8(info.env, text ? std::string_view(text) : std::string_view());
    if (!args[n]) break;  // out of memory: the call is dropped
    ++n;
  }
  // n counts the strings that were really made, so it equals the list's size only when none
  // failed. After a failure the call is skipped, but the strings already made are still freed and
  // finishCall still clears the pending error.
  if (n == texts.size()) {
    if (n == 1) info.env->CallStaticVoidMethod(info.classID, info.methodID, args[0]);
    if (n == 2) info.env->CallStaticVoidMethod(info.classID, info.methodID, args[0], args[1]);
    if (n == 3) info.env->CallStaticVoidMethod(info.classID, info.methodID, args[0], args[1], args[2]);
  }
  for (size_t i = 0; i < n; ++i) info.env->DeleteLocalRef(args[i]);
  finishCall(info, name);
}

}  // namespace

extern "C" {

// C linkage keeps these names unmangled. GetTreasureServerIp and GetTurntableAward also exist as
// handlers in HostAnswers.h with other parameters; that overloading works because only one
// function of each name has C linkage.
void Login() { callVoid("Login"); }
void Logout() { callVoid("Logout"); }
void GetUpline() { callVoid("GetUpline"); }
void GetPlayData(int playerId) { callInt("GetPlayData", playerId); }
void SavePlayData(const char* playerId, const char* data) {
  callStrings("SavePlayData", kTwoStrings, {playerId, data});
}
void AskPlayerScoreInfo() { callVoid("AskPlayerScoreInfo"); }
void Purchase(int kind) { callInt("Purchase", kind); }
void BuyGoodsGemOrGold(const char* currency, const char* price, const char* key) {
  callStrings("BuyGoodsGemOrGold", kThreeStrings, {currency, price, key});
}
void GetRooms(int unused) { callInt("GetRooms", unused); }
void GetTreasureServerIp() { callVoid("GetTreasureServerIp"); }
void RequestNotReadEmail() { callVoid("RequestNotReadEmail"); }
void Email() { callVoid("Email"); }
void ShowBag() { callVoid("ShowBag"); }
void ExchangeShop() { callVoid("ExchangeShop"); }
void PlayerCenter() { callVoid("PlayerCenter"); }
void GetKoShopUrl() { callVoid("GetKoShopUrl"); }
void GetTurntableInfoWithLv(int boxLevel) { callInt("GetTurntableInfoWithLv", boxLevel); }
void GetTurntableAward(int boxLevel) { callInt("GetTurntableAward", boxLevel); }
void GetCellBind() { callVoid("GetCellBind"); }
void GetRank(int kind) { callInt("GetRank", kind); }
void SetVibrate(int on) { callInt("SetVibrate", on); }
void SinaShare(const char* path) { callStrings("SinaShare", kString, {path}); }
void TentBlogShare(const char* path) { callStrings("TentBlogShare", kString, {path}); }
void QQSpaceShare(const char* path) { callStrings("QQSpaceShare", kString, {path}); }
void WeChatShare(const char* path) { callStrings("WeChatShare", kString, {path}); }
void WeChatFriendShare(const char* path) { callStrings("WeChatFriendShare", kString, {path}); }
void JniPurchasePay(const char* a, const char* b, const char* c) {
  callStrings("JniPurchasePay", kThreeStrings, {a, b, c});
}
void UpdateVersion(const char* url) { callStrings("UpdateVersion", kString, {url}); }
void PlayerRank() { callVoid("PlayerRank"); }
void Convert() { callVoid("Convert"); }

}  // extern "C"

#else  // no JNI: the game runs without a host and every request is dropped

extern "C" {
// Same signatures as above, so callers need no #if of their own. A request made here reaches
// neither the host nor the observer.
void Login() {}
void Logout() {}
void GetUpline() {}
void GetPlayData(int) {}
void SavePlayData(const char*, const char*) {}
void AskPlayerScoreInfo() {}
void Purchase(int) {}
void BuyGoodsGemOrGold(const char*, const char*, const char*) {}
void GetRooms(int) {}
void GetTreasureServerIp() {}
void RequestNotReadEmail() {}
void Email() {}
void ShowBag() {}
void ExchangeShop() {}
void PlayerCenter() {}
void GetKoShopUrl() {}
void GetTurntableInfoWithLv(int) {}
void GetTurntableAward(int) {}
void GetCellBind() {}
void GetRank(int) {}
void SetVibrate(int) {}
void SinaShare(const char*) {}
void TentBlogShare(const char*) {}
void QQSpaceShare(const char*) {}
void WeChatShare(const char*) {}
void WeChatFriendShare(const char*) {}
void JniPurchasePay(const char*, const char*, const char*) {}
void UpdateVersion(const char*) {}
void PlayerRank() {}
void Convert() {}
}  // extern "C"

#endif  // M3_HAVE_JNI
