// The target inflection walk: every node's term becomes the word form to
// write, in surface order so that the morphology can look at the next word.
// Marked terms are unwrapped, operator chains folded into one string (the
// part an operator designates inflected), simple terms handed to the
// target module. Results of compounds are (ui X), which nothing inflects
// again.
#include <cwchar>

#include "base/atname.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "parser/parser.h"
#include "transfer/tfatoms.h"
#include "transfer/tgen.h"
#include "transfer/thooks.h"
#include "transfer/tmodule.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"
#include "transfer/toutpriv.h"

namespace qx {

namespace {

tnode* nodeof(list* l) { return l ? static_cast<tnode*>(l->p) : nullptr; }

int head_is(sgh*, const term* t, int atom) { return ispair(t) && ateq(car(t), atom); }

// (ui X) or (num X).
int final_mark(sgh* g, const term* t) { return head_is(g, t, tf_ui) || head_is(g, t, a_num); }

// X of a marked term whose mark is one of those asked for, else null.
term* unmark(sgh* g, term* t, bool dt, bool gender) {
  if (!ispair(t) || !cdr(t)) return nullptr;
  if (final_mark(g, t) || head_is(g, t, a_aj) || (dt && head_is(g, t, a_dt))) return cadr(t);
  // A gender mark follows the word: (X G).
  if (gender && !cddr(t)) {
    term* m = cadr(t);
    if (ateq(m, a_m) || ateq(m, a_f) || ateq(m, a_nt) || ateq(m, a_mf)) return car(t);
  }
  return nullptr;
}

term* or_self(term* x, term* t) { return x ? x : t; }

term* list3(sgh* g, term* a, term* b, term* c) { return Cons(PR(g), a, Cons(PR(g), b, Cons(PR(g), c, nullptr))); }

// The daughter after the node's own cell fills nposs (a possessive ending).
int before_poss(list* cell) { return cell && cell->next && nodeof(cell->next)->slot == a_nposs; }

}  // namespace

int is_infix(sgh* g, int a) {
  (void)g;
  return a == a_op_plus || (a >= tf_op_dslash && a <= tf_op_underplus);
}

int infix_pair(sgh* g, const term* t) {
  return ispair(t) && tlength(t) == 3 && isatom(cadr(t)) && is_infix(g, cadr(t)->n);
}

int still_pfx(const term* t) {
  if (ateq(t, a_pfx) || ateq(t, a_sfx)) return 1;
  for (; ispair(t); t = cdr(t))
    if (still_pfx(car(t))) return 1;
  return 0;
}

void get_ops(term* t, term* out[5]) {
  for (int i = 0; i < 5; ++i) {
    out[i] = car(t);
    t = cdr(t);
  }
}

term* cat_trms(sgh* g, term* a, cst sep, term* b, int op) {
  if (final_mark(g, a)) a = cadr(a);
  if (final_mark(g, b)) b = cadr(b);
  if (!a) return b;
  if (!b) return a;
  st x = atom_text(g, a), y = atom_text(g, b);
  if (x && y) return S_t(PR(g), SR(g), Stcn(SR(g), {x, sep ? sep : L"", y}));
  return list3(g, a, A_t(PR(g), op), b);
}

term* mrph(sgh* g, term* t, term* feas, tnode* n, list* cell, list* surface) {
  if (is_coord(g, n)) return t;
  if (node_unfound(g, n) && !before_poss(cell)) return t;
  term* first = car(t);
  if (head_is(g, first, a_dt) || head_is(g, first, a_aj)) {
    term* rest = nullptr;
    if (cddr(t)) rest = Cons(PR(g), car(cddr(t)), nullptr);
    if (cdr(t)) rest = Cons(PR(g), cadr(t), rest);
    t = Cons(PR(g), cadr(first), rest);
  }
  if (final_mark(g, t)) return cadr(t);
  int tn = tf_TName;
  term* f = Cons(PR(g), iCons(PR(g), tn, mrph_feas(g, t, feas)), feas);
  return valv(tn, morph_tr(g, f, n->position, surface));
}

term* reduce(sgh* g, tnode* n, term* a, int op, term* b, list* cell, list* surface) {
  term* f = n->features;
  term* r = nullptr;
  auto infl_b = [&]() { return mrph(g, b, f, n, cell, surface); };
  if (op == a_op_plus || op == tf_op_colon) {
    if (isatomic(a) && (isatomic(b) || head_is(g, b, tf_wk))) r = mrph(g, list3(g, a, A_t(PR(g), op), b), f, n, cell, surface);
    else if (head_is(g, a, a_num)) r = cat_trms(g, cadr(a), nullptr, infl_b(), op);
    else r = cat_trms(g, a, nullptr, b, op);
  } else if (op == tf_op_tcolon || op == tf_op_dslash) {
    term* x = mrph(g, or_self(unmark(g, a, true, false), a), f, n, cell, surface);
    r = cat_trms(g, x, L" ", or_self(unmark(g, b, false, false), b), op);
  } else if (op == tf_op_dplus && head_is(g, a, a_dt)) {
    r = mrph(g, list3(g, cadr(a), A_t(PR(g), op), b), f, n, cell, surface);
  } else if (op == tf_op_colonplus || op == tf_op_dcolon || op == tf_op_dplus) {
    term* ub = unmark(g, b, false, true);
    r = cat_trms(g, or_self(unmark(g, a, true, true), a), L" ", ub ? ub : infl_b(), op);
  } else if (op == tf_op_under) {
    r = cat_trms(g, a, L" ", b, op);
  } else {
    r = cat_trms(g, a, nullptr, b, op);  // _+
  }
  return Cons(PR(g), A_t(PR(g), tf_ui), Cons(PR(g), r, nullptr));
}

term* unembed(sgh* g, tnode* n, term* t, list* cell, list* surface) {
  term* a = car(t);
  term* b = car(cddr(t));
  if (infix_pair(g, a)) a = unembed(g, n, a, cell, surface);
  if (infix_pair(g, b)) b = unembed(g, n, b, cell, surface);
  return reduce(g, n, a, cadr(t)->n, b, cell, surface);
}

term* reduce_sense(sgh* g, tnode* n, term* t, list* cell, list* surface) {
  term* v = car(t);
  term* rest = cdr(t);
  while (ispair(rest) && ispair(cdr(rest))) {
    term* op = car(rest);
    term* b = cadr(rest);
    term* trio = list3(g, v, op, b);
    v = isatom(op) && is_infix(g, op->n) ? unembed(g, n, trio, cell, surface) : trio;
    rest = cddr(rest);
  }
  return rest ? Cons(PR(g), v, rest) : v;
}

void infl(sgh* g, tnode* n, list* cell, list* surface) {
  term* t = n->term;
  ParserSt* ps = pst(g);
  if (ps && ps->dateswitch && make_date(g, n)) return;
  if (is_coord(g, n)) {
    if (ispair(t)) n->term = cadr(t);
    return;
  }
  if (final_mark(g, t)) {
    n->term = cadr(t);
    return;
  }
  if (sgflag(g, SG_sgml) && ispair(t) && term_text_is(g, car(t), L"separablePrefix")) {
    n->term = cadr(t);
    return;
  }
  // An incomplete parse's node keeps no word: it is not written.
  if (tfis(g, n, tf_POS, a_incomplete)) {
    n->term = nullptr;
    return;
  }
  if (is_zero(g, n)) return;
  if (still_pfx(t)) {
    n->term = S_t(PR(g), SR(g), n->source ? src_word(n) : L" ");
    return;
  }
  if (ispair(t) && tlength(t) > 2) {
    t = reduce_sense(g, n, t, cell, surface);
    if (head_is(g, t, tf_ui)) {
      n->term = cadr(t);
      return;
    }
  }
  n->term = mrph(g, t, n->features, n, cell, surface);
}

// Each node is inflected at its own place among its daughters, so the
// tree is done in surface order.
static void walk(sgh* g, tnode* n, list* surface) {
  for (list* d = n ? n->daughters : nullptr; d; d = d->next) {
    if (d->p == n) infl(g, n, d, surface);
    else walk(g, nodeof(d), surface);
  }
}

int inflection(sgh* g, list* topcell, list* surface) {
  if (topcell) walk(g, nodeof(topcell), surface);
  return 1;
}

}  // namespace qx
