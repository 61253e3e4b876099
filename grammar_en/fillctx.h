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
#include "grammar_en/ensyn.h"
#include "parser/modacc.h"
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

// Whether the conjunct slot datum (a slot's own, or the pieces of a slot
// that a coordination shares) holds a slot owned by word wid.
inline bool conjunct_owner(const list* datum, int wid, int depth = 0) {
  for (const list* l = datum; l && depth < 16; l = l->next) {
    const slot* s = static_cast<const slot*>(l->p);
    if (!s) continue;
    bool leaf = s->datum && s->datum->p == s;
    if (leaf ? s->owner == wid : conjunct_owner(s->datum, wid, depth + 1)) return true;
  }
  return false;
}

// A coordinated head filling a slot its conjuncts share: the left
// conjunct's piece of it must not belong to a non-locative preposition
// that ends inside the conjunct, away from the shared filler.
inline bool nonloc_conjunct(sgh* g, const slot* sl, const phrase* H, const feaset* h) {
  if (!sl || !Hasffea(g, h, a_cord) || !sl->datum || (sl->datum->p == sl && !sl->datum->next)) return false;
  phrase* L = nullptr;
  if (!lmodph(H, a_lconj, &L)) return false;
  for (const list* l = L->rmods; l; l = l->next) {
    const mod* m = static_cast<const mod*>(l->p);
    if (!m->ph || !m->ph->head || !conjunct_owner(sl->datum, m->ph->head->wid)) continue;
    if (posf(g, &m->fea, a_prep, a_nonlocp) && m->ph->rb < L->rb) return true;
  }
  return false;
}

// The open slots of F that the fill raises into the new phrase; 0 refuses
// the fill. eraise raises nothing for a clause word cut off at the end.
inline int raise(Fillctx& c) { return Raiseslots(c.g, c.sl, c.O, c.F, c.H, c.added); }
inline int eraise(Fillctx& c) { return Eraiseslots(c.g, c.sl, c.O, c.F, c.H, c.added); }

}  // namespace qx::enf

// A filler's parameter list and its context, for the fillers that keep to
// the shared signature (fillers.h) and read it through Fillctx.
#define QX_FILLCTX                                                                                              \
  Fillctx c {                                                                                                   \
    g, side, punct, sl, optat, oblig, filler, head, ffea, hfea, lmods, rmods, slots, added, cost                \
  }
#define QX_FILLARGS                                                                                             \
  sgh *g, int side, int punct, slot *sl, int optat, term *, int oblig, phrase *filler, phrase *head,           \
      feaset *ffea, feaset *hfea, phrase * *, list * *lmods, list * *rmods, list * *slots, list * *added,      \
      double *cost, double *

