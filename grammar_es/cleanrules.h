// The feature clean-up's view of one modifier: the head H, the filler F,
// the slot and option, and the small tests and changes its rules use.
#pragma once

#include <cwchar>
#include <initializer_list>

#include "base/atname.h"
#include "base/feas.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/punct.h"

namespace qx {

struct CleanCtx {
  sgh* g;
  phrase* H;
  phrase* F;
  int S, O;

  // P has every feature of yes and none of no; a missing P has nothing.
  bool has(phrase* p, std::initializer_list<int> yes, std::initializer_list<int> no = {}) const {
    if (!p) return false;
    for (int a : yes)
      if (!Hasffea(g, &p->fea, a)) return false;
    for (int a : no)
      if (Hasffea(g, &p->fea, a)) return false;
    return true;
  }
  bool pos_has(phrase* p, int pos, int f) const { return p && Posfea(g, p, pos, f); }
  bool finite(phrase* p) const { return pos_has(p, a_verb, a_vfin); }
  // P's word ends in s, exactly.
  bool ends(phrase* p, cst s) const {
    if (!p || !p->head || !p->head->word) return false;
    size_t n = std::wcslen(p->head->word), k = std::wcslen(s);
    return n >= k && std::wcscmp(p->head->word + n - k, s) == 0;
  }
  bool fin_ends(phrase* p, cst s) const { return finite(p) && ends(p, s); }
  bool cite(phrase* p, cst w) const { return p && p->head && p->head->cit && std::wcscmp(p->head->cit, w) == 0; }
  bool sense(phrase* p, cst w) const {
    return p && p->head && p->head->sense && std::wcscmp(p->head->sense, w) == 0;
  }
  // The lower-case text of the token of word n ("" outside the segment).
  cst wordtext(int n) const {
    const Chart& c = g->chart;
    if (n < 1 || n > c.nwords || n >= kChartPos || !c.wtok[n] || !c.wtok[n]->lcword) return L"";
    return c.wtok[n]->lcword;
  }
  // The word before P is w.
  bool before(phrase* p, cst w) const {
    return p && p->head && p->head->wid <= g->chart.nwords && p->lb > 0 && std::wcscmp(wordtext(p->lb), w) == 0;
  }
  static phrase* L(phrase* p, int slot) {
    phrase* x = nullptr;
    return p && lmodph(p, slot, &x) ? x : nullptr;
  }
  static phrase* R(phrase* p, int slot) {
    phrase* x = nullptr;
    return p && rmodph(p, slot, &x) ? x : nullptr;
  }
  static phrase* LO(phrase* p, int slot, int opt) {
    phrase* x = nullptr;
    return p && lmodoptph(p, slot, opt, &x) ? x : nullptr;
  }
  static phrase* RO(phrase* p, int slot, int opt) {
    phrase* x = nullptr;
    return p && rmodoptph(p, slot, opt, &x) ? x : nullptr;
  }
  void del(phrase* p, std::initializer_list<int> fs) const {
    if (p)
      for (int a : fs) Delffea(g, &p->fea, a);
  }
  void add(phrase* p, std::initializer_list<int> fs) const {
    if (p)
      for (int a : fs) Addffea(g, &p->fea, a);
  }
};

// Rules C1..C35 and C36..C74 of the clean-up, in order.
void clean_rules_verbs(const CleanCtx& c);
void clean_rules_clauses(const CleanCtx& c);

}  // namespace qx
