// A segment built directly in the chart for the English multiword
// recognisers and the word-phrase filter: each word one reading (a number
// noun, an ordinal adjective, a determiner or a common noun), and the
// punctuation tokens "," "-" and quotes filed after the word before them.
#pragma once

#include <cwchar>
#include <initializer_list>
#include <string>

#include "base/chart.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {

struct Segment : EnHandle {
  st S(cst s) { return Mkst(SR(g), s); }
  static bool in(cst w, std::initializer_list<cst> l) {
    for (cst x : l)
      if (!std::wcscmp(w, x)) return true;
    return false;
  }
  // The one reading a test word gets.
  feaset reading_of(cst w, term** extra) {
    *extra = nullptr;
    if (in(w, {L"the", L"a", L"The", L"A"})) return F(a_det, {});
    if (in(w, {L"first", L"second", L"third", L"fifth", L"trillionth"})) return F(a_adj, {});
    if (qx_iswdigit(w[0]) || in(w, {L"zero", L"one", L"two", L"three", L"five", L"twenty", L"hundred", L"thousand",
                                    L"million", L"trillion"}))
      return F(a_noun, {a_num, a_sg});
    if (in(w, {L"Corp", L"Inc"})) *extra = Cons(PR(g), S_t(PR(g), SR(g), L"ctitle"), nullptr);
    return F(a_noun, {a_cn, a_sg});
  }
  // Word k has span columns 10k..10k+len.
  void segment(std::initializer_list<cst> items) {
    Chart& c = g->chart;
    clear_chart(g);
    int n = 0;
    for (cst w : items) {
      int id = !std::wcscmp(w, L",") ? stok::comma : !std::wcscmp(w, L"-") ? stok::hyphen : -1;
      if (id >= 0 || w[0] == L'\'' || w[0] == L'`' || w[0] == L'&' || w[0] == L'"') {
        token* t = Mktoken(PR(g), pntok, id < 0 ? 0 : id, S(w), S(w), S(w), S(w), nullptr);
        list** tail = &c.after[n];
        while (*tail) tail = &(*tail)->next;
        *tail = Mklist(PR(g), t, nullptr);
        continue;
      }
      ++n;
      term* extra = nullptr;
      feaset f = reading_of(w, &extra);
      span* sp = Mkspan(PR(g), 1, 10 * n, 1, 10 * n + static_cast<int>(std::wcslen(w)));
      st lc = Mdecap(SR(g), w);
      wordframe* wf = mkwordframe(g, n, wordtok, 0, S(w), lc, S(w), nullptr, S(w), S(w), S_t(PR(g), SR(g), w), &f,
                                  extra, nullptr, sp, n - 1, n, nullptr, nullptr, nullptr);
      phrase* p = mkphrase(g, wf, &f, extra, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, n - 1, n);
      c.wtok[n] = Mktoken(PR(g), wordtok, 0, S(w), lc, S(w), S(w), sp);
      c.wphs[n] = Mklist(PR(g), p, nullptr);
    }
    c.nwords = n;
  }
  phrase* reading(int k) { return g->chart.wphs[k] ? static_cast<phrase*>(g->chart.wphs[k]->p) : nullptr; }
  std::string text(const term* t) { return N(Term_st(g, SR(g), t)); }
};

}  // namespace qx::entest
