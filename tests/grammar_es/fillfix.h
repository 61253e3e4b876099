// A hand-made segment for the verb's filler tests: words with one reading
// each (part of speech and features given), commas and question marks
// between them, phrases over word ranges, and one call of a filler.
#pragma once

#include <string>
#include <vector>

#include "base/chart.h"
#include "base/tokrec.h"
#include "grammar_es/vfill.h"
#include "tests/grammar_es/estest.h"

namespace qx::estest {

struct Wd {
  cst text;   // "," "?" and the opening question mark are punctuation
  cst cit;    // null: the text
  int pos;
  std::vector<int> feas;
  cst sense = L"";
};

struct Seg {
  EsHandle& h;
  std::vector<phrase*> w{nullptr};  // word phrases by word id
  Seg(EsHandle& eh, const std::vector<Wd>& words) : h(eh) {
    sgh* g = h.g;
    clear_chart(g);
    PChart* pc = pchart(g);
    pc->firstpunct = g->chart.lastpunct = kNoPunct;
    for (const Wd& d : words) {
      int n = static_cast<int>(w.size()) - 1;
      std::wstring t = d.text;
      int id = t == L"," ? stok::comma : t == L"?" ? stok::qmark : t == L"\u00bf" ? stok::iqmark : -1;
      if (id >= 0) {
        int type = id == stok::comma ? septok : id == stok::qmark ? termtok : begtok;
        token* k = Mktoken(PR(g), type, id, h.S(d.text), h.S(d.text), h.S(d.text), h.S(d.text), nullptr);
        list** tail = &g->chart.after[n];
        while (*tail) tail = &(*tail)->next;
        *tail = Mklist(PR(g), k, nullptr);
        if (n == 0 && pc->firstpunct == kNoPunct) pc->firstpunct = id;
        if (type == termtok) g->chart.lastpunct = id;
        continue;
      }
      ++n;
      g->chart.wtok[n] = Mktoken(PR(g), wordtok, 0, h.S(d.text), h.S(d.text), h.S(d.text), h.S(d.text), nullptr);
      g->chart.nwords = n;
      feaset f{};
      f.w[0] = static_cast<uint32_t>(d.pos);
      for (int a : d.feas) Addffea(g, &f, a);
      cst cit = d.cit ? d.cit : d.text;
      wordframe* wf = mkwordframe(g, n, 0, 0, h.S(d.text), h.S(d.text), h.S(cit), nullptr, h.S(cit), h.S(d.sense),
                                  nullptr, &f, nullptr, nullptr, nullptr, n - 1, n, nullptr, nullptr, nullptr);
      phrase* p = mkphrase(g, wf, &f, nullptr, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, n - 1, n);
      g->chart.wphs[n] = Mklist(PR(g), p, nullptr);
      w.push_back(p);
    }
  }
  // Word hd's reading stretched over words lb+1..rb, with modifiers and slots.
  phrase* over(int lb, int rb, int hd, std::initializer_list<mod*> lm = {}, std::initializer_list<mod*> rm = {},
               list* slots = nullptr) {
    list *l = nullptr, *r = nullptr;
    for (auto it = std::rbegin(lm); it != std::rend(lm); ++it) l = Mklist(PR(h.g), *it, l);
    for (auto it = std::rbegin(rm); it != std::rend(rm); ++it) r = Mklist(PR(h.g), *it, r);
    phrase* p = w[hd];
    return mkphrase(h.g, p->head, &p->fea, nullptr, slots, l, r, 0, 0, 0, lb, rb);
  }
  // One more reading of word n.
  void reading(int n, int pos, std::initializer_list<int> feas) {
    feaset f{};
    f.w[0] = static_cast<uint32_t>(pos);
    for (int a : feas) Addffea(h.g, &f, a);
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
};

// start: the parser's opening cost (0.0 for a complement, 1.0 for an adjunct).
inline Fillout fill(sgh* g, FillFn fn, int side, int punct, int optat, phrase* f, phrase* hd, double start = 0.0) {
  Fillout o{0, start, f->fea, hd->fea};
  phrase* repl = nullptr;
  list *lm = nullptr, *rm = nullptr, *open = nullptr, *added = nullptr;
  double credit = 0.0;
  o.ok = fn(g, side, punct, nullptr, optat, nullptr, 0, f, hd, &o.ff, &o.hf, &repl, &lm, &rm, &open, &added, &o.cost,
            &credit);
  return o;
}

}  // namespace qx::estest
