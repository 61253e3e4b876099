// A hand-made English segment for the noun fillers' tests: words with one
// reading each, punctuation tokens between them, phrases over word ranges,
// and one call of a filler with its answer, cost and working features.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/chart.h"
#include "base/tokrec.h"
#include "parser/parser.h"
#include "tests/grammar_en/entest.h"

// Kept apart from the other fillers' fixtures, whose records share names.
namespace qx::entest::noun {

struct Wd {
  cst text;  // "," "'" "-" "(" are punctuation
  int pos = 0;
  std::vector<int> feas = {};
  cst cit = nullptr;  // null: the text
  cst sense = nullptr;
};

struct NSeg {
  EnHandle& h;
  std::vector<phrase*> w{nullptr};  // word phrases by word id
  NSeg(EnHandle& eh, const std::vector<Wd>& words, bool lcseg = false) : h(eh) {
    sgh* g = h.g;
    clear_chart(g);
    pchart(g)->firstpunct = g->chart.lastpunct = kNoPunct;
    g->chart.lcseg = lcseg;
    for (const Wd& d : words) {
      int n = static_cast<int>(w.size()) - 1;
      std::wstring t = d.text;
      int id = t == L"," ? stok::comma : t == L"'" ? stok::squote : t == L"-" ? stok::hyphen : t == L"(" ? stok::lparen : -1;
      if (id >= 0) {
        int type = id == stok::comma ? septok : id == stok::squote ? quotetok : id == stok::lparen ? lbrktok : pntok;
        token* k = Mktoken(PR(g), type, id, h.S(d.text), h.S(d.text), h.S(d.text), h.S(d.text), nullptr);
        list** tail = &g->chart.after[n];
        while (*tail) tail = &(*tail)->next;
        *tail = Mklist(PR(g), k, nullptr);
        continue;
      }
      ++n;
      g->chart.wtok[n] = Mktoken(PR(g), wordtok, 0, h.S(d.text), h.S(d.text), h.S(d.text), h.S(d.text), nullptr);
      g->chart.nwords = n;
      feaset f = h.F(d.pos, {});
      for (int a : d.feas) Addffea(g, &f, a);
      cst cit = d.cit ? d.cit : d.text;
      cst sn = d.sense ? d.sense : cit;
      wordframe* wf = mkwordframe(g, n, 0, 0, h.S(d.text), h.S(d.text), h.S(cit), nullptr, h.S(cit), h.S(sn),
                                  nullptr, &f, nullptr, nullptr, nullptr, n - 1, n, nullptr, nullptr, nullptr);
      phrase* p = mkphrase(g, wf, &f, nullptr, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, n - 1, n);
      g->chart.wphs[n] = Mklist(PR(g), p, nullptr);
      w.push_back(p);
    }
  }
  // Word hd's reading stretched over words lb+1..rb, with modifiers and
  // extra features.
  phrase* over(int lb, int rb, int hd, std::initializer_list<mod*> lm = {}, std::initializer_list<mod*> rm = {},
               const std::vector<int>& more = {}) {
    list *l = nullptr, *r = nullptr;
    for (auto it = std::rbegin(lm); it != std::rend(lm); ++it) l = Mklist(PR(h.g), *it, l);
    for (auto it = std::rbegin(rm); it != std::rend(rm); ++it) r = Mklist(PR(h.g), *it, r);
    phrase* p = w[hd];
    feaset f = p->fea;
    for (int a : more) Addffea(h.g, &f, a);
    return mkphrase(h.g, p->head, &f, nullptr, nullptr, l, r, 0, 0, 0, lb, rb);
  }
  // One more reading of word n.
  void reading(int n, int pos, const std::vector<int>& feas) {
    feaset f = h.F(pos, {});
    for (int a : feas) Addffea(h.g, &f, a);
    phrase* p = mkphrase(h.g, w[n]->head, &f, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, n - 1, n);
    h.g->chart.wphs[n] = Mklist(PR(h.g), p, h.g->chart.wphs[n]);
  }
  mod* M(int slotat, int optat, phrase* f) { return mkmod(h.g, slotat, nullptr, optat, &f->fea, f); }
  // An open slot of p's head word with the options, first among p's slots.
  slot* open(phrase* p, int slotat, int oblig, std::initializer_list<int> os) {
    list* ol = nullptr;
    for (int o : os) {
      opts.push_back(slotopt{});
      opts.back().optat = o;
      ol = Mklist(PR(h.g), &opts.back(), ol);
    }
    slot* s = mkslot(h.g, slotat, p->head->wid, nullptr, oblig, ol, nullptr);
    p->slots = Mklist(PR(h.g), s, p->slots);
    return s;
  }
  std::deque<slotopt> opts;
};

struct Fillout {
  int ok;
  double cost;
  feaset ff, hf;
};

// start: the parser's opening cost (0.0 for a complement, 1.0 for an adjunct).
// side: 1 when the filler stands right of the head; sl: the complement
// slot being filled (null for an adjunct).
inline Fillout fill(sgh* g, FillFn fn, int punct, int optat, phrase* f, phrase* hd, double start, int side = 0,
                    slot* sl = nullptr) {
  Fillout o{0, start, f->fea, hd->fea};
  phrase* repl = nullptr;
  list *lm = nullptr, *rm = nullptr, *open = nullptr, *added = nullptr;
  double credit = 0.0;
  o.ok = fn(g, side, punct, sl, optat, nullptr, sl ? sl->oblig : 0, f, hd, &o.ff, &o.hf, &repl, &lm, &rm, &open,
            &added, &o.cost, &credit);
  return o;
}

}  // namespace qx::entest::noun
