// The target module's hooks and the session switches as the feature,
// action and repair files ask them, and their small node tests.
#include <cwchar>

#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/term.h"
#include "parser/parser.h"
#include "transfer/tfeas.h"
#include "transfer/tgen.h"
#include "transfer/thooks.h"
#include "transfer/tlex.h"
#include "transfer/tfpriv.h"
#include "transfer/tnode.h"

namespace qx::tfx {

term* dflt(sgh* g, int attr, tnode* n) {
  // The hook answers 0 for no default, so atom number 0 can't be given as one.
  int v = thooks(g).fea_default(g, attr, n);
  return v ? A_t(PR(g), v) : nullptr;
}
term* lang_features(sgh* g, phrase* src, term* feas, term* ctx, int slotat) {
  return thooks(g).lang_features(g, src, feas, ctx, slotat);
}
cst lex_reflexive(sgh* g) { return thooks(g).lex_reflexive(g); }
int default_case(sgh* g, term* prep) { return thooks(g).default_case(g, prep); }
// The qx:: is needed: unqualified, the name would also find this wrapper.
term* mrph_feas(sgh* g, term* t, term* feas) { return qx::mrph_feas(g, t, feas); }
int numswitch(sgh* g) { return g->numswitch; }
int dateswitch(sgh* g) {
  ParserSt* p = pst(g);
  // Without a parser state the date switch counts as off, so semterms adds no date marks.
  return p ? p->dateswitch : 0;
}
int num_type(sgh* g, phrase* ph, term* s) { return get_num_type(g, ph, s); }

int isconj(sgh* g, cst word) {
  Grammar* gr = grammar(g);
  // A null word, a missing grammar and a grammar without this operation all answer 0, so
  // coordination then relies on the cord feature alone.
  return word && gr && gr->ops.isconj ? gr->ops.isconj(word) : 0;
}

// A null node gives -1, which is no atom number, so posis and is_prep_or_ptcl can be asked about
// null nodes.
int pos(const tnode* n) { return n ? t_a(fea_val(n->features, tf_POS)) : -1; }
int posis(const tnode* n, int atom) { return pos(n) == atom; }
int is_prep_or_ptcl(const tnode* n) { return posis(n, a_prep) || posis(n, tf_ptcl); }
int coordinated(const tnode* n) { return n && fea_is(n->features, tf_IsCoord, a_T); }

int phpos(const phrase* p) { return p ? feapos(&p->fea) : -1; }
int phhas(sgh* g, const phrase* p, int atom) { return p && Hasffea(g, &p->fea, atom); }

int srcopt(sgh* g, const tnode* n) {
  Net* net = pnet(g);
  if (!net || !n || !n->source || !n->source->head) return a_nop;
  int w = n->source->head->wid;
  // The word number is checked against the table's size before use, and 0 counts as no word.
  // Options of 0 or less become nop, for which target_features pushes no SSlotOpt pair.
  int o = w > 0 && w < kNetNodes ? net->opt[w] : 0;
  return o > 0 ? o : a_nop;
}

list* srcframe(const tnode* n) { return n && n->source && n->source->head ? n->source->head->frame : nullptr; }

int subject(sgh* g, cst name) { return stmember(name, g->subjareas); }

cst ttext(sgh* g, const term* t) {
  if (isatom(t)) return atint_st(g, t->n);
  return t_s(t);
}

int same(cst a, cst b) { return a && b && std::wcscmp(a, b) == 0; }

void note(sgh* g, tnode* n, term* t) { n->xfeatures = Cons(PR(g), t, n->xfeatures); }

}  // namespace qx::tfx
