// The feature steps of the transfer driver: reflexive pronouns split off
// verb terms, silent particles, and the compound-case and noun-phrase
// features added from the root once every node has its term.
#include "base/langblock.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "transfer/tfeas.h"
#include "transfer/tfpriv.h"
#include "transfer/tnode.h"

namespace qx {

using namespace tfx;

namespace {

tnode* tn(list* l) { return static_cast<tnode*>(l->p); }

// The features of a reflexive pronoun split off verb v.
term* new_refl_pron(sgh* g, tnode* x, tnode* v) {
  term* f = nullptr;
  auto push = [&](term* pair) { f = Cons(PR(g), pair, f); };
  auto atom = [&](int a) { return A_t(PR(g), a); };
  push(create_fea(g, tf_POS, atom(a_noun)));
  push(create_fea(g, tf_NType, atom(a_pron)));
  push(create_fea(g, tf_DType, atom(a_reflprn)));
  // For the shared pairs the verb's own values win and the atoms here are fallbacks: a verb with a
  // Number keeps it, while a null Number becomes sg for verb and pronoun alike.
  push(share_fea(g, tf_Formality, v->features, atom(tf_formal)));
  push(share_fea(g, tf_Person, v->features, atom(a_pers3)));
  push(share_fea(g, tf_Number, v->features, atom(a_sg)));
  push(share_fea(g, tf_Gender, v->features, atom(a_nt)));
  // The hook is asked about the new node itself, so the node must already exist with its slot nobj
  // when this runs.
  push(create_fea(g, tf_Case, dflt(g, tf_Case, x)));
  push(share_fea(g, tf_HasWh, v->features, atom(a_F)));
  push(share_fea(g, tf_SSem, v->features, nullptr));
  return f;
}

void split_refl(sgh* g, list* nodes, tnode* v, term* x) {
  term* rest = cddr(v->term);
  // A single remaining element is unwrapped: (X :: Y) leaves Y, while (X :: Y Z) leaves the list
  // (Y Z).
  if (ispair(rest) && !cdr(rest)) rest = car(rest);
  v->term = mrph_feas(g, rest, v->features);
  LangBlock* lb = langblock(g);
  int posn = lb ? ++lb->posbase : 0;
  tnode* r = mktnode(g, posn, x, nullptr, nullptr, v, a_nobj, 0, v->lsticky, v->rsticky, nullptr);
  // The node enters its own daughters list, which the tree walks rely on to find its place among
  // its daughters.
  r->daughters = Mklist(PR(g), r, nullptr);
  r->features = new_refl_pron(g, r, v);
  insert_child(g, nodes, r, v);
}

}  // namespace

void adjust_refl(sgh* g, list* nodes) {
  cst refl = lex_reflexive(g);
  if (!refl || !*refl || !nodes) return;
  // split_refl hands this same list to insert_child while it is being walked; a new node met later
  // is skipped, since its POS is noun.
  for (list* l = nodes; l; l = l->next) {
    tnode* v = tn(l);
    if (!v || !posis(v, a_verb)) continue;
    term* t = v->term;
    term* x = car(t);
    if (!ispair(t) || !isatomic(x) || !ateq(cadr(t), tf_op_dcolon)) continue;
    if (!same(ttext(g, x), refl)) continue;
    split_refl(g, nodes, v, x);
  }
}

void clear_ptcls(sgh* g, list* topcell) {
  for (list* l = topcell; l; l = l->next) {
    tnode* v = tn(l);
    if (!v || !posis(v, a_verb)) continue;
    list* d = v->daughters;
    while (d && d->p != v) d = d->next;
    // Starts after the verb's own entry, so left daughters are never looked at; if that entry
    // isn't found, nothing is. A ptcl in vadv is passed over and doesn't end the search.
    for (d = d ? d->next : nullptr; d; d = d->next)
      if (posis(tn(d), tf_ptcl) && tn(d)->slot != a_vadv) {
        set_fea(g, tn(d), tf_IsZero, A_t(PR(g), a_T));
        break;
      }
  }
}

namespace {

// Ends in one hyphen, not two.
bool single_hyphen(cst s) {
  // "auto-" and a lone "-" pass; "auto--", null and empty text don't.
  size_t n = s ? wcslen(s) : 0;
  return n && s[n - 1] == L'-' && (n < 2 || s[n - 2] != L'-');
}

void fix_cmp_feas(sgh* g, tnode* n) {
  term* cc = fea_val(n->features, tf_CClass);
  if (posis(n, a_noun) && fea_is(n->features, tf_Case, tf_cmp) &&
      (coordinated(n) || (isatomic(cc) && single_hyphen(ttext(g, cc))))) {
    // The old Case pair is taken out of this list only, since changing its value would reach every
    // node that shares it. The mother's pair then takes its place. Mothers are handled before
    // daughters, so a chain of compounds shares the repaired pair all the way down.
    term* mine = n->mother ? n->mother->features : nullptr;
    n->features = kill_fea(g, n->features, tf_Case);
    push_fea(g, n, share_fea(g, tf_Case, mine, nullptr));
  }
  for (list* d = n->daughters; d; d = d->next)
    if (tn(d) != n) fix_cmp_feas(g, tn(d));
}

bool not_in_NP(const tnode* n) {
  switch (pos(n)) {
    case a_noun:
    case a_adv:
    case a_det:
    case a_qual: return false;
    case a_adj: return n->slot == a_pred;
    // Any other node, such as a verb, belongs to the noun phrase only in slot nadj; a node without
    // POS is judged the same way.
    default: return n->slot != a_nadj;
  }
}

bool first_daughter_lconj(const tnode* n) {
  return n->daughters && tn(n->daughters)->slot == a_lconj;
}

bool restart_NP(const tnode* n) {
  // An adjective may lie inside a noun phrase but can't open one, so when the walk reaches it
  // directly its daughters are searched instead.
  return not_in_NP(n) || posis(n, a_adj) || (coordinated(n) && first_daughter_lconj(n));
}

void np_walk(sgh* g, tnode* n);

// A coordination joined by a word, not by a comma.
bool word_coordination(sgh* g, const tnode* n) {
  return coordinated(n) && !same(ttext(g, n->term), L",");
}

void add_share_fea(sgh* g, tnode* n, term* def, term* wk) {
  for (list* d = n->daughters; d; d = d->next) {
    tnode* x = tn(d);
    if (x == n) continue;
    // Such a daughter gets no pairs from here and is walked afresh, so the right conjunct in "X
    // and Y" can have its own Definite and WK_ST. After a comma it goes on sharing.
    if (not_in_NP(x) || (x->slot == a_rconj && word_coordination(g, n))) {
      np_walk(g, x);
      continue;
    }
    // A pair already in the list is kept, but the walk still carries def and wk on to the nodes
    // below.
    if (!get_fea(x->features, tf_Definite)) push_fea(g, x, def);
    if (!get_fea(x->features, tf_WK_ST)) push_fea(g, x, wk);
    add_share_fea(g, x, def, wk);
  }
}

void np_walk(sgh* g, tnode* n) {
  if (restart_NP(n)) {
    // The node's own entry must be skipped, or the recursion would never end.
    for (list* d = n->daughters; d; d = d->next)
      if (tn(d) != n) np_walk(g, tn(d));
    return;
  }
  // One pair of each kind is made per noun phrase and pushed into many lists, so a later change of
  // its value reaches the whole phrase.
  term* def = create_fea(g, tf_Definite, dflt(g, tf_Definite, n));
  term* wk = create_fea(g, tf_WK_ST, dflt(g, tf_WK_ST, n));
  push_fea(g, n, def);
  push_fea(g, n, wk);
  add_share_fea(g, n, def, wk);
}

}  // namespace

void add_features(sgh* g, list* topcell) {
  list* top = nl_top(topcell);
  tnode* root = top ? tn(top) : nullptr;
  if (!root) return;
  fix_cmp_feas(g, root);
  np_walk(g, root);
}

}  // namespace qx
