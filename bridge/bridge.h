// Internals shared by the bridge's files: the virtual machine, the thread
// attach around each call, the trace, and the UTF conversions of texts.
#ifndef QX_BRIDGE_BRIDGE_H
#define QX_BRIDGE_BRIDGE_H

#include <jni.h>

#include <string>

namespace qxb {

// Function numbers that begin each trace message.
enum TraceFn {
  kExceptionErr = 0,
  kBegin = 1,
  kFile = 2,
  kInformation = 3,
  kExtTranslate = 4,
  kUTFto = 5,
  kToUTF = 6,
  kTranslate = 7,
  kEnd = 8,
  kGetjvm = 9,
  kMyGetService = 10,
  kServerInformation = 11,
  kGetService = 12,
  kQValueGetService = 13,
  kResolveLinks = 14,
  kMemory = 15,
  kLoadproperties = 16,
  kGetproperty = 18,
  kQuickTranslate = 19,
  kGeturl = 20,
};

// 1 when the virtual machine is ready (started or joined once per process).
int seminit();
// Attaches the calling thread; 0, or the attach call's error code.
int AttachEnv(JNIEnv** env);
// Detaches it again, unless the Java side asks to keep it attached.
int DetachEnv(JNIEnv* env);
// The number after "errno=" in the throwable's message, else 0.
int ExceptionErr(JNIEnv* env, jthrowable t);
// The pending exception's number (cleared), or dflt when there is none or
// it carries no number.
int pending_errno(JNIEnv* env, int dflt);

// True while tracing is on; trace() formats only then.
bool tracing();
void trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void tracefile(const char* message);

// A Java string from UTF-8 bytes (invalid bytes read as ISO-8859-1); a
// null for a null text or when the string cannot be made.
jstring new_jstring(JNIEnv* env, const char* text, size_t len);
inline jstring new_jstring(JNIEnv* env, const char* text) {
  return text ? new_jstring(env, text, std::char_traits<char>::length(text)) : nullptr;
}
// The string's text as UTF-8 (an unpaired surrogate becomes U+FFFD); false
// when its characters cannot be had.
bool utf8_of(JNIEnv* env, jstring s, std::string* out);
// A new 0-ended copy of n bytes (malloc), or null.
char* dup_bytes(const char* p, size_t n);

// The service cache (process-wide, under its own mutex).
void initcache();
void* GetCacheService(const char* host, const char* name);
void AddCacheService(const char* host, const char* name, void* cell);

// A service: the engine object's global reference, for the process's life.
struct Service {
  jobject engine;
};

}  // namespace qxb

#endif
