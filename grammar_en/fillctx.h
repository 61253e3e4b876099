// What the English complement and adjunct fillers share: one attempt's
// arguments in a struct, and the small tests they all ask.
#pragma once

#include <cwchar>

#include "base/atom.h"
#include "base/feas.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "base/term.h"
#include "base/types.h"
#include "parser/parser.h"

namespace qx::enf {

inline constexpr int kComma = stok::comma;
inline constexpr int kColon = stok::colon;
inline constexpr int kScColon = stok::sccolon;
inline constexpr int kQmark = stok::qmark;
inline constexpr int kExmark = stok::exmark;

// The part of speech: the low bits compared, never a feature test.
inline int pos(const feaset* f) { return feapos(f); }
inline int pos(const phrase* p) { return feapos(&p->fea); }
// A feature whose bit other parts of speech use for something else.
inline bool posf(sgh* g, const feaset* f, int p, int a) { return pos(f) == p && Hasffea(g, f, a); }
inline bool nounf(sgh* g, const feaset* f, int a) { return posf(g, f, a_noun, a); }
inline bool verbf(sgh* g, const feaset* f, int a) { return posf(g, f, a_verb, a); }
inline bool advf(sgh* g, const feaset* f, int a) { return posf(g, f, a_adv, a); }

inline int width(const phrase* p) { return p->rb - p->lb; }

inline bool citeis(const phrase* p, cst s) {
  return p && p->head && p->head->cit && std::wcscmp(p->head->cit, s) == 0;
}

// The word is among the citation forms the head stands for.
inline bool incits(const phrase* p, cst w) {
  if (!p || !p->head) return false;
  for (const list* l = p->head->cits; l; l = l->next)
    if (l->s && std::wcscmp(l->s, w) == 0) return true;
  return false;
}

// The list's only modifier, or null.
inline mod* onlymod(const list* l) { return l && !l->next ? static_cast<mod*>(l->p) : nullptr; }

struct Fillctx {
  sgh* g;
  int side;   // 1: the filler stands right of the head
  int punct;  // the punctuation between them, 0 for none
  slot* sl;
  int O;      // the option
  int oblig;
  phrase* F;
  phrase* H;
  feaset* f;  // F's working features
  feaset* h;  // H's working features
  list** lmods;
  list** rmods;
  list** slots;
  list** added;
  double* cost;

  bool fh(int a) const { return Hasffea(g, f, a); }
  bool hh(int a) const { return Hasffea(g, h, a); }
};

// The raising of F's open slots into the new phrase. Until the raising
// rules are in, nothing is raised and F must be satisfied.
inline int raise(Fillctx& c) { return Satisfied(c.g, c.F); }

}  // namespace qx::enf
