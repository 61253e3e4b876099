// The bridge's virtual machine: started or joined once per process, each
// calling thread attached for one call, Java exceptions read as errno, the
// HTML trace and its switch, and the host's property table.
//
// Process-wide state: the machine and its function pointers are written
// once under g_startmu before g_ready is set and only read afterwards; the
// trace path likewise before g_traceon. The property table has its own lock.
#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "bridge/bridge.h"
#include "bridge/qxengine.h"

namespace qxb {

namespace {

using CreateVMFn = jint (*)(JavaVM**, void**, void*);
using CreatedVMsFn = jint (*)(JavaVM**, jsize, jsize*);

// Not null does not yet mean ready: getjvm sets it before its first attach, which can still fail.
// seminit goes by g_ready instead.
JavaVM* g_jvm = nullptr;
std::atomic<bool> g_ready{false};
bool g_destroyed = false;  // a process cannot start a second machine
std::mutex g_startmu;
CreateVMFn pJNI_CreateJavaVM = nullptr;
CreatedVMsFn pJNI_GetCreatedJavaVMs = nullptr;

std::string g_qvdtrace;  // the trace log's path, set before g_traceon
std::atomic<bool> g_traceon{false};

// The classpath option is refused past this size rather than cut, so that a
// cut path never names a different class directory.
constexpr size_t kMaxClasspath = 1000;
// The trace path keeps its old room of 256 bytes; a longer one turns
// tracing off instead of being cut.
constexpr size_t kMaxTracePath = 255;
constexpr int kMaxProperties = 100;

struct Property {
  std::string name, value;
};
std::mutex g_propmu;
Property g_properties[kMaxProperties];
// Entries below g_count are filled and no longer change; a count above 0 also stops loadproperties
// from reading again.
int g_count = 0;

// p must be in upper case, since only the letters of s are raised. A shorter s ends the loop at
// its 0, which matches no character of p.
bool prefix_ci(const char* s, const char* p) {
  for (; *p; ++s, ++p) {
    char a = *s, b = *p;
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (a != b) return false;
  }
  return true;
}

// The directory of qvd.properties: $QVD_HOME, else the CLASSPATH entry that
// holds qvd.jar, up to the jar's name. False when neither says.
bool qvd_dir(std::string* dir) {
  if (const char* home = std::getenv("QVD_HOME")) {
    *dir = home;
    if (dir->empty() || dir->back() != '/') dir->push_back('/');
    return true;
  }
  const char* cp = std::getenv("CLASSPATH");
  if (!cp) return false;
  const char* jar = std::strstr(cp, "qvd.jar");
  if (!jar) return false;
  // Finds the start of the entry that holds the jar by taking the last colon before it:
  // "/a:/opt/q/qvd.jar" gives "/opt/q/". A bare "qvd.jar" gives an empty directory, so the files
  // are looked for in the current one.
  const char* start = cp;
  for (const char* p = cp; p < jar; ++p)
    if (*p == ':') start = p + 1;
  dir->assign(start, jar);
  return true;
}

// Turns tracing on when qvd.properties asks for a level above 3: "QVD_TRACELEVEL=4" does, 3 does
// not. The first line with that prefix decides, even if it has no "=". A missing directory or file
// leaves tracing as it was.
void getQVD_TRACELEVEL() {
  if (g_jvm) return;
  std::string dir;
  if (!qvd_dir(&dir)) return;
  std::string name = dir + "qvd.properties";
  if (name.size() > kMaxTracePath) return;
  FILE* f = std::fopen(name.c_str(), "r");
  if (!f) return;
  char line[1024];
  int level = 0;
  bool found = false;
  while (!found && std::fgets(line, sizeof line, f)) {
    if (!prefix_ci(line, "QVD_TRACELEVEL")) continue;
    found = true;
    if (const char* eq = std::strchr(line, '=')) {
      ++eq;
      while (*eq == ' ' || *eq == '\t') ++eq;
      level = std::atoi(eq);
    }
  }
  std::fclose(f);
  std::string log = dir + "qvdclientlog.html";
  // The log's name is three bytes longer than that of the property file, so it needs its own
  // check: a directory of 240 bytes passes the first with 254 and fails this one with 257.
  if (level > 3 && log.size() <= kMaxTracePath) {
    g_qvdtrace = log;
    // The release store pairs with the acquire load in tracing(), so a thread that sees tracing on
    // also sees the whole path.
    g_traceon.store(true, std::memory_order_release);
  }
}

void* myLoadLibrary(const char* path) {
  void* h = dlopen(path, RTLD_LAZY);
  if (!h) {
    const char* e = dlerror();
    trace("#15 name [%s] dlerror [%s] \n", path, e ? e : "");
  }
  return h;
}

// A null handle looks among the symbols already loaded into the process.
void* GetFunction(void* handle, const char* name) {
  return dlsym(handle ? handle : RTLD_DEFAULT, name);
}

// The environment pointer as the Java side is told it: in full, in hex.
void env_text(JNIEnv* env, char* buf, size_t n) {
  std::snprintf(buf, n, "%" PRIxPTR, reinterpret_cast<uintptr_t>(env));
}

// Calls the static JVMentry method Attach (the void one) or Detach.
int entry_call(JNIEnv* env, bool attach) {
  jclass c = env->FindClass("com/orq/qx/JVMentry");
  if (!c) {
    env->ExceptionClear();
    std::fputs(attach ? "com/orq/qx/JVMentry class not found or UNIX permissions denied\n"
                      : "com/orq/qx/JVMentry class not found, or UNIX permissions denied\n",
               stderr);
    errno = 13;
    return 0;
  }
  jmethodID m = env->GetStaticMethodID(c, attach ? "Attach" : "Detach",
                                       attach ? "(Ljava/lang/String;)V" : "(Ljava/lang/String;)I");
  if (!m) {
    env->ExceptionClear();
    env->DeleteLocalRef(c);
    std::fputs(attach ? "com/orq/qx/JVMentry Attach() method not found\n"
                      : "com/orq/qx/JVMentry detach() method not found\n",
               stderr);
    errno = 13;
    return 0;
  }
  // Two digits for each byte of a pointer and the closing 0: 17 bytes where pointers have 8.
  char hex[2 * sizeof(void*) + 1];
  env_text(env, hex, sizeof hex);
  jstring s = env->NewStringUTF(hex);
  int r = 0;
  if (!s) {
    env->ExceptionClear();
    errno = 12;
  } else if (attach) {
    env->CallStaticVoidMethod(c, m, s);
  } else {
    r = env->CallStaticIntMethod(c, m, s);
  }
  if (env->ExceptionCheck()) env->ExceptionClear();
  // Released by hand because the thread may stay attached after this call.
  if (s) env->DeleteLocalRef(s);
  env->DeleteLocalRef(c);
  return r;
}

// Runs under g_startmu, from seminit. It answers 0 on success, else 1 with errno set; g_ready then
// stays false, so the next call tries again from the top. The trace switch is read first so that
// the steps after it can be traced.
int getjvm() {
  getQVD_TRACELEVEL();
  trace("#9 enter\n");
  initcache();
  const char* cp = std::getenv("CLASSPATH");
  std::string opt = "-Djava.class.path=";
  if (cp) {
    trace("#9 System Classpath is [%s]\n", cp);
    if (std::strlen(cp) > kMaxClasspath) {
      // A host that sets a long classpath gets an error, not an exit.
      trace("#9 ERROR: CLASSPATH is limited to 1000 bytes\n");
      errno = 22;
      return 1;
    }
    opt += cp;
  } else {
    opt += ".";
    trace("#9 WARNING: no classpath environment found using default\n");
    trace("#9 WARNING: [%s]\n", opt.c_str());
  }
  trace("#9 classpath=[%s]\n", opt.c_str());

  void* lib = myLoadLibrary("libjvm.so");
  // A library that did not load is not yet a failure: with a null handle the symbol is sought in
  // the process, where a host that already carries a machine can provide it.
  pJNI_GetCreatedJavaVMs = reinterpret_cast<CreatedVMsFn>(GetFunction(lib, "JNI_GetCreatedJavaVMs"));
  if (!pJNI_GetCreatedJavaVMs) {
    trace("#9 Failed GetFunction JNI_GetCreatedJavaVMs");
    errno = 12;
    return 1;
  }
  pJNI_CreateJavaVM = reinterpret_cast<CreateVMFn>(GetFunction(lib, "JNI_CreateJavaVM"));
  if (!pJNI_CreateJavaVM) {
    trace("#9 Failed GetFunction JNI_CreateJavaVM");
    errno = 12;
    return 1;
  }
  JavaVM* vm = nullptr;
  jsize n = 0;
  // A process can hold only one machine, so a running one is joined. The classpath built above
  // then has no effect.
  if (pJNI_GetCreatedJavaVMs(&vm, 1, &n) == JNI_OK && n > 0) {
    trace("#9 Warning a JVM exists already, you may not have the classpath set for the qvd.jar\n");
  } else {
    JavaVMOption o;
    // The option points into opt, which must stay alive and unchanged until the machine is
    // created.
    o.optionString = opt.data();
    o.extraInfo = nullptr;
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_2;
    args.nOptions = 1;
    args.options = &o;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    jint res = pJNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    trace("#9 created JVM res=%d\n", static_cast<int>(res));
    if (res < 0) {
      trace("#9 Can't create new JVM : %d!\n", static_cast<int>(res));
      trace("#9 Possible reason, installation error no Java installed\n");
      errno = 12;
      return 1;
    }
  }
  // Must be set before AttachEnv, which refuses to work without it.
  g_jvm = vm;
  JNIEnv* env = nullptr;
  if (int rc = AttachEnv(&env)) {
    trace("#9 Attach thread failed %d\n", rc);
    errno = 10;
    return 1;
  }
  trace("#9 find class Throwable\n");
  // Only a probe for the trace: a missing Throwable does not make the start fail.
  jclass t = env->FindClass("java/lang/Throwable");
  if (!t) {
    env->ExceptionClear();
    trace("#9 java/lang/Throwable not found\n");
  } else {
    env->DeleteLocalRef(t);
  }
  trace("#9 exiting success\n");
  return 0;
}

}  // namespace

bool tracing() { return g_traceon.load(std::memory_order_acquire); }

void tracefile(const char* message) {
  std::fputs(message, stderr);
  // The log is opened and closed for each message, so lines already written do not wait in a
  // buffer if the host ends abruptly.
  FILE* f = std::fopen(g_qvdtrace.c_str(), "a");
  if (!f) {
    std::fputs("QVDTRACE log access denied\n", stderr);
    return;
  }
  std::fputs("<BR>", f);
  std::fputs(message, f);
  std::fclose(f);
}

void trace(const char* fmt, ...) {
  if (!tracing()) return;
  va_list ap;
  va_start(ap, fmt);
  // The arguments are walked twice, once to measure and once to write, and a va_list cannot be
  // reused after the first pass. "#9 enter\n" measures 9, and the second pass gets room for 10
  // with the 0.
  va_list ap2;
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  if (n >= 0) {
    std::string msg(static_cast<size_t>(n), '\0');
    std::vsnprintf(msg.data(), msg.size() + 1, fmt, ap2);
    tracefile(msg.c_str());
  }
  va_end(ap2);
}

int seminit() {
  if (g_ready.load(std::memory_order_acquire)) return 1;
  std::lock_guard<std::mutex> lk(g_startmu);
  // Checked again under the lock, because another thread may have finished the start while this
  // one waited.
  if (g_ready.load(std::memory_order_relaxed)) return 1;
  if (g_destroyed) {
    errno = 12;
    return 0;
  }
  if (getjvm() != 0) return 0;
  g_ready.store(true, std::memory_order_release);
  return 1;
}

int AttachEnv(JNIEnv** env) {
  *env = nullptr;
  // JNI_EDETACHED is not 0, so callers treat a machine that is absent or destroyed as a failed
  // attach.
  if (!g_jvm) return JNI_EDETACHED;
  JavaVMAttachArgs a;
  a.version = JNI_VERSION_1_2;
  a.name = const_cast<char*>("qvd");
  a.group = nullptr;
  jint rc = g_jvm->AttachCurrentThread(reinterpret_cast<void**>(env), &a);
  if (rc != JNI_OK) return rc;
  if (tracing()) {
    char hex[2 * sizeof(void*) + 1];
    env_text(*env, hex, sizeof hex);
    trace("#9 attached env [%s]\n", hex);
  }
  // The outcome is not looked at: the thread counts as attached even when the Java side could not
  // be told.
  entry_call(*env, /*attach=*/true);
  return 0;
}

int DetachEnv(JNIEnv* env) {
  if (!env) return 0;
  // An exception left by the call would get in the way of the JNI calls that entry_call makes.
  if (env->ExceptionCheck()) env->ExceptionClear();
  int r = entry_call(env, /*attach=*/false);
  // A nonzero answer from the Java Detach keeps the thread attached, and is passed on to the
  // caller.
  if (r != 0) return r;
  g_jvm->DetachCurrentThread();
  return 0;
}

// No exception may be pending on entry, since JNI lookups follow; pending_errno clears it first. A
// message "denied errno=13" gives 13, as atoi starts 6 characters past the match. Text without a
// number gives 0, which pending_errno replaces by its default.
int ExceptionErr(JNIEnv* env, jthrowable t) {
  jclass c = env->FindClass("java/lang/Throwable");
  if (!c) {
    env->ExceptionClear();
    trace("#0 FindClass java/lang/Throwable failed \n");
    return 0;
  }
  jmethodID m = env->GetMethodID(c, "getMessage", "()Ljava/lang/String;");
  env->DeleteLocalRef(c);
  if (!m) {
    env->ExceptionClear();
    trace("#0 MethodID getMessage not found\n");
    env->Throw(t);
    // Prints the rethrown exception with its stack and, as a side effect, clears it again.
    env->ExceptionDescribe();
    return 0;
  }
  auto msg = static_cast<jstring>(env->CallObjectMethod(t, m));
  if (env->ExceptionCheck()) env->ExceptionClear();
  if (!msg) return 0;
  std::string text;
  bool ok = utf8_of(env, msg, &text);
  env->DeleteLocalRef(msg);
  if (!ok) return 0;
  trace("#0 msg [%s]\n", text.c_str());
  size_t at = text.find("errno=");
  if (at == std::string::npos) return 0;
  return std::atoi(text.c_str() + at + 6);
}

int pending_errno(JNIEnv* env, int dflt) {
  if (!env->ExceptionCheck()) return dflt;
  jthrowable t = env->ExceptionOccurred();
  env->ExceptionClear();
  int n = ExceptionErr(env, t);
  env->DeleteLocalRef(t);
  return n ? n : dflt;
}

}  // namespace qxb

using namespace qxb;

extern "C" {

// With no machine it answers 0 and does not set g_destroyed, so a later start remains possible.
// Otherwise g_destroyed is set whatever the destroy call answers, and seminit then fails with
// errno 12.
int destroyJVM(void) {
  std::lock_guard<std::mutex> lk(g_startmu);
  if (!g_jvm) return 0;
  jint r = g_jvm->DestroyJavaVM();
  g_jvm = nullptr;
  g_destroyed = true;
  g_ready.store(false, std::memory_order_release);
  return r;
}

void loadproperties(void) {
  trace("#16 loadproperties\n");
  std::lock_guard<std::mutex> lk(g_propmu);
  if (g_count > 0) return;
  const char* name = std::getenv("QVD");
  if (!name) return;
  trace("#16 filename [%s]\n", name);
  FILE* f = std::fopen(name, "r");
  if (!f) return;
  char line[256];
  // The count is tested first, so a full table stops the reading before another line is taken.
  while (g_count < kMaxProperties && std::fgets(line, sizeof line, f)) {
    // Spaces, line ends and other control characters are cut from the end. The unsigned comparison
    // keeps the bytes of UTF-8 characters, which would be negative as signed char.
    size_t n = std::strlen(line);
    while (n > 0 && static_cast<unsigned char>(line[n - 1]) < '!') line[--n] = 0;
    // The first "=" divides the line, so "a=b=c" gives the name "a" and the value "b=c". Lines
    // without one are skipped and take no place in the table.
    char* eq = std::strchr(line, '=');
    if (!eq) continue;
    const char* k = line;
    while (*k == ' ' || *k == '\t') ++k;
    const char* v = eq + 1;
    while (*v == ' ' || *v == '\t') ++v;
    g_properties[g_count].name.assign(k, static_cast<size_t>(eq - k));
    g_properties[g_count].value = v;
    ++g_count;
  }
  std::fclose(f);
  trace("#16 properties found [%d]\n", g_count);
}

const char* getproperty(const char* name) {
  trace("#18 getproperty [%s]\n", name ? name : "");
  if (!name) return nullptr;
  std::lock_guard<std::mutex> lk(g_propmu);
  for (int i = 0; i < g_count; ++i) {
    if (g_properties[i].name == name) {
      trace("#18 found property [%s] value [%s]\n", name, g_properties[i].value.c_str());
      // The pointer stays good after the lock is released, because a filled entry is not written
      // again. The host must not free it.
      return g_properties[i].value.c_str();
    }
  }
  trace("#18 getproperty [%s] value is NULL\n", name);
  return nullptr;
}

}  // extern "C"
