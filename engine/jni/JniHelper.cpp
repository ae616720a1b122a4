/*
 * Keeps the process's Java machine pointer in an atomic and builds thread attachment, static
 * method lookup and string conversion on it. Any thread may ask for its environment, and getEnv
 * attaches it on demand. Lookups clear the Java exception they cause, because most JNI calls must
 * not be made while one is pending. Strings cross as UTF-16 units and are converted here, since
 * JNI's own UTF functions use a modified encoding that differs from standard UTF-8 for NUL and for
 * characters above U+FFFF.
 */
#include "engine/jni/JniHelper.h"

#if M3_HAVE_JNI
#include <atomic>
#include <vector>

namespace engine {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `i`; a malformed or overlong one reads as U+FFFD and takes
// one byte.
char32_t decodeUtf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  // The smallest code point that needs this sequence length; anything below it is an overlong
  // form. C0 80 decodes to 0, which is under 0x80, so it is refused.
  char32_t min = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, cp = c & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // The last continuation byte sits at i + extra and must lie inside the text, so a sequence cut
  // off at the end is refused before its bytes are read.
  if (i + extra >= s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    // Stepping one byte rather than the whole sequence means the following bytes are examined
    // again on their own, so C0 80 yields two replacement characters.
    ++i;
    return kReplacement;
  }
  i += 1 + extra;
  return cp;
}

// The inverse of decodeUtf8 for valid code points: the lead byte carries the length and the top
// bits, each later byte six more. U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = g_vm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK) return env;
  // Only a detached thread is worth attaching; any other result, such as an unsupported version,
  // gives null. A thread attached here stays attached until detachCurrentThread is called on it.
  if (got != JNI_EDETACHED) return nullptr;
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
  return env;
}

bool JniHelper::attachCurrentThread() {
  JavaVM* vm = g_vm.load();
  if (!vm) return false;
  JNIEnv* env = nullptr;
  return vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK;
}

void JniHelper::detachCurrentThread() {
  if (JavaVM* vm = g_vm.load()) vm->DetachCurrentThread();
}

bool JniHelper::clearException(JNIEnv* env) {
  if (!env || !env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* name,
                                    const char* signature) {
  // Emptied first, so a failed lookup leaves no environment or class from an earlier use.
  info = {};
  JNIEnv* env = getEnv();
  if (!env || !className || !name || !signature) return false;
  jclass cls = env->FindClass(className);
  if (!cls) {
    clearException(env);
    return false;
  }
  jmethodID method = env->GetStaticMethodID(cls, name, signature);
  if (!method) {
    clearException(env);
    // On failure the caller gets no classID to delete, so the local reference is released here. On
    // success it passes to the caller.
    env->DeleteLocalRef(cls);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = method;
  return true;
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
  std::string out;
  if (!env || !text) return out;
  jsize len = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) {
    clearException(env);
    return out;
  }
  // A lower bound: each unit gives at least one byte, and text outside ASCII makes the string grow
  // further.
  out.reserve(static_cast<size_t>(len));
  for (jsize i = 0; i < len; ++i) {
    char32_t cp = chars[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < len && chars[i + 1] >= 0xDC00 &&
        chars[i + 1] <= 0xDFFF) {
      // Each half of the pair carries ten bits above 0x10000. D83D DE00 gives 0x10000 + (0x3D <<
      // 10) + 0x200 = U+1F600. The extra step of i consumes the second half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    appendUtf8(out, cp);
  }
  env->ReleaseStringChars(text, chars);
  return out;
}

jstring JniHelper::newStringUTF8(JNIEnv* env, std::string_view utf8) {
  if (!env) return nullptr;
  std::vector<jchar> units;
  units.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = decodeUtf8(utf8, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<jchar>(cp));
    }
  }
  // An empty vector's data() may be null, so NewString gets a valid address together with length
  // 0.
  static const jchar kNone = 0;
  jstring s = env->NewString(units.empty() ? &kNone : units.data(), static_cast<jsize>(units.size()));
  if (!s) clearException(env);
  return s;
}

}  // namespace engine

#endif  // M3_HAVE_JNI
