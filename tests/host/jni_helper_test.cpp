// The engine's JNI utility against a real virtual machine.
#if M3_HAVE_JNI && defined(M3_HOST_TEST_JAR)
#include <gtest/gtest.h>

#include <thread>

#include "host/HostJvm.h"

using engine::JniHelper;
using engine::JniMethodInfo;
using host_testing::Env;
using host_testing::LocalFrame;

namespace {

TEST(JniHelper, FindsAStaticMethodByClassNameAndSignature) {
  JniMethodInfo info;
  ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "org/trevanix/cpp/IAPHandler", "GetRank", "(I)V"));
  // The looked-up env has to be the calling thread's own, since a JNIEnv is valid only on the
  // thread it belongs to.
  EXPECT_EQ(info.env, Env());
  EXPECT_NE(info.classID, nullptr);
  EXPECT_NE(info.methodID, nullptr);
  // On success classID is a local reference that the caller must release, which this test does by
  // hand.
  info.env->DeleteLocalRef(info.classID);
}

// The first case fails at the class lookup, the other four at the method lookup: JNI matches the
// name together with the full signature, result type included.
TEST(JniHelper, AMissingClassOrMethodIsFalseAndLeavesNoPendingException) {
  struct Case {
    const char* cls;
    const char* name;
    const char* signature;
  } cases[] = {
      {"org/trevanix/cpp/NoSuchClass", "Login", "()V"},
      {"org/trevanix/cpp/IAPHandler", "PlayerRank", "()V"},      // not declared
      {"org/trevanix/cpp/IAPHandler", "Convert", "()V"},         // declared as (I)V
      {"org/trevanix/cpp/IAPHandler", "GetRank", "(J)V"},        // wrong argument type
      {"org/trevanix/cpp/IAPHandler", "Login", "()I"},           // wrong result type
  };
  for (const Case& c : cases) {
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.cls, c.name, c.signature)) << c.cls << " " << c.name;
    // A failed JNI lookup raises a Java exception. Left pending, it would make the next pass's JNI
    // calls illegal.
    EXPECT_FALSE(Env()->ExceptionCheck()) << c.name;
    // Null even where the class itself exists, so a caller has nothing to release after a false.
    EXPECT_EQ(info.classID, nullptr);
  }
}

TEST(JniHelper, WithoutAVirtualMachineNothingIsFound) {
  // The VM pointer is shared by the whole process, so it is saved here and put back at the end.
  // The checks between are EXPECT, because a failing ASSERT would return early and leave later
  // tests without a VM.
  JavaVM* vm = JniHelper::getJavaVM();
  JniHelper::setJavaVM(nullptr);
  JniMethodInfo info;
  EXPECT_EQ(JniHelper::getEnv(), nullptr);
  EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "org/trevanix/cpp/IAPHandler", "Login", "()V"));
  EXPECT_FALSE(JniHelper::attachCurrentThread());
  JniHelper::setJavaVM(vm);
}

TEST(JniHelper, StringsCrossBothWaysAsStandardUtf8) {
  LocalFrame frame;
  // JNI's own "UTF" functions use modified UTF-8, which writes a zero as C0 80 and the gem as two
  // three-byte surrogates, so the last two texts would not survive them unchanged.
  const std::string texts[] = {
      "",
      "one_key_full",
      "caf\xC3\xA9",                        // two-byte character
      "\xE4\xBD\x93\xE5\x8A\x9B",           // two three-byte characters
      "gem \xF0\x9F\x92\x8E!",              // a character outside the basic plane
      std::string("a\0b", 3),               // an embedded zero survives
  };
  for (const std::string& text : texts) {
    jstring j = JniHelper::newStringUTF8(Env(), text);
    // A null string reads back as "", which would let the empty text pass unnoticed.
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(JniHelper::jstringToString(Env(), j), text);
  }
  // The emoji is one character but two UTF-16 units in Java.
  EXPECT_EQ(Env()->GetStringLength(JniHelper::newStringUTF8(Env(), "\xF0\x9F\x92\x8E")), 2);
}

// Replacement (EF BF BD) goes byte by byte, not once per sequence: C0 can't start a character and
// AF can't stand alone, giving two marks. The literals are split before "b" because a hex escape
// would swallow it as another digit.
TEST(JniHelper, MalformedUtf8BecomesReplacementCharacters) {
  LocalFrame frame;
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},                        // a byte that starts nothing
      {"\xC3", "\xEF\xBF\xBD"},                                  // cut short at the end
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong '/'
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate in UTF-8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JniHelper::jstringToString(Env(), JniHelper::newStringUTF8(Env(), c.in)), c.out);
  }
  EXPECT_EQ(JniHelper::jstringToString(Env(), nullptr), "");
}

TEST(JniHelper, AnotherThreadAttachesAndDetaches) {
  // The worker only records results; they are checked after join(), which makes its writes visible
  // here.
  bool attached = false, hadEnv = false, foundClass = false;
  std::thread worker([&] {
    attached = JniHelper::attachCurrentThread();
    JNIEnv* env = JniHelper::getEnv();
    hadEnv = env != nullptr;
    if (env) {
      jclass cls = env->FindClass("java/lang/String");
      foundClass = cls != nullptr;
      if (cls) env->DeleteLocalRef(cls);
    }
    // Detaching comes last, as env and its local references are invalid afterwards, and an
    // attached thread must detach before it ends.
    JniHelper::detachCurrentThread();
  });
  worker.join();
  EXPECT_TRUE(attached);
  EXPECT_TRUE(hadEnv);
  EXPECT_TRUE(foundClass);
}

}  // namespace

#endif  // M3_HAVE_JNI && M3_HOST_TEST_JAR
