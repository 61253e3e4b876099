// qxshow: a developer's view of how a library translates a sentence. For each
// line of standard input (UTF-8) it prints the target tree after transfer,
// the tree again after every transformation that applied (under the
// transformation's name), then the best parse and the translation.
// The session reads the build's compiled data unless -p names another
// directory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iostream>
#include <string>

#include "base/qxconfig.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/sgl.h"
#include "base/term.h"
#include "base/atom.h"
#include "base/chart.h"
#include "base/tokrec.h"
#include "parser/parser.h"
#include "parser/ptree.h"
#include "session/hook.h"
#include "session/qx.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"
#include "transfer/transfer.h"
#include "transfer/trn.h"
#include "transfer/trnpriv.h"
#include "tools/vocab/u8.h"

namespace {

using namespace qx;

bool g_steps = true;

std::string u8(const std::wstring& w) { return vocab::narrow(w.c_str()); }

std::string text(sgh* g, const term* t) { return t ? u8(Term_st(g, SR(g), t)) : "nil"; }

// One node a line, daughters indented under their mother in surface order.
void show_node(sgh* g, tnode* n, int depth) {
  for (list* d = n->daughters; d; d = d->next) {
    tnode* x = static_cast<tnode*>(d->p);
    if (x != n) {
      show_node(g, x, depth + 1);
      continue;
    }
    std::printf("%*s%s %s @%d %s", depth * 2, "", u8(atint_st(g, n->slot)).c_str(), text(g, n->term).c_str(),
                n->position, text(g, n->features).c_str());
    if (n->xfeatures) std::printf("  xf %s", text(g, n->xfeatures).c_str());
    for (auto [name, l] : {std::pair{"lsticky", n->lsticky}, std::pair{"rsticky", n->rsticky}}) {
      if (!l) continue;
      std::printf("  %s", name);
      for (; l; l = l->next)
        if (auto* tk = static_cast<token*>(l->p)) std::printf(" [%s]", u8(tk->spword ? tk->spword : L"").c_str());
    }
    std::printf("\n");
  }
  if (!n->daughters) std::printf("%*s(no daughters) %s\n", depth * 2, "", text(g, n->term).c_str());
}

void show_tree(sgh* g, list* nodes, const char* title) {
  std::printf("-- %s\n", title);
  list* top = nl_top(nodes);
  if (top && top->p) show_node(g, static_cast<tnode*>(top->p), 1);
}

// The parse display is written to the session's output, so it comes back
// in the result, before the translation.
int show_transfer(sgh* g, phrase* top, list** nodes) {
  showphrase(g, top, 0);
  int r = transfer(g, top, nodes);
  std::printf("-- tokens between the words:");
  for (int k = 0; k <= g->chart.nwords && k < kChartPos; ++k)
    for (list* l = g->chart.after[k]; l; l = l->next) {
      auto* tk = static_cast<token*>(l->p);
      if (tk) std::printf(" %d:[%s|%s]", k, u8(tk->word ? tk->word : L"").c_str(), u8(tk->lcword ? tk->lcword : L"").c_str());
    }
  std::printf("\n");
  if (r) show_tree(g, *nodes, "after transfer");
  return r;
}

// The interpreter's own loop, with the tree shown after each entry that
// applied.
int show_restructure(sgh* g, list** nodes) {
  TranTable* t = trantable(g);
  if (!t || t->count <= 0 || !nodes) return 1;
  cst prev = L"";
  for (int i = 0; i < t->count; ++i) {
    cst name = t->names[i];
    if (!std::wcscmp(name, L"TraceOn") || !std::wcscmp(name, L"TraceOff")) continue;
    int type;
    if (ispair(t->bodies[i]) && sgltype(t->bodies[i], &type)) continue;
    if (std::wcscmp(name, prev) != 0) {
      for (list* l = *nodes; l; l = l->next)
        if (l->p) static_cast<tnode*>(l->p)->done = 0;
      prev = name;
    }
    t->running = i;
    t->steps = 0;
    t->stopped = 0;
    int applied = do_transform(g, i, nodes);
    t->running = -1;
    if (applied && g_steps) show_tree(g, *nodes, u8(name).c_str());
  }
  if (!g_steps) show_tree(g, *nodes, "after the transformations");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string options = "*path=" QX_BUILD_DATA;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "-q")) {
      g_steps = false;
    } else if (!std::strcmp(argv[i], "-p") && i + 1 < argc) {
      options = std::string("*path=") + argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: qxshow [-q] [-p datadir] < sentences\n"
                   "  -q  the tree after all transformations only\n");
      return 2;
    }
  }
  // The special-word list is read along ZJOPATH alone, as qxtrans sets it.
  std::string pair = options.substr(6) + (kSpanishSource ? "/esen" : "/enes");
  if (!std::getenv("ZJOPATH")) setenv("ZJOPATH", pair.c_str(), 1);
  void* s = qxBeginTranslation(options.c_str());
  if (!s) {
    std::fprintf(stderr, "qxshow: no session (data directory %s)\n", options.c_str() + 6);
    return 1;
  }
  sgh* g = static_cast<sgh*>(s);
  // The session's own transfer side, with transfer and the
  // transformations shown as they run.
  static TranOps ops = *transfer_table();
  ops.transfer = show_transfer;
  ops.restructure = show_restructure;
  set_tranops(g, &ops);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    std::string in;  // UTF-8 to ISO-8859-1
    for (wchar_t c : vocab::widen(line)) in.push_back(static_cast<char>(c <= 0xff ? c : '?'));
    std::printf("== %s\n", line.c_str());
    std::fflush(stdout);
    char* r = nullptr;
    int n = 0;
    if (qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n) != 0) {
      std::printf("(translation failed)\n");
      continue;
    }
    std::wstring w;
    for (int i = 0; i < n; ++i) w.push_back(static_cast<unsigned char>(r[i]));
    std::printf("-- parse, then the translation\n%s\n", u8(w).c_str());
    std::fflush(stdout);
  }
  qxEndTranslation(s);
  return 0;
}
