// The bridge's other services: server information, link resolution, page
// fetching, character-set conversion and one-shot translation, each a
// static Java method called on an attached thread.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/bridge.h"
#include "bridge/qxengine.h"

namespace qxb {

namespace {

// The calling thread attached for one call, after the machine is started;
// detached when the call ends.
class Call {
 public:
  // Starts or joins the machine first, because AttachEnv needs g_jvm. On failure env_ stays null
  // and err_ says why: 12 when there is no machine, 10 when the attach failed. Callers must test
  // err() before cls(), method() or str(), which all go through env_.
  explicit Call(int fn) {
    if (!seminit()) {
      err_ = 12;
      return;
    }
    if (int rc = AttachEnv(&env_)) {
      trace("#%d Attach thread failed %d\n", fn, rc);
      env_ = nullptr;
      err_ = 10;
    }
  }
  // The references go before the detach, because env_ cannot be used after it. They are deleted
  // one by one because DetachEnv may leave the thread attached, and they would then pile up from
  // call to call.
  ~Call() {
    for (jobject o : locals_)
      if (o) env_->DeleteLocalRef(o);
    if (env_) DetachEnv(env_);
  }
  // A copy would delete the same references and detach the thread a second time.
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  JNIEnv* env() const { return env_; }
  int err() const { return err_; }
  // The class, or null after tracing what is missing.
  jclass cls(const char* name, const char* missing) {
    jclass c = env_->FindClass(name);
    // A failed FindClass leaves an exception pending, and few JNI calls are allowed until it is
    // cleared. The caller sees only the null and chooses the errno itself.
    if (!c) {
      env_->ExceptionClear();
      trace("%s", missing);
    }
    return keep(c);
  }
  jmethodID method(jclass c, const char* name, const char* sig, const char* missing) {
    // Finds static methods only; UTFto and toUTF look up an instance method and a constructor
    // through env directly.
    jmethodID m = env_->GetStaticMethodID(c, name, sig);
    if (!m) {
      env_->ExceptionClear();
      trace("%s", missing);
    }
    return m;
  }
  // A Java string of a given text, or false (after the trace) when it
  // cannot be made; a null text passes as a null string.
  bool str(const char* text, jstring* out, const char* failed) {
    *out = keep(new_jstring(env_, text));
    // A null string is a failure only when there was a text to convert, so optional arguments such
    // as the proxyhost of geturl reach Java as null.
    if (text && !*out) {
      trace("%s", failed);
      return false;
    }
    return true;
  }
  // Hands back the reference it is given, so that a JNI call can be wrapped in place. Nulls are
  // stored too, and the destructor skips them.
  template <class T>
  T keep(T o) {
    locals_.push_back(o);
    return o;
  }

 private:
  JNIEnv* env_ = nullptr;
  int err_ = 0;
  std::vector<jobject> locals_;
};

// A string answer as a new malloc'd UTF-8 text; null and errno 12 (traced
// with `failed`) when it cannot be copied.
char* new_text(JNIEnv* env, jstring s, const char* failed, size_t* len = nullptr) {
  std::string t;
  // The text is copied out of the std::string into malloc memory because the host releases it with
  // freeresolve, which calls free.
  char* d = utf8_of(env, s, &t) ? dup_bytes(t.data(), t.size()) : nullptr;
  if (!d) {
    trace("%s", failed);
    errno = 12;
  } else if (len) {
    *len = t.size();
  }
  return d;
}

// A byte-array answer as new memory with a 0 after it.
char* new_bytes(JNIEnv* env, jbyteArray a, size_t* len) {
  jsize n = env->GetArrayLength(a);
  // The extra byte holds the 0 and keeps the request above zero for an empty array. An empty
  // answer is therefore a valid pointer with *len 0, and null means only that memory ran out.
  char* d = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
  if (!d) return nullptr;
  env->GetByteArrayRegion(a, 0, n, reinterpret_cast<jbyte*>(d));
  d[n] = 0;
  *len = static_cast<size_t>(n);
  return d;
}

}  // namespace

}  // namespace qxb

using namespace qxb;

extern "C" {

// Arguments are checked before the Call is made, so a bad one neither starts the machine nor
// attaches the thread. Once buf and keyword are known to be given, buf is emptied, and each later
// failure leaves it an empty string.
int ServerInformation(const char* host, const char* keyword, char* buf) {
  if (!buf || !keyword) return errno = 22;
  buf[0] = 0;
  if (!host) {
    trace("#11 ServerInformation ERROR must have host address\n");
    return errno = 22;
  }
  trace("#11 ServerInformation [%s]\n", keyword);
  Call call(kServerInformation);
  if (call.err()) return errno = call.err();
  jclass c = call.cls("com/orq/qx/QXserver", "#11 com/orq/qx/QXserver not found \n");
  if (!c) return errno = 13;
  jmethodID m = call.method(c, "Information", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                            "#11 com/orq/QXengine Information method not found\n");
  if (!m) return errno = 13;
  jstring jh, jk;
  if (!call.str(host, &jh, "#11 jhost error\n") || !call.str(keyword, &jk, "#11 jkeyword error\n"))
    return errno = 12;
  JNIEnv* env = call.env();
  auto a = call.keep(static_cast<jstring>(env->CallStaticObjectMethod(c, m, jh, jk)));
  if (!a) {
    trace("#11 janswer null\n");
    // A null answer with an exception whose message holds "errno=22" gives 22; with no exception,
    // or no number in it, the result is 13.
    return errno = pending_errno(env, 13);
  }
  std::string t;
  if (!utf8_of(env, a, &t)) return errno = 12;
  // The caller's buffer has QXB_SERVERINFO_MAX bytes: a longer answer is
  // cut at a character's start and reported.
  int rc = 0;
  size_t n = t.size();
  // An answer of 4095 bytes still fits with its 0. For one of 5000 bytes n starts at 4095, and
  // t[n] is the first byte left out: if that is the second byte of a two-byte character, n drops
  // to 4094 so that the first byte is left out as well.
  if (n >= QXB_SERVERINFO_MAX) {
    n = QXB_SERVERINFO_MAX - 1;
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;
    rc = 22;
  }
  std::memcpy(buf, t.data(), n);
  buf[n] = 0;
  return errno = rc;
}

// The four texts may be null and then reach Java as null strings. A missing class answers errno
// 13, but a missing method 12, unlike ServerInformation, which gives 13 for both.
char* resolveLinks(const char* input, const char* relative, const char* demand, const char* lang, int flag) {
  Call call(kResolveLinks);
  if (call.err()) {
    errno = call.err();
    return nullptr;
  }
  jclass c = call.cls("com/orq/qx/QXdemand", "#14 com/orq/qx/QXdemand not found \n");
  if (!c) {
    errno = 13;
    return nullptr;
  }
  jmethodID m = call.method(c, "resolveLinks",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)Ljava/lang/String;",
                            "#14 resolveLinks method not found \n");
  if (!m) {
    errno = 12;
    return nullptr;
  }
  jstring ji, jr, jd, jl;
  // The checks stop at the first failure, so the strings after it stay unset; the method is called
  // only when all four were made.
  if (!call.str(input, &ji, "#14 input to UTF string failed\n") ||
      !call.str(relative, &jr, "#14 urlrelative to UTF failed \n") ||
      !call.str(demand, &jd, "#14 urldemand UTF failed \n") || !call.str(lang, &jl, "#14 lang UTF failed \n")) {
    errno = 12;
    return nullptr;
  }
  JNIEnv* env = call.env();
  // The flag is compared rather than cast because jboolean has 8 bits: a flag of 256 cast directly
  // would become 0.
  auto a = call.keep(static_cast<jstring>(
      env->CallStaticObjectMethod(c, m, ji, jr, jd, jl, static_cast<jboolean>(flag ? JNI_TRUE : JNI_FALSE))));
  if (!a) {
    trace("#14 method called  failed\n");
    errno = pending_errno(env, 13);
    return nullptr;
  }
  char* d = new_text(env, a, "#14 local to UTF string failed\n");
  // errno is zeroed only on success; on failure new_text has already set it to 12.
  if (d) errno = 0;
  return d;
}

char* geturl(const char* url, const char* headers, const char* demand, const char* lang, const char* source,
             const char* host, const char* append, int flag, const char* extra, const char* proxyhost,
             const char* proxyport, const char* options) {
  Call call(kGeturl);
  if (call.err()) {
    errno = call.err();
    return nullptr;
  }
  trace("#20 geturl\n");
  // This test comes after the attach, so a machine that cannot start is reported ahead of a
  // missing argument. The other five texts are optional and are passed on as null.
  if (!url || !demand || !lang || !source || !host || !append) {
    errno = 22;
    return nullptr;
  }
  jclass c = call.cls("com/orq/qx/QXgeturl", "#20 com/orq/qx/QXgeturl not found \n");
  if (!c) {
    errno = 13;
    return nullptr;
  }
  jmethodID m = call.method(c, "geturl",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                            "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ZLjava/lang/String;"
                            "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                            "#20 geturl method not found \n");
  if (!m) {
    errno = 12;
    return nullptr;
  }
  jstring s[11];
  // The order here must match both the messages in failed and the Java signature. The boolean is
  // not in the array: it goes between s[6] (append) and s[7] (extra) in the call.
  const char* in[11] = {url, headers, demand, lang, source, host, append, extra, proxyhost, proxyport, options};
  const char* failed[11] = {"#20 url to UTF string failed", "#20 headers  to UTF failed ", "#20 urldemand UTF failed ",
                            "#20 lang UTF failed ",         "#20 source UTF failed ",       "#20 host UTF failed ",
                            "#20 append UTF failed ",       "#20 extra UTF failed ",        "#20 proxyhost UTF failed ",
                            "#20 proxyport UTF failed ",    "#20 options UTF failed "};
  for (int i = 0; i < 11; ++i) {
    if (!call.str(in[i], &s[i], failed[i])) {
      errno = 12;
      return nullptr;
    }
  }
  JNIEnv* env = call.env();
  auto a = call.keep(static_cast<jstring>(env->CallStaticObjectMethod(
      c, m, s[0], s[1], s[2], s[3], s[4], s[5], s[6], static_cast<jboolean>(flag ? JNI_TRUE : JNI_FALSE), s[7],
      s[8], s[9], s[10])));
  if (!a) {
    trace("#20 method called  failed\n");
    errno = pending_errno(env, 13);
    return nullptr;
  }
  char* d = new_text(env, a, "#20 local to UTF string failed\n");
  if (d) errno = 0;
  return d;
}

// Frees what new_text and new_bytes allocate, so it also serves the results of UTFto, toUTF and
// qxQuickTranslate. A null is allowed, as free ignores it.
void freeresolve(char* text) { std::free(text); }

int UTFto(const char* charset, const char* text, int, char** out, int* olen) {
  if (!out || !olen || !text) return errno = 22;
  *out = nullptr;
  *olen = 0;
  Call call(kUTFto);
  if (call.err()) return errno = call.err();
  JNIEnv* env = call.env();
  jclass c = call.cls("java/lang/String", "#5 java/lang/String not found\n");
  // A null charset selects the getBytes() overload without arguments, which uses Java's default.
  // The call below tests charset again, so that the arguments fit the signature chosen here.
  jmethodID m = c ? env->GetMethodID(c, "getBytes", charset ? "(Ljava/lang/String;)[B" : "()[B") : nullptr;
  if (!m) {
    env->ExceptionClear();
    trace("#5 java/lang/String getBytes(String) method not found\n");
    return errno = 12;
  }
  jstring jt, jc;
  if (!call.str(text, &jt, "#5 text to UTF failed\n") || !call.str(charset, &jc, "#5 charset to UTF failed\n"))
    return errno = 12;
  auto a = call.keep(static_cast<jbyteArray>(charset ? env->CallObjectMethod(jt, m, jc) : env->CallObjectMethod(jt, m)));
  if (!a) return errno = pending_errno(env, 13);
  size_t n = 0;
  char* d = new_bytes(env, a, &n);
  if (!d) return errno = 12;
  *out = d;
  *olen = static_cast<int>(n);
  return errno = 0;
}

int toUTF(const char* charset, const char* bytes, int len, char** out, int* olen) {
  // Null bytes are accepted only with len 0, which stands for an empty text.
  if (!out || !olen || !charset || (!bytes && len > 0) || len < 0) return errno = 22;
  *out = nullptr;
  *olen = 0;
  Call call(kToUTF);
  if (call.err()) return errno = call.err();
  JNIEnv* env = call.env();
  jclass c = call.cls("java/lang/String", "#6 java/lang/String not found\n");
  jmethodID m = c ? env->GetMethodID(c, "<init>", "([BLjava/lang/String;)V") : nullptr;
  if (!m) {
    env->ExceptionClear();
    trace("#6 java/lang/String <init> method not found\n");
    return errno = 12;
  }
  jbyteArray a = call.keep(env->NewByteArray(len));
  jstring jc;
  if (!a || !call.str(charset, &jc, "#6 charset to UTF failed\n")) {
    env->ExceptionClear();
    return errno = 12;
  }
  env->SetByteArrayRegion(a, 0, len, reinterpret_cast<const jbyte*>(bytes));
  // Java does the decoding: the String constructor turns the bytes into characters by the
  // charset's name. An exception it throws leaves s null and is turned into an error number by
  // pending_errno.
  auto s = call.keep(static_cast<jstring>(env->NewObject(c, m, a, jc)));
  if (!s) return errno = pending_errno(env, 13);
  size_t n = 0;
  char* d = new_text(env, s, "#15 malloc failed\n", &n);
  if (!d) return errno = 12;
  *out = d;
  *olen = static_cast<int>(n);
  return errno = 0;
}

int qxQuickTranslate(const char* first, const char* second, const char* third, const char* bytes, int len,
                     char** out, int* olen) {
  trace("#19 qxQuickTranslate\n");
  // The outputs are cleared before any check, so even a call refused with 22 leaves a null text
  // and length 0 wherever the pointers were given.
  if (out) *out = nullptr;
  if (olen) *olen = 0;
  if (!out || !olen || (!bytes && len > 0) || len < 0) return errno = 22;
  Call call(kQuickTranslate);
  if (call.err()) return errno = call.err();
  if (!second) return errno = 22;
  jclass c = call.cls("com/orq/qx/QXengine", "#19 find com/orq/qx/QXengine failed\n");
  if (!c) return errno = 12;
  jmethodID m = call.method(c, "jqxQuickTranslate", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[BII)[B",
                            "#19 find com/orq/qx/QXengine jqxQuickTranslate method failed\n");
  if (!m) return errno = 12;
  JNIEnv* env = call.env();
  jstring j1, j2, j3;
  jbyteArray a = call.keep(env->NewByteArray(len));
  if (!a || !call.str(first, &j1, "#19 first to UTF failed\n") || !call.str(second, &j2, "#19 second to UTF failed\n") ||
      !call.str(third, &j3, "#19 third to UTF failed\n")) {
    env->ExceptionClear();
    return errno = 12;
  }
  env->SetByteArrayRegion(a, 0, len, reinterpret_cast<const jbyte*>(bytes));
  // The two numbers after the array are 0 and len, so they span the whole array.
  auto r = call.keep(static_cast<jbyteArray>(env->CallStaticObjectMethod(c, m, j1, j2, j3, a, 0, len)));
  if (!r) {
    trace("#19 jblocal null handle\n");
    // Unlike the other calls, this one does not read a number from the exception's message: an
    // exception gives 11, and a plain null answer 12.
    int e = env->ExceptionCheck() ? 11 : 12;
    env->ExceptionClear();
    return errno = e;
  }
  size_t n = 0;
  char* d = new_bytes(env, r, &n);
  if (!d) return errno = 12;
  *out = d;
  *olen = static_cast<int>(n);
  return errno = 0;
}

}  // extern "C"
