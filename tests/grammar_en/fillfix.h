// A hand-made English segment for the filler tests: words with the
// readings given (part of speech, features, an optional semantic type),
// punctuation tokens filed after the word before them, phrases over word
// ranges, and one call of a filler.
#pragma once

#include <string>
#include <vector>

#include "base/chart.h"
#include "base/sexpr.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {

struct Wd {
  cst text;  // "," ":" "?" "\"" and "'" are punctuation
  cst cit;   // null: the lower-case text
  int pos;
  std::vector<int> feas;
  cst type = nullptr;  // semantic type, as an extra term
};

struct Seg {
  EnHandle& h;
  std::vector<phrase*> w{nullptr};  // word phrases by word id
  Seg(EnHandle& eh, const std::vector<Wd>& words) : h(eh) {
    sgh* g = h.g;
    clear_chart(g);
    PChart* pc = pchart(g);
    pc->firstpunct = g->chart.lastpunct = kNoPunct;
    for (const Wd& d : words) {
      int n = static_cast<int>(w.size()) - 1;
      std::wstring t = d.text;
      int id = t == L"," ? stok::comma : t == L":" ? stok::colon : t == L"?" ? stok::qmark : -1;
      if (id >= 0 || t == L"\"" || t == L"'") {
        int type = t == L"\"" ? quotetok : t == L"'" ? pntok : id == stok::qmark ? termtok : septok;
        token* k = Mktoken(PR(g), type, id < 0 ? 0 : id, h.S(d.text), h.S(d.text), h.S(d.text), h.S(d.text), nullptr);
        list** tail = &g->chart.after[n];
        while (*tail) tail = &(*tail)->next;
        *tail = Mklist(PR(g), k, nullptr);
        if (type == termtok) g->chart.lastpunct = id;
        continue;
      }
      ++n;
      st lc = Mdecap(SR(g), d.text);
      g->chart.wtok[n] = Mktoken(PR(g), wordtok, 0, h.S(d.text), lc, h.S(d.text), h.S(d.text), nullptr);
      g->chart.nwords = n;
      feaset f = h.F(d.pos, {});
      for (int a : d.feas) Addffea(g, &f, a);
      cst cit = d.cit ? d.cit : lc;
      term* extra = d.type ? Cons(PR(g), S_t(PR(g), SR(g), d.type), nullptr) : nullptr;
      wordframe* wf = mkwordframe(g, n, wordtok, 0, h.S(d.text), lc, h.S(cit), nullptr, h.S(cit), h.S(cit), nullptr,
                                  &f, extra, nullptr, nullptr, n - 1, n, nullptr, nullptr, nullptr);
      phrase* p = mkphrase(g, wf, &f, extra, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, n - 1, n);
      g->chart.wphs[n] = Mklist(PR(g), p, nullptr);
      w.push_back(p);
    }
  }
  // Word hd's reading stretched over words lb+1..rb, with modifiers
  // (leftmost and rightmost first, as the parser keeps them) and features.
  phrase* over(int lb, int rb, int hd, std::initializer_list<mod*> lm = {}, std::initializer_list<mod*> rm = {},
               std::initializer_list<int> more = {}) {
    list *l = nullptr, *r = nullptr;
    for (auto it = std::rbegin(lm); it != std::rend(lm); ++it) l = Mklist(PR(h.g), *it, l);
    for (auto it = std::rbegin(rm); it != std::rend(rm); ++it) r = Mklist(PR(h.g), *it, r);
    phrase* p = w[hd];
    feaset f = p->fea;
    for (int a : more) Addffea(h.g, &f, a);
    return mkphrase(h.g, p->head, &f, p->extra, nullptr, l, r, 0, 0, 0, lb, rb);
  }
  // One more reading of word n.
  void reading(int n, int pos, std::initializer_list<int> feas) {
    feaset f = h.F(pos, feas);
    phrase* p = mkphrase(h.g, w[n]->head, &f, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, n - 1, n);
    h.g->chart.wphs[n] = Mklist(PR(h.g), p, h.g->chart.wphs[n]);
  }
  mod* M(int slotat, int optat, phrase* f) { return mkmod(h.g, slotat, nullptr, optat, &f->fea, f); }
};

// The outcome of one fill: answer, cost and the working features after it.
struct Fillout {
  int ok;
  double cost;
  feaset ff, hf;
  list* open;
  list* added;  // the slots the fill raised
};

inline Fillout fill(sgh* g, FillFn fn, int side, int punct, int optat, phrase* f, phrase* hd, int oblig = 1,
                    list* open = nullptr, slot* sl = nullptr) {
  Fillout o{0, 0.0, f->fea, hd->fea, open, nullptr};
  if (side) Addffea(g, &o.hf, a_ri);
  phrase* repl = nullptr;
  list *lm = hd->lmods, *rm = hd->rmods;
  double credit = 0.0;
  o.ok = fn(g, side, punct, sl, optat, nullptr, oblig, f, hd, &o.ff, &o.hf, &repl, &lm, &rm, &o.open, &o.added,
            &o.cost, &credit);
  return o;
}

}  // namespace qx::entest
