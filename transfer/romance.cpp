// Agreement repairs after lexical transfer (the fix_fea_share hook): a node
// comes to share Case, Gender or Number with the node it agrees with in the
// target language. Romance targets run all of them, others fix_preps only.
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "transfer/tfeas.h"
#include "transfer/tfpriv.h"
#include "transfer/tnode.h"

namespace qx {

using namespace tfx;

namespace {

constexpr int kFrench = 7, kSpanish = 21;

tnode* tn(list* l) { return static_cast<tnode*>(l->p); }

bool romance(sgh* g) { return g->tgtlang == kFrench || g->tgtlang == kSpanish; }

bool same_value(const term* a, const term* b) { return (!a && !b) || term_eq(a, b); }

// The attribute set to the pair: the old one dropped, the pair in front.
void reset_fea(sgh* g, tnode* n, int attr, term* pair) {
  n->features = kill_fea(g, n->features, attr);
  push_fea(g, n, pair);
}

bool is_pron(const tnode* n) { return fea_is(n->features, tf_NType, a_pron); }
bool has_wh(const tnode* n) { return fea_is(n->features, tf_HasWh, a_T); }

// The node made for the first word of a filler phrase.
tnode* first_word_node(list* nodes, const phrase* f) { return f ? gettnode(f->lb + 1, nodes) : nullptr; }

slotph* entry(list* e) { return e ? static_cast<slotph*>(e->p) : nullptr; }

bool cites(const tnode* n, cst word) {
  return n->source && n->source->head && same(n->source->head->cit, word);
}

bool is_of(const tnode* n) { return posis(n, a_prep) && cites(n, L"of"); }

void take_gender_number(sgh* g, tnode* n, term* from) {
  repl_share_fea(g, n, from, tf_Gender);
  repl_share_fea(g, n, from, tf_Number);
}

// As take_gender_number, but a controller whose number is open (the sgpl
// of "you") leaves a noun its own: "you are my friends" keeps "amigos".
void take_gender_number_open(sgh* g, tnode* n, term* from) {
  if (posis(n, a_noun) && fea_is(from, tf_Number, a_sgpl) &&
      (fea_is(n->features, tf_Number, a_sg) || fea_is(n->features, tf_Number, a_pl))) {
    repl_share_fea(g, n, from, tf_Gender);
    return;
  }
  take_gender_number(g, n, from);
}

// The last obj daughter of the mother before the node.
tnode* obj_before(tnode* n) {
  tnode* c = nullptr;
  for (list* d = n->mother->daughters; d && tn(d) != n; d = d->next)
    if (tn(d)->slot == a_obj) c = tn(d);
  return c;
}

}  // namespace

void x_fix_fea_share(sgh* g, list* nodes) { fix_preps(g, nodes); }

void roman_fix_fea(sgh* g, list* nodes) {
  fix_NG(g, nodes);
  fix_preps(g, nodes);
  if (romance(g)) fix_vb_pron(g, nodes);
  if (subject(g, L"pred_noun")) fix_vb_noun(g, nodes);
  if (romance(g)) {
    fix_ven_compl(g, nodes);
    fix_pron_of(g, nodes);
  }
}

void repl_share_fea(sgh* g, tnode* n, term* srcfeas, int attr) {
  term* v = fea_val(n->features, attr);
  term* p = share_fea(g, attr, srcfeas, nullptr);
  // A noun below keeps its own gender and number: "veinte años" under
  // an adjective that agrees with "ella".
  for (list* d = n->daughters; d; d = d->next)
    if (tn(d) != n && !posis(tn(d), a_noun) && same_value(fea_val(tn(d)->features, attr), v))
      reset_fea(g, tn(d), attr, p);
  reset_fea(g, n, attr, p);
}

namespace {

// Depth first, the node last; prepositions below the first node keep theirs.
void tree_fea(sgh* g, tnode* n, int attr, term* pair, bool first) {
  for (list* d = n->daughters; d; d = d->next)
    if (tn(d) != n) tree_fea(g, tn(d), attr, pair, false);
  if (first || !posis(n, a_prep)) reset_fea(g, n, attr, pair);
}

}  // namespace

void repl_tree_fea(sgh* g, tnode* n, int attr, term* pair) { tree_fea(g, n, attr, pair, true); }

int has_of_noun(sgh* g, tnode* n) {
  (void)g;
  for (list* d = n->daughters; d; d = d->next) {
    tnode* p = tn(d);
    if (p == n || (p->slot != a_nobj && p->slot != a_nprep) || !is_of(p)) continue;
    for (list* e = p->daughters; e; e = e->next) {
      tnode* x = tn(e);
      if (x != p && posis(x, a_noun) && !is_pron(x) && !has_wh(x)) return 1;
    }
  }
  return 0;
}

void fix_preps(sgh* g, list* nodes) {
  for (list* l = nodes; l; l = l->next) {
    tnode* n = tn(l);
    phrase* p = n->source;
    list* fr = srcframe(n);
    if (!posis(n, a_prep) || n->slot != a_obj || !p || p->lmods || p->rmods || !fr) continue;
    if (n->mother && has_nrela(g, n->mother)) continue;
    slotph* last = entry(fr);
    for (list* e = fr; e; e = e->next) last = entry(e);
    tnode* obj = first_word_node(nodes, last ? last->ph : nullptr);
    if (!obj) continue;
    term* pair = share_fea(g, tf_Case, n->features, nullptr);
    for (list* d = obj->daughters; d; d = d->next) reset_fea(g, tn(d), tf_Case, pair);
  }
}

void fix_NG(sgh* g, list* nodes) {
  for (list* l = nodes; l; l = l->next) {
    tnode* n = tn(l);
    if (n->slot != a_comp && n->slot != a_pred) continue;
    int opt = srcopt(g, n);
    if (opt != a_a && !(opt == a_n && fea_is(n->features, tf_Gender, a_mf))) continue;
    tnode* c = n->slot == a_comp && n->mother ? obj_before(n) : nullptr;
    if (c) {
      if (srcopt(g, c) == a_n) take_gender_number(g, n, c->features);
      continue;
    }
    if (term* s = get_subj_feas(g, nodes, n->mother, nullptr)) take_gender_number_open(g, n, s);
  }
}

// A predicative pronoun agrees with its clause's subject.
void fix_vb_pron(sgh* g, list* nodes) {
  for (list* l = nodes; l; l = l->next) {
    tnode* n = tn(l);
    if (!is_pron(n) || n->slot != a_pred) continue;
    tnode* s = get_fill1_node(g, nodes, n->mother);
    if (s && s->features) take_gender_number(g, n, s->features);
  }
}

void fix_vb_noun(sgh* g, list* nodes) {
  for (list* l = nodes; l; l = l->next) {
    tnode* n = tn(l);
    tnode* m = n->mother;
    if ((!is_pron(n) && !has_wh(n)) || n->slot != a_pred || !m || !m->features) continue;
    tnode* s = get_fill1_node(g, nodes, m);
    if (!s) continue;
    if (!fea_is(s->features, tf_Gender, a_mf) && has_of_noun(g, n)) continue;
    take_gender_number(g, n, m->features);
  }
}

void fix_ven_compl(sgh* g, list* nodes) {
  for (list* l = nodes; l; l = l->next) {
    tnode* n = tn(l);
    if (!fea_is(n->features, tf_VInfl, a_ven) || !fea_is(n->features, tf_Voice, a_vpass)) continue;
    list* fr = srcframe(n);
    slotph* second = fr ? entry(fr->next) : nullptr;
    if (!second || !second->sl || second->sl->slotat != a_obj || !second->ph) continue;
    tnode* x = first_word_node(nodes, second->ph);
    if (!x) continue;
    push_fea(g, n, share_fea(g, tf_Number, x->features, nullptr));
    push_fea(g, n, share_fea(g, tf_Gender, x->features, nullptr));
  }
}

void fix_pron_of(sgh* g, list* nodes) {
  for (list* l = nodes; l; l = l->next) {
    tnode* n = tn(l);
    if (!has_wh(n) && !fea_is(n->features, tf_DType, a_indef)) continue;
    for (list* d = n->daughters; d; d = d->next) {
      tnode* p = tn(d);
      if (p == n || (p->slot != a_nobj && p->slot != a_nprep) || !is_of(p)) continue;
      for (list* e = p->daughters; e; e = e->next) {
        tnode* x = tn(e);
        if (x == p) continue;
        set_fea(g, n, tf_Gender, fea_val(x->features, tf_Gender));
        repl_tree_fea(g, p, tf_Gender, get_fea(n->features, tf_Gender));
        if (!has_wh(n)) continue;
        set_fea(g, n, tf_Number, fea_val(x->features, tf_Number));
        repl_tree_fea(g, p, tf_Number, get_fea(n->features, tf_Number));
      }
    }
  }
}

}  // namespace qx
