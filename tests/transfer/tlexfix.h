// Harness of the lexical-transfer tests: a bare handle with its regions,
// atoms and parser block (feature codes and the parse net), hand-built
// phrases with slot frames, target nodes, and fixture transfer lexicons.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "session/start.h"
#include "transfer/tlex.h"
#include "transfer/tnode.h"

namespace qx::tlextest {

inline std::string N(cst s) {
  std::string n;
  for (; s && *s; ++s) n.push_back(static_cast<char>(*s & 0xff));
  return n;
}

struct TxHandle {
  sgh* g = nullptr;
  list* lexnodes = nullptr;  // the fixture lexicons, freed at the end
  TxHandle() {
    ::testing::internal::CaptureStderr();
    g = getsgh();
    bool ok = g && tallocate_storage(g) && pallocate_storage(g) && init_atomtab(g) && init_parser(g) &&
              init_gramtabs(g) && init_tfeas(g);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ok);
  }
  ~TxHandle() {
    for (list* l = lexnodes; l; l = l->next) freelex(static_cast<lexicon*>(l->p));
    if (LexSession* ls = g->lexset) ls->tlexes = nullptr;
    end_lexsession(g);
    free_parser(g);
    free_gramtabs(g);
    sghfree(g);
  }
  TxHandle(const TxHandle&) = delete;
  TxHandle& operator=(const TxHandle&) = delete;

  // Makes the fixture lexicons (tests/data/transfer/NAME) the session's
  // transfer lexicons, in the order given.
  void use_lexicons(std::initializer_list<const char*> names) {
    list** tail = &lexsession(g)->tlexes;
    for (const char* n : names) {
      std::string path = std::string(QX_TEST_DATA) + "/transfer/" + n;
      std::wstring w(path.begin(), path.end());
      lexicon* lex = nullptr;
      ASSERT_EQ(filetolex(g, w.c_str(), &lex), 1) << path;
      lexnodes = Mklist(&g->PptStorage, lex, lexnodes);
      *tail = Mklist(&g->PptStorage, lex, nullptr);
      tail = &(*tail)->next;
    }
  }

  int atom(cst name) { return adatom(g, name); }
  // The source grammar defines feature codes (the English-source library
  // has none until its grammar lands).
  bool features() { return Isdeffea(g, a_pl) != 0; }
  feaset F(int pos, std::initializer_list<int> atoms) {
    feaset f{};
    f.w[0] = static_cast<uint32_t>(pos);
    for (int a : atoms) Addffea(g, &f, a);
    return f;
  }
  st S(cst s) { return Mkst(SR(g), s); }
  term* T(cst text) { return Sdt_term(g, PR(g), SR(g), text, 0, 1, 1); }
  std::string text(const term* t) { return t ? N(Term_st(g, SR(g), t)) : "nil"; }
  // An action list with each deletion written (del N), N its word position.
  std::string acts(const term* l) {
    if (!l) return "nil";
    std::string s = "(";
    for (; ispair(l); l = l->cdr) {
      const term* a = l->car;
      if (s.size() > 1) s += " ";
      cst op = ispair(a) && isatom(a->car) ? atint_st(g, a->car->n) : L"";
      if (!std::wcscmp(op, L"del") || !std::wcscmp(op, L"del1"))
        s += "(" + N(op) + " " + std::to_string(t_a(cadr(a))) + ")";
      else
        s += text(a);
    }
    return s + ")";
  }

  // A one-word phrase: word id wid, citation (and head citation) cit,
  // sense string sense (cit when null).
  phrase* P(int wid, cst word, cst cit, const feaset& f, cst sense = nullptr) {
    wordframe* w = mkwordframe(g, wid, 0, 0, S(word), S(word), S(cit), nullptr, S(cit), S(sense ? sense : cit),
                               nullptr, &f, nullptr, nullptr, nullptr, wid - 1, wid, nullptr, nullptr, nullptr);
    return mkphrase(g, w, &f, nullptr, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, wid - 1, wid);
  }
  // Appends a frame entry of slot slotat (option opt, nop when -1) filled by f (or open).
  void frame(phrase* h, int slotat, phrase* f, int opt = -1) {
    list* opts = nullptr;
    if (opt >= 0) {
      feaset z{};
      opts = Mklist(PR(g), mkopt(g, opt, &z, &z, &z, &z, &z, &z, &z, &z), nullptr);
    }
    slot* s = mkslot(g, slotat, h->head->wid, nullptr, 0, opts, nullptr);
    list* cell = Mklist(PR(g), mkslotph(g, s, f), nullptr);
    list** tail = &h->head->frame;
    while (*tail) tail = &(*tail)->next;
    *tail = cell;
  }
  // Adds a modifier as the leftmost left / rightmost right one.
  void left(phrase* h, int slotat, int opt, phrase* f) {
    h->lmods = Mklist(PR(g), mkmod(g, slotat, nullptr, opt, &f->fea, f), h->lmods);
    if (f->lb < h->lb) h->lb = f->lb;
  }
  void right(phrase* h, int slotat, int opt, phrase* f) {
    h->rmods = Mklist(PR(g), mkmod(g, slotat, nullptr, opt, &f->fea, f), h->rmods);
    if (f->rb > h->rb) h->rb = f->rb;
  }
  // The parse net of top (as the parser makes it for a chosen parse).
  void net(phrase* top) {
    init_net(g);
    mknet(g, top);
  }
  // A bare target node for ph, its own only daughter.
  tnode* node(phrase* ph, int slotat = a_top) {
    auto* n = static_cast<tnode*>(balloc(PR(g), sizeof(tnode), alignof(tnode)));
    *n = tnode{};
    n->position = ph && ph->head ? ph->head->wid : 0;
    n->slot = slotat;
    n->source = ph;
    n->sense = emptyst();
    n->daughters = Mklist(PR(g), n, nullptr);
    return n;
  }
};

}  // namespace qx::tlextest
