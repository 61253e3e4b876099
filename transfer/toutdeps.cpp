// Node tests and the calls from the inflection walk and the output into the
// target module and the output-case services. The stand-ins below are
// marked: they hold until those services exist in the tree.
#include <cwchar>

#include "base/atname.h"
#include "base/atom.h"
#include "base/chart.h"
#include "base/output.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "transfer/tnode.h"
#include "transfer/toutpriv.h"

namespace qx {

int tfat(sgh* g, cst name) {
  int a = 0;
  return lookat(g, name, &a) ? a : -1;
}

term* tfval(sgh* g, const tnode* x, cst feature) {
  if (!x) return nullptr;
  int a = tfat(g, feature);
  return a < 0 ? nullptr : valv(a, x->features);
}

int tfis(sgh* g, const tnode* x, cst feature, int value) {
  term* v = tfval(g, x, feature);
  return ateq(v, value) || (ispair(v) && amember(value, v));
}

int is_zero(sgh* g, const tnode* x) { return tfis(g, x, L"IsZero", a_T); }
int is_coord(sgh* g, const tnode* x) { return tfis(g, x, L"IsCoord", a_T); }

// The Spanish-source transfer marks an unfound word in its SSem feature;
// the field is what the English-source transfer sets.
int node_unfound(sgh* g, const tnode* x) {
  if (!x) return 0;
  if (kSpanishSource) return tfis(g, x, L"SSem", a_notfnd);
  return x->unfound;
}

int seg_words(sgh* g) { return g->chart.nwords; }

int source_word(sgh* g, const tnode* x) { return x && x->position >= 1 && x->position <= seg_words(g); }

cst src_word(const tnode* x) {
  if (!x || !x->source || !x->source->head || !x->source->head->word) return kEmpty;
  return x->source->head->word;
}

cst src_cite(const tnode* x) {
  if (!x || !x->source || !x->source->head || !x->source->head->cit) return kEmpty;
  return x->source->head->cit;
}

st atom_text(sgh* g, const term* t) {
  if (isatom(t)) return atint_st(g, t->n);
  if (isstring(t)) return t->s;
  if (isint(t)) return Int_st(SR(g), t->n);
  if (isdouble(t)) return Doub_st(SR(g), t->d);
  return nullptr;
}

int term_text_is(sgh* g, const term* t, cst s) {
  st x = atom_text(g, t);
  return x && std::wcscmp(x, s) == 0;
}

list* toks_after(sgh* g, int n) { return n >= 0 && n < kChartPos ? g->chart.after[n] : nullptr; }

// ---- Output case ----

// Stand-in for the generation code's upshift: ASCII letters, then the
// Latin-1 pairs (which hold the target's extra letters).
wchar_t t_upshift(sgh* g, wchar_t c) {
  (void)g;
  int low = c & 0xFF;
  if (c < 0x100 && ((low >= 'a' && low <= 'z') || (low >= 'A' && low <= 'Z'))) return static_cast<wchar_t>(tuUpper(c));
  return static_cast<wchar_t>(Ltupper(c));
}

void t_do_all_cap(sgh* g, st s) {
  for (; s && *s; ++s) *s = t_upshift(g, *s);
}

// Stand-in for the generation code's cap1: the case-mimicking feature
// decides whether the node's word gets its capital.
void t_cap1(sgh* g, tnode* x, int sentstart) {
  if (!x) return;
  if (!x->sense || !*x->sense) {
    if (!x->term) return;
    st t = atom_text(g, x->term);
    x->sense = Mkst(SR(g), t ? t : Term_st(g, SR(g), x->term));
  }
  term* cz = tfval(g, x, L"Cap_z");
  auto is = [&](cst v) { return isatom(cz) && std::wcscmp(atint_st(g, cz->n), v) == 0; };
  cst w = src_word(x);
  int lowsrc = *w && Lizlower(*w);
  if (is(L"lowerc")) return;
  if (is(L"mimics") && lowsrc) return;
  if (!sentstart && (is(L"lowerc_mid") || (is(L"mimics_mid") && lowsrc))) return;
  if (is(L"mimics") && std::wcslen(w) > 1) {
    bool allup = true;
    for (cst p = w; *p; ++p)
      if (!Lizupper(*p)) allup = false;
    if (allup) {
      t_do_all_cap(g, x->sense);
      return;
    }
  }
  if (*x->sense) {
    x->sense = Mkst(SR(g), x->sense);
    x->sense[0] = t_upshift(g, x->sense[0]);
  }
}

// ---- Target module ----

// Stand-in for the generation code's mrph_feas: the English module keeps
// the term as it is.
term* t_mrph_feas(sgh* g, term* t, term* feas) {
  (void)g;
  (void)feas;
  return t;
}

// Stand-in for the target module's morph_tr: the TName value becomes the
// text of its term, uninflected.
term* t_morph_tr(sgh* g, term* feas, int position, list* surface) {
  (void)position;
  (void)surface;
  int tn = tfat(g, L"TName");
  term* v = valv(tn, feas);
  if (st s = atom_text(g, v)) setv(tn, S_t(PR(g), SR(g), s), feas);
  return feas;
}

// Stand-in for the date hook: no date is written by the module.
int t_make_date(sgh* g, tnode* x) {
  (void)g;
  (void)x;
  return 0;
}

// Stand-in for the contraction step: no pair is contracted.
list* t_make_contrxns(sgh* g, list* seq) {
  (void)g;
  return seq;
}

// The noun-compound hook of both target modules keeps the list.
list* t_noun_compounds(sgh* g, list* seq) {
  (void)g;
  return seq;
}

}  // namespace qx
