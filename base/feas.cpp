// Feature sets: tests and changes by atom through the session's mask
// tables, agreement, and the printed text of a set.
#include "base/feas.h"

#include <cstring>
#include <initializer_list>

#include "base/atname.h"
#include "base/atom.h"
#include "base/output.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/wstr.h"

namespace qx {

int init_gramtabs(sgh* g) {
  if (g->gtabs) return 1;
  auto* t = static_cast<GramTabs*>(safemalloc(sizeof(GramTabs)));
  if (!t) {
    g->err |= ERR_MEMORY;
    std::fputs("*** init_gramtabs: Insufficient memory for the grammar tables.\n", stderr);
    return 0;
  }
  // The part-of-speech atoms test and set their own code in word 0.
  for (int p = 0; p <= kNoPos; ++p) t->ftest[p].w[0] = t->fset[p].w[0] = static_cast<uint32_t>(p);
  // The block goes into the handle before sealing because seal_feacode reads g->gtabs and returns
  // at once while it is null.
  g->gtabs = t;
  seal_feacode(g, -1);
  return 1;
}

namespace {

// The word number is stored plus 1, so 0 can mean "no short form": a mask with only w[1] = 0x40
// gives {2, 0x40}. An all-zero mask and one that spans words both give {0, 0}, and Hasffea then
// walks the full mask.
GramTabs::OneWord one_word(const feaset& m) {
  GramTabs::OneWord o{0, 0};
  for (int i = 0; i < kFeaWords; ++i) {
    if (!m.w[i]) continue;
    if (o.word) return GramTabs::OneWord{0, 0};  // spans words
    o = GramTabs::OneWord{static_cast<uint32_t>(i + 1), m.w[i]};
  }
  return o;
}

}  // namespace

// Before the tables exist this does nothing, and an atom at or above kFeaAtoms is ignored.
void seal_feacode(sgh* g, int atom) {
  GramTabs* t = g->gtabs;
  if (!t) return;
  if (atom >= 0 && atom < kFeaAtoms) t->ftest1[atom] = one_word(t->ftest[atom]);
  else if (atom < 0)
    for (int a = 0; a < kFeaAtoms; ++a) t->ftest1[a] = one_word(t->ftest[a]);
}

GramTabs* gramtabs(sgh* g) { return g->gtabs; }

// Clearing the pointer makes later mask lookups fall back to the zero mask and lets init_gramtabs
// allocate again.
void free_gramtabs(sgh* g) {
  safefree(g->gtabs);
  g->gtabs = nullptr;
}

int setfeacode(sgh* g, int atom, const feaset* test, const feaset* set) {
  if (atom < 0 || atom >= kFeaAtoms || !init_gramtabs(g)) return 0;
  g->gtabs->ftest[atom] = *test;
  g->gtabs->fset[atom] = *set;
  // Hasffea looks at ftest1 first, so without this step it would go on testing the atom's previous
  // mask.
  seal_feacode(g, atom);
  return 1;
}

void Feacpy(feaset* to, const feaset* from) {
  for (int i = 0; i < kFeaWords; ++i) to->w[i] = from->w[i];
}

int feasteq(const feaset* a, const feaset* b) {
  for (int i = 0; i < kFeaWords; ++i)
    if (a->w[i] != b->w[i]) return 0;
  return 1;
}

int Feaeq(const feaset* s, uint32_t v) {
  for (int i = 0; i < kFeaWords; ++i)
    if (s->w[i] != v) return 0;
  return 1;
}

int Isdeffea(sgh* g, int atom) { return !Feaeq(ftestmask(g, atom), 0); }

int Hasefea(sgh*, const feaset*, int) { return 0; }
int Dellfea(sgh*, feaset*, int) { return 0; }

// A bit of v outside m can never match. With m = 6 and v = 2, a word 0xB passes (0xB & 6 is 2) and
// 0xF fails.
int Ffeamatch(const feaset* a, const feaset* m, const feaset* v) {
  for (int i = 0; i < kFeaWords; ++i)
    if ((a->w[i] & m->w[i]) != v->w[i]) return 0;
  return 1;
}

// Both sets keep only the values of the pair (f, gf) that they share.
int agreefeas(sgh* g, feaset* s, feaset* t, int f, int gf) {
  // All four answers are taken before anything is deleted, so a deletion cannot alter a later
  // test. If s has f and gf but t only f, s loses gf, t stays as it is and the result is 1.
  int sf = Hasffea(g, s, f), sg = Hasffea(g, s, gf);
  int tf = Hasffea(g, t, f), tg = Hasffea(g, t, gf);
  if (!(sf && tf) && !(sg && tg)) return 0;
  if (sf && !tf) Delffea(g, s, f);
  if (sg && !tg) Delffea(g, s, gf);
  if (tf && !sf) Delffea(g, t, f);
  if (tg && !sg) Delffea(g, t, gf);
  return 1;
}

// Only words 0 and 1 are written here; the zeros in any further word depend on what rnew returns.
feaset* Mkfeast(BRegion* r, uint32_t w0, uint32_t w1) {
  feaset* s = rnew<feaset>(r);
  s->w[0] = w0;
  s->w[1] = w1;
  return s;
}

namespace {

// The string stays open, so the caller must end it with rterm.
void addname(sgh* g, int atom) {
  radd(SR(g), L' ');
  Stadd(SR(g), atint_st(g, atom));
}

// The first atom of the list that the set has, with a blank before it.
void addfirst(sgh* g, const feaset* s, std::initializer_list<int> atoms) {
  // List order is priority: a set with both le4 and le3 shows only le4.
  for (int a : atoms)
    if (Hasffea(g, s, a)) {
      addname(g, a);
      return;
    }
}

}  // namespace

void fea_stadd(sgh* g, const feaset* s) {
  int p = feapos(s);
  Stadd(SR(g), atint_st(g, p));
  // The lists have entries 0..14, so code 15 must leave before it is used as an index.
  if (p >= kNoPos) return;
  if (!sgflag(g, SG_showposonly)) {
    const int* const* lists = sgflag(g, SG_simplefeas) ? (g->simpposf ? g->simpposf : kSimpPosf)
                                                       : (g->posf ? g->posf : kFullPosf);
    for (const int* f = lists[p]; *f >= 0; ++f) {
      if (!Isdeffea(g, *f) || !Hasffea(g, s, *f)) continue;
      // A verb that has sg as well as vsg shows only sg; pl and vpl work the same way.
      if (p == a_verb && ((*f == a_vsg && Hasffea(g, s, a_sg)) || (*f == a_vpl && Hasffea(g, s, a_pl)))) continue;
      addname(g, *f);
    }
  }
  // showposonly skips only the list above, so with fullfeas also set these extras still follow the
  // part of speech.
  if (!sgflag(g, SG_fullfeas)) return;
  addfirst(g, s, {a_le4, a_le3, a_le2, a_le1});
  addfirst(g, s, {a_ri3, a_ri2, a_ri1});
  for (int a : {a_xtra, a_cord, a_comcord, a_unitph, a_lcase})
    if (Hasffea(g, s, a)) addname(g, a);
  if (p == a_noun && Hasffea(g, s, a_glom)) addname(g, a_glom);
#ifdef QX_SRC_ES
  if (Hasffea(g, s, a_appos)) addname(g, a_appos);
#endif
}

st fea_st(sgh* g, const feaset* s) {
  st start = SR(g)->free;
  fea_stadd(g, s);
  return rterm(SR(g), start);
}

int prt_feas(sgh* g, const feaset* s) {
  // The mark is taken before the text is built, so resetting free to it drops exactly that text
  // once it is printed.
  wchar_t* mark = SR(g)->free;
  Prst(g, fea_st(g, s));
  SR(g)->free = mark;
  return 1;
}

st feas_st(sgh* g, const feaset* s) {
  st start = SR(g)->free;
  Stadd(SR(g), atint_st(g, feapos(s)));
  // Atoms past the table carry no mask and numbers past atcount have no name, so the smaller bound
  // ends the loop.
  int n = g->atcount < kFeaAtoms ? g->atcount : kFeaAtoms;
  for (int a = 0; a < n; ++a)
    if (Hasffea(g, s, a)) addname(g, a);
  return rterm(SR(g), start);
}

int Prfeas(sgh* g, const feaset* s) {
  wchar_t* mark = SR(g)->free;
  prstwrap(g, feas_st(g, s), 66);
  SR(g)->free = mark;
  return 1;
}

}  // namespace qx
