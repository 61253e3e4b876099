// Feature sets: a small fixed bit set per phrase, word frame, modifier and
// slot option. The part of speech sits in the low 4 bits of word 0; every
// other bit belongs to a feature atom, whose test and set masks the grammar
// puts into the session's tables. Code reads and changes sets only by atom.
// No feature names or codes of a language here: the grammar supplies them.
#pragma once

#include <cstdint>

#include "base/qxconfig.h"
#include "base/sgh.h"
#include "base/types.h"

namespace qx {

struct feaset {
  uint32_t w[kFeaWords];
};

// Atoms that may carry a feature mask (0..999, 0..799 in English-source).
#ifdef QX_SRC_ES
inline constexpr int kFeaAtoms = 1000;
#else
inline constexpr int kFeaAtoms = 800;
#endif
inline constexpr int kDefOpts = 130;  // default option table entries
inline constexpr uint32_t kPosMask = 0xF;
inline constexpr int kNoPos = 15;
// Nesting bound of the rule language's evaluator and matcher; deeper
// (usually cyclic) structures fail instead of exhausting the stack.
inline constexpr int kSglMaxDepth = 2000;
inline constexpr int kSglMaxActive = 64;

struct slotopt;
struct FrameMap;

// Per-session grammar tables and the rule language's call state
// (g->gtabs). Made by init_gramtabs; zero masks mean "no feature".
struct GramTabs {
  feaset ftest[kFeaAtoms];   // feature test masks by atom
  // Hasffea's short form of ftest: the one word a mask lies in (plus 1)
  // and its bits; word 0 (the zero fill) sends the test to the full mask.
  // seal_feacode keeps it in step with every change of ftest.
  struct OneWord {
    uint32_t word, mask;
  } ftest1[kFeaAtoms];
  feaset fset[kFeaAtoms];    // feature set masks by atom
  list* adjopts[kFeaAtoms];  // adjunct option lists by slot atom
  unsigned adjgen;           // counts Adslot's changes of adjopts
  slotopt* defopts[kDefOpts];
  const FrameMap* framemap;  // the grammar's choice of defopts entries (null: built in)
  int slotno;                // slot serial counter, reset per segment
  // Rule language: nesting depth and the binding lists of the rule
  // predicates without "rec" that are being evaluated.
  int depth;
  int nactive;
  term* active[kSglMaxActive];
};

// Allocates g->gtabs (zero-filled, part-of-speech codes preset) unless
// present. 1, or 0 with error bit 1.
int init_gramtabs(sgh* g);
void free_gramtabs(sgh* g);
// The session's block, null until init_gramtabs.
GramTabs* gramtabs(sgh* g);
// Sets an atom's test and set masks (the grammar's feature codes).
int setfeacode(sgh* g, int atom, const feaset* test, const feaset* set);
// Remakes ftest1 from ftest: for one atom, or for all (atom -1) after a
// grammar wrote its masks into the table directly.
void seal_feacode(sgh* g, int atom);

void Feacpy(feaset* to, const feaset* from);
int feasteq(const feaset* a, const feaset* b);
int Feaeq(const feaset* s, uint32_t v);  // every word equals v
int Isdeffea(sgh* g, int atom);          // the atom has a nonzero test mask
// 1 when, in some word, the test mask is nonzero and all its bits are set.
// (Inline below: the parser asks these millions of times a text.)
inline int Hasffea(sgh* g, const feaset* s, int atom);
// fein: some bit of the test mask is set; Haszffea: none is.
inline int Haszffea(sgh* g, const feaset* s, int atom);
inline int fein(sgh* g, int atom, const feaset* s);
// Set or clear the atom's set-mask bits; always 1 (no-op for an unknown atom).
inline int Addffea(sgh* g, feaset* s, int atom);
inline int Delffea(sgh* g, feaset* s, int atom);
// No extended features are kept: always 0, the set unchanged.
int Hasefea(sgh* g, const feaset* s, int atom);
int Dellfea(sgh* g, feaset* s, int atom);
int Ffeamatch(const feaset* a, const feaset* m, const feaset* v);  // a AND m == v
// Of the pair (f, gf), both sets keep only the values they share; 0 and
// nothing changed when they share neither.
int agreefeas(sgh* g, feaset* s, feaset* t, int f, int gf);
// A full-width set: words 0 and 1 as given, any further word zero.
feaset* Mkfeast(BRegion* r, uint32_t w0, uint32_t w1);
inline int feapos(const feaset* s) { return static_cast<int>(s->w[0] & kPosMask); }

// The masks of an atom (an all-zero entry outside the tables).
inline constexpr feaset kZeroFea{};
inline const feaset* ftestmask(sgh* g, int atom) {
  if (!g->gtabs || atom < 0 || atom >= kFeaAtoms) return &kZeroFea;
  return &g->gtabs->ftest[atom];
}
inline const feaset* fsetmask(sgh* g, int atom) {
  if (!g->gtabs || atom < 0 || atom >= kFeaAtoms) return &kZeroFea;
  return &g->gtabs->fset[atom];
}

// A subset test word by word: the bits must be present, not a field value.
// Most masks lie in one word, which ftest1 names.
inline int Hasffea(sgh* g, const feaset* s, int atom) {
  if (!g->gtabs || atom < 0 || atom >= kFeaAtoms) return 0;
  const GramTabs::OneWord& o = g->gtabs->ftest1[atom];
  if (o.word) return (s->w[o.word - 1] & o.mask) == o.mask;
  const feaset* m = &g->gtabs->ftest[atom];
  for (int i = 0; i < kFeaWords; ++i)
    if (m->w[i] && (s->w[i] & m->w[i]) == m->w[i]) return 1;
  return 0;
}
inline int fein(sgh* g, int atom, const feaset* s) {
  const feaset* m = ftestmask(g, atom);
  for (int i = 0; i < kFeaWords; ++i)
    if (s->w[i] & m->w[i]) return 1;
  return 0;
}
inline int Haszffea(sgh* g, const feaset* s, int atom) { return !fein(g, atom, s); }
inline int Addffea(sgh* g, feaset* s, int atom) {
  const feaset* m = fsetmask(g, atom);
  for (int i = 0; i < kFeaWords; ++i) s->w[i] |= m->w[i];
  return 1;
}
inline int Delffea(sgh* g, feaset* s, int atom) {
  const feaset* m = fsetmask(g, atom);
  for (int i = 0; i < kFeaWords; ++i) s->w[i] &= ~m->w[i];
  return 1;
}

// Text of a set: appended to the open string in stStorage, or new. The
// part of speech, then its displayed features as the flags showposonly,
// simplefeas and fullfeas choose; prt_feas prints it and gives the room back.
void fea_stadd(sgh* g, const feaset* s);
st fea_st(sgh* g, const feaset* s);
int prt_feas(sgh* g, const feaset* s);
// Every feature atom the set has, unfiltered, in stStorage.
st feas_st(sgh* g, const feaset* s);
int Prfeas(sgh* g, const feaset* s);

}  // namespace qx
