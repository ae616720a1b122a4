#pragma once
// The bridge to the Java virtual machine of the host application.
//
// The game calls the host through static Java methods and hears back through native functions.
// This keeps the one virtual machine pointer of the process, finds static methods by class,
// name and signature, attaches and detaches threads, and converts between Java strings and
// UTF-8 standard strings.
//
// Built only where the JDK's jni.h was found (M3_HAVE_JNI); elsewhere the game has no host.
#if M3_HAVE_JNI
#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

// A static method found by JniHelper::getStaticMethodInfo. `classID` is a local reference of
// the calling thread: delete it (env->DeleteLocalRef) when the call is done.
struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;
  jmethodID methodID = nullptr;
};

class JniHelper {
 public:
  // The process's virtual machine; null until the host (or the desktop launcher) sets it.
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();

  // The environment of the calling thread, attaching the thread when it is not attached yet.
  // Null when there is no virtual machine or the attach fails.
  static JNIEnv* getEnv();

  // Attaches the calling thread (no attach arguments); true when it is attached afterwards,
  // also when it already was. False without a virtual machine.
  static bool attachCurrentThread();
  // Detaches the calling thread. Nothing without a virtual machine; the machine itself refuses
  // to detach a thread that is running Java code.
  static void detachCurrentThread();

  // Finds the static method `name` with JNI signature `signature` of the class named
  // `className` (slashes: "org/trevanix/cpp/IAPHandler"). False when there is no virtual
  // machine, the class or the method is missing; any Java exception the lookup raised is
  // cleared, so a missing method is a silent no-op for the caller.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* name,
                                  const char* signature);

  // Clears a pending Java exception; true when there was one.
  static bool clearException(JNIEnv* env);

  // The characters of a Java string as standard UTF-8 (characters outside the basic plane as
  // four bytes, an unpaired surrogate as U+FFFD). A null string gives "".
  static std::string jstringToString(JNIEnv* env, jstring text);
  // A new Java string (a local reference) from UTF-8 bytes; a malformed byte becomes U+FFFD.
  // Null only when the machine is out of memory.
  static jstring newStringUTF8(JNIEnv* env, std::string_view utf8);
};

}  // namespace engine

#endif  // M3_HAVE_JNI
