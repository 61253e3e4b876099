// A bare session with a few feature codes and a small ontology, and
// builders for hand-made phrases, modifiers and slots: the fixture of the
// phrase-test and accessor tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/slotopt.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"
#include "parser/parser.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "session/markup.h"

namespace qx::phtest {

// Feature bits of the fixture (word 0, above the part of speech).
struct FeaBit {
  int atom;
  uint32_t bit;
};
inline const FeaBit kFeaBits[] = {
    {a_sg, 1u << 4}, {a_pl, 1u << 5},     {a_m, 1u << 6},    {a_f, 1u << 7},     {a_h, 1u << 8},
    {a_cn, 1u << 9}, {a_propn, 1u << 10}, {a_title, 1u << 11}, {a_cord, 1u << 12}, {a_comcord, 1u << 13},
#ifdef QX_SRC_ES
    {a_quoted, 1u << 14},
#endif
};

// Type word, then its supertypes.
inline const char* const kOntology[][2] = {
    {"h", "animate ser"},
    {"perro", "animal animate ser"},
    {"animal", "animate ser"},
    {"doctor", "h title animate ser"},
    {"casa", "edificio cosa"},
    {"", ""},
};

struct PhSession {
  sgh* g = getsgh();
  starlex* ont = nullptr;
  PhSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
    EXPECT_EQ(init_gramtabs(g), 1);
    EXPECT_EQ(init_parser(g), 1);  // before the feature codes: a grammar may set its own
    pst(g)->sess.endtagof = endtagof;  // the session's pairs of quotes and brackets
    for (const FeaBit& b : kFeaBits) {
      feaset m{};
      m.w[0] = b.bit;
      setfeacode(g, b.atom, &m, &m);
    }
    EXPECT_EQ(ar_starlex(g, kOntology, &ont), 1);
    lexsession(g)->ontology = ont;
  }
  ~PhSession() {
    lexsession(g)->ontology = nullptr;
    freestarlex(ont);
    end_lexsession(g);
    free_parser(g);
    free_gramtabs(g);
    sghfree(g);
  }
  PhSession(const PhSession&) = delete;
  PhSession& operator=(const PhSession&) = delete;

  st S(cst s) { return Mkst(SR(g), s); }
  term* T(cst text) { return St_term(g, PR(g), SR(g), text); }
  term* TL(cst text) { return St_lterm(g, PR(g), SR(g), text); }
  list* SL(std::initializer_list<cst> xs) {
    list* l = nullptr;
    for (auto it = std::rbegin(xs); it != std::rend(xs); ++it) l = Mklist(PR(g), S(*it), l);
    return l;
  }
  list* L(std::initializer_list<void*> xs) {
    list* l = nullptr;
    for (auto it = std::rbegin(xs); it != std::rend(xs); ++it) l = Mklist(PR(g), *it, l);
    return l;
  }
  // A feature set: part of speech and features by atom.
  feaset F(int pos, std::initializer_list<int> feas = {}) {
    feaset s{};
    s.w[0] = static_cast<uint32_t>(pos);
    for (int a : feas) Addffea(g, &s, a);
    return s;
  }
};

// One word phrase over word wid (or over lb..rb when given).
struct Word {
  int wid = 1;
  cst word = L"x";
  cst cit = nullptr;  // defaults to word
  cst sense = L"";
  int pos = a_noun;
  std::initializer_list<int> feas = {};
  cst extra = nullptr;  // head's terms, as S-expression text
  int lb = -1, rb = -1;
};

inline phrase* wordph(PhSession& s, const Word& w, term* phextra = nullptr) {
  feaset f = s.F(w.pos, w.feas);
  int lb = w.lb >= 0 ? w.lb : w.wid - 1;
  int rb = w.rb >= 0 ? w.rb : w.wid;
  term* ex = w.extra ? s.TL(w.extra) : nullptr;
  wordframe* wf = mkwordframe(s.g, w.wid, 0, 0, s.S(w.word), s.S(w.word), s.S(w.cit ? w.cit : w.word),
                              nullptr, s.S(w.cit ? w.cit : w.word), s.S(w.sense), nullptr, &f, ex, nullptr,
                              nullptr, lb, rb, nullptr, nullptr, nullptr);
  return mkphrase(s.g, wf, &f, phextra ? phextra : ex, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, lb, rb);
}

inline mod* M(PhSession& s, int slotat, int optat, phrase* filler) {
  return mkmod(s.g, slotat, nullptr, optat, &filler->fea, filler);
}

// A copy of head with the modifier lists given in list order (most
// recent first: left list head = leftmost, right list head = rightmost).
inline phrase* withmods(PhSession& s, const phrase* h, std::initializer_list<void*> lm,
                        std::initializer_list<void*> rm) {
  return mkphrase(s.g, h->head, &h->fea, h->extra, h->slots, s.L(lm), s.L(rm), h->eval, h->cost, h->sizecost,
                  h->lb, h->rb);
}

inline phrase* withslots(PhSession& s, const phrase* h, list* slots) {
  return mkphrase(s.g, h->head, &h->fea, h->extra, slots, h->lmods, h->rmods, h->eval, h->cost, h->sizecost,
                  h->lb, h->rb);
}

}  // namespace qx::phtest
