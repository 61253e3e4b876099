// The transformation interpreter: restructure runs the table's entries in
// order over the node list; forms succeed (1) or fail (0). Nothing is
// reported while transformations run, except an entry stopped because it
// would not end.
#include <cstdio>
#include <cwchar>

#include "base/atname.h"
#include "base/latin1.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/sgl.h"
#include "base/storage.h"
#include "base/term.h"
#include "transfer/tnode.h"
#include "transfer/trnpriv.h"

namespace qx {

namespace {

// The entry's number within its run of same-named entries (NAME.N).
int run_number(const TranTable* t, int i) {
  int n = 1;
  while (i - n >= 0 && std::wcscmp(t->names[i - n], t->names[i]) == 0) ++n;
  return n;
}

bool skipped_entry(const TranTable* t, int i) {
  cst name = t->names[i];
  if (std::wcscmp(name, L"TraceOn") == 0 || std::wcscmp(name, L"TraceOff") == 0) return true;
  int type;
  term* body = t->bodies[i];
  return ispair(body) && sgltype(body, &type);
}

// The F forms of d, dl, dr and u, with their optional node argument.
int select_node(sgh* g, term* args, tnode* cur, term* b, tnode** n, term** forms) {
  *n = cur;
  *forms = args;
  if (issvar(car(args))) {
    if (!getnd(g, b, car(args)->n, n)) return 0;
    *forms = cdr(args);
  }
  return *n != nullptr;
}

int app_daughters(sgh* g, int which, term* args, tnode* cur, list** nodes, term** b) {
  tnode* n;
  term* forms;
  if (!select_node(g, args, cur, *b, &n, &forms) || !n->daughters) return 0;
  TranTable* t = trantable(g);
  list* l = n->daughters;
  if (which == t->atoms[TA_dl]) {
    for (; l && l->p != n; l = l->next)
      if (app_andtrans(g, forms, static_cast<tnode*>(l->p), nodes, b)) return 1;
    return 0;
  }
  if (which == t->atoms[TA_dr]) {
    while (l && l->p != n) l = l->next;
    if (!l) return 0;
    for (l = l->next; l; l = l->next)
      if (app_andtrans(g, forms, static_cast<tnode*>(l->p), nodes, b)) return 1;
    return 0;
  }
  for (; l; l = l->next)
    if (l->p != n && app_andtrans(g, forms, static_cast<tnode*>(l->p), nodes, b)) return 1;
  return 0;
}

int app_tnd(sgh* g, term* args, tnode* cur, list** nodes, term** b) {
  (void)cur;
  term* x = car(args);
  tnode* n;
  if (issvar(x)) return getnd(g, *b, x->n, &n) && app_andtrans(g, cdr(args), n, nodes, b);
  if (!ispvar(x)) return 0;
  for (list* l = *nodes; l; l = l->next) {
    auto* c = static_cast<tnode*>(l->p);
    if (c && app_andtrans(g, cdr(args), c, nodes, b)) {
      trn_bind(g, x->n, tnode_term(g, c), b);
      return 1;
    }
  }
  return 0;
}

// (OP [N] A ...): the count settles whether the first argument names the
// node the operation runs on.
int app_operation(sgh* g, int op, int count, term* args, tnode* cur, list** nodes, term** b) {
  int n = tlength(args);
  if (n < count - 1 || n > count) return 0;
  if (n == count - 1) return app1trans(g, op, cur, cur, args, n, nodes, b);
  term* x = car(args);
  term* rest = cdr(args);
  tnode* target;
  if (trn_nodearg(g, x, cur, *b, &target)) return app1trans(g, op, cur, target, rest, n - 1, nodes, b);
  list* l;
  if (isslvar(x) && getndl(g, *b, x->n, &l)) {
    for (; l; l = l->next)
      if (!app1trans(g, op, cur, static_cast<tnode*>(l->p), rest, n - 1, nodes, b)) return 0;
    return 1;
  }
  return 0;
}

// A goal of the rule language: its bindings are a copy, so what it binds
// is not kept.
int app_sgl(sgh* g, int a, term* form, tnode* cur, list** nodes, term* b) {
  if (a < 0 || a >= g->atcount || !g->atdefs[a]) return 0;
  term* copy = nullptr;
  term** tail = &copy;
  for (term* l = b; ispair(l); l = cdr(l)) {
    term* e = car(l);
    term* c = Cons(PR(g), isitpair(e) ? iCons(PR(g), icar(e), icdr(e)) : e, nullptr);
    *tail = c;
    tail = &c->cdr;
  }
  return sgl1(g, form, copy, cur, nodes);
}

}  // namespace

int trn_stop(sgh* g) {
  TranTable* t = trantable(g);
  t->stopped = 1;
  int i = t->running;
  std::fprintf(stderr, "*** Transformation %s.%d of %s stopped: it did not end within %ld steps.\n",
               to_latin1(t->names[i]).c_str(), run_number(t, i), to_latin1(t->file ? t->file : L"").c_str(),
               t->steps <= kTrnStepLimit ? kTrnSentenceLimit : kTrnStepLimit);
  return 0;
}

int app_andtrans(sgh* g, term* forms, tnode* cur, list** nodes, term** b) {
  for (term* f = forms; ispair(f); f = cdr(f))
    if (!app_trans(g, car(f), cur, nodes, b)) return 0;
  return 1;
}

// One dispatch over the control forms, then operations, then rule goals.
int app_trans(sgh* g, term* form, tnode* cur, list** nodes, term** b) {
  if (!form || !ispair(form) || !cur || !trn_step(g)) return 0;
  TranTable* t = trantable(g);
  TrnDepth depth(t);
  if (!depth.ok()) return 0;
  int a = t_a(car(form));
  term* args = cdr(form);
  switch (a) {
    case a_op_and:
      return app_andtrans(g, args, cur, nodes, b);
    case a_op_or:
      for (term* f = args; ispair(f); f = cdr(f))
        if (app_trans(g, car(f), cur, nodes, b)) return 1;
      return 0;
    case a_op_xor:
      for (term* f = args; ispair(f); f = cdr(f))
        if (app_trans(g, car(f), cur, nodes, b)) return 0;
      return 1;
    case a_if:
      if (app_trans(g, car(args), cur, nodes, b)) return app_trans(g, cadr(args), cur, nodes, b);
      return ispair(cddr(args)) ? app_trans(g, car(cddr(args)), cur, nodes, b) : 1;
    case a_cond:
      for (term* c = args; ispair(c); c = cdr(c))
        if (app_trans(g, car(car(c)), cur, nodes, b)) return app_andtrans(g, cdr(car(c)), cur, nodes, b);
      return 1;
    case a_d:
      return app_daughters(g, a, args, cur, nodes, b);
    case a_u: {
      tnode* n;
      term* forms;
      return select_node(g, args, cur, *b, &n, &forms) && n->mother && app_andtrans(g, forms, n->mother, nodes, b);
    }
    default:
      break;
  }
  if (a < 0) return 0;
  if (a == t->atoms[TA_tvars]) {
    for (term* v = args; ispair(v); v = cdr(v))
      if (issvar(car(v))) trn_bind(g, car(v)->n, nullptr, b);
    return 1;
  }
  if (a == t->atoms[TA_dl] || a == t->atoms[TA_dr]) return app_daughters(g, a, args, cur, nodes, b);
  if (a == t->atoms[TA_cutonfailure]) {
    for (term* f = args; ispair(f); f = cdr(f))
      if (!app_trans(g, car(f), cur, nodes, b)) {
        cur->done = 1;
        return 0;
      }
    return 1;
  }
  if (a == t->atoms[TA_tnd]) return app_tnd(g, args, cur, nodes, b);
  int k = trn_opindex(t, a);
  if (k == OP_cadd || k == OP_caddnm) return cadd(g, args, cur, nodes, b, k == OP_cadd);
  int count = trn_numargs(t, a);
  if (count >= 0) return app_operation(g, a, count, args, cur, nodes, b);
  return app_sgl(g, a, form, cur, nodes, *b);
}

namespace {

bool has_var(const term* t) {
  for (; ispair(t); t = cdr(t))
    if (has_var(car(t))) return true;
  return isvar(t);
}

// Form is (th X) or (tf SPECS) with no variable: app_trans would run it
// as app1trans on the node itself, with nothing bound, and nothing else.
// Its operation, or -1.
int plain_test(const TranTable* t, const term* form) {
  if (!ispair(form) || !isatom(car(form))) return -1;
  int a = car(form)->n;
  for (int control : {a_op_and, a_op_or, a_op_xor, a_if, a_cond, a_d, a_u, a_tm})
    if (a == control) return -1;
  for (int named : {TA_tvars, TA_dl, TA_dr, TA_cutonfailure, TA_tnd})
    if (a == t->atoms[named]) return -1;
  int k = trn_opindex(t, a);
  const term* args = cdr(form);
  // One argument short of the count: the node is the one tested.
  if ((k != OP_th && k != OP_tf) || tlength(args) != 1 || trn_numargs(t, a) != 2) return -1;
  const term* x = car(args);
  if (has_var(x) || (k == OP_tf && !ispair(x))) return -1;
  return k;
}

// The entry's first form when it is a plain test, or (| ...) of plain
// tests only.
TrnFirst first_test(const TranTable* t, term* body) {
  TrnFirst f{body, nullptr, -1};
  term* form = ispair(body) ? car(body) : nullptr;
  if (int k = plain_test(t, form); k >= 0) {
    f.arg = cadr(form);
    f.op = k;
    return f;
  }
  if (!ispair(form) || !ateq(car(form), a_op_or) || !ispair(cdr(form))) return f;
  for (term* l = cdr(form); ispair(l); l = cdr(l))
    if (plain_test(t, car(l)) < 0) return f;
  f.arg = cdr(form);
  f.op = kTrnAnyOf;
  return f;
}

int test_node(sgh* g, int op, term* arg, tnode* n, term** b) {
  return op == OP_th ? term_match(g, n->term, arg, b) : tf(g, n, arg, b);
}

// The body on node n, as app_andtrans runs it; a first form known to be
// plain is asked directly (each form's step counted as app_trans counts
// it, the depth checked first), most nodes failing it.
int run_body(sgh* g, TranTable* t, const TrnFirst& f, term* body, tnode* n, list** nodes, term** b) {
  if (f.op < 0 || t->depth + 2 > kTrnMaxDepth) return app_andtrans(g, body, n, nodes, b);
  if (!trn_step(g)) return 0;
  int pass = 0;
  if (f.op != kTrnAnyOf) {
    pass = test_node(g, f.op, f.arg, n, b);
  } else {
    for (term* l = f.arg; ispair(l) && !pass; l = cdr(l))
      if (trn_step(g)) pass = test_node(g, trn_opindex(t, car(car(l))->n), cadr(car(l)), n, b);
  }
  return pass && app_andtrans(g, cdr(body), n, nodes, b);
}

}  // namespace

int do_transform(sgh* g, int i, list** nodes) {
  TranTable* t = trantable(g);
  term* body = t->bodies[i];
  TrnFirst& f = t->first[i];
  if (f.body != body) f = first_test(t, body);
  int any = 0;
  for (bool again = true; again && !t->stopped && okstor(g);) {
    again = false;
    for (list* l = *nodes; l; l = l->next) {
      auto* n = static_cast<tnode*>(l->p);
      if (!n || n->done) continue;
      term* b = nullptr;
      if (run_body(g, t, f, body, n, nodes, &b)) {
        n->done = 1;
        any = again = true;
        break;
      }
      if (t->stopped) break;
    }
  }
  return any;
}

int restructure(sgh* g, list** nodes) {
  TranTable* t = trantable(g);
  if (!t) return 1;
  if (t->aborted(g)) return 0;
  if (t->count <= 0 || !nodes) return 1;
  cst prev = L"";
  t->sentsteps = 0;
  for (int i = 0; i < t->count; ++i) {
    // Past the sentence's step limit every later entry is stopped too.
    if (!okstor(g) || t->sentsteps > kTrnSentenceLimit) break;
    if (skipped_entry(t, i)) continue;
    if (std::wcscmp(t->names[i], prev) != 0) {
      for (list* l = *nodes; l; l = l->next)
        if (l->p) static_cast<tnode*>(l->p)->done = 0;
      prev = t->names[i];
    }
    t->running = i;
    t->steps = 0;
    t->stopped = 0;
    do_transform(g, i, nodes);
    t->running = -1;
  }
  t->running = -1;
  return 1;
}

}  // namespace qx
