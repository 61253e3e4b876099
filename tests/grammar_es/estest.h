// Harness of the Spanish grammar tests: a handle with its regions, atoms
// and parser block (so the Spanish grammar is installed as at session
// start), and helpers that build word frames and phrases directly.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/tokrec.h"
#include "base/term.h"
#include "base/sexpr.h"
#include "base/chart.h"
#include "base/wstr.h"
#include "grammar_es/esgram.h"
#include "parser/parser.h"

namespace qx::estest {

inline std::string N(cst s) {
  std::string n;
  for (; s && *s; ++s) n.push_back(static_cast<char>(*s & 0xff));
  return n;
}

struct EsHandle {
  sgh* g = nullptr;
  std::string errors;  // what the set-up wrote to stderr
  EsHandle() {
    ::testing::internal::CaptureStderr();
    g = getsgh();
    bool ok = g && tallocate_storage(g) && pallocate_storage(g) && init_atomtab(g) && init_parser(g);
    errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ok);
  }
  ~EsHandle() {
    free_parser(g);
    free_gramtabs(g);
    sghfree(g);
  }
  EsHandle(const EsHandle&) = delete;
  EsHandle& operator=(const EsHandle&) = delete;

  int atom(cst name) {
    int a = -1;
    return lookat(g, name, &a) ? a : -1;
  }
  // A feature set of a part of speech with the features added in order.
  feaset F(int pos, std::initializer_list<int> atoms) {
    feaset f{};
    f.w[0] = static_cast<uint32_t>(pos);
    for (int a : atoms) Addffea(g, &f, a);
    return f;
  }
  st S(cst s) { return Mkst(SR(g), s); }
  // A word frame of word id wid over lb..rb.
  wordframe* W(int wid, cst word, cst cit, const feaset& f) {
    return mkwordframe(g, wid, 0, 0, S(word), S(word), S(cit), nullptr, S(cit), S(cit), nullptr, &f, nullptr,
                       nullptr, nullptr, wid - 1, wid, nullptr, nullptr, nullptr);
  }
  phrase* P(int wid, cst word, cst cit, const feaset& f) {
    return mkphrase(g, W(wid, word, cit, f), &f, nullptr, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, wid - 1, wid);
  }
  // A modifier of slot and option filled by f.
  mod* M(int slotat, int optat, phrase* f) { return mkmod(g, slotat, nullptr, optat, &f->fea, f); }
  // Adds m as the leftmost left / rightmost right modifier of h.
  void left(phrase* h, mod* m) { h->lmods = Mklist(PR(g), m, h->lmods); }
  void right(phrase* h, mod* m) { h->rmods = Mklist(PR(g), m, h->rmods); }

  // A segment in the chart: each word a one-reading noun, a number noun
  // when it starts with a digit (word id = its position, span columns
  // 10k..10k+len); "," after a word files a comma token after it, ";" a
  // semicolon.
  void segment(std::initializer_list<cst> items) {
    Chart& c = g->chart;
    clear_chart(g);
    int n = 0;
    for (cst w : items) {
      if (!std::wcscmp(w, L",") || !std::wcscmp(w, L";")) {
        int id = w[0] == L',' ? 11 : 12;
        token* t = Mktoken(PR(g), pntok, id, S(w), S(w), S(w), S(w), nullptr);
        c.after[n] = Mklist(PR(g), t, c.after[n]);
        continue;
      }
      ++n;
      feaset f = w[0] >= L'0' && w[0] <= L'9' ? F(a_noun, {a_num}) : F(a_noun, {a_cn, a_sg});
      phrase* p = P(n, w, w, f);
      p->head->sp = Mkspan(PR(g), 1, 10 * n, 1, 10 * n + static_cast<int>(std::wcslen(w)));
      c.wtok[n] = Mktoken(PR(g), wordtok, 0, S(w), S(w), S(w), S(w), p->head->sp);
      c.wphs[n] = Mklist(PR(g), p, nullptr);
    }
    c.nwords = n;
  }
  phrase* reading(int k) { return g->chart.wphs[k] ? static_cast<phrase*>(g->chart.wphs[k]->p) : nullptr; }
  std::string text(const term* t) { return N(Term_st(g, SR(g), t)); }
};

}  // namespace qx::estest
