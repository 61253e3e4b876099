// Node tests shared by the inflection walk and the output.
#include <cwchar>

#include "base/atname.h"
#include "base/atom.h"
#include "base/chart.h"
#include "base/output.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/term.h"
#include "transfer/tfatoms.h"
#include "transfer/tnode.h"
#include "transfer/toutpriv.h"

namespace qx {

// A null node reads as having no value, so the feature tests built on this need no node check of
// their own.
term* tfval(sgh* g, const tnode* x, int feature) {
  (void)g;
  return x ? valv(feature, x->features) : nullptr;
}

int tfis(sgh* g, const tnode* x, int feature, int value) {
  term* v = tfval(g, x, feature);
  return ateq(v, value) || (ispair(v) && amember(value, v));
}

int is_zero(sgh* g, const tnode* x) { return tfis(g, x, tf_IsZero, a_T); }
int is_coord(sgh* g, const tnode* x) { return tfis(g, x, tf_IsCoord, a_T); }

// The Spanish-source transfer marks an unfound word in its SSem feature;
// the field is what the English-source transfer sets.
int node_unfound(sgh* g, const tnode* x) {
  // Must precede both branches, since the last one dereferences x; a null node counts as found.
  if (!x) return 0;
  if (kSpanishSource) return tfis(g, x, tf_SSem, a_notfnd);
  return x->unfound;
}

int seg_words(sgh* g) { return g->chart.nwords; }

// With 5 words, positions 1 to 5 pass while 0 and 6 fail.
int source_word(sgh* g, const tnode* x) { return x && x->position >= 1 && x->position <= seg_words(g); }

cst src_word(const tnode* x) {
  if (!x || !x->source || !x->source->head || !x->source->head->word) return kEmpty;
  return x->source->head->word;
}

cst src_cite(const tnode* x) {
  if (!x || !x->source || !x->source->head || !x->source->head->cit) return kEmpty;
  return x->source->head->cit;
}

// A string term hands back its own characters, not a copy, so writing into the result changes the
// term.
st atom_text(sgh* g, const term* t) {
  if (isatom(t)) return atint_st(g, t->n);
  if (isstring(t)) return t->s;
  if (isint(t)) return Int_st(SR(g), t->n);
  if (isdouble(t)) return Doub_st(SR(g), t->d);
  return nullptr;
}

// Compares text, not kind: an atom and a string spelled alike both match, case-sensitively. A list
// has no text and gives 0 before wcscmp runs.
int term_text_is(sgh* g, const term* t, cst s) {
  st x = atom_text(g, t);
  return x && std::wcscmp(x, s) == 0;
}

// The bound is the chart's capacity, not the segment's word count.
list* toks_after(sgh* g, int n) { return n >= 0 && n < kChartPos ? g->chart.after[n] : nullptr; }

}  // namespace qx
