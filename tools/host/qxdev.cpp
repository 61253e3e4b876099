// qxdev: the developer console's command-line host. Opens a console
// session of either library, hands it the console switches, then runs the
// console on standard input or on the named file.
//
//   qxdev [-d esen|enes | -l library.so] [-p datadir] [-mode N]
//         [console switches ...] [file]
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/host/libfind.h"

namespace {

struct Console {
  void* (*initsg)(int);
  int (*sghcommand)(void*, int*, char**);
  int (*sgcommand)(void*, int*, char**);
  int (*sggo)(void*);
  int (*lexacommand)(void*, int, int, char**);
  void (*showstat)(void*, const wchar_t*);
  int (*tfree)(void*);
  int (*talloc)(void*);
  void (*end)(void*);
};

const char kUsage[] =
    "usage: qxdev [-d esen|enes | -l library.so] [-p datadir] [-mode N]\n"
    "             [console switches ...] [file]\n"
    "Parses standard input, or the file, in a console session: lines ending in\n"
    "a period are console commands (\"stop.\" ends), the rest is parsed and shown;\n"
    "then the run's report.\n"
    "  -d esen|enes    Spanish (default) or English source\n"
    "  -l library.so   load this engine library instead of the direction's\n"
    "  -p datadir      data directory (default: the build's data/)\n"
    "  -mode N         the session's flag preset, 0 to 4 (default 0)\n"
    "Or a lexicon tool: -checklex In Out, -lexdiff L1 L2 O1 O2 O12, -lexsort In Out, ...\n"
    "Console switches: -stStorage N, -ptStorage N, -sentlen N, -timelimit MS,\n"
    "  -prunedelta X, -euphoria, ...; -lexpath P, -mlex L, -alex L, -memory,\n"
    "  -on FLAG [N], -off FLAG, -disp MODE, -sgeditor E.\n";

template <class F>
bool sym(void* h, const char* name, F* f) {
  *f = reinterpret_cast<F>(dlsym(h, name));
  return *f != nullptr;
}

bool load(void* h, Console* c) {
  return sym(h, "initsg", &c->initsg) && sym(h, "sghcommand", &c->sghcommand) && sym(h, "sgcommand", &c->sgcommand) &&
         sym(h, "sggo", &c->sggo) && sym(h, "lexacommand", &c->lexacommand) && sym(h, "showstat", &c->showstat) && sym(h, "tfree_storage", &c->tfree) && sym(h, "tallocate_storage", &c->talloc) &&
         sym(h, "qxEndTranslation", &c->end);
}

// The console switches, passed as the library's dispatchers take them: a
// vector whose [0] is the program and whose leading run each consumes.
// Answers the first argument none takes, or "" when all were taken.
std::string dispatch(const Console& c, void* s, std::vector<char*>* args) {
  for (;;) {
    int argc = static_cast<int>(args->size());
    if (argc < 2) return "";
    char** argv = args->data();
    bool sized = false;
    int taken = 0;
    if (c.sghcommand(s, &argc, argv)) taken = 1, sized = true;
    else if (c.sgcommand(s, &argc, argv)) taken = 1;
    if (!taken) return (*args)[1];
    args->resize(static_cast<size_t>(argc));
    // New storage sizes take effect with fresh regions.
    if (sized && (!c.tfree(s) || !c.talloc(s))) {
      std::fputs("*** qxdev: Cannot allocate the requested storage.\n", stderr);
      return "-";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = "esen", lib, datadir = qxhost::default_datadir(), file;
  int mode = 0;
  std::vector<char*> rest{argv[0]};
  std::string lexpath;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool has = i + 1 < argc;
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "-d" && has) {
      dir = argv[++i];
      if (dir != "esen" && dir != "enes") {
        std::fprintf(stderr, "*** qxdev: Unknown direction %s.\n", dir.c_str());
        return 2;
      }
    } else if (a == "-l" && has) {
      lib = argv[++i];
    } else if (a == "-p" && has) {
      datadir = argv[++i];
    } else if (a == "-mode" && has) {
      mode = std::atoi(argv[++i]);
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!datadir.empty() && !std::getenv("ZJOPATH")) setenv("ZJOPATH", (datadir + "/" + dir).c_str(), 1);
  // The pair's data joins the lexicon path unless a switch names one.
  bool haspath = false;
  for (char* a : rest) haspath = haspath || std::strcmp(a, "-lexpath") == 0;
  static char kLexpath[] = "-lexpath";
  if (!datadir.empty() && !haspath) {
    lexpath = datadir + "/" + dir + ";";
    rest.insert(rest.begin() + 1, {kLexpath, lexpath.data()});
  }
  void* h = qxhost::open_library(lib.empty() ? qxhost::lib_candidates(dir) : std::vector<std::string>{lib}, "qxdev");
  Console c{};
  if (!h || !load(h, &c)) {
    if (h) std::fputs("*** qxdev: The library lacks the console's entry points.\n", stderr);
    return 1;
  }
  void* s = c.initsg(mode);
  if (!s) return 1;
  std::string bad = dispatch(c, s, &rest);
  // A tool's switch runs that tool instead of the console.
  if (!bad.empty() && bad != "-" && c.lexacommand(s, 0, static_cast<int>(rest.size()), rest.data())) {
    c.end(s);
    return 0;
  }
  // What is left after the switches: the input file, if one.
  if (rest.size() == 2 && bad[0] != '-') {
    file = bad;
    bad.clear();
    if (!std::freopen(file.c_str(), "r", stdin)) {
      std::fprintf(stderr, "*** qxdev: Cannot read file %s.\n", file.c_str());
      c.end(s);
      return 1;
    }
  }
  if (!bad.empty()) {
    if (bad != "-") std::fprintf(stderr, "*** qxdev: Unknown switch %s.\n%s", bad.c_str(), kUsage);
    c.end(s);
    return 2;
  }
  c.sggo(s);
  // The run's report (the session's doshowstat flag decides).
  std::wstring in(file.begin(), file.end());
  c.showstat(s, file.empty() ? nullptr : in.c_str());
  std::fflush(stdout);
  c.end(s);
  return 0;
}
