/* The bridge library from a C host that links only QXengine, against the
 * Java stand-ins. One virtual machine per process, so each scenario that
 * needs a fresh one is its own run: bridge_test SCENARIO [DIR], where DIR
 * holds the scenario's qvd.properties (QVD_HOME, set by the test). */
#include <dlfcn.h>
#include <errno.h>
#include <jni.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "bridge/qxengine.h"

/* Counts for the whole process; main turns them into the exit code. They have no lock, so CHECK
   belongs on the main thread only. */
static int passed, failed;

/* A failed check is reported and the run goes on, so later code must cope with its result. The
   message arguments are evaluated only on failure. The do/while makes it one statement, which the
   unbraced if/else in scenario_trace relies on. */
#define CHECK(cond, ...)                                   \
  do {                                                     \
    if (cond) {                                            \
      ++passed;                                            \
    } else {                                               \
      ++failed;                                            \
      fprintf(stderr, "%s:%d: FAILED: ", __FILE__, __LINE__); \
      fprintf(stderr, __VA_ARGS__);                        \
      fputc('\n', stderr);                                 \
    }                                                      \
  } while (0)

/* Keeps a null result from reaching strcmp or %s, so a failed call is reported instead of crashing
   the test. */
static const char* str_or(const char* s) { return s ? s : "(null)"; }

/* What the stand-in server says (its counters and records). */
static const char* server(const char* keyword) {
  /* One buffer serves all calls, so an answer has to be used or converted before the next call.
     Each question also goes through the bridge and adds to the attach count. */
  static char buf[QXB_SERVERINFO_MAX];
  int rc = ServerInformation("test", keyword, buf);
  return rc == 0 ? buf : "";
}

static int attach_count(void) {
  /* a stays 0 if the server gives no answer. Only the first of the two numbers is used. */
  int a = 0, d = 0;
  sscanf(server("attach"), "%d %d", &a, &d);
  return a;
}

static int file_has(const char* path, const char* text) {
  FILE* f = fopen(path, "r");
  if (!f) return 0;
  /* At most 65535 bytes are read, so text further on in a log is not found. A file that cannot be
     opened counts as not holding the text. */
  static char buf[1 << 16];
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  buf[n] = 0;
  fclose(f);
  return strstr(buf, text) != NULL;
}

/* Thread body: the service goes back through out, because the checks have to be made on the main
   thread after the joins. */
static void* get_enes(void* out) {
  *(void**)out = GetService(NULL, "enes");
  return NULL;
}

/* ---- the main scenario: every export against the stand-ins ---- */

static void services(void) {
  /* A successful call need not reset errno, so it is cleared to prove that the 9 comes from this
     one. */
  errno = 0;
  CHECK(GetService(NULL, "abc") == NULL && errno == 9, "abc: errno %d", errno);
  void* s = GetService(NULL, "enes");
  CHECK(s != NULL, "enes: errno %d", errno);
  CHECK(GetService(NULL, "enes") == s, "the cache answers the same service");
  /* The host is part of the cache key: the same pair on another host is another service. */
  void* h1 = GetService("host1", "enes");
  CHECK(h1 != NULL && h1 != s, "host1-enes is its own entry");
  CHECK(GetService("host1", "enes") == h1, "host1-enes cached");

  /* Language-preference lists, tried in order with the prefix "en". */
  void* enen = GetService(NULL, "ja,en;q=0.5");
  /* ja is tried first, as enjp, and en second, as enen; the server's record shows both the names
     and their order. */
  CHECK(enen != NULL && strstr(server("asked"), "enjp,enen") != NULL, "ja,en;q=0.5: asked %s", server("asked"));
  CHECK(GetService(NULL, "enen") == enen, "the list's service is cached by its name");
  CHECK(GetService(NULL, "en-us;q=0.8") == enen, "en-us names enen, not enen with blanks");
  CHECK(GetService(NULL, "es#fr,en") == GetService(NULL, "esfr"), "a prefix before #");
  CHECK(GetService(NULL, "es more words") == NULL, "es and more words goes to the list");
  CHECK(strstr(server("asked"), "enes more words") != NULL, "asked %s", server("asked"));
  errno = 0;
  CHECK(GetService(NULL, "er22") == NULL && errno == 22, "errno from the exception: %d", errno);

  /* Two threads asking for a cached service get the same one. */
  pthread_t t1, t2;
  void *r1 = NULL, *r2 = NULL;
  pthread_create(&t1, NULL, get_enes, &r1);
  pthread_create(&t2, NULL, get_enes, &r2);
  /* r1 and r2 may be read only after both joins. The main thread has already fetched enes, so both
     threads ask for an entry that exists. */
  pthread_join(t1, NULL);
  pthread_join(t2, NULL);
  CHECK(r1 == s && r2 == s, "threads: %p %p %p", r1, r2, s);
}

static void translation(void) {
  void* s = GetService(NULL, "enes");
  void* h = qxBeginTranslation(s, "*format=plain");
  CHECK(h != NULL, "begin: errno %d", errno);
  char* out = NULL;
  int len = -1;
  /* This value already includes the attach of its own query. The translation adds one and the
     second query another, hence + 2 below. */
  int before = attach_count();
  int rc = qxTranslate(h, "the white house is big.", 23, &out, &len);
  CHECK(rc == 0 && out && strcmp(out, "la blanca casa es grande.") == 0 && len == (int)strlen(out), "translate: %d [%s] %d",
        rc, str_or(out), len);
  CHECK(attach_count() == before + 2, "one attach per call (translate + server): %d -> %d", before, attach_count());
  CHECK(strcmp(str_or(qxInformation(h, "options", NULL)), "*format=plain") == 0, "information");
  CHECK(strcmp(str_or(qxInformation(h, "echo", "ñandú")), "ñandú") == 0, "information argument");
  CHECK(qxInformation(h, "nokey", NULL) == NULL, "no answer");

  /* Continued translation: complete sentences now, the rest on the flush. */
  rc = qxExtTranslate(h, "the house. the", 14, &out, &len);
  CHECK(rc == 0 && strcmp(str_or(out), "la casa.") == 0, "ext: %d [%s]", rc, str_or(out));
  rc = qxExtTranslate(h, NULL, 0, &out, &len);
  CHECK(rc == 0 && strcmp(str_or(out), "la") == 0, "flush: %d [%s]", rc, str_or(out));
  /* With nothing held back a flush still succeeds, so callers must expect a null out together with
     0. */
  rc = qxExtTranslate(h, NULL, 0, &out, &len);
  CHECK(rc == 0 && out == NULL && len == 0, "empty flush: %d", rc);

  /* Exceptions carry their number; without one a null answer is 13. */
  static const int nums[] = {9, 10, 11, 12, 13, 22};
  for (size_t i = 0; i < sizeof nums / sizeof nums[0]; ++i) {
    char text[32];
    snprintf(text, sizeof text, "#throw %d", nums[i]);
    errno = 0;
    rc = qxTranslate(h, text, (int)strlen(text), &out, &len);
    CHECK(rc == nums[i] && errno == nums[i] && out == NULL && len == 0, "%s: %d errno %d", text, rc, errno);
    rc = qxExtTranslate(h, text, (int)strlen(text), &out, &len);
    CHECK(rc == nums[i], "ext %s: %d", text, rc);
  }
  CHECK(qxTranslate(h, "#throwplain", 11, &out, &len) == 13, "exception without a number");
  CHECK(qxTranslate(h, "#null", 5, &out, &len) == 13, "null answer");
  /* A null answer is no error for continued text, since there may be no full sentence yet;
     qxTranslate returns 13 for it. */
  CHECK(qxExtTranslate(h, "#null", 5, &out, &len) == 0 && out == NULL, "ext null answer with no exception");

  /* Files: a name over 256 bytes is refused before Java is called. */
  char name[300];
  /* 257 letters, one more than the limit. */
  memset(name, 'a', 257);
  name[257] = 0;
  before = attach_count();
  CHECK(qxFile(h, name, "out.txt") == 22 && errno == 22, "long input name");
  CHECK(qxFile(h, "in.txt", name) == 22, "long output name");
  /* The one attach is that of the query itself, so neither refused name reached Java. */
  CHECK(attach_count() == before + 1, "no Java call for a refused name");
  /* These two files go to the working directory, not to the scenario's directory. */
  FILE* f = fopen("bridge_in.txt", "w");
  fputs("the house\n", f);
  fclose(f);
  CHECK(qxFile(h, "bridge_in.txt", "bridge_out.txt") == 0 && file_has("bridge_out.txt", "la casa"), "file");
  CHECK(qxFile(h, "no_such_file.txt", "bridge_out.txt") == 2, "missing file: the engine's code");
  qxEndTranslation(h);

  /* Begin failures. */
  errno = 0;
  CHECK(qxBeginTranslation(s, "fail") == NULL && errno == 11, "begin with an exception: %d", errno);
  /* A null answer without an exception is 12; the call before it got 11 from the exception. */
  CHECK(qxBeginTranslation(s, "null") == NULL && errno == 12, "begin null: %d", errno);

  /* The end retries at most five times while the engine throws. */
  int calls = atoi(server("endcalls"));
  /* Nine throws outlast the five tries, so the count rises by 5. With two throws the third try
     succeeds and it rises by 3. */
  qxEndTranslation(qxBeginTranslation(s, "endthrows=9"));
  CHECK(atoi(server("endcalls")) == calls + 5, "five tries: %s", server("endcalls"));
  calls = atoi(server("endcalls"));
  qxEndTranslation(qxBeginTranslation(s, "endthrows=2"));
  CHECK(atoi(server("endcalls")) == calls + 3, "three tries: %s", server("endcalls"));
}

static void texts(void) {
  void* h = qxBeginTranslation(GetService(NULL, "enen"), NULL);
  char* out = NULL;
  int len = 0;
  /* UTF-8 in and out, characters beyond the BMP and an embedded NUL too. */
  static const char* const samples[] = {"canción ñandú € \xf0\x9d\x84\x9e", "años", "a"};
  for (size_t i = 0; i < sizeof samples / sizeof samples[0]; ++i) {
    int n = (int)strlen(samples[i]);
    CHECK(qxTranslate(h, samples[i], n, &out, &len) == 0 && len == n && memcmp(out, samples[i], (size_t)n) == 0,
          "round trip [%s] -> [%s]", samples[i], str_or(out));
  }
  /* strcmp would stop at the NUL, so the bytes are compared by length. */
  CHECK(qxTranslate(h, "a\0b", 3, &out, &len) == 0 && len == 3 && memcmp(out, "a\0b", 3) == 0, "embedded NUL: %d", len);
  CHECK(qxTranslate(h, "\xe1", 1, &out, &len) == 0 && strcmp(out, "\xc3\xa1") == 0, "a Latin-1 byte reads as its letter");
  qxEndTranslation(h);

  char* b = NULL;
  /* The length 0 still converts the whole string. Results of these calls belong to the caller and
     are released with freeresolve, unlike the out of qxTranslate. */
  CHECK(UTFto("ISO-8859-1", "á", 0, &b, &len) == 0 && len == 1 && (unsigned char)b[0] == 0xE1, "UTFto");
  freeresolve(b);
  CHECK(UTFto("no-such-charset", "á", 0, &b, &len) == 13 && b == NULL, "UTFto, unknown charset");
  /* Two Latin-1 bytes become four in UTF-8, and len reports the new size. */
  CHECK(toUTF("ISO-8859-1", "\xe1\xf1", 2, &b, &len) == 0 && strcmp(b, "áñ") == 0 && len == 4, "toUTF");
  freeresolve(b);
  CHECK(qxQuickTranslate(NULL, "enes", NULL, "the house", 9, &b, &len) == 0 && strcmp(str_or(b), "la casa") == 0,
        "quick: [%s]", str_or(b));
  freeresolve(b);
  /* 22 stands for a missing service name, 12 for a service that could not be had. */
  CHECK(qxQuickTranslate(NULL, NULL, NULL, "x", 1, &b, &len) == 22, "quick without a service");
  CHECK(qxQuickTranslate(NULL, "null", NULL, "x", 1, &b, &len) == 12, "quick null answer");

  char* r = resolveLinks("<a href=\"/p\">", "base", "http://d", "es", 1);
  CHECK(r && strcmp(r, "<a href=\"http://d?lang=es&url=base/p\">") == 0, "resolveLinks [%s]", str_or(r));
  freeresolve(r);
  r = geturl("u", NULL, "d", "es", "src", "h", "app", 1, NULL, NULL, "8080", NULL);
  CHECK(r && strcmp(r, "u|null|d|es|src|h|app|true|null|null|8080|null") == 0, "geturl [%s]", str_or(r));
  freeresolve(r);

  static char buf[QXB_SERVERINFO_MAX];
  CHECK(ServerInformation("h", "kw", buf) == 0 && strcmp(buf, "h:kw") == 0, "server information");
  /* The answer is cut to leave room for the terminator, and the return value 22 reports it.
     Callers have to provide QXB_SERVERINFO_MAX bytes. */
  CHECK(ServerInformation("h", "long", buf) == 22 && strlen(buf) == QXB_SERVERINFO_MAX - 1, "bounded answer");
  CHECK(ServerInformation("h", "fail", buf) == 22 && buf[0] == 0, "exception number");
  CHECK(ServerInformation(NULL, "kw", buf) == 22, "no host");
  /* The environment pointer reaches Java whole (64-bit). */
  CHECK(strlen(server("lastenv")) > 8, "env [%s]", server("lastenv"));
}

/* Writes a small property file, points QVD to it and loads it. Blanks before a name and after a
   value are dropped, but those between a name and "=" stay part of the name. */
static void properties(const char* dir) {
  char path[512];
  snprintf(path, sizeof path, "%s/props.txt", dir);
  FILE* f = fopen(path, "w");
  fputs("name=value\n  spaced = v  \nno equals here\nurl=http://x/?a=b\n", f);
  fclose(f);
  /* Has to be set before loadproperties, or the new file is not the one read. */
  setenv("QVD", path, 1);
  loadproperties();
  CHECK(strcmp(str_or(getproperty("name")), "value") == 0, "name");
  CHECK(getproperty("spaced") == NULL, "a name keeps its trailing blanks");
  CHECK(strcmp(str_or(getproperty("spaced ")), "v") == 0, "value without trailing blanks");
  CHECK(strcmp(str_or(getproperty("url")), "http://x/?a=b") == 0, "value after the first =");
  CHECK(getproperty("no equals here") == NULL, "a line without =");
}

/* Runs the groups in one process on one virtual machine. properties comes last because it loads
   another file, after the calls whose trace is checked. */
static int scenario_main(const char* dir) {
  char log[512];
  snprintf(log, sizeof log, "%s/qvdclientlog.html", dir);
  /* A log left by an earlier run would satisfy the checks below. */
  unlink(log);
  services();
  translation();
  texts();
  properties(dir);
  CHECK(file_has(log, "<BR>#9 enter") && file_has(log, "#9 created JVM res=0"), "trace level 4 writes %s", log);
  CHECK(!file_has(log, "a JVM exists already"), "the bridge created the machine");
  return 0;
}

/* ---- scenarios that need a process of their own ---- */

/* The trace switch: on (level 4) or off (level 3) as the properties say,
 * found through QVD_HOME or the CLASSPATH entry of qvd.jar. */
static int scenario_trace(const char* dir, int on) {
  char log[512];
  snprintf(log, sizeof log, "%s/qvdclientlog.html", dir);
  /* Needed for both cases: an old log would fake a trace when on, and fail the check when off. */
  unlink(log);
  CHECK(GetService(NULL, "enes") != NULL, "enes: errno %d", errno);
  if (on)
    CHECK(file_has(log, "<BR>#9 exiting success"), "a trace in %s", log);
  else
    CHECK(access(log, F_OK) != 0, "no trace in %s", log);
  return 0;
}

/* The host starts its own machine first; the bridge joins it. */
static int scenario_join(const char* dir) {
  char log[512];
  snprintf(log, sizeof log, "%s/qvdclientlog.html", dir);
  unlink(log);
  /* The host loads the Java library at run time, since the program itself links only QXengine. */
  void* lib = dlopen("libjvm.so", RTLD_NOW);
  CHECK(lib != NULL, "libjvm.so: %s", dlerror());
  /* The failure is already counted, so main still exits with 1 despite the 0 returned here. */
  if (!lib) return 0;
  jint (*create)(JavaVM**, void**, void*) = (jint(*)(JavaVM**, void**, void*))dlsym(lib, "JNI_CreateJavaVM");
  jint (*created)(JavaVM**, jsize, jsize*) = (jint(*)(JavaVM**, jsize, jsize*))dlsym(lib, "JNI_GetCreatedJavaVMs");
  char cp[1200];
  snprintf(cp, sizeof cp, "-Djava.class.path=%s", getenv("CLASSPATH"));
  JavaVMOption o = {cp, NULL};
  JavaVMInitArgs args = {JNI_VERSION_1_2, 1, &o, JNI_FALSE};
  JavaVM* vm = NULL;
  JNIEnv* env = NULL;
  CHECK(create(&vm, (void**)&env, &args) == JNI_OK, "host's machine");
  CHECK(GetService(NULL, "enes") != NULL, "enes on the joined machine: errno %d", errno);
  /* Room for two, so that a second machine would show up in n and in the list. */
  JavaVM* vms[2];
  jsize n = 0;
  created(vms, 2, &n);
  CHECK(n == 1 && vms[0] == vm, "one machine: %d", (int)n);
  CHECK(file_has(log, "a JVM exists already"), "the join is traced");
  return 0;
}

static int scenario_longcp(void) {
  static char cp[1300];
  /* The path is set before the first GetService, the call that would start the machine. It must be
     refused with errno 12, and the process must live on. */
  memset(cp, 'c', 1200);
  cp[1200] = 0;
  setenv("CLASSPATH", cp, 1);
  errno = 0;
  CHECK(GetService(NULL, "enes") == NULL && errno == 12, "long CLASSPATH: errno %d", errno);
  /* The host is still running; a second try fails the same way. */
  CHECK(GetService(NULL, "esen") == NULL && errno == 12, "again: errno %d", errno);
  return 0;
}

static int scenario_destroy(void) {
  /* Kept past destroyJVM to show that an old service pointer is refused with an error. */
  void* s = GetService(NULL, "enes");
  CHECK(s != NULL, "enes");
  CHECK(destroyJVM() == 0, "destroy");
  /* A second call is harmless and also returns 0. */
  CHECK(destroyJVM() == 0, "nothing left to destroy");
  errno = 0;
  /* Java cannot be started again in a process once its machine is destroyed. esen was not asked
     for before, so the cache cannot answer either. */
  CHECK(GetService(NULL, "esen") == NULL && errno == 12, "no machine after destroy: errno %d", errno);
  /* An old service gives 10, while a new request gives 12. */
  CHECK(qxBeginTranslation(s, NULL) == NULL && errno == 10, "an old service: errno %d", errno);
  static char buf[QXB_SERVERINFO_MAX];
  CHECK(ServerInformation("h", "kw", buf) == 12, "server information after destroy");
  return 0;
}

int main(int argc, char** argv) {
  /* Without arguments the main scenario runs in the current directory. */
  const char* scn = argc > 1 ? argv[1] : "main";
  const char* dir = argc > 2 ? argv[2] : ".";
  if (strcmp(scn, "main") == 0) scenario_main(dir);
  else if (strcmp(scn, "notrace") == 0) scenario_trace(dir, 0);
  else if (strcmp(scn, "cptrace") == 0) scenario_trace(dir, 1);
  else if (strcmp(scn, "join") == 0) scenario_join(dir);
  else if (strcmp(scn, "longcp") == 0) scenario_longcp();
  else if (strcmp(scn, "destroy") == 0) scenario_destroy();
  else {
    fprintf(stderr, "unknown scenario %s\n", scn);
    /* 2 means an unknown scenario, 1 at least one failed check, and 0 that all passed. */
    return 2;
  }
  printf("%s: %d passed, %d failed\n", scn, passed, failed);
  return failed ? 1 : 0;
}
