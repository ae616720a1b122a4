#pragma once
// A real Java virtual machine for the host tests, made once per test program (a process can
// make only one), plus the few JNI calls the tests make into it.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "app/HostNatives.h"
#include "engine/base/GameThread.h"
#include "engine/data/FileUtils.h"
#include "engine/jni/EmbeddedJvm.h"
#include "engine/jni/JniHelper.h"
#include "enginedata/TempDir.h"

namespace host_testing {

// Starts the machine with `jar` on its class path and binds the game's natives; the writable
// folder becomes a fresh temporary one. Register it with AddGlobalTestEnvironment.
class JvmEnvironment : public ::testing::Environment {
 public:
  explicit JvmEnvironment(std::string jar, bool bindNatives = true)
      : jar_(std::move(jar)), bindNatives_(bindNatives) {}

  void SetUp() override {
    engine::markGameThread();
    ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(dir_.path()));
    std::string error;
    ASSERT_TRUE(engine::createEmbeddedJvm({"-Djava.class.path=" + jar_, "-Xrs", "-Xmx64m",
                                           "-XX:+UseSerialGC", "-Djava.awt.headless=true"},
                                          error))
        << error;
    if (bindNatives_) {
      ASSERT_EQ(RegisterHostNatives(engine::JniHelper::getEnv()), HostNativeCount());
    }
  }
  // The machine is left to the end of the process: destroying it waits for its threads.

  static std::string WritableDir() { return engine::FileUtils::getInstance()->getWritablePath(); }

 private:
  std::string jar_;
  bool bindNatives_;
  testing_support::TempDir dir_;
};

inline JNIEnv* Env() { return engine::JniHelper::getEnv(); }

// Frees every local reference made while it lives (the test thread never returns to Java).
class LocalFrame {
 public:
  LocalFrame() { Env()->PushLocalFrame(256); }
  ~LocalFrame() { Env()->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
};

inline jstring JStr(const std::string& s) { return engine::JniHelper::newStringUTF8(Env(), s); }

// Calls a static void method; a Java exception fails the test.
inline void CallVoid(const char* className, const char* method, const char* signature, ...) {
  JNIEnv* env = Env();
  jclass cls = env->FindClass(className);
  ASSERT_NE(cls, nullptr) << className;
  jmethodID id = env->GetStaticMethodID(cls, method, signature);
  ASSERT_NE(id, nullptr) << method << signature;
  va_list ap;
  va_start(ap, signature);
  env->CallStaticVoidMethodV(cls, id, ap);
  va_end(ap);
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    ADD_FAILURE() << className << "." << method << " threw";
  }
  env->DeleteLocalRef(cls);
}

// Calls a static method returning a boolean.
inline bool CallBool(const char* className, const char* method, const char* signature, ...) {
  JNIEnv* env = Env();
  jclass cls = env->FindClass(className);
  jmethodID id = cls ? env->GetStaticMethodID(cls, method, signature) : nullptr;
  if (!id) {
    engine::JniHelper::clearException(env);
    ADD_FAILURE() << "no " << className << "." << method << signature;
    return false;
  }
  va_list ap;
  va_start(ap, signature);
  jboolean result = env->CallStaticBooleanMethodV(cls, id, ap);
  va_end(ap);
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    ADD_FAILURE() << className << "." << method << " threw";
  }
  env->DeleteLocalRef(cls);
  return result == JNI_TRUE;
}

// Calls a static method returning a String[] and converts it.
inline std::vector<std::string> CallStrings(const char* className, const char* method) {
  JNIEnv* env = Env();
  std::vector<std::string> out;
  jclass cls = env->FindClass(className);
  jmethodID id = cls ? env->GetStaticMethodID(cls, method, "()[Ljava/lang/String;") : nullptr;
  if (!id) {
    engine::JniHelper::clearException(env);
    ADD_FAILURE() << "no " << className << "." << method;
    return out;
  }
  auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, id));
  for (jsize i = 0; array && i < env->GetArrayLength(array); ++i) {
    auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    out.push_back(engine::JniHelper::jstringToString(env, s));
    env->DeleteLocalRef(s);
  }
  if (array) env->DeleteLocalRef(array);
  env->DeleteLocalRef(cls);
  return out;
}

// One frame of the game loop as the director runs it: queued work first, then the pumps.
inline void Frame() {
  engine::drainGameThreadQueue();
  engine::runFramePumps();
}

}  // namespace host_testing
