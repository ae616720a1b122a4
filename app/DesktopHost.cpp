/*
 * Starts a Java virtual machine inside the game process and keeps a Java host class talking to it
 * once per frame. StartDesktopHost finds the jar, creates the machine, binds the native methods,
 * looks up the class's static start and pump methods and calls start. When that succeeds it fills
 * g_running, which the other functions test before doing anything, and registers PumpDesktopHost
 * as a frame pump. Each failure goes through Fail, which leaves g_running null so that the game
 * goes on alone. StopDesktopHost undoes the steps in reverse order. A build without JNI gets four
 * stand-alone functions with the same signatures.
 */
#include "app/DesktopHost.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/base/Log.h"

#if M3_HAVE_JNI
#include "app/HostNatives.h"
#include "engine/base/GameThread.h"
#include "engine/data/FileUtils.h"
#include "engine/jni/EmbeddedJvm.h"
#include "engine/jni/JniHelper.h"

using engine::JniHelper;

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for this, while Clang answers through __has_feature. That test is nested
// because a compiler without __has_feature could not parse the call in the same condition.
#define M3_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define M3_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

constexpr const char* kHostClassName = "org/trevanix/cpp/desktop/DesktopHost";

struct Running {
  jclass hostClass = nullptr;  // a global reference
  // Stays valid as long as the class is loaded, which the global reference above ensures.
  jmethodID pump = nullptr;
  int pumpId = 0;
};

// Owned here. Non-null exactly between a successful start and the stop.
Running* g_running = nullptr;

std::string HostJarPath() {
  // A variable set to an empty text counts as unset.
  if (const char* p = std::getenv("M3_DESKTOP_HOST_JAR"); p && *p) return p;
#ifdef M3_DESKTOP_HOST_JAR
  return M3_DESKTOP_HOST_JAR;
#else
  return "";
#endif
}

// Copies the host's log lines (one text, a line each) into the game's log.
void ForwardLog(JNIEnv* env, jstring text) {
  if (!text) return;
  std::string lines = JniHelper::jstringToString(env, text);
  // The game thread does not return to Java after a frame, so local references would pile up
  // unless deleted by hand.
  env->DeleteLocalRef(text);
  size_t start = 0;
  // Empty lines are skipped: "a\n\nb" logs "a", finds nothing between positions 2 and 2, logs "b"
  // from position 3, and ends with start at 5, past the size of 4.
  while (start <= lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    if (end > start) engine::logLine(lines.substr(start, end - start));
    start = end + 1;
  }
}

bool Fail(const std::string& why) {
  engine::logLine("DesktopHost: " + why + "; the game runs without a host");
  return false;
}

// Clears a pending Java exception and returns its text (its toString()), or "" when none was
// pending.
std::string TakeJavaException(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown) return "";
  // Cleared before the lookups below, because JNI allows hardly any call while an exception is
  // pending.
  env->ExceptionClear();
  std::string text = "a Java exception";
  jclass cls = env->GetObjectClass(thrown);
  jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString) {
    auto s = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    // toString may itself throw or return null; the general text then stays.
    if (!JniHelper::clearException(env) && s) text = JniHelper::jstringToString(env, s);
    if (s) env->DeleteLocalRef(s);
  }
  JniHelper::clearException(env);
  if (cls) env->DeleteLocalRef(cls);
  env->DeleteLocalRef(thrown);
  return text;
}

}  // namespace

bool StartDesktopHost(const engine::RunOptions& options) {
  if (g_running) return true;
#if M3_ADDRESS_SANITIZER
  // The virtual machine relies on SIGSEGV, and the leak checker crashes on its threads at exit.
  return Fail("not started in a sanitizer build");
#endif
  std::string jar = HostJarPath();
  if (jar.empty() || !engine::FileUtils::canRead(jar)) return Fail("no host jar at \"" + jar + "\"");

  std::string error;
  if (!engine::hasEmbeddedJvm()) {
    std::vector<std::string> vmOptions = {
        "-Djava.class.path=" + jar,
        "-Xrs",  // the game keeps its own signal handling (Ctrl-C ends it as usual)
        "-Djava.awt.headless=true",
        "-Dfile.encoding=UTF-8",
        "-Xmx64m",
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",
    };
    if (!engine::createEmbeddedJvm(vmOptions, error)) return Fail(error);
  }
  JNIEnv* env = JniHelper::getEnv();
  if (!env) return Fail("no Java environment on the game thread");

  int bound = RegisterHostNatives(env);
  if (bound != HostNativeCount())
    engine::log("DesktopHost: bound %d of %d natives", bound, HostNativeCount());

  jclass local = env->FindClass(kHostClassName);
  if (!local) {
    JniHelper::clearException(env);
    return Fail("the host jar has no desktop host class");
  }
  // FindClass gives a local reference; the class is used in later frames, so it needs a global
  // one.
  auto hostClass = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  jmethodID start = env->GetStaticMethodID(hostClass, "start", "(Ljava/lang/String;J)Z");
  jmethodID pump = env->GetStaticMethodID(hostClass, "pump", "()Ljava/lang/String;");
  if (!start || !pump) {
    JniHelper::clearException(env);
    env->DeleteGlobalRef(hostClass);
    return Fail("the desktop host class lacks start or pump");
  }

  std::string folder = engine::FileUtils::getInstance()->getWritablePath();
  auto seed = static_cast<jlong>(options.seed ? *options.seed : static_cast<uint64_t>(std::time(nullptr)));
  jstring jfolder = JniHelper::newStringUTF8(env, folder);
  bool started = env->CallStaticBooleanMethod(hostClass, start, jfolder, seed) == JNI_TRUE;
  // Taken before pump is called, since Java must not be entered with an exception pending. A throw
  // counts as a failed start whatever value came back.
  const std::string thrown = TakeJavaException(env);
  if (!thrown.empty()) started = false;
  if (jfolder) env->DeleteLocalRef(jfolder);
  // The host's own lines say why it did not start, when it knows.
  ForwardLog(env, static_cast<jstring>(env->CallStaticObjectMethod(hostClass, pump)));
  JniHelper::clearException(env);
  if (!started) {
    env->DeleteGlobalRef(hostClass);
    return Fail(thrown.empty() ? "the host did not start" : "the host's start threw " + thrown);
  }

  // Set before the pump is registered, because PumpDesktopHost returns at once while this is null.
  // The id is known only after registering, so it is filled in last.
  g_running = new Running{hostClass, pump, 0};
  g_running->pumpId = engine::addFramePump(PumpDesktopHost);
  return true;
}

bool IsDesktopHostRunning() { return g_running != nullptr; }

void PumpDesktopHost() {
  if (!g_running) return;
  JNIEnv* env = JniHelper::getEnv();
  if (!env) return;
  auto text = static_cast<jstring>(env->CallStaticObjectMethod(g_running->hostClass, g_running->pump));
  if (std::string thrown = TakeJavaException(env); !thrown.empty()) {
    engine::logLine("DesktopHost: the host's pump threw " + thrown);
    return;
  }
  ForwardLog(env, text);
}

void StopDesktopHost() {
  if (!g_running) return;
  // The pump goes first so that no frame calls into a released class, and the machine last because
  // releasing the reference still needs its environment.
  engine::removeFramePump(g_running->pumpId);
  if (JNIEnv* env = JniHelper::getEnv()) env->DeleteGlobalRef(g_running->hostClass);
  delete g_running;
  g_running = nullptr;
  engine::destroyEmbeddedJvm();
}

#else  // built without the JDK's headers

bool StartDesktopHost(const engine::RunOptions&) {
  engine::logLine("DesktopHost: built without JNI; the game runs without a host");
  return false;
}
bool IsDesktopHostRunning() { return false; }
void PumpDesktopHost() {}
void StopDesktopHost() {}

#endif  // M3_HAVE_JNI
