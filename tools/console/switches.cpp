// The argv switches a command-line host hands a console session: storage
// sizes and limits (sghcommand), then lexicons, flags, display and editor
// (sgcommand). Each consumes a leading run of its own switches.
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/flagset.h"
#include "base/region.h"
#include "base/storage.h"
#include "base/sexpr.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"
#include "parser/parser.h"
#include "parser/ptree.h"
#include "tools/console/console.h"

namespace qx {

namespace {

// Removes n arguments after argv[0]; nothing at or past argv[*argc] is
// read, since a host's vector need not end in a null.
void consume(int* argc, char** argv, int n) {
  for (int i = 1; i + n < *argc; ++i) argv[i] = argv[i + n];
  *argc -= n;
}

std::wstring widen(const char* s) {
  std::wstring w;
  for (; s && *s; ++s) w += static_cast<unsigned char>(*s);
  return w;
}

st pwiden(sgh* g, const char* s) {
  std::wstring w = widen(s);
  st p = ralloc(&g->PstStorage, w.size() + 1);
  if (p) std::wmemcpy(p, w.c_str(), w.size() + 1);
  return p;
}

long to_long(const char* s) { return std::strtol(s, nullptr, 10); }
double to_double(const char* s) { return std::strtod(s, nullptr); }

bool all_digits(const char* s) {
  for (; *s; ++s)
    if (*s < '0' || *s > '9') return false;
  return true;
}

// One storage or limit switch with its argument; false when a is not one.
bool size_switch(sgh* g, const char* a, const char* v) {
  if (!std::strcmp(a, "-stStorage")) return g->stStorage.size = to_long(v), true;
  if (!std::strcmp(a, "-ptStorage")) return g->ptStorage.size = to_long(v), true;
  if (!std::strcmp(a, "-PstStorage")) return g->PstStorage.size = to_long(v), true;
  if (!std::strcmp(a, "-PptStorage")) return g->PptStorage.size = to_long(v), true;
  if (!std::strcmp(a, "-sentlen")) return g->maxsentlen = static_cast<int>(to_long(v)), true;
  if (!std::strcmp(a, "-timelimit")) return g->seglimitms = to_long(v), true;
  if (!std::strcmp(a, "-prunedelta")) return pst(g) && (pst(g)->prunedelta = to_double(v), true);
#ifdef QX_SRC_ES
  if (!std::strcmp(a, "-toklen")) return g->maxtoklen = static_cast<int>(to_long(v)), true;
  if (!std::strcmp(a, "-caplen")) return g->maxcaprun = static_cast<int>(to_long(v)), true;
  if (!std::strcmp(a, "-capswitchlen")) return pst(g) && (pst(g)->capswitchlen = static_cast<int>(to_long(v)), true);
  if (!std::strcmp(a, "-propnlen")) return g->maxpropn = static_cast<int>(to_long(v)), true;
  if (!std::strcmp(a, "-printlong")) {
    ConsoleSt* c = console(g);
    return c && (c->printlong = to_double(v), true);
  }
#endif
  return false;
}

// The lexicon names of a list switch, loaded in place of the current list.
void set_lexicons(sgh* g, const char* names, bool main) {
  LexSession* ls = lexsession(g);
  if (!ls) return;
  st n = pwiden(g, names);
  (main ? ls->mlexnames : ls->alexnames) = n;
  list* loaded = nullptr;
  if (setlexes(g, n, &loaded)) (main ? ls->mlexes : ls->alexes) = loaded;
}

}  // namespace

int sghcommand(sgh* g, int* argc, char** argv) {
  if (*argc < 2) return 0;
  const char* a = argv[1];
  if (!std::strcmp(a, "-euphoria")) {
    g->euphoria = 1;
    g->stStorage.size = 20000000;
    g->ptStorage.size = 200000000;
    consume(argc, argv, 1);
  } else if (*argc >= 3 && size_switch(g, a, argv[2])) {
    consume(argc, argv, 2);
  } else {
    return 0;
  }
  sghcommand(g, argc, argv);
  return 1;
}

int sgcommand(sgh* g, int* argc, char** argv) {
  if (*argc < 2) return 0;
  const char* a = argv[1];
  ConsoleSt* c = console(g);
  int n = 0;
  if (!std::strcmp(a, "-lexpath") && *argc > 2) {
    // The handle owns its path on the heap.
    std::wstring w = widen(argv[2]);
    auto* p = static_cast<wchar_t*>(safemalloc((w.size() + 1) * sizeof(wchar_t)));
    if (p) {
      std::wmemcpy(p, w.c_str(), w.size() + 1);
      safefree(g->lexpath);
      g->lexpath = p;
      g->nopath = 0;
    }
    n = 2;
  } else if (!std::strcmp(a, "-mlex") && *argc > 2) {
    set_lexicons(g, argv[2], /*main=*/true);
    n = 2;
  } else if (!std::strcmp(a, "-alex") && *argc > 2) {
    set_lexicons(g, argv[2], /*main=*/false);
    n = 2;
  } else if (!std::strcmp(a, "-memory")) {
    sgflag(g, SG_mlexcore) = sgflag(g, SG_alexcore) = 1;
    n = 1;
  } else if (!std::strcmp(a, "-on") && *argc > 3 && all_digits(argv[3])) {
    std::wstring f = widen(argv[2]);
    int i = flagindex(g, f.c_str());
    if (i >= 0) g->flags[i] = static_cast<int>(to_long(argv[3]));
    n = 3;
  } else if ((!std::strcmp(a, "-on") || !std::strcmp(a, "-off")) && *argc >= 3) {
    std::wstring f = widen(argv[2]);
    sgflag(g, a[2] == 'n' ? L'+' : L'-', f.c_str());
    n = 2;
  } else if (!std::strcmp(a, "-disp") && *argc >= 3) {
    std::wstring m = widen(argv[2]);
    setdisp(g, m.c_str());
    n = 2;
  } else if (!std::strcmp(a, "-sgeditor") && *argc >= 3 && c) {
    c->editor = widen(argv[2]);
    n = 2;
#ifdef QX_SRC_ES
  } else if (!std::strcmp(a, "-toptest") && *argc >= 3 && c) {
    std::wstring t = widen(argv[2]);
    c->toptest = St_term(g, &g->PptStorage, &g->PstStorage, t.c_str());
    n = 2;
#endif
  }
  if (!n) return 0;
  consume(argc, argv, n);
  sgcommand(g, argc, argv);
  return 1;
}

}  // namespace qx
