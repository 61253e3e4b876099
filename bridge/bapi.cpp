// The translation calls of the bridge: each attaches its thread, calls the
// engine object's method, copies the answer into the handle and detaches.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bridge/bridge.h"
#include "bridge/qxengine.h"

namespace qxb {

namespace {

// A bridge handle: the service's engine (shared with the cache), this
// translation's object, and the last answer handed out.
struct Handle {
  // Copied from the Service without a new reference, so the Service must outlive the handle and
  // qxEndTranslation leaves this reference alone.
  jobject service;
  // A global reference owned by the handle, so later calls may come from other threads.
  jobject translation;
  // Owned by the handle. Callers get this very pointer, which lasts until the next translation or
  // information call, freemem or qxEndTranslation.
  char* result;
};

// Counted in bytes without the terminator: a name of 256 passes, one of 257 is refused.
constexpr size_t kMaxFileName = 256;

// Resetting the pointer makes a second call harmless.
void freeresult(Handle* h) {
  std::free(h->result);
  h->result = nullptr;
}

// The answer's UTF-8 copy, kept as the handle's result; null when the copy
// cannot be had.
char* copymem(Handle* h, JNIEnv* env, jstring s, size_t* len) {
  // The old result is overwritten, not freed, so callers run freeresult first. A failed conversion
  // and a failed allocation both end as errno 12.
  std::string text;
  char* d = utf8_of(env, s, &text) ? dup_bytes(text.data(), text.size()) : nullptr;
  if (!d) {
    trace("#15 malloc failed\n");
    errno = 12;
    return nullptr;
  }
  if (len) *len = text.size();
  if (h) h->result = d;
  return d;
}

// The engine class's instance method, or null after the trace (and the
// class lookup's failure cleared).
jmethodID engine_method(JNIEnv* env, int fn, const char* name, const char* sig) {
  jclass c = env->FindClass("com/orq/qx/QXengine");
  if (!c) {
    // JNI forbids most calls while an exception is pending, so a failed lookup must be cleared
    // before the caller goes on.
    env->ExceptionClear();
    trace("#%d find com/orq/qx/QXengine failed\n", fn);
    return nullptr;
  }
  jmethodID m = env->GetMethodID(c, name, sig);
  // The method ID is not a reference and stays usable after the class reference is dropped.
  env->DeleteLocalRef(c);
  if (!m) {
    env->ExceptionClear();
    trace("#%d %s method not found\n", fn, name);
  }
  return m;
}

// Shared body of qxTranslate and qxExtTranslate.
int translate(Handle* h, const char* text, int len, char** result, int* rlen, bool ext) {
  const int fn = ext ? kExtTranslate : kTranslate;
  if (result) *result = nullptr;
  if (rlen) *rlen = 0;
  // Only the ext call may come without text. A refusal here leaves the handle's previous answer in
  // place, while the outputs are already null and 0.
  if (!h || !result || !rlen || (!ext && !text) || len < 0) return errno = 22;
  // From here on the previous answer is gone, even if this call fails.
  freeresult(h);
  JNIEnv* env = nullptr;
  if (int rc = AttachEnv(&env)) {
    trace("#%d Attach thread failed %d\n", fn, rc);
    return errno = 10;
  }
  int err = 0;
  const char* mname = ext ? "jqxExtTranslate" : "jqxTranslate";
  jmethodID m = engine_method(env, fn, mname, "(Ljava/lang/Object;Ljava/lang/String;)Ljava/lang/String;");
  jstring jt = nullptr;
  if (!m) {
    err = 12;
  } else if (text && !(jt = new_jstring(env, text, static_cast<size_t>(len)))) {
    err = 12;
  } else {
    // jt is still null when the ext call had no text, and the Java method then receives null.
    auto a = static_cast<jstring>(env->CallObjectMethod(h->service, m, h->translation, jt));
    if (a) {
      size_t n = 0;
      if (copymem(h, env, a, &n)) {
        *result = h->result;
        *rlen = static_cast<int>(n);
      } else {
        err = 12;
      }
      env->DeleteLocalRef(a);
    } else if (ext) {
      trace("#4 jqxExtTranslate method null answer\n");
      trace("#4 ORQ Solution: You might want to check your JRE version\n");
      // For the ext call a null answer without an exception counts as success, with a null result
      // and length 0; the plain call treats any null answer as an error.
      err = env->ExceptionCheck() ? pending_errno(env, 13) : 0;
    } else {
      err = pending_errno(env, 13);
    }
  }
  if (jt) env->DeleteLocalRef(jt);
  DetachEnv(env);
  // Set last, since the JNI calls and the detach may change errno.
  errno = err;
  return err;
}

}  // namespace

}  // namespace qxb

using namespace qxb;

extern "C" {

void* qxBeginTranslation(void* service, const char* options) {
  errno = 0;
  auto* svc = static_cast<Service*>(service);
  if (!svc || !svc->engine) {
    errno = 22;
    return nullptr;
  }
  // Zeroed memory gives the handle a null translation and result from the start.
  auto* h = static_cast<Handle*>(std::calloc(1, sizeof(Handle)));
  if (!h) {
    errno = 12;
    return nullptr;
  }
  h->service = svc->engine;
  JNIEnv* env = nullptr;
  if (int rc = AttachEnv(&env)) {
    trace("#1 Attach thread failed %d\n", rc);
    std::free(h);
    errno = 10;
    return nullptr;
  }
  int err = 0;
  jmethodID m = engine_method(env, kBegin, "jqxBeginTranslation", "(Ljava/lang/String;)Ljava/lang/Object;");
  jstring jo = new_jstring(env, options);
  // Null options are allowed; only options that were given and could not be converted are an
  // error.
  if (!m || (options && !jo)) {
    err = 12;
  } else {
    jobject t = env->CallObjectMethod(h->service, m, jo);
    if (!t) {
      trace("#1 local null handle\n");
      // 11 means the Java method threw, 12 that it returned null without throwing.
      err = env->ExceptionCheck() ? 11 : 12;
      env->ExceptionClear();
    } else {
      // A local reference dies with this thread's attachment, so the object is kept through a
      // global one.
      h->translation = env->NewGlobalRef(t);
      if (!h->translation) {
        trace("#1 NewGlobalRef failed\n");
        err = 12;
      }
      env->DeleteLocalRef(t);
    }
  }
  if (jo) env->DeleteLocalRef(jo);
  DetachEnv(env);
  if (err) {
    // Every error path leaves translation null, so there is no global reference to release here.
    std::free(h);
    errno = err;
    return nullptr;
  }
  return h;
}

int qxTranslate(void* handle, const char* text, int len, char** result, int* rlen) {
  return translate(static_cast<Handle*>(handle), text, len, result, rlen, /*ext=*/false);
}

int qxExtTranslate(void* handle, const char* text, int len, char** result, int* rlen) {
  return translate(static_cast<Handle*>(handle), text, len, result, rlen, /*ext=*/true);
}

// Returns the handle's own copy of the answer, or null. The caller must not free it.
char* qxInformation(void* handle, const char* key, const char* arg) {
  errno = 0;
  auto* h = static_cast<Handle*>(handle);
  if (!h || !key) {
    errno = 22;
    return nullptr;
  }
  freeresult(h);
  JNIEnv* env = nullptr;
  if (int rc = AttachEnv(&env)) {
    trace("#3 Attach thread failed %d\n", rc);
    errno = 10;
    return nullptr;
  }
  char* out = nullptr;
  jmethodID m = engine_method(env, kInformation, "jqxInformation",
                              "(Ljava/lang/Object;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
  jstring jk = new_jstring(env, key);
  jstring ja = new_jstring(env, arg);
  if (!m || !jk || (arg && !ja)) {
    errno = 12;
  } else {
    auto a = static_cast<jstring>(env->CallObjectMethod(h->service, m, h->translation, jk, ja));
    // An exception is dropped without an error code of its own, so the caller sees just a null
    // answer.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (a) {
      out = copymem(h, env, a, nullptr);
      env->DeleteLocalRef(a);
    }
  }
  if (jk) env->DeleteLocalRef(jk);
  if (ja) env->DeleteLocalRef(ja);
  // Saves the error from copymem or the checks above across the detach.
  int keep = errno;
  DetachEnv(env);
  errno = keep;
  return out;
}

// Returns the Java method's own int as the result and in errno. The handle's last answer is not
// touched.
int qxFile(void* handle, const char* in, const char* out) {
  auto* h = static_cast<Handle*>(handle);
  if (!h || !in || !out) return errno = 22;
  if (std::strlen(in) > kMaxFileName) {
    trace("#2 invalid parameter (*input)\n");
    return errno = 22;
  }
  if (std::strlen(out) > kMaxFileName) {
    trace("#2 invalid parameter (*output)\n");
    return errno = 22;
  }
  errno = 0;
  JNIEnv* env = nullptr;
  if (int rc = AttachEnv(&env)) {
    trace("#2 Attach thread failed %d\n", rc);
    return errno = 10;
  }
  // Stands when the method or either name string cannot be had.
  int r = 12;
  jmethodID m = engine_method(env, kFile, "jqxFile", "(Ljava/lang/Object;Ljava/lang/String;Ljava/lang/String;)I");
  jstring ji = new_jstring(env, in);
  jstring jo = new_jstring(env, out);
  if (m && ji && jo) {
    r = env->CallIntMethod(h->service, m, h->translation, ji, jo);
    // After an exception the returned int has no meaning and is replaced.
    if (env->ExceptionCheck()) r = pending_errno(env, 13);
  }
  if (ji) env->DeleteLocalRef(ji);
  if (jo) env->DeleteLocalRef(jo);
  DetachEnv(env);
  errno = r;
  return r;
}

void qxEndTranslation(void* handle) {
  auto* h = static_cast<Handle*>(handle);
  if (!h) return;
  freeresult(h);
  JNIEnv* env = nullptr;
  if (int rc = AttachEnv(&env)) {
    // Without a thread the references cannot be released; the handle is.
    trace("#8 Attach thread failed %d\n", rc);
    std::free(h);
    errno = 10;
    return;
  }
  jmethodID m = engine_method(env, kEnd, "jqxEndTranslation", "(Ljava/lang/Object;)V");
  if (!m) {
    errno = 12;
  } else {
    // The engine may be busy: a few tries while it keeps throwing.
    constexpr int kEndTries = 5;
    // Stops at the first call that does not throw. After five throws the handle is released all
    // the same.
    for (int i = 0; i < kEndTries; ++i) {
      env->CallVoidMethod(h->service, m, h->translation);
      if (!env->ExceptionCheck()) break;
      env->ExceptionClear();
    }
  }
  // Needs the attached thread, so it comes before DetachEnv.
  if (h->translation) env->DeleteGlobalRef(h->translation);
  std::free(h);
  DetachEnv(env);
}

// Drops only the last answer; the handle stays usable and still needs qxEndTranslation.
void freemem(void* handle) {
  if (handle) freeresult(static_cast<Handle*>(handle));
}

}  // extern "C"
