/*
 * Receives the host's Java calls and passes them on, as plain C++ values, to the handlers of
 * HostAnswers.h. A native copies its strings and object fields while it is still on the calling
 * thread, because the JNIEnv and the local references are good only there and only until it
 * returns. Deliver then queues a closure that owns those copies, and the handler runs later on the
 * game thread. Objects are read through ObjectReader, whose list of missing fields travels with
 * the closure and is logged just before the handler. RegisterHostNatives has to bind the tables at
 * the end to the two Java classes.
 */
#include "app/HostNatives.h"

#if M3_HAVE_JNI
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/HostAnswers.h"
#include "data/Records.h"
#include "engine/base/GameThread.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

using engine::JniHelper;

// Sections: 1. reading Java values; 2. the natives; 3. binding them.

// ---------------------------------------------------------------------------------------------
// 1. Reading Java values

namespace {

// The longest prefix of `text` of at most `maxBytes` bytes that does not end inside a UTF-8
// character, so a cut name still draws.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[end] is the first byte left out, and it exists because the text is longer than maxBytes.
  // While it is a continuation byte (10xxxxxx) the cut lies inside a character, so it moves back.
  // With maxBytes 4 and "ab" followed by a three-byte character, end goes 4, 3, 2 and stops at the
  // lead byte, leaving "ab".
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// N is deduced from the record's array, so the limit follows the declaration. One byte is held
// back for the terminating zero: a char[32] takes at most 31 bytes of text.
template <size_t N>
void CopyText(char (&field)[N], std::string_view text) {
  CopyFixedText(field, Utf8Prefix(text, N - 1));
}

// The result is an independent copy, which is what lets a text outlive the jstring and cross to
// the game thread.
std::string Text(JNIEnv* env, jstring s) { return JniHelper::jstringToString(env, s); }

// The fields a host object lacked, or had with another type, named for the log.
struct FieldGaps {
  // Must be a string literal too: only the pointer is copied along with the gaps.
  const char* record = "";
  std::vector<const char*> fields;  // string literals, so they may cross threads
};

// Logs, on the game thread, the fields of `gaps` that no earlier answer lacked: a value the
// player owns that reads as 0 because the host sent it with another type must leave a trace,
// once, not on every answer.
void TellFieldGaps(const FieldGaps& gaps) {
  // Kept for the life of the process and not locked, so this function may run only on the game
  // thread; Deliver sees to that.
  static std::set<std::string> told;
  std::string names;
  for (const char* field : gaps.fields) {
    // The key joins record and field, so "ingot" missing from _QZPlayerScoreInfo and from
    // _QZReceiveRes is told once for each. insert reports false for a key already present, and
    // that field is left out of the line.
    if (!told.insert(std::string(gaps.record) + "." + field).second) continue;
    names += names.empty() ? "" : ", ";
    names += field;
  }
  // Nothing is logged when every gap was told before.
  if (!names.empty())
    engine::log("HostNatives: the host's %s lacks %s (or has another type there); read as 0", gaps.record,
                names.c_str());
}

// Reads the fields of one Java object by name and JNI type. A field the object's class lacks
// (or has with another type) reads as zero or empty, and is noted in gaps().
class ObjectReader {
 public:
  // GetObjectClass must not be given null, so a null object yields a null class and ok() turns
  // false. The Read functions below test ok() before they read any field.
  ObjectReader(JNIEnv* env, jobject object, const char* record)
      : env_(env), object_(object), class_(object ? env->GetObjectClass(object) : nullptr) {
    gaps_.record = record;
  }
  // Only the class reference belongs to the reader; the object is the native's own argument and is
  // left alone.
  ~ObjectReader() {
    if (class_) env_->DeleteLocalRef(class_);
  }
  // A copy would delete the same local reference a second time.
  ObjectReader(const ObjectReader&) = delete;
  ObjectReader& operator=(const ObjectReader&) = delete;

  // False when the object's class cannot be had: the answer is then ignored.
  bool ok() const { return class_ != nullptr; }
  // Refers into the reader, so whoever needs the gaps after the native has returned must copy
  // them.
  const FieldGaps& gaps() const { return gaps_; }

  int32_t Int(const char* name) {
    jfieldID id = Field(name, "I");
    // A null id must not reach GetIntField, so a missing field gives 0 without touching the
    // object.
    return id ? env_->GetIntField(object_, id) : 0;
  }
  int64_t Long(const char* name) {
    jfieldID id = Field(name, "J");
    return id ? env_->GetLongField(object_, id) : 0;
  }
  // A missing field returns before anything is written: the array keeps what the record held, so
  // it reads as empty only if the record started that way. A text that is too long is cut by
  // CopyText.
  template <size_t N>
  void String(const char* name, char (&field)[N]) {
    jfieldID id = Field(name, "Ljava/lang/String;");
    if (!id) return;
    auto value = static_cast<jstring>(env_->GetObjectField(object_, id));
    CopyText(field, Text(env_, value));
    // Each object field read creates a local reference. Freeing it at once keeps the table small
    // while a record with many texts is read; a room has eight.
    if (value) env_->DeleteLocalRef(value);
  }

 private:
  // The type must match exactly: a Java int asked for as "J" counts as missing. Needs a non-null
  // class_, hence the ok() test in the callers.
  jfieldID Field(const char* name, const char* type) {
    jfieldID id = env_->GetFieldID(class_, name, type);
    if (!id) {
      // GetFieldID raises NoSuchFieldError when it fails, and the next field could not be looked
      // up with that exception pending.
      JniHelper::clearException(env_);
      gaps_.fields.push_back(name);
    }
    return id;
  }

  // Valid only on the thread of the native call and until it returns, like object_ and class_, so
  // a reader must never be captured in a delivered closure.
  JNIEnv* env_;
  jobject object_;
  jclass class_;
  FieldGaps gaps_;
};

// Every handler runs on the game thread, after the native (and the host call that caused it)
// has returned.
template <class Fn>
void Deliver(Fn&& fn) {
  // The closure outlives the native's locals, so it has to own everything it uses: values, not
  // references or Java handles.
  engine::runOnGameThread(std::forward<Fn>(fn));
}

// Delivers a handler call built from an object, telling first of the fields it lacked.
template <class Fn>
void Deliver(const ObjectReader& reader, Fn&& fn) {
  if (reader.gaps().fields.empty()) return Deliver(std::forward<Fn>(fn));
  // The gaps are copied because the reader dies with the native. The lambda is not mutable, so fn
  // is const inside it and must be callable as such. Logging and handler share one queued task,
  // which puts the log line directly before the handler's effects.
  Deliver([gaps = reader.gaps(), fn = std::forward<Fn>(fn)] {
    TellFieldGaps(gaps);
    fn();
  });
}

// The pattern of all the readers below: false, with the record untouched, when there is no object
// to read; otherwise true, even if fields were missing. The names are those of the Java class, so
// renaming a C++ member must not change the string beside it.
bool ReadWallet(ObjectReader& r, _QZPlayerScoreInfo& w) {
  if (!r.ok()) return false;
  // Long and Int have to follow the Java declaration. The wrong one does not truncate or widen the
  // value, it makes the field read as 0 and appear among the gaps.
  w.totalscore = r.Long("totalscore");
  w.prize = r.Long("prize");
  w.firstscore = r.Int("firstscore");
  w.level = r.Int("level");
  w.win = r.Long("win");
  w.ingot = r.Int("ingot");
  w.mlPlayTicket = r.Long("mlPlayTicket");
  w.mnChargeCount = r.Int("mnChargeCount");
  w.mnHaiFeiCount = r.Int("mnHaiFeiCount");
  w.mnDiamonds = r.Int("mnDiamonds");
  w.viplevel = r.Int("viplevel");
  w.mnDuoBaoQuan = r.Int("mnDuoBaoQuan");
  return true;
}

bool ReadCost(ObjectReader& r, _QZPlayerCostRes& c) {
  if (!r.ok()) return false;
  c.state = r.Int("state");
  c.playerid = r.Int("playerid");
  c.datatype = r.Int("datatype");
  c.datavalue = r.Int("datavalue");
  // Cut to the size of the member if longer, like every text read through String.
  r.String("selfparam", c.selfparam);
  c.totalscore = r.Long("totalscore");
  c.prize = r.Long("prize");
  c.ingot = r.Int("ingot");
  c.coupon = r.Long("coupon");
  c.goodsSurplusNum = r.Int("goodsSurplusNum");
  return true;
}

bool ReadReceive(ObjectReader& r, _QZReceiveRes& res) {
  if (!r.ok()) return false;
  res.state = r.Int("state");
  res.totalscore = r.Long("totalscore");
  res.prize = r.Long("prize");
  res.ingot = r.Int("ingot");
  res.playerticket = r.Long("playerticket");
  return true;
}

// Also fills the record of GetQZExchangeGiftRes, which therefore has to stay convertible to this
// reference type. The record name given to the reader is what tells the two apart in the log.
bool ReadExchange(ObjectReader& r, _QZExchangeToCoinRes& res) {
  if (!r.ok()) return false;
  res.state = r.Int("state");
  res.totalscore = r.Long("totalscore");
  res.prize = r.Long("prize");
  res.ingot = r.Int("ingot");
  res.coupon = r.Long("coupon");
  return true;
}

bool ReadRoom(ObjectReader& r, _QZRoom& room) {
  if (!r.ok()) return false;
  room.id = r.Int("id");
  room.gameid = r.Int("gameid");
  r.String("roomname", room.roomname);
  r.String("ip", room.ip);
  room.port = r.Int("port");
  room.online = r.Int("online");
  room.limitnum = r.Int("limitnum");
  room.roomtype = r.Int("roomtype");
  room.roomratio = r.Int("roomratio");
  room.entryfee = r.Int("entryfee");
  room.minrequest = r.Int("minrequest");
  room.maxrequest = r.Int("maxrequest");
  room.matchstate = r.Int("matchstate");
  r.String("starttime", room.starttime);
  r.String("urllitter", room.urllitter);
  r.String("urlbig", room.urlbig);
  r.String("blacklist", room.blacklist);
  r.String("whitelist", room.whitelist);
  r.String("remarks", room.remarks);
  return true;
}

bool ReadPrize(ObjectReader& r, _QZLuckyInfoItem& item) {
  if (!r.ok()) return false;
  // The sector number is the bridge's own, given in order of arrival.
  item.type = r.Int("type");
  item.num = r.Int("num");
  r.String("name", item.name);
  return true;
}

// The state is passed on as it came and not judged here, so a draw with any state reaches the
// handler.
bool ReadDraw(ObjectReader& r, _QZLuckDrawRes& draw) {
  if (!r.ok()) return false;
  draw.state = r.Int("state");
  r.String("msg", draw.msg);
  draw.index = r.Int("index");
  draw.type = r.Int("type");
  draw.value = r.Int("value");
  draw.totalscore = r.Long("totalscore");
  draw.diamonds = r.Int("diamonds");
  return true;
}

// Serves both leaderboards: the native reads every row as a _GoldRank, and the experience handler
// takes the same row as its _ExperienceRank.
bool ReadRankRow(ObjectReader& r, _GoldRank& row) {
  if (!r.ok()) return false;
  row.mnRank = r.Int("mnRank");
  r.String("msNick", row.msNick);
  row.mlRankScore = r.Long("mlRankScore");
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 2. The natives

#define HOST_NATIVE(name) extern "C" JNIEXPORT void JNICALL Java_org_trevanix_cpp_IAPHandler_##name

// The macro gives the function its long Java_ name, so PayResult inside the lambda means the
// handler. The texts are copied in the capture list, which is evaluated on the calling thread
// before anything is queued.
HOST_NATIVE(PayResult)(JNIEnv* env, jclass, jstring a, jstring b) {
  Deliver([a = Text(env, a), b = Text(env, b)] { PayResult(a, b); });
}

HOST_NATIVE(UpdateResult)(JNIEnv*, jclass, jint value) {
  Deliver([value] { UpdateResult(value); });
}

// The login comes as loose arguments instead of an object, so there is no reader and no gap to
// tell. The record is filled completely here and captured by value.
HOST_NATIVE(GetLoginInfo)(JNIEnv* env, jclass, jint value1, jint playerId, jstring text1,
                          jstring nickname, jstring text3, jstring text4, jint value3,
                          jstring password) {
  _QZRegistLoginRes login;
  login.value1 = value1;
  login.playerid = playerId;
  CopyText(login.text1, Text(env, text1));
  CopyText(login.nickname, Text(env, nickname));
  CopyText(login.text3, Text(env, text3));
  CopyText(login.text4, Text(env, text4));
  login.value3 = value3;
  CopyText(login.password, Text(env, password));
  Deliver([login] { GetLoginInfo(login); });
}

HOST_NATIVE(GetQZPlayerScoreInfo)(JNIEnv* env, jclass, jobject info) {
  _QZPlayerScoreInfo wallet;
  ObjectReader reader(env, info, "_QZPlayerScoreInfo");
  // With a null object the handler is not called at all: the stored wallet keeps its values and
  // the login flag is not raised by this answer.
  if (!ReadWallet(reader, wallet)) return;
  Deliver(reader, [wallet] { GetQZPlayerScoreInfo(wallet); });
}

HOST_NATIVE(GetBuyGoodsResult)(JNIEnv* env, jclass, jobject info) {
  _QZPlayerCostRes result;
  ObjectReader reader(env, info, "_QZPlayerCostRes");
  if (!ReadCost(reader, result)) return;
  Deliver(reader, [result] { GetBuyGoodsResult(result); });
}

HOST_NATIVE(GetEmptyRooms)(JNIEnv*, jclass) {
  Deliver([] { GetEmptyRooms(); });
}

HOST_NATIVE(TransRoomsEnd)(JNIEnv*, jclass, jint a, jint b) {
  Deliver([a, b] { TransRoomsEnd(a, b); });
}

HOST_NATIVE(ReceiveResToGame)(JNIEnv* env, jclass, jobject info) {
  _QZReceiveRes result;
  ObjectReader reader(env, info, "_QZReceiveRes");
  if (!ReadReceive(reader, result)) return;
  Deliver(reader, [result] { ReceiveResToGame(result); });
}

HOST_NATIVE(GetQZExchangeToCoinRes)(JNIEnv* env, jclass, jobject info) {
  _QZExchangeToCoinRes result;
  ObjectReader reader(env, info, "_QZExchangeToCoinRes");
  if (!ReadExchange(reader, result)) return;
  Deliver(reader, [result] { GetQZExchangeToCoinRes(result); });
}

HOST_NATIVE(GetQZExchangeGiftRes)(JNIEnv* env, jclass, jobject info) {
  _QZExchangeGiftRes result;
  // Named apart from the coin exchange although the same function reads it, so its missing fields
  // are told separately.
  ObjectReader reader(env, info, "_QZExchangeGiftRes");
  if (!ReadExchange(reader, result)) return;
  Deliver(reader, [result] { GetQZExchangeGiftRes(result); });
}

HOST_NATIVE(RequestNotReadEmailResult)(JNIEnv*, jclass, jint ok, jint count) {
  Deliver([ok, count] { RequestNotReadEmailResult(ok, count); });
}

HOST_NATIVE(ChangeNicknameResult)(JNIEnv* env, jclass, jint a, jstring nickname, jint b) {
  Deliver([a, nickname = Text(env, nickname), b] { ChangeNicknameResult(a, nickname, b); });
}

HOST_NATIVE(ExitGame)(JNIEnv*, jclass) {
  Deliver([] { ExitGame(); });
}

HOST_NATIVE(GetExchangeFareResult)(JNIEnv*, jclass, jint ok, jlong value) {
  Deliver([ok, value] { GetExchangeFareResult(ok, value); });
}

HOST_NATIVE(ShareResult)(JNIEnv*, jclass, jint ok) {
  Deliver([ok] { ShareResult(ok); });
}

HOST_NATIVE(GetPlayDataResult)(JNIEnv* env, jclass, jint unused, jstring data) {
  Deliver([unused, data = Text(env, data)] { GetPlayDataResult(unused, data); });
}

// The spelling is part of the Java interface: both the exported symbol and the name registered by
// BIND are made from it, so changing it here alone would unbind the native.
HOST_NATIVE(GetTreasureServerIpRespone)(JNIEnv* env, jclass, jstring address) {
  Deliver([address = Text(env, address)] { GetTreasureServerIp(address); });
}

HOST_NATIVE(SetStartGameTag)(JNIEnv* env, jclass, jstring tag) {
  Deliver([tag = Text(env, tag)] { SetStartGameTag(tag); });
}

HOST_NATIVE(GetRankResult)(JNIEnv* env, jclass, jobject info, jint ok, jint type, jint myRank,
                           jlong myScore, jint index, jint total) {
  if (type != 3 && type != 0) return;  // another board: the row is not even read
  _GoldRank row;
  ObjectReader reader(env, info, "_GoldRank");
  // A null row ends the answer here, before ok, index and total are looked at. The host therefore
  // has to pass an object even for an empty or failed list, or the handler never learns that the
  // list is complete.
  if (!ReadRankRow(reader, row)) return;
  if (type == 3) {
    // The default capture copies only the names used in the body: the row and the five numbers.
    // env, info and reader stay behind, as they must. The type is not passed on, since the choice
    // of handler already expresses it.
    Deliver(reader, [=] { GetGoldRankResult(row, ok, myRank, myScore, index, total); });
  } else {
    Deliver(reader, [=] { GetExperienceRankResult(row, ok, myRank, myScore, index, total); });
  }
}

HOST_NATIVE(GetEmptyRank)(JNIEnv*, jclass, jint a, jint b, jint c, jlong d) {
  Deliver([a, b, c, d] { GetEmptyRank(a, b, c, d); });
}

HOST_NATIVE(GetKoShopUrlResult)(JNIEnv* env, jclass, jint unused, jstring url) {
  Deliver([unused, url = Text(env, url)] { GetKoShopResult(unused, url); });
}

HOST_NATIVE(GetTurntableAwardResult)(JNIEnv* env, jclass, jobject info) {
  _QZLuckDrawRes draw;
  ObjectReader reader(env, info, "_QZLuckDrawRes");
  if (!ReadDraw(reader, draw)) return;
  Deliver(reader, [draw] { GetTurntableAward(draw); });
}

HOST_NATIVE(GetCellBindResult)(JNIEnv*, jclass, jint ok) {
  Deliver([ok] { GetCellBindResult(ok); });
}

HOST_NATIVE(GetUplineResult)(JNIEnv* env, jclass, jstring upline) {
  Deliver([upline = Text(env, upline)] { GetUplineResult(upline); });
}

HOST_NATIVE(GetRooms)(JNIEnv* env, jclass, jobject info, jint index, jint total, jint flag) {
  _QZRoom room;
  room.id = room.gameid = room.port = 0;  // zero-filled like every record a native reads
  ObjectReader reader(env, info, "_QZRoom");
  if (!ReadRoom(reader, room)) return;
  // The host's name for this answer is GetRooms, the handler's GetQZRoom. index and total go along
  // unchecked, and the batch is put together on the game thread.
  Deliver(reader, [=] { GetQZRoom(room, index, total, flag); });
}

HOST_NATIVE(GetTurntableInfo)(JNIEnv* env, jclass, jint unused1, jobject info, jint level,
                              jint unused2, jint last) {
  _QZLuckyInfoItem item;
  ObjectReader reader(env, info, "_QZLuckyInfoItem");
  if (!ReadPrize(reader, item)) return;
  // The level decides which wheel the prize belongs to, while the sector within it is given by the
  // handler's counter, so prizes have to be delivered in the order in which the host sends them.
  Deliver(reader, [=] { ResultOfGetTurntableInfo(unused1, item, level, unused2, last); });
}

#undef HOST_NATIVE

// The host's threads attach and detach themselves through these two; they run at once, on the
// calling thread.
extern "C" JNIEXPORT jboolean JNICALL
Java_com_danvero_jni_JniTestHelper_javaVMAttachCurrentThread(JNIEnv*, jclass) {
  return JniHelper::attachCurrentThread() ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_com_danvero_jni_JniTestHelper_javaVMDetachCurrentThread(JNIEnv*,
                                                                                             jclass) {
  JniHelper::detachCurrentThread();
}

// ---------------------------------------------------------------------------------------------
// 3. Binding

namespace {

// One name makes both the Java name and the function address, so these two cannot drift apart. The
// signature is not checked by the compiler against the function's parameters and has to be kept in
// step by hand. The casts serve JNI headers that declare the two texts as plain char pointers.
#define BIND(name, signature) \
  JNINativeMethod { const_cast<char*>(#name), const_cast<char*>(signature), reinterpret_cast<void*>(&Java_org_trevanix_cpp_IAPHandler_##name) }

// A signature lists the parameters after JNIEnv and jclass. For GetRankResult, an object, three
// ints, a long and two ints give "(Ljava/lang/Object;IIIJII)V". Records are declared as plain
// Object, which is why ObjectReader asks each one for its class. A new native needs a row here as
// well as its HOST_NATIVE body.
const JNINativeMethod kIapNatives[] = {
    BIND(PayResult, "(Ljava/lang/String;Ljava/lang/String;)V"),
    BIND(UpdateResult, "(I)V"),
    BIND(GetLoginInfo,
         "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/"
         "String;)V"),
    BIND(GetQZPlayerScoreInfo, "(Ljava/lang/Object;)V"),
    BIND(GetBuyGoodsResult, "(Ljava/lang/Object;)V"),
    BIND(GetEmptyRooms, "()V"),
    BIND(TransRoomsEnd, "(II)V"),
    BIND(ReceiveResToGame, "(Ljava/lang/Object;)V"),
    BIND(GetQZExchangeToCoinRes, "(Ljava/lang/Object;)V"),
    BIND(GetQZExchangeGiftRes, "(Ljava/lang/Object;)V"),
    BIND(RequestNotReadEmailResult, "(II)V"),
    BIND(ChangeNicknameResult, "(ILjava/lang/String;I)V"),
    BIND(ExitGame, "()V"),
    BIND(GetExchangeFareResult, "(IJ)V"),
    BIND(ShareResult, "(I)V"),
    BIND(GetPlayDataResult, "(ILjava/lang/String;)V"),
    BIND(GetTreasureServerIpRespone, "(Ljava/lang/String;)V"),
    BIND(SetStartGameTag, "(Ljava/lang/String;)V"),
    BIND(GetRankResult, "(Ljava/lang/Object;IIIJII)V"),
    BIND(GetEmptyRank, "(IIIJ)V"),
    BIND(GetKoShopUrlResult, "(ILjava/lang/String;)V"),
    BIND(GetTurntableAwardResult, "(Ljava/lang/Object;)V"),
    BIND(GetCellBindResult, "(I)V"),
    BIND(GetUplineResult, "(Ljava/lang/String;)V"),
    BIND(GetRooms, "(Ljava/lang/Object;III)V"),
    BIND(GetTurntableInfo, "(ILjava/lang/Object;III)V"),
};

#undef BIND

// Written out because BIND builds names for the other Java class only. Z is the JNI code for the
// boolean result.
const JNINativeMethod kThreadNatives[] = {
    {const_cast<char*>("javaVMAttachCurrentThread"), const_cast<char*>("()Z"),
     reinterpret_cast<void*>(&Java_com_danvero_jni_JniTestHelper_javaVMAttachCurrentThread)},
    {const_cast<char*>("javaVMDetachCurrentThread"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(&Java_com_danvero_jni_JniTestHelper_javaVMDetachCurrentThread)},
};

template <size_t N>
int Bind(JNIEnv* env, const char* className, const JNINativeMethod (&methods)[N]) {
  // FindClass searches with the class loader of its caller. On Android an attached native thread
  // with no app frame on its stack gets the system loader, which does not know the app's classes,
  // so registration belongs in JNI_OnLoad or under a call from Java.
  jclass cls = env->FindClass(className);
  if (!cls) {
    JniHelper::clearException(env);
    return 0;
  }
  int bound = 0;
  for (const JNINativeMethod& m : methods) {
    // Registered one at a time so that a method the Java class does not declare costs only itself.
    // With one of the 26 host methods absent, the other 25 are still bound and counted. The
    // failure leaves a NoSuchMethodError pending, which must be cleared before the next round.
    if (env->RegisterNatives(cls, &m, 1) == JNI_OK) {
      ++bound;
    } else {
      JniHelper::clearException(env);
    }
  }
  env->DeleteLocalRef(cls);
  return bound;
}

}  // namespace

// Returns how many natives were bound, to be compared with HostNativeCount. A class that cannot be
// found adds 0 and does not stop the other: without the thread helper class the result is at most
// 26. A null env binds nothing.
int RegisterHostNatives(JNIEnv* env) {
  if (!env) return 0;
  return Bind(env, "org/trevanix/cpp/IAPHandler", kIapNatives) +
         Bind(env, "com/danvero/jni/JniTestHelper", kThreadNatives);
}

// The total if everything binds, 26 + 2 = 28 with the present tables. It is taken from the array
// sizes, so it follows each added row.
int HostNativeCount() {
  return static_cast<int>(std::size(kIapNatives) + std::size(kThreadNatives));
}

#endif  // M3_HAVE_JNI
