// Fixture of the agreement, clitic, extraposition and evaluation tests: the
// Spanish grammar's handle with a small ontology, a segment chart whose
// words, punctuation and markup the rules read, and builders of phrases
// with modifiers and open slots made by hand.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "base/tokrec.h"
#include "grammar_es/esrules.h"
#include "lexicon/lexset.h"
#include "tests/grammar_es/estest.h"

namespace qx::estest {

// Type word, then its supertypes.
inline const char* const kG2Ontology[][2] = {
    {"estudiante", "humind h"}, {"Juan", "humind h"}, {"María", "humind h"},
    {"grupo", "collectn"},      {"crear", "verbo"},   {"brazo", "bodypart"}, {"", ""},
};

struct G2 : EsHandle {
  starlex* ont = nullptr;
  G2() {
    EXPECT_EQ(ar_starlex(g, kG2Ontology, &ont), 1);
    lexsession(g)->ontology = ont;
  }
  ~G2() {
    lexsession(g)->ontology = nullptr;
    freestarlex(ont);
    end_lexsession(g);
  }

  // The segment has n words (their tokens come with the word phrases).
  void words(int n) { g->chart.nwords = n; }
  void lastpunct(int id) { g->chart.lastpunct = id; }
  void firstpunct(int id) { pchart(g)->firstpunct = id; }
  // The segment's markup tag (null: none).
  void segtag(cst t) { g->lasttag = t ? S(t) : nullptr; }
  // A non-word token after word b: punctuation by id, or markup by key.
  void after(int b, int id, cst key = nullptr) {
    token* t = Mktoken(PR(g), id ? septok : nametag, id, S(L","), S(L","), S(L","), key ? S(key) : nullptr, nullptr);
    list** l = &g->chart.after[b];
    while (*l) l = &(*l)->next;
    *l = Mklist(PR(g), t, nullptr);
  }

  // A word phrase of word wid, filed as a reading of its position (its
  // token's lower-case text is lc, or the word itself); ids from 100 on
  // (clitics) get no position.
  phrase* W(int wid, cst word, cst cit, int pos, std::initializer_list<int> feas = {}, cst sense = nullptr,
            cst lc = nullptr) {
    feaset f = F(pos, feas);
    wordframe* w = mkwordframe(g, wid, wordtok, 0, S(word), S(lc ? lc : word), S(cit), nullptr, S(cit),
                               S(sense ? sense : cit), nullptr, &f, nullptr, nullptr, nullptr, wid - 1, wid, nullptr,
                               nullptr, nullptr);
    phrase* p = mkphrase(g, w, &f, nullptr, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, wid - 1, wid);
    if (wid >= kChartPos) return p;  // a clitic's word id: no chart position
    if (!g->chart.wtok[wid])
      g->chart.wtok[wid] = Mktoken(PR(g), wordtok, 0, S(word), S(lc ? lc : word), S(word), nullptr, nullptr);
    list** l = &g->chart.wphs[wid];
    while (*l) l = &(*l)->next;
    *l = Mklist(PR(g), p, nullptr);
    if (g->chart.nwords < wid) g->chart.nwords = wid;
    return p;
  }
  mod* M(int slotat, int optat, phrase* f) { return mkmod(g, slotat, nullptr, optat, &f->fea, f); }
  // A compiled option with no masks.
  slotopt* O(int optat, list* preps = nullptr) {
    feaset z{};
    return mkpopt(g, optat, &z, &z, &z, &z, &z, &z, &z, &z, preps, nullptr);
  }
  slot* Sl(int slotat, int owner, int oblig, std::initializer_list<int> opts) {
    list* l = nullptr;
    list** t = &l;
    for (int o : opts) {
      *t = Mklist(PR(g), O(o), nullptr);
      t = &(*t)->next;
    }
    return mkslot(g, slotat, owner, nullptr, oblig, l, nullptr);
  }
  list* SL(std::initializer_list<slot*> ss) {
    list* l = nullptr;
    list** t = &l;
    for (slot* s : ss) {
      *t = Mklist(PR(g), s, nullptr);
      t = &(*t)->next;
    }
    return l;
  }
  // A phrase headed by h with its left modifiers (surface order), right
  // modifiers (surface order) and open slots; boundaries span them all.
  phrase* X(phrase* h, std::initializer_list<mod*> lm, std::initializer_list<mod*> rm, list* slots = nullptr) {
    int lb = h->lb, rb = h->rb;
    list* l = nullptr;
    list** t = &l;
    for (mod* m : lm) {
      *t = Mklist(PR(g), m, nullptr);
      t = &(*t)->next;
      lb = std::min(lb, m->ph->lb);
    }
    list* r = nullptr;  // most recent (outermost) first
    for (mod* m : rm) {
      r = Mklist(PR(g), m, r);
      rb = std::max(rb, m->ph->rb);
    }
    return mkphrase(g, h->head, &h->fea, h->extra, slots ? slots : h->slots, l, r, h->eval, h->cost, h->sizecost,
                    lb, rb);
  }
  bool has(const feaset& f, int a) { return Hasffea(g, &f, a) != 0; }
};

}  // namespace qx::estest
