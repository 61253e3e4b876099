// The operations of the transformation language: tests on a target node
// and on the source sentence behind it, changes to the node, node deletion,
// copying between nodes and the operations that bind a computed value.
#include <cwchar>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/match.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "morph/semtype.h"
#include "parser/access.h"
#include "transfer/tfatoms.h"
#include "transfer/tfeas.h"
#include "transfer/tnode.h"
#include "transfer/trnpriv.h"

namespace qx {

namespace {

// The written form of a term: a string's own characters, else its text.
cst text_of(sgh* g, term* t) {
  // A string term hands back its own characters, not a copy, so the result must not be written to.
  // A null term reads as empty text, which lets callers compare it without a test of their own.
  if (isstring(t)) return t->s;
  if (!t) return L"";
  return Term_st(g, SR(g), t);
}

// The length test comes first because s + n - m would otherwise point before the start of s. With
// end "-)" (m = 2), "(x-)" has n = 4 and is compared from index 2; "x" has n = 1 and is refused.
bool ends_with(cst s, cst end) {
  size_t n = std::wcslen(s), m = std::wcslen(end);
  return n >= m && std::wcscmp(s + n - m, end) == 0;
}

// ---- Deletion ----

bool in_list(const list* l, const void* p) {
  // Membership is by pointer, not by content: two separate tokens with the same text count as
  // different.
  for (; l; l = l->next)
    if (l->p == p) return true;
  return false;
}

// The markup that stood on a deleted word goes to the node that takes its
// place: a daughter after it (else before it), or the mother of a leaf
// ("<a>Los</a> ni\u00f1os" links "children"). Openings go in front of the
// heir's own, closings after them; a token the heir holds already is not
// taken twice.
list* joined(sgh* g, list* front, list* back) {
  // The result is made of new cells, so neither input list is altered. The first occurrence wins:
  // front (A B) with back (B C) gives (A B C).
  list* out = nullptr;
  list** tail = &out;
  for (list* part : {front, back})
    for (list* l = part; l; l = l->next) {
      if (in_list(out, l->p)) continue;
      *tail = Mklist(PR(g), l->p, nullptr);
      tail = &(*tail)->next;
    }
  return out;
}

// The argument order of the two calls differs on purpose: openings put t's list first, closings
// put the heir's first, so t's markup ends up outermost on both sides. Both of t's lists are then
// cleared, so the markup stands on one node only.
void pass_markup(sgh* g, tnode* t, tnode* heir) {
  if (!heir || (!t->lsticky && !t->rsticky)) return;
  heir->lsticky = joined(g, t->lsticky, heir->lsticky);
  heir->rsticky = joined(g, heir->rsticky, t->rsticky);
  t->lsticky = t->rsticky = nullptr;
}

// Picks the nearest neighbour: before is overwritten until t is met, after is set once. Daughters
// (w x t y z) give y, (w x t) gives x, and (t) alone gives the mother m.
tnode* heir_of(tnode* t, tnode* m) {
  tnode *before = nullptr, *after = nullptr;
  bool past = false;
  for (list* l = t->daughters; l; l = l->next) {
    if (l->p == t) past = true;
    else if (past && !after) after = static_cast<tnode*>(l->p);
    else if (!past) before = static_cast<tnode*>(l->p);
  }
  return after ? after : before ? before : m;
}

}  // namespace

// Every step is checked before any is made, so a deletion that cannot be
// completed leaves the tree as it was.
int trn_cdelete(sgh* g, tnode* t, list** nodes) {
  // A node stands in its own daughter list as well as in its mother's; the daughters before and
  // after it are found by that place. A node without a mother, such as the root, is refused, and
  // so is one that is not in *nodes.
  tnode* m = t->mother;
  if (!m || !t->daughters || !in_list(t->daughters, t) || !in_list(m->daughters, t) || !in_list(*nodes, t)) return 0;
  // The daughters without t itself, in their old order. They move up to m, and t keeps this list
  // afterwards.
  list* rest = nullptr;
  list** rt = &rest;
  for (list* l = t->daughters; l; l = l->next) {
    if (l->p == t) continue;
    *rt = Mklist(PR(g), l->p, nullptr);
    rt = &(*rt)->next;
  }
  // The new daughter list of m, with t's place taken by t's daughters: m (a t b) and t (x t y)
  // give (a x y b). The cells are new, so m's list and t's list share none and the old lists stay
  // whole until both are swapped in.
  list* md = nullptr;
  list** mt = &md;
  bool replaced = false;
  for (list* l = m->daughters; l; l = l->next) {
    if (l->p == t && !replaced) {
      replaced = true;
      for (list* r = rest; r; r = r->next) {
        *mt = Mklist(PR(g), r->p, nullptr);
        mt = &(*mt)->next;
      }
      continue;
    }
    *mt = Mklist(PR(g), l->p, nullptr);
    mt = &(*mt)->next;
  }
  // Must run before t->daughters is replaced: heir_of looks for t in its old daughter list, and
  // without t there it could not tell the daughters after it from those before.
  pass_markup(g, t, heir_of(t, m));
  // The moved daughters must point to m, or the mother links would disagree with the new daughter
  // lists. The deleted node's own mother link is left as it is.
  for (list* r = rest; r; r = r->next) static_cast<tnode*>(r->p)->mother = m;
  t->daughters = rest;
  m->daughters = md;
  // The cell leaves the list but keeps its link, so a walk standing on it
  // goes on.
  for (list** p = nodes; *p; p = &(*p)->next)
    if ((*p)->p == t) {
      *p = (*p)->next;
      break;
    }
  return 1;
}

namespace {

// ---- Source sentence ----

// The tokens after boundary k (0..N), or null.
list* after_boundary(sgh* g, int k) {
  // Both limits are needed: nwords bounds the boundaries of this sentence, kChartPos bounds the
  // index into the array. A null result makes tok_has answer false, so a test at a bad boundary
  // simply fails.
  if (k < 0 || k > g->chart.nwords || k >= kChartPos) return nullptr;
  return g->chart.after[k];
}

enum TokField { TF_TEXT, TF_TAG, TF_TYPE };

// True as soon as one token in the list has the wanted value in the chosen field. Null tokens and
// null fields are passed over, so a missing value does not match even an empty pattern.
bool tok_has(sgh* g, list* toks, int field, cst want) {
  for (list* l = toks; l; l = l->next) {
    auto* tk = static_cast<token*>(l->p);
    if (!tk) continue;
    cst s = field == TF_TEXT ? tk->lcword : field == TF_TAG ? tk->tagname
                                                          : toktypename(tk);
    if (s && std::wcscmp(s, want) == 0) return true;
  }
  return false;
}

// The word tests: boundary of p's word (right or left).
int word_punc(sgh* g, tnode* t, bool right, int field, term* a) {
  // The position is checked against the sentence before Nwordrb or Nwordlb is asked for a
  // boundary; the boundary that comes back is checked again in after_boundary.
  int p = t->position;
  if (p < 0 || p > g->chart.nwords) return 0;
  int k = right ? Nwordrb(g, p) : Nwordlb(g, p);
  return tok_has(g, after_boundary(g, k), field, text_of(g, a));
}

// The phrase tests: boundary of p's phrase.
int phrase_punc(sgh* g, tnode* t, bool right, int field, term* a) {
  // Differs from word_punc in two ways: the boundary is that of the whole phrase headed at p, and
  // the position is held to 0..299 here, with the sentence length checked only on the boundary.
  int p = t->position;
  if (p < 0 || p > 299) return 0;
  int k = right ? Nphraserb(g, p) : Nphraselb(g, p);
  return tok_has(g, after_boundary(g, k), field, text_of(g, a));
}

// Gets one form of the word at the node's position, chosen by op, and matches it against the
// pattern a. A variable or a compound pattern skips the two quick refusals and goes to term_match,
// which may bind through b.
int source_word(sgh* g, tnode* t, int op, term* a, term** b) {
  int p = t->position;
  if (p < 0 || p > 299) return 0;
  cst s = op == OP_tsourceword ? Netword(g, p) : op == OP_tsourcelcword ? Netlcword(g, p)
                                          : op == OP_tsourcecite ? Netcite(g, p) : Netsense(g, p);
  if (!s) s = L"";
  // Atoms are unique by name, so a word spelt otherwise than a plain atom
  // or string pattern cannot match it: refused without making its term
  // (long lists of such tests run on every node).
  if (isatom(a) && std::wcscmp(atint_st(g, a->n), s) != 0) return 0;
  if (isstring(a) && std::wcscmp(a->s, s) != 0) return 0;
  return term_match(g, S_atomic(g, PR(g), SR(g), s, 1, 0), a, b);
}

// Compares the string of the node next to the phrase, not the tokens at the boundary as
// phrase_punc does. A missing string counts as empty, so an empty pattern matches where there is
// none.
int punc_node(sgh* g, tnode* t, bool right, term* a) {
  int p = t->position;
  if (p < 0 || p > 299) return 0;
  int k = right ? Nphraserb(g, p) : Nphraselb(g, p);
  st s = Nwordstring(g, Nextnode(g, k));
  return std::wcscmp(s ? s : L"", text_of(g, a)) == 0;
}

// ---- Changes ----

int cfx(sgh* g, tnode* t, term* a, term** b) {
  // The list may be written out or be the value of a variable, and each element may again be a
  // variable. The results of cf1 are ignored, so the operation succeeds even if some changes fail
  // or the list is empty.
  term* l = issvar(a) ? valv(a->n, *b) : a;
  for (; ispair(l); l = cdr(l)) {
    term* e = car(l);
    cf1(g, t, issvar(e) ? valv(e->n, *b) : e, b, 0);
  }
  return 1;
}

// Drops every translation whose text equals that of a, not just the first. The list is rebuilt
// from new cells by adding at the front, so the rest comes out in reverse order: (x y z) without y
// becomes (z x). Finding nothing to drop is still a success.
int cdeletetrans(sgh* g, tnode* t, term* a) {
  cst s = text_of(g, a);
  term* kept = nullptr;
  for (term* l = t->translist; ispair(l); l = cdr(l))
    if (std::wcscmp(text_of(g, car(l)), s) != 0) kept = Cons(PR(g), car(l), kept);
  t->translist = kept;
  return 1;
}

// ---- Copying ----

int copyvf(sgh* g, tnode* cur, term* from, term* to, term** b) {
  // Both nodes are resolved before anything changes. The verb test applies only when the source is
  // given as a variable. For each attribute the first pair found is copied, and an attribute the
  // source lacks leaves the target's value alone.
  tnode *f, *dst;
  if (!trn_nodearg(g, from, cur, *b, &f) || !trn_nodearg(g, to, cur, *b, &dst)) return 0;
  if (issvar(from) && !tverb(g, f)) return 0;
  static const int kAttrs[] = {tf_Tense, tf_Mood, tf_VInfl, tf_Number, tf_Person, tf_Gender, tf_Formality};
  for (int at : kAttrs)
    for (term* l = f->features; ispair(l); l = cdr(l))
      if (isitpair(car(l)) && icar(car(l)) == at) {
        cf1t(g, dst, car(l), b);
        break;
      }
  return 1;
}

int copynf(sgh* g, tnode* cur, term* from, term* to, term** b) {
  // The target may be one node or a variable bound to a list of nodes. For one node the result is
  // that of copynf1; for a list each node is tried and the operation succeeds whatever the single
  // results. The isslvar test must precede the read of to->n.
  tnode *f, *dst;
  if (!trn_nodearg(g, from, cur, *b, &f) || !tnoun(g, f)) return 0;
  if (trn_nodearg(g, to, cur, *b, &dst)) return copynf1(g, f, dst, b);
  list* l;
  if (!isslvar(to) || !getndl(g, *b, to->n, &l)) return 0;
  for (; l; l = l->next) copynf1(g, f, static_cast<tnode*>(l->p), b);
  return 1;
}

int copyxf(sgh* g, tnode* cur, term* from, term* to, term** b, bool concat) {
  tnode *f, *dst;
  if (!trn_nodearg(g, from, cur, *b, &f) || !trn_nodearg(g, to, cur, *b, &dst)) return 0;
  // Without concat the target takes the very same list as the source, not a copy, so changes to
  // xfeatures must replace the list or add in front of it rather than edit its cells.
  dst->xfeatures = concat ? Tunion(PR(g), dst->xfeatures, f->xfeatures) : f->xfeatures;
  return 1;
}

// ---- Bindings ----

int bind_simple(sgh* g, term* v, term* value, term** b) {
  // Takes only the issvar kind of variable; bind_either below also takes the ispvar kind. A
  // refusal comes before trn_bind, so the bindings are unchanged.
  if (!issvar(v)) return 0;
  trn_bind(g, v->n, value, b);
  return 1;
}

int bind_either(sgh* g, term* v, term* value, term** b) {
  if (!issvar(v) && !ispvar(v)) return 0;
  trn_bind(g, v->n, value, b);
  return 1;
}

// Joins a two-element list and a single term into a list of three. If only a2 is a variable, the
// first must be the pair: (f a) and b give (f a b). Otherwise the second must be: a and (f b) give
// (a f b). The isvar tests look at the arguments as written, since x and y already have values
// filled in.
int ccatt(sgh* g, term* a1, term* a2, term* v, term** b) {
  term* x = term_build(g, a1, *b);
  term* y = term_build(g, a2, *b);
  if (!isvar(a1) && isvar(a2)) {
    if (tlength(x) != 2) return 0;
    return bind_simple(g, v, tlist(g, 3, car(x), cadr(x), y), b);
  }
  if (tlength(y) != 2) return 0;
  return bind_simple(g, v, tlist(g, 3, x, car(y), cadr(y)), b);
}

// Bindings are filled in before the arithmetic. The result is bound as a double even when it is
// whole, and only to the ispvar kind of variable.
int eval_op(sgh* g, term* e, term* v, term** b) {
  int ok = 1;
  double d = evalterm(g, term_build(g, e, *b), &ok);
  if (!ok || !ispvar(v)) return 0;
  trn_bind(g, v->n, Dbl_t(PR(g), d), b);
  return 1;
}

// The TA_this atom stands for the node's own term, but only as a whole argument; inside a larger
// term it is built like any other atom.
bool teq(sgh* g, tnode* t, term* a1, term* a2, term** b) {
  int self = trantable(g)->atoms[TA_this];
  term* x = ateq(a1, self) ? tnode_term(g, t) : term_build(g, a1, *b);
  term* y = ateq(a2, self) ? tnode_term(g, t) : term_build(g, a2, *b);
  return tterm_match(g, x, y, b);
}

// Stops at the first element that matches, so any bindings come from that one and later elements
// are not tried.
int any_match(sgh* g, term* l, term* p, term** b) {
  for (; ispair(l); l = cdr(l))
    if (term_match(g, car(l), p, b)) return 1;
  return 0;
}

}  // namespace

// One dispatch over the whole operation set; the compound forms chain
// their parts with && in the order given.
int app1trans(sgh* g, int op, tnode* cur, tnode* t, term* args, int nargs, list** nodes, term** b) {
  (void)nargs;
  // The target t may differ from cur, the node being transformed. Most operations act on t; cur
  // matters to the cut, to tmo and to the copying operations, which resolve their node arguments
  // from it.
  if (!t) return 0;
  term* a1 = car(args);
  term* a2 = cadr(args);
  term* a3 = car(cddr(args));
  if (op == a_tm) return tmfun(g, t, a1, nodes, b);
  switch (trn_opindex(trantable(g), op)) {
    case OP_ptt: case OP_pttaux: case OP_pttauxl: case OP_nlaux: case OP_ptn: case OP_pttr: case OP_true:
      return 1;
    case OP_fail: case OP_tverb: case OP_tlb: case OP_trb: case OP_topt: case OP_ta: case OP_tdau: case OP_tw:
    case OP_cw: case OP_clb: case OP_crb: case OP_ca:
      return 0;
    case OP_tcut:
      // The cut marks cur, not the target t, even when it is reached through an operation on
      // another node.
      cur->done = 1;
      return 1;
    // Tests on the node.
    case OP_th: return th(g, t, a1, b);
    case OP_tf: return tf(g, t, a1, b);
    case OP_ts: return ts(g, t, a1, b);
    case OP_tmo: return tmo(g, cur, t, a1, a2, nodes, b);
    case OP_ti:
      // A variable receives the position; an integer is compared with it. Anything else fails.
      if (ispvar(a1)) return trn_bind(g, a1->n, Int_t(PR(g), t->position), b), 1;
      return isint(a1) && a1->n == t->position;
    case OP_thhyphen: return ends_with(text_of(g, t->term), L"-)");
    case OP_tsem: {
      term* e = term_build(g, a1, *b);
      return tisa(g, fea_val(t->features, tf_SSem), e);
    }
    case OP_tbcf: {
      term* x = term_build(g, a1, *b);
      // Needs a source record and an atom, because the feature is looked up by the atom's number
      // x->n.
      return t->source && isatom(x) && Hasffea(g, &t->source->fea, x->n);
    }
    case OP_tsa: return activesa(g, term_build(g, a1, *b));
    case OP_txf:
      // A variable takes the whole feature list at once; any other pattern is tried against the
      // elements one by one.
      if (issvar(a1)) return trn_bind(g, a1->n, t->xfeatures, b), 1;
      return any_match(g, t->xfeatures, a1, b);
    case OP_ttrans: return any_match(g, t->translist, a1, b);
    case OP_teq: return teq(g, t, a1, a2, b);
    case OP_tin: return tmember(term_build(g, a1, *b), term_build(g, a2, *b));
    case OP_tst: return stmatch(g, text_of(g, issvar(a1) ? valv(a1->n, *b) : a1), a2, b);
    // Compound tests.
    case OP_tv: return tverb(g, t) && tf(g, t, a1, b);
    // A failing part stops the chain, but bindings added through b by the parts before it are not
    // taken back here.
    case OP_tvs: return tverb(g, t) && tf(g, t, a1, b) && ts(g, t, a2, b);
    case OP_tfm: return tf(g, t, a1, b) && tmfun(g, t, a2, nodes, b);
    case OP_tfs: return tf(g, t, a1, b) && ts(g, t, a2, b);
    case OP_thm: return th(g, t, a1, b) && tmfun(g, t, a2, nodes, b);
    case OP_tvm: return tverb(g, t) && tf(g, t, a1, b) && tmfun(g, t, a2, nodes, b);
    case OP_thf: return th(g, t, a1, b) && tf(g, t, a2, b);
    case OP_tsm: return ts(g, t, a1, b) && tmfun(g, t, a2, nodes, b);
    case OP_ths: return th(g, t, a1, b) && ts(g, t, a2, b);
    case OP_thsm: return th(g, t, a1, b) && ts(g, t, a2, b) && tmfun(g, t, a3, nodes, b);
    case OP_thv: return tverb(g, t) && th(g, t, a1, b) && tf(g, t, a2, b);
    case OP_thfs: return th(g, t, a1, b) && tf(g, t, a2, b) && ts(g, t, a3, b);
    case OP_thvs: return tverb(g, t) && th(g, t, a1, b) && tf(g, t, a2, b) && ts(g, t, a3, b);
    case OP_thvm: return tverb(g, t) && th(g, t, a1, b) && tf(g, t, a2, b) && tmfun(g, t, a3, nodes, b);
    case OP_tvsm: return tverb(g, t) && tf(g, t, a1, b) && ts(g, t, a2, b) && tmfun(g, t, a3, nodes, b);
    case OP_tfsm: return tf(g, t, a1, b) && ts(g, t, a2, b) && tmfun(g, t, a3, nodes, b);
    case OP_thfm: return th(g, t, a1, b) && tf(g, t, a2, b) && tmfun(g, t, a3, nodes, b);
    // The source sentence.
    case OP_tsourceword: case OP_tsourcelcword: case OP_tsourcecite: case OP_tsourcesense:
      // Passes the table index rather than the atom number op, because source_word compares it
      // with the OP_ constants.
      return source_word(g, t, trn_opindex(trantable(g), op), a1, b);
    case OP_trsourcepunc: return word_punc(g, t, true, TF_TEXT, a1);
    case OP_tlsourcepunc: return word_punc(g, t, false, TF_TEXT, a1);
    case OP_trspuncphr: return phrase_punc(g, t, true, TF_TEXT, a1);
    case OP_tlspuncphr: return phrase_punc(g, t, false, TF_TEXT, a1);
    case OP_trsourcetag: return word_punc(g, t, true, TF_TAG, a1);
    case OP_tlsourcetag: return word_punc(g, t, false, TF_TAG, a1);
    case OP_trstagphr: return phrase_punc(g, t, true, TF_TAG, a1);
    case OP_tlstagphr: return phrase_punc(g, t, false, TF_TAG, a1);
    case OP_trsourcetoktype: return word_punc(g, t, true, TF_TYPE, a1);
    case OP_tlsourcetoktype: return word_punc(g, t, false, TF_TYPE, a1);
    case OP_trstoktypephr: return phrase_punc(g, t, true, TF_TYPE, a1);
    case OP_tlstoktypephr: return phrase_punc(g, t, false, TF_TYPE, a1);
    case OP_trspuncnode: return punc_node(g, t, true, a1);
    case OP_tlspuncnode: return punc_node(g, t, false, a1);
    // Changes.
    case OP_ch: return ch(g, t, a1, b);
    case OP_cf: return cf(g, t, a1, b);
    case OP_cf1: return cf1(g, t, a1, b, 0);
    case OP_cf1n: return cf1(g, t, a1, b, 1);
    case OP_cfx: return cfx(g, t, a1, b);
    case OP_cs: return csfun(a1, t, *b);
    case OP_cm: return cm(g, t, a1, nodes, b);
    case OP_cxf: t->xfeatures = term_build(g, a1, *b); return 1;
    case OP_cxf1: t->xfeatures = Cons(PR(g), term_build(g, a1, *b), t->xfeatures); return 1;
    case OP_cxfdelete: t->xfeatures = Tremove(PR(g), term_build(g, a1, *b), t->xfeatures); return 1;
    case OP_caddtrans: t->translist = Cons(PR(g), S_t(PR(g), SR(g), text_of(g, a1)), t->translist); return 1;
    case OP_cdeletetrans: return cdeletetrans(g, t, a1);
    case OP_cdelete: return trn_cdelete(g, t, nodes);
    case OP_cv: return tverb(g, t) && cf(g, t, a1, b);
    // If the second part fails, the change made by the first stays on the node: nothing in this
    // dispatch undoes it.
    case OP_chs: return ch(g, t, a1, b) && csfun(a2, t, *b);
    case OP_chf: return ch(g, t, a1, b) && cf(g, t, a2, b);
    case OP_cfs: return cf(g, t, a1, b) && csfun(a2, t, *b);
    case OP_chv: return tverb(g, t) && ch(g, t, a1, b) && cf(g, t, a2, b);
    case OP_cvs: return tverb(g, t) && cf(g, t, a1, b) && csfun(a2, t, *b);
    case OP_chm: return ch(g, t, a1, b) && cm(g, t, a2, nodes, b);
    // Copying between nodes.
    case OP_copynf: return copynf(g, cur, a1, a2, b);
    case OP_copyvf: return copyvf(g, cur, a1, a2, b);
    case OP_copyxf: return copyxf(g, cur, a1, a2, b, false);
    case OP_concxf: return copyxf(g, cur, a1, a2, b, true);
    // Computed values.
    case OP_ccat: {
      st s = Stcat(SR(g), text_of(g, term_build(g, a1, *b)), text_of(g, term_build(g, a2, *b)));
      return bind_simple(g, a3, S_t(PR(g), SR(g), s), b);
    }
    case OP_ccatt: return ccatt(g, a1, a2, a3, b);
    case OP_cconc: return bind_simple(g, a3, Tconc(PR(g), term_build(g, a1, *b), term_build(g, a2, *b)), b);
    case OP_cunion: return bind_simple(g, a3, Tunion(PR(g), term_build(g, a1, *b), term_build(g, a2, *b)), b);
    // The variable to bind is the first argument here and in cest, but the third in ccat, ccatt,
    // cconc and cunion.
    case OP_cst: return bind_either(g, a1, S_t(PR(g), SR(g), stbuild(g, a2, *b)), b);
    case OP_cest: {
      term* s = term_build(g, a3, *b);
      return bind_either(g, a1, estbuild(g, term_build(g, a2, *b), text_of(g, s)), b);
    }
    case OP_eval: return eval_op(g, a1, a2, b);
    default:
      return 0;
  }
}

}  // namespace qx
