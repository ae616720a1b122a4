/*
 * Loads libjvm at run time, starts one Java machine in it and publishes the pointer through
 * JniHelper. The state sits in a single Embedded object: the library handle, the running machine
 * and a flag that stays set after the first start attempt. Creation moves from opening the library
 * to finding its entry point to the start itself, and only the last step uses up the one attempt.
 * Without JNI at build time, the same functions exist as stubs that report no machine.
 */
#include "engine/jni/EmbeddedJvm.h"

#if M3_HAVE_JNI
#include <dlfcn.h>

#include <cstdlib>

#include "engine/jni/JniHelper.h"

namespace engine {
namespace {

using CreateJavaVMFn = jint (*)(JavaVM**, void**, void*);

struct Embedded {
  void* library = nullptr;
  JavaVM* vm = nullptr;
  bool used = false;  // a machine was made once; HotSpot cannot make a second
};

Embedded& embedded() {
  static Embedded e;
  return e;
}

// The order is the priority, as the caller stops at the first path that opens. Variables that are
// set but empty are passed over. The bare file name at the end leaves the search to the dynamic
// loader.
std::vector<std::string> libraryCandidates() {
  std::vector<std::string> out;
  if (const char* p = std::getenv("M3_JVM_LIBRARY"); p && *p) out.push_back(p);
  if (const char* home = std::getenv("JAVA_HOME"); home && *home)
    out.push_back(std::string(home) + "/lib/server/libjvm.so");
#ifdef M3_JVM_LIBRARY
  if (*M3_JVM_LIBRARY) out.push_back(M3_JVM_LIBRARY);
#endif
  out.push_back("libjvm.so");
  return out;
}

}  // namespace

bool createEmbeddedJvm(const std::vector<std::string>& options, std::string& error) {
  Embedded& e = embedded();
  if (e.used) {
    error = "a Java virtual machine was already made in this process";
    return false;
  }
  // A handle from an earlier call that failed later, at the symbol lookup, is reused instead of
  // opened again.
  if (!e.library) {
    std::string tried;
    for (const std::string& path : libraryCandidates()) {
      e.library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (e.library) break;
      tried += (tried.empty() ? "" : ", ") + path;
    }
    if (!e.library) {
      error = "no libjvm found (tried " + tried + ")";
      return false;
    }
  }
  auto create = reinterpret_cast<CreateJavaVMFn>(dlsym(e.library, "JNI_CreateJavaVM"));
  if (!create) {
    error = "libjvm has no JNI_CreateJavaVM";
    return false;
  }

  std::vector<JavaVMOption> vmOptions(options.size());
  for (size_t i = 0; i < options.size(); ++i) {
    // The options borrow the characters of the caller's strings, so `options` must stay unchanged
    // until create returns. The cast is there because the JNI struct declares a non-const pointer.
    vmOptions[i].optionString = const_cast<char*>(options[i].c_str());
    vmOptions[i].extraInfo = nullptr;
  }
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  // An option the machine does not know makes the start fail instead of being dropped silently.
  args.ignoreUnrecognized = JNI_FALSE;

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  // Set before the call, so a failed start also blocks later attempts. The earlier failures leave
  // it false and can be retried.
  e.used = true;
  jint rc = create(&vm, reinterpret_cast<void**>(&env), &args);
  if (rc != JNI_OK || !vm) {
    error = "JNI_CreateJavaVM failed with " + std::to_string(rc);
    return false;
  }
  e.vm = vm;
  JniHelper::setJavaVM(vm);
  return true;
}

bool hasEmbeddedJvm() { return embedded().vm != nullptr; }

void destroyEmbeddedJvm() {
  Embedded& e = embedded();
  if (!e.vm) return;
  // Cleared before the machine goes down, so that a later getEnv on another thread returns null
  // instead of attaching to a machine that is ending.
  JniHelper::setJavaVM(nullptr);
  e.vm->DestroyJavaVM();
  e.vm = nullptr;
  // libjvm stays loaded: unloading a library whose threads may still be winding down is unsafe.
}

}  // namespace engine

#else  // no JDK headers at build time

namespace engine {
bool createEmbeddedJvm(const std::vector<std::string>&, std::string& error) {
  error = "built without JNI";
  return false;
}
bool hasEmbeddedJvm() { return false; }
void destroyEmbeddedJvm() {}
}  // namespace engine

#endif  // M3_HAVE_JNI
