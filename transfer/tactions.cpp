// Transfer actions: what a transfer entry asks of the words around its own
// (case, voice, prepositions, deletions, paradigms), carried out once per
// tree after lexical transfer. An action that is not carried out directly
// stays as a note on the front of a node's xfeatures, for the
// transformations and the target hooks.
#include "base/atom.h"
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

tnode* tn(list* l) { return static_cast<tnode*>(l->p); }
term* atom(sgh* g, int a) { return A_t(PR(g), a); }

bool case_atom(const term* a) { return ateq(a, a_nom) || ateq(a, a_acc) || ateq(a, a_gen) || ateq(a, a_dat); }
bool is_op(const term* a) { return ateq(a, a_op_and) || ateq(a, a_op_or); }
bool andor(const term* a) { return ispair(a) && is_op(cadr(a)); }
int head(const term* a) { return t_a(car(a)); }

// The node's term becomes the number 0 (unless the subject area "nonzero"
// keeps it) and the node is silent.
void zero(sgh* g, tnode* u) {
  if (!subject(g, L"nonzero")) u->term = Int_t(PR(g), 0);
  set_fea(g, u, tf_IsZero, atom(g, a_T));
}

// (slot X): the note a conjunct leaves for the other one.
term* slot_note(sgh* g, tnode* m, term* x) { return Cons(PR(g), atom(g, m->slot), Cons(PR(g), x, nullptr)); }

// Step 4 of change_node: an action of a node in a relative construction
// stays a note there. 1 when it did.
bool relative_note(sgh* g, tnode* t, tnode* m, term* a) {
  if (!m || m == t->mother) return false;
  if (is_prep_or_ptcl(m) && m->mother && has_nrela(g, m->mother)) {
    if (case_atom(a))
      set_fea(g, m, tf_Case, a);
    else if (ateq(a, tf_opr))
      set_fea(g, m, tf_Case, atom(g, a_acc));
    else
      note(g, m, a);
    return true;
  }
  if (posis(m, a_verb) && has_nrela(g, m)) {
    note(g, m, a);
    return true;
  }
  if (fea_is(m->features, tf_SSlot, a_nnfvp) && case_atom(a)) {
    note(g, m, a);
    return true;
  }
  return false;
}

// An infto node acts through its tocomp daughter.
tnode* actor(tnode* t) {
  if (!posis(t, a_infto)) return t;
  for (list* d = t->daughters; d; d = d->next)
    if (tn(d) != t && tn(d)->slot == a_tocomp) return tn(d);
  return t;
}

void png(sgh* g, tnode* t, term* a) {
  for (term* l = cdr(a); ispair(l); l = cdr(l)) {
    int v = t_a(car(l));
    int attr = v == a_pers1 || v == a_pers2 || v == a_pers3   ? int{tf_Person}
               : v == a_sg || v == a_pl || v == a_sgpl        ? int{tf_Number}
               : v == a_m || v == a_f || v == a_nt            ? int{tf_Gender}
               : v == a_nom || v == a_acc || v == a_gen || v == a_dat ? int{tf_Case}
               : v == tf_formal || v == tf_familiar           ? int{tf_Formality}
                                                              : -1;
    if (term* p = attr >= 0 ? get_fea(t->features, attr) : nullptr) irplacd(p, car(l));
  }
}

void inf_p(sgh* g, tnode* t, tnode* m, term* a) {
  if (!posis(t, a_prep) && !posis(t, a_infto)) return note(g, t, a);
  t->term = Int_t(PR(g), 0);
  set_fea(g, t, tf_IsZero, atom(g, a_T));
  for (list* d = t->daughters; d; d = d->next) {
    tnode* x = tn(d);
    if (x == t) continue;
    if (posis(x, a_prep))
      change_node(g, x, m, a);
    else
      note(g, x, a);
  }
}

// (p PREP [CASE]): the target takes the preposition.
void take_prep(sgh* g, tnode* t, tnode* u, tnode* m, term* a) {
  term* prep = cadr(a);
  term* cs = car(cddr(a));
  if (!cs) cs = atom(g, default_case(g, prep));
  term* r = Cons(PR(g), atom(g, tf_pcase), Cons(PR(g), prep, Cons(PR(g), cs, nullptr)));
  bool waits = conflict(g, u, m, r);
  if (!is_prep_or_ptcl(t)) return note(g, u, waits ? slot_note(g, m, r) : r);
  if (waits) {
    note(g, u, slot_note(g, m, r));
  } else {
    u->term = prep;
    set_fea(g, u, tf_Case, cs);
  }
  u->features = kill_fea(g, u->features, tf_IsZero);
}

void set_case(sgh* g, tnode* u, tnode* m, term* a) {
  if (conflict(g, u, m, a)) return note(g, u, slot_note(g, m, a));
  if (m && posis(m, a_prep) && posis(u, a_prep)) return;
  if (is_prep_or_ptcl(u) && u->slot != a_top) set_fea(g, u, tf_IsZero, atom(g, a_T));
  set_fea(g, u, tf_Case, ateq(a, tf_opr) ? atom(g, a_acc) : a);
}

void del(sgh* g, tnode* u, term* a) {
  zero(g, u);
  if (coordinated(u) && posis(u, tf_ptcl))
    for (list* d = u->daughters; d; d = d->next)
      if (tn(d) != u) change_node(g, tn(d), nullptr, a);
}

// Step 5 of change_node: by the form of the action.
void by_form(sgh* g, tnode* t, tnode* m, term* a) {
  tnode* u = actor(t);
  if (ispair(a)) {
    int h = head(a);
    if (h == tf_Cap_z || h == tf_Paradigm) return push_fea(g, t, create_fea(g, h, cadr(a)));
    if (h == tf_png) return png(g, t, a);
    if (h == tf_inf_p) return inf_p(g, t, m, a);
    if (h == a_p) return take_prep(g, t, u, m, a);
    return note(g, u, a);
  }
  if (ateq(a, a_binf)) return set_fea(g, u, tf_VInfl, a);
  if (ateq(a, a_vpass)) return set_fea(g, u, tf_Voice, a);
  if (ateq(a, tf_del) || ateq(a, tf_del1)) return del(g, u, a);
  if (case_atom(a) || ateq(a, tf_opr)) return set_case(g, u, m, a);
  if (ateq(a, a_x)) return;
  note(g, u, a);
}

int src_test(sgh* g, tnode* t, int c, cst text);

void do_if(sgh* g, tnode* t, tnode* m, term* a) {
  for (term* l = a; ispair(l); l = cdr(l)) {
    if (ateq(car(l), a_else)) {
      if (ispair(cdr(l))) change_node(g, t, m, cadr(l));
      return;
    }
    if (ateq(car(l), a_if) && ispair(cdr(l))) {
      term* c = cadr(l);
      if (isatomic(c) && src_test(g, t, t_a(c), ttext(g, c))) {
        if (ispair(cddr(l))) change_node(g, t, m, car(cddr(l)));
        return;
      }
      l = cdr(l);  // past the condition
    }
  }
}

void deltree(sgh* g, tnode* t, term* a) {
  for (list* d = t->daughters; d; d = d->next) {
    tnode* x = tn(d);
    if (x == t) continue;
    zero(g, x);
    change_node(g, x, nullptr, a);
    deltree(g, x, a);
  }
}

}  // namespace

void change_node(sgh* g, tnode* t, tnode* m, term* a) {
  if (!t || !a) return;
  if (andor(a)) {
    for (term* l = a; ispair(l); l = cdr(l))
      if (!is_op(car(l))) change_node(g, t, m, car(l));
    return;
  }
  if (coordinated(t)) {
    for (list* d = t->daughters; d; d = d->next)
      if (tn(d) != t && (tn(d)->slot == a_lconj || tn(d)->slot == a_rconj)) change_node(g, tn(d), m, a);
    return;
  }
  if (ispair(a) && ateq(car(a), a_if)) return do_if(g, t, m, a);
  if (relative_note(g, t, m, a)) return;
  by_form(g, t, m, a);
}

void make_change(sgh* g, list* topcell, term* a, tnode* t, tnode* n) {
  (void)topcell;
  change_node(g, t, n, a);
  if (ateq(a, tf_del)) deltree(g, t, a);
}

int conflict(sgh* g, tnode* t, tnode* m, term* a) {
  if (!m || m == t->mother) return 0;
  if (m->slot == a_lconj) return 1;
  if (m->slot != a_rconj) return 0;
  term* mine = slot_note(g, m, a);
  rplaca(mine, atom(g, a_lconj));
  if (!tmember(mine, t->xfeatures)) return 1;
  // Both conjuncts asked for it: it is carried out once.
  t->xfeatures = Tremove(PR(g), mine, t->xfeatures);
  return 0;
}

namespace {

// A condition named by an atom (c) or by a string (c < 0, text only).
int src_test(sgh* g, tnode* t, int c, cst text) {
  phrase* p = t ? t->source : nullptr;
  if (!p) return 0;
  if (c >= 0 && srcopt(g, t) == c) return 1;
  if (p->head && same(p->head->hcit, text)) return 1;
  return c == a_infto && (phpos(p) == a_infto || phhas(g, p, a_infto));
}

}  // namespace

int tst_src(sgh* g, tnode* t, int c) { return src_test(g, t, c, atint_st(g, c)); }

namespace {

// The node of the filler of a frame entry.
tnode* filler_node(list* nodes, const slotph* e) {
  return e && e->ph && e->ph->head ? gettnode(e->ph->head->wid, nodes) : nullptr;
}

// (sxf A1 ... An): the items from the last, on the frame's fillers from the
// last.
void sxf(sgh* g, list* topcell, tnode* n, term* a, list* rframe) {
  bool passive = fea_is(n->features, tf_Voice, a_vpass);
  term* items = Treverse(PR(g), cdr(a));
  list* e = rframe;
  for (term* l = items; ispair(l) && e; l = cdr(l), e = e->next) {
    tnode* f = filler_node(topcell, static_cast<slotph*>(e->p));
    term* x = car(l);
    if (!f) continue;
    if (passive && f->slot == a_subj) {
      if (ateq(x, a_acc)) continue;
#ifndef QX_SRC_ES
      if (ateq(x, a_dat) || ateq(x, a_gen)) continue;
#endif
    }
    make_change(g, topcell, x, f, n);
  }
}

bool is_wh(sgh* g, const phrase* p) { return phhas(g, p, a_wh) || phhas(g, p, a_whnom); }

void do_action(sgh* g, list* topcell, tnode* n, term* a, list* rframe) {
  n->xfeatures = Tapp(PR(g), n->xfeatures, Cons(PR(g), atom(g, tf_lxact), Cons(PR(g), a, nullptr)));
  int h = ispair(a) ? head(a) : -1;
  if (h == tf_png || h == tf_Cap_z || h == tf_Paradigm) return change_node(g, n, nullptr, a);
  if (ateq(a, a_vpass) && ispair(n->term) && ateq(car(n->term), tf_aux)) {
    n->term = cadr(n->term);
    change_node(g, n, nullptr, a);
  }
  if (h == tf_del || h == tf_del1) {
    // The position comes as an atom term numbered by it (an integer read
    // from an entry text serves too).
    term* w = cadr(a);
    if (tnode* x = isatom(w) || isint(w) ? gettnode(w->n, topcell) : nullptr) make_change(g, topcell, car(a), x, n);
    return;
  }
  phrase* last = rframe ? static_cast<slotph*>(rframe->p)->ph : nullptr;
  if (!(rframe && last && !is_wh(g, last)) && n->slot == a_comp && posis(n, a_prep))
    return change_node(g, n, nullptr, a);
  if (!rframe) return;
  if (h == tf_sxf) return sxf(g, topcell, n, a, rframe);
  tnode* l = last && last->head ? gettnode(last->head->wid, topcell) : nullptr;
  if (l)
    make_change(g, topcell, a, l, n);
  else if (subject(g, L"keepcase") && n->slot == a_nrela && h == a_p)
    make_change(g, topcell, a, n, n);
}

}  // namespace

void do_actions(sgh* g, list* topcell, tnode* n) {
  if (!n) return;
  // The frame from its last entry to its first.
  list* rframe = Reverse(PR(g), srcframe(n));
  for (term* l = n->actions; ispair(l); l = cdr(l)) do_action(g, topcell, n, car(l), rframe);
}

namespace {

void nl_actions(sgh* g, list* topcell, tnode* n) {
  for (list* d = n->daughters; d; d = d->next)
    if (tn(d) != n) nl_actions(g, topcell, tn(d));
  do_actions(g, topcell, n);
  n->actions = nullptr;
}

}  // namespace

void do_nl_actions(sgh* g, list* topcell, list* cell) {
  if (cell && cell->p) nl_actions(g, topcell, tn(cell));
}

}  // namespace qx
