// Services: a Java engine object per (host, name), asked for by name or by
// a language-preference list, and kept in a process-wide cache.
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "bridge/bridge.h"
#include "bridge/qxengine.h"

namespace qxb {

namespace {

// The cache: entries are never removed; past kCacheSize a service is still
// answered, just not cached.
constexpr int kCacheSize = 100;
std::once_flag g_cacheonce;
std::mutex* g_cachesemid = nullptr;
// The two arrays are parallel: slot i pairs a key with its cell, and only slots below
// g_servicetotal are filled. The mutex behind g_cachesemid guards them and the count.
std::string g_servicename[kCacheSize];
void* g_servicebody[kCacheSize];
int g_servicetotal = 0;

// A null host is written as "0", so null and the host "0" share one entry: with the name "enes"
// both give "0-enes".
std::string cache_key(const char* host, const char* name) {
  return std::string(host ? host : "0") + "-" + name;
}

void* myGetService(const char* host, const char* name) {
  if (host)
    trace("#10 GetService [%s] [%s]\n", host, name);
  else
    trace("#10 GetService [no IP address for host] [%s]\n", name);
  if (std::strlen(name) < 4) {
    errno = 9;
    return nullptr;
  }
  if (void* c = GetCacheService(host, name)) return c;
  // Until the cell is handed to AddCacheService, each failing path has to delete it.
  auto* cell = new (std::nothrow) Service{nullptr};
  if (!cell) {
    trace("#10 malloc failed\n");
    errno = 12;
    return nullptr;
  }
  if (!seminit()) {
    delete cell;
    errno = 12;
    return nullptr;
  }
  JNIEnv* env = nullptr;
  if (int rc = AttachEnv(&env)) {
    trace("#10 Attach thread failed %d\n", rc);
    delete cell;
    errno = 10;
    return nullptr;
  }
  // Once the thread is attached, failures are gathered in err instead of returning at once, so
  // that each path drops its local references and reaches DetachEnv.
  int err = 0;
  jclass c = env->FindClass("com/orq/qx/QXengine");
  jmethodID m = nullptr;
  if (!c) {
    // A failed lookup leaves a Java exception pending, which must be cleared before other JNI
    // calls are made.
    env->ExceptionClear();
    trace("#10 com/orq/qx/QXengine not found \n");
    err = 13;
  } else if (!(m = env->GetStaticMethodID(c, "GetService",
                                          "(Ljava/lang/String;Ljava/lang/String;)Lcom/orq/qx/QXengine;"))) {
    env->ExceptionClear();
    trace("#10 com/orq/QXengine GetService method not found\n");
    err = 13;
  } else {
    jstring jh = new_jstring(env, host);
    jstring jn = new_jstring(env, name);
    // new_jstring gives null for a null host as well as on failure, so a null jh is an error only
    // when a host was given.
    if ((host && !jh) || !jn) {
      err = 12;
    } else {
      jobject o = env->CallStaticObjectMethod(c, m, jh, jn);
      if (!o) {
        trace("#10 GetService object null\n");
        err = pending_errno(env, 12);
      } else {
        // The local reference ends with this thread's attachment; the global one lets the cached
        // engine outlive it and serve other threads.
        cell->engine = env->NewGlobalRef(o);
        if (!cell->engine) {
          trace("#10  NewGlobalRef failed\n");
          err = 12;
        }
        env->DeleteLocalRef(o);
      }
    }
    if (jh) env->DeleteLocalRef(jh);
    if (jn) env->DeleteLocalRef(jn);
  }
  if (c) env->DeleteLocalRef(c);
  DetachEnv(env);
  if (err) {
    delete cell;
    // Set last, because the clean-up calls before it may change errno themselves.
    errno = err;
    return nullptr;
  }
  AddCacheService(host, name, cell);
  return cell;
}

// Replaces the first occurrence of from by to (padded to from's length with
// blanks, so later offsets keep their places).
void replace_first(std::string* s, const char* from, const char* to) {
  size_t at = s->find(from);
  if (at == std::string::npos) return;
  std::string r = to;
  r.resize(std::strlen(from), ' ');
  s->replace(at, r.size(), r);
}

void* qValueGetService(const char* host, const char* list) {
  trace("#13 host [%s]\n", host ? host : "");
  trace("#13 qValues [%s]\n", list);
  std::string text = list;
  // Cuts the text in order: up to the first colon is dropped, then what stands before '#' replaces
  // the prefix "en". So "x:es#en,fr;q=0.5" leaves the prefix "es" and tries "esen", then "esfr".
  if (size_t colon = text.find(':'); colon != std::string::npos) text.erase(0, colon + 1);
  std::string prefix = "en";
  if (size_t hash = text.find('#'); hash != std::string::npos) {
    size_t b = text.find_first_not_of(' ');
    prefix = text.substr(b < hash ? b : hash, hash - (b < hash ? b : hash));
    text.erase(0, hash + 1);
  }
  // The replacements below look for lower-case text, so this has to come first.
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  replace_first(&text, "ja", "jp");
  replace_first(&text, "zh-cn", "cn");
  replace_first(&text, "pt-br", "bp");
  replace_first(&text, "zh-tw", "tw");
  replace_first(&text, "en-us", "en");
  // Must follow the regional forms: done earlier, it would turn "zh-tw" into "cn-tw", and the "tw"
  // rule would no longer match.
  replace_first(&text, "zh", "cn");
  // The closing comma lets the last item end like the others, so the find in the loop always
  // succeeds and end + 1 cannot wrap.
  text += ",";
  void* found = nullptr;
  for (size_t at = 0; !found && at < text.size();) {
    size_t end = text.find(',', at);
    std::string item = text.substr(at, end - at);
    at = end + 1;
    size_t b = item.find_first_not_of(' ');
    item.erase(0, b == std::string::npos ? item.size() : b);
    if (size_t q = item.find(';'); q != std::string::npos) item.erase(q);
    // The padding of the replacements above is not part of the name.
    while (!item.empty() && item.back() == ' ') item.pop_back();
    if (item.empty()) continue;
    // Items are tried in written order, whatever their q values; the first service obtained ends
    // the loop.
    found = myGetService(host, (prefix + item).c_str());
  }
  return found;
}

}  // namespace

void initcache() {
  // Both cache functions call this before they lock, since the mutex does not exist until the
  // first call.
  std::call_once(g_cacheonce, [] { g_cachesemid = new std::mutex; });
}

void* GetCacheService(const char* host, const char* name) {
  initcache();
  std::string key = cache_key(host, name);
  std::lock_guard<std::mutex> lk(*g_cachesemid);
  for (int i = 0; i < g_servicetotal; ++i)
    if (g_servicename[i] == key) return g_servicebody[i];
  return nullptr;
}

void AddCacheService(const char* host, const char* name, void* cell) {
  initcache();
  std::lock_guard<std::mutex> lk(*g_cachesemid);
  if (g_servicetotal >= kCacheSize) return;
  g_servicename[g_servicetotal] = cache_key(host, name);
  g_servicebody[g_servicetotal] = cell;
  ++g_servicetotal;
}

}  // namespace qxb

using namespace qxb;

extern "C" void* GetService(const char* host, const char* service) {
  if (!service) {
    errno = 22;
    return nullptr;
  }
  trace("#12 host [%s]\n", host ? host : "");
  trace("#12 service [%s]\n", service);
  const char* s = service;
  while (*s == ' ') ++s;
  std::string name(s, std::strcspn(s, " "));
  bool listy = std::strpbrk(name.c_str(), "=:;#") != nullptr;
  // Two letters are a language alone: "es" goes through the list code and becomes "enes". The
  // whole service text is passed, as a list may continue after the blank that ended name.
  if (name.size() == 2 || (listy && name.size() != 4)) return qValueGetService(host, service);
  return myGetService(host, name.c_str());
}
