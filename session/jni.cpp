// Java native methods of com.orq.qx.QXesen (QXenes in the English-to-Spanish
// library): the C API for Java, always in UTF-16. A session is named to
// Java by a text id; only ids of live sessions begun here are honoured.
#if __has_include(<jni.h>)
#include <jni.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "session/qx.h"

#ifdef QX_SRC_ES
// Java finds a native method by its exported symbol, so these names must match the package, class
// and method names on the Java side exactly; renaming any of them breaks the lookup when the
// method is called.
#define QX_JNI(name) Java_com_orq_qx_QXesen_##name
#define QX_IDPFX "esen"
#else
#define QX_JNI(name) Java_com_orq_qx_QXenes_##name
#define QX_IDPFX "enes"
#endif

namespace {

// Sessions begun through these methods and not yet ended.
std::mutex g_livemu;
// Guarded by g_livemu. Handles are compared here by value only and not dereferenced, so the number
// in an outdated id can be looked up even after its session has ended.
std::unordered_set<void*> g_live;

// The id is the prefix, the clock in hex, ":0X" and the handle in hex: clock 0x65 and handle
// 0x7f10 give "esen65:0X7f10" with the esen prefix. getID reads only what follows the colon, so
// the prefix and clock are not checked.
void makeID(char* buf, size_t n, void* h) {
  std::snprintf(buf, n, QX_IDPFX "%lx:0X%lx", static_cast<unsigned long>(std::time(nullptr)),
                static_cast<unsigned long>(reinterpret_cast<uintptr_t>(h)));
}

// The handle named by the id, or null: for a null id, an id without ':'
// and an id that names no live session of this library.
void* getID(JNIEnv* env, jstring id) {
  if (!id) return nullptr;
  const char* s = env->GetStringUTFChars(id, nullptr);
  if (!s) return nullptr;
  void* h = nullptr;
  if (const char* c = std::strchr(s, ':')) {
    const char* p = c + 1;
    if ((p[0] == '0') && (p[1] == 'X' || p[1] == 'x')) p += 2;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(p, &end, 16);
    // Rejects an id with no hex digits, with characters left after them, or with a value too
    // large. strtoull reports overflow only through errno, which is why it is cleared first.
    if (end != p && !*end && errno == 0) {
      std::lock_guard<std::mutex> lk(g_livemu);
      void* cand = reinterpret_cast<void*>(static_cast<uintptr_t>(v));
      // The parsed number becomes the result only if it is in the live set, so a made-up id yields
      // null and not a wild pointer.
      if (g_live.count(cand)) h = cand;
    }
  }
  env->ReleaseStringUTFChars(id, s);
  return h;
}

void throwException(JNIEnv* env, int n) {
  jclass c = env->FindClass("java/lang/RuntimeException");
  // A failed FindClass leaves its own exception pending, and Java sees that one instead.
  if (!c) return;
  char msg[32];
  std::snprintf(msg, sizeof msg, "errno=%d", n);
  env->ThrowNew(c, msg);
}

// A Java string as big-endian UTF-16 bytes.
bool be_bytes(JNIEnv* env, jstring s, std::string* out) {
  jsize n = env->GetStringLength(s);
  const jchar* u = env->GetStringChars(s, nullptr);
  if (!u) return false;
  out->resize(static_cast<size_t>(n) * 2);
  // Shifting and masking make the byte order independent of the host: U+20AC is stored as 20 AC.
  for (jsize i = 0; i < n; ++i) {
    (*out)[2 * static_cast<size_t>(i)] = static_cast<char>(u[i] >> 8);
    (*out)[2 * static_cast<size_t>(i) + 1] = static_cast<char>(u[i] & 0xFF);
  }
  env->ReleaseStringChars(s, u);
  return true;
}

// The inverse of be_bytes. An odd last byte is dropped, so 5 bytes give 2 units. The casts to
// unsigned char stop sign extension, which would turn 00 E9 into FFE9.
jstring be_string(JNIEnv* env, const char* b, int bytes) {
  std::vector<jchar> u(static_cast<size_t>(bytes / 2));
  for (size_t i = 0; i < u.size(); ++i)
    u[i] = static_cast<jchar>((static_cast<unsigned char>(b[2 * i]) << 8) | static_cast<unsigned char>(b[2 * i + 1]));
  return env->NewString(u.data(), static_cast<jsize>(u.size()));
}

// Only the ext call accepts a null text, which it passes on as a null pointer with length 0; an
// empty text arrives as a non-null pointer with length 0. An empty result is "" for the plain call
// but null for ext, where it looks the same as a failure.
jstring translate_str(JNIEnv* env, jstring id, jstring text, bool ext) {
  void* h = getID(env, id);
  if (!h || (!ext && !text)) return nullptr;
  std::string in;
  if (text && !be_bytes(env, text, &in)) return nullptr;
  char* r = nullptr;
  int n = 0;
  int code = ext ? qxExtTranslate(h, text ? in.data() : nullptr, text ? static_cast<int>(in.size()) : 0, &r, &n)
                 : qxTranslate(h, in.data(), static_cast<int>(in.size()), &r, &n);
  if (code != 0) return nullptr;
  if (!r || n <= 0) return ext ? nullptr : env->NewString(nullptr, 0);
  return be_string(env, r, n);
}

jbyteArray translate_bytes(JNIEnv* env, jstring id, jbyteArray arr, jint off, jint len, bool ext) {
  void* h = getID(env, id);
  if (!h || (!ext && !arr)) return nullptr;
  std::string in;
  if (arr) {
    jsize total = env->GetArrayLength(arr);
    // Comparing len with total - off avoids the overflow that off + len could cause. With total 10
    // and off 4, a len of 7 exceeds 6 and is refused.
    if (off < 0 || len < 0 || off > total || len > total - off) return nullptr;
    in.resize(static_cast<size_t>(len));
    env->GetByteArrayRegion(arr, off, len, reinterpret_cast<jbyte*>(in.data()));
    // Input shorter than two bytes gives zeros here and matches neither byte order mark. Text
    // without a mark is taken as big-endian.
    auto b0 = in.size() >= 2 ? static_cast<unsigned char>(in[0]) : 0, b1 = in.size() >= 2 ? static_cast<unsigned char>(in[1]) : 0;
    if (b0 == 0xFE && b1 == 0xFF) {
      in.erase(0, 2);
    } else if (b0 == 0xFF && b1 == 0xFE) {
      // A little-endian text: its units are turned to big-endian.
      in.erase(0, 2);
      // After the mark is removed, 41 00 becomes 00 41. The bound leaves an odd last byte where it
      // is.
      for (size_t i = 0; i + 1 < in.size(); i += 2) std::swap(in[i], in[i + 1]);
    }
  }
  char* r = nullptr;
  int n = 0;
  int code = ext ? qxExtTranslate(h, arr ? in.data() : nullptr, arr ? static_cast<int>(in.size()) : 0, &r, &n)
                 : qxTranslate(h, in.data(), static_cast<int>(in.size()), &r, &n);
  if (code != 0) return nullptr;
  if ((!r || n <= 0) && ext) return nullptr;
  // A plain call with no output still returns an array, holding just the two-byte mark.
  if (!r) n = 0;
  jbyteArray out = env->NewByteArray(n + 2);
  if (!out) return nullptr;
  // The result is marked big-endian whatever the order of the input.
  const jbyte mark[2] = {static_cast<jbyte>(0xFE), static_cast<jbyte>(0xFF)};
  env->SetByteArrayRegion(out, 0, 2, mark);
  if (n) env->SetByteArrayRegion(out, 2, n, reinterpret_cast<const jbyte*>(r));
  return out;
}

// A C++ exception must not unwind into the Java VM. It is turned into a RuntimeException carrying
// ENOMEM, whatever its type, unless a Java exception is already pending, which is kept.
template <class R, class F>
R guarded(JNIEnv* env, R failed, F f) {
  try {
    return f();
  } catch (...) {
    if (!env->ExceptionCheck()) throwException(env, ENOMEM);
  }
  return failed;
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL QX_JNI(jniqxBeginTranslation)(JNIEnv* env, jobject, jstring options) {
  return guarded<jstring>(env, nullptr, [&]() -> jstring {
    std::string o;
    if (options) {
      const char* s = env->GetStringUTFChars(options, nullptr);
      if (!s) return nullptr;
      o = s;
      env->ReleaseStringUTFChars(options, s);
    }
    // Added even when options is null, because the byte conversions here rely on UTF-16. The
    // leading blank separates it from the caller's last option.
    o += " *charset=unicode";
    errno = 0;
    void* h = qxBeginTranslation(o.c_str());
    // Saved at once, before a later call can change errno.
    int saved = errno;
    if (!h) {
      throwException(env, saved);
      return nullptr;
    }
    {
      std::lock_guard<std::mutex> lk(g_livemu);
      // The handle must be in the set before Java receives the id, or getID would refuse it.
      g_live.insert(h);
    }
    char id[64];
    makeID(id, sizeof id, h);
    return env->NewStringUTF(id);
  });
}

JNIEXPORT void JNICALL QX_JNI(jniqxEndTranslation)(JNIEnv* env, jobject, jstring id) {
  guarded<int>(env, 0, [&] {
    void* h = getID(env, id);
    if (!h) return 0;
    {
      std::lock_guard<std::mutex> lk(g_livemu);
      // getID has released the lock by now, so two threads ending the same session can both hold
      // h. Only the one whose erase succeeds goes on to end it.
      if (!g_live.erase(h)) return 0;  // ended meanwhile
    }
    qxEndTranslation(h);
    return 0;
  });
}

JNIEXPORT jstring JNICALL QX_JNI(jniqxTranslate)(JNIEnv* env, jobject, jstring id, jstring text) {
  return guarded<jstring>(env, nullptr, [&] { return translate_str(env, id, text, false); });
}

JNIEXPORT jstring JNICALL QX_JNI(jniqxExtTranslate)(JNIEnv* env, jobject, jstring id, jstring text) {
  return guarded<jstring>(env, nullptr, [&] { return translate_str(env, id, text, true); });
}

JNIEXPORT jbyteArray JNICALL QX_JNI(jniqxbTranslate)(JNIEnv* env, jobject, jstring id, jbyteArray a, jint off,
                                                     jint len) {
  return guarded<jbyteArray>(env, nullptr, [&] { return translate_bytes(env, id, a, off, len, false); });
}

JNIEXPORT jbyteArray JNICALL QX_JNI(jniqxbExtTranslate)(JNIEnv* env, jobject, jstring id, jbyteArray a, jint off,
                                                        jint len) {
  return guarded<jbyteArray>(env, nullptr, [&] { return translate_bytes(env, id, a, off, len, true); });
}

// Returns 1 for an unknown id and 2 for a null name, a failed string conversion or an exception;
// otherwise the code from qxFile.
JNIEXPORT jint JNICALL QX_JNI(jniqxFile)(JNIEnv* env, jobject, jstring id, jstring in, jstring out) {
  return guarded<jint>(env, 2, [&]() -> jint {
    void* h = getID(env, id);
    if (!h) return 1;
    if (!in || !out) return 2;
    const char* i = env->GetStringUTFChars(in, nullptr);
    // Not attempted after a failed first conversion, since that leaves an exception pending.
    const char* o = i ? env->GetStringUTFChars(out, nullptr) : nullptr;
    int code = (i && o) ? qxFile(h, i, o) : 2;
    if (o) env->ReleaseStringUTFChars(out, o);
    if (i) env->ReleaseStringUTFChars(in, i);
    return code;
  });
}

JNIEXPORT jstring JNICALL QX_JNI(jniqxInformation)(JNIEnv* env, jobject, jstring id, jstring key, jstring arg) {
  return guarded<jstring>(env, nullptr, [&]() -> jstring {
    void* h = getID(env, id);
    if (!h || !key) return nullptr;
    const char* k = env->GetStringUTFChars(key, nullptr);
    if (!k) return nullptr;
    std::string a;
    bool ok = !arg || be_bytes(env, arg, &a);
    a.append(2, '\0');  // the zero unit that ends the argument
    char* r = ok ? qxInformation(h, k, arg ? a.data() : nullptr) : nullptr;
    env->ReleaseStringUTFChars(key, k);
    if (!r) return nullptr;
    // Steps by whole units, because one zero byte is ordinary in UTF-16: 00 41 00 00 stops at 2
    // bytes, giving "A".
    int bytes = 0;
    while (r[bytes] || r[bytes + 1]) bytes += 2;
    return be_string(env, r, bytes);
  });
}

}  // extern "C"

#endif  // jni.h
