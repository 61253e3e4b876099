// The transformation interpreter: restructure runs the table's entries in
// order over the node list; forms succeed (1) or fail (0). Nothing is
// reported while transformations run, except an entry stopped because it
// would not end.
#include <cstdio>
#include <cstdlib>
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

// Reserves n codes; the first one's index, or -1 when the pool cannot grow.
// Codes are reached by index: a later reservation may move the pool.
int code_alloc(TranTable* t, int n) {
  if (t->ncode + n > t->capcode) {
    int cap = t->capcode * 2 > t->ncode + n + 256 ? t->capcode * 2 : t->ncode + n + 256;
    auto* p = static_cast<TrnCode*>(std::realloc(t->code, sizeof(TrnCode) * static_cast<size_t>(cap)));
    if (!p) return -1;
    t->code = p;
    t->capcode = cap;
  }
  int at = t->ncode;
  t->ncode += n;
  return at;
}

bool decode(TranTable* t, int c, term* form);
bool decode_pattern(TranTable* t, term* p, int* kids, int* nkids);

// The elements of list l (as app_andtrans walks it) as consecutive codes.
bool decode_list(TranTable* t, term* l, int* kids, int* nkids) {
  int n = 0;
  for (term* f = l; ispair(f); f = cdr(f)) ++n;
  *nkids = n;
  *kids = code_alloc(t, n);
  if (*kids < 0) return false;
  int at = *kids;
  for (term* f = l; ispair(f); f = cdr(f))
    if (!decode(t, at++, car(f))) return false;
  return true;
}

// The clauses of cond: each one's test and forms.
bool decode_clauses(TranTable* t, term* clauses, int* kids, int* nkids) {
  int n = 0;
  for (term* c = clauses; ispair(c); c = cdr(c)) ++n;
  *nkids = n;
  *kids = code_alloc(t, n);
  if (*kids < 0) return false;
  int at = *kids;
  for (term* c = clauses; ispair(c); c = cdr(c), ++at) {
    TrnCode x{car(c), nullptr, nullptr, -1, 0, -1, 0, TK_clause};
    term* body = cdr(car(c));
    x.nkids = 1;
    for (term* f = body; ispair(f); f = cdr(f)) ++x.nkids;
    x.kids = code_alloc(t, x.nkids);
    if (x.kids < 0 || !decode(t, x.kids, car(car(c)))) return false;
    int k = x.kids + 1;
    for (term* f = body; ispair(f); f = cdr(f))
      if (!decode(t, k++, car(f))) return false;
    t->code[at] = x;
  }
  return true;
}

// A daughter pattern's elements and its end as consecutive codes.
bool decode_pattern(TranTable* t, term* p, int* kids, int* nkids) {
  int n = 1;
  for (term* e = p; ispair(e); e = cdr(e)) ++n;
  *nkids = n;
  *kids = code_alloc(t, n);
  if (*kids < 0) return false;
  int at = *kids;
  term* e = p;
  for (; ispair(e); e = cdr(e), ++at) {
    term* x = car(e);
    TrnCode c{x, e, nullptr, 0, 0, -1, 0, PK_fail};
    if (ateq(x, t->atoms[TA_head])) {
      c.kind = PK_head;
    } else if (issvar(x) || isgvar(x)) {
      c.kind = issvar(x) ? PK_svar : PK_gvar;
      c.op = x->n;
    } else if (ispair(x) && isvar(car(x))) {
      term* v = car(x);
      c.op = v->n;
      c.kind = issvar(v) ? PK_csvar : isgvar(v) ? PK_cgvar : isslvar(v) ? PK_slvar : PK_fail;
      if (c.kind != PK_fail && !decode_list(t, cdr(x), &c.kids, &c.nkids)) return false;
    } else if (isslvar(x)) {
      c.kind = PK_slvar;
      c.op = x->n;
    }
    t->code[at] = c;
  }
  t->code[at] = TrnCode{e, e, nullptr, 0, 0, -1, 0, e ? PK_bad : PK_end};
  return true;
}

// What app_trans does with form, settled once; false when the pool ran out.
bool decode(TranTable* t, int c, term* form) {
  TrnCode x{form, cdr(form), car(cdr(form)), -1, 0, -1, 0, TK_form};
  bool ok = true;
  if (ispair(form)) {
    int a = t_a(car(form));
    term* args = x.args;
    int n = tlength(args);
    switch (a) {
      case a_op_and: x.kind = TK_and; ok = decode_list(t, args, &x.kids, &x.nkids); break;
      case a_op_or: x.kind = TK_or; ok = decode_list(t, args, &x.kids, &x.nkids); break;
      case a_op_xor: x.kind = TK_xor; ok = decode_list(t, args, &x.kids, &x.nkids); break;
      case a_cond: x.kind = TK_cond; ok = decode_clauses(t, args, &x.kids, &x.nkids); break;
      case a_if:
        // Its test, then and else: a fourth argument is never looked at.
        if (n == 2 || n == 3) {
          x.kind = TK_if;
          x.nkids = n;
          x.kids = code_alloc(t, n);
          ok = x.kids >= 0;
          term* f = args;
          for (int k = 0; ok && k < n; ++k, f = cdr(f)) ok = decode(t, x.kids + k, car(f));
        }
        break;
      case a_d:
      case a_u:
        if (!issvar(car(args))) {
          x.kind = a == a_d ? TK_d : TK_u;
          ok = decode_list(t, args, &x.kids, &x.nkids);
        }
        break;
      default: {
        if (a < 0) break;
        bool named = false;
        for (int k : {TA_tvars, TA_dl, TA_dr, TA_cutonfailure, TA_tnd}) named |= a == t->atoms[k];
        int k = trn_opindex(t, a);
        if (named || k == OP_cadd || k == OP_caddnm) break;
        // One argument short of the count: the operation is on the node.
        int count = trn_numargs(t, a);
        if (count < 0 || n != count - 1) break;
        x.kind = TK_op;
        x.op = a;
        x.nargs = n;
        if (a == a_tm) {
          x.kind = TK_tm;
          ok = decode_pattern(t, x.arg, &x.kids, &x.nkids);
          break;
        }
        if (a != a_tm && k == OP_th) x.kind = TK_th;
        if (a != a_tm && k == OP_tf) x.kind = TK_tf;
        if (a != a_tm && k == OP_ts) x.kind = TK_ts;
        break;
      }
    }
  }
  if (!ok) return false;
  t->code[c] = x;
  return true;
}

// The entry's body as codes, or kids -1 (run as it stands) when the pool
// cannot hold it.
void decode_entry(TranTable* t, int i) {
  TrnFirst& f = t->first[i];
  f.body = t->bodies[i];
  int mark = t->ncode;
  if (!decode_list(t, t->bodies[i], &f.kids, &f.nkids)) {
    t->ncode = mark;
    f.kids = -1;
    f.nkids = 0;
  }
}

int run_code(sgh* g, TranTable* t, int c, tnode* cur, list** nodes, term** b);

int run_all(sgh* g, TranTable* t, int kids, int n, tnode* cur, list** nodes, term** b);

int pat_match(sgh* g, TranTable* t, tnode* head, list* l, int pc, list** nodes, term** b);

// *V then head, V without conditions, after pat_match has entered element
// pc: only the split at the head node can let the rest match, so the
// recursion over the other splits is counted (its steps and depth, in its
// order), not run.
int lead_to_head(sgh* g, TranTable* t, tnode* head, list* l, int pc, list** nodes, term** b) {
  const long d = t->depth;  // the depth of the first split's level
  int i = 0;
  for (list* c = l;; c = c->next, ++i) {
    // Split i's own step and depth check (the first split's are made).
    if (i > 0 && (!trn_step(g) || d + i > kTrnMaxDepth)) return 0;
    if (c && c->p == head) {
      t->depth += i;
      int r = pat_match(g, t, head, c, pc + 1, nodes, b);
      t->depth -= i;
      if (r) {
        list* got = nullptr;
        list** tail = &got;
        for (list* k = l; k != c; k = k->next) {
          *tail = Mklist(PR(g), k->p, nullptr);
          tail = &(*tail)->next;
        }
        trn_bind(g, t->code[pc].op, tnodelist_term(g, got), b);
        return 1;
      }
    } else {
      trn_step(g);  // the rest tried here fails at head, whatever the step says
      if (!c) return 0;
    }
  }
}

// mods_match on a decoded pattern from element pc: the same steps, depth,
// bindings and order of trials.
int pat_match(sgh* g, TranTable* t, tnode* head, list* l, int pc, list** nodes, term** b) {
  if (!trn_step(g)) return 0;
  const TrnCode* x = &t->code[pc];
  if (x->kind == PK_end) return l == nullptr;
  if (x->kind == PK_bad) return 0;
  TrnDepth depth(t);
  if (!depth.ok()) return 0;
  tnode* first = l ? static_cast<tnode*>(l->p) : nullptr;
  switch (x->kind) {
    case PK_head: return l && first == head && pat_match(g, t, head, l->next, pc + 1, nodes, b);
    case PK_svar:
      if (!l) return 0;
      trn_bind(g, x->op, tnode_term(g, first), b);
      return pat_match(g, t, head, l->next, pc + 1, nodes, b);
    case PK_gvar: {
      tnode* nd;
      return l && getnd(g, *b, x->op, &nd) && nd == first && pat_match(g, t, head, l->next, pc + 1, nodes, b);
    }
    case PK_csvar:
      if (!l || !run_all(g, t, x->kids, x->nkids, first, nodes, b)) return 0;
      trn_bind(g, x->op, tnode_term(g, first), b);
      return pat_match(g, t, head, l->next, pc + 1, nodes, b);
    case PK_cgvar: {
      tnode* nd = nullptr;
      if (!l) return 0;
      bool same = getnd(g, *b, x->op, &nd) && nd == first;
      if (!same && !run_all(g, t, x->kids, x->nkids, first, nodes, b)) return 0;
      return pat_match(g, t, head, l->next, pc + 1, nodes, b);
    }
    case PK_slvar: {
      if (x->nkids == 0 && t->code[pc + 1].kind == PK_head) return lead_to_head(g, t, head, l, pc, nodes, b);
      // The fewest nodes that let the rest of the pattern match.
      if (pat_match(g, t, head, l, pc + 1, nodes, b)) {
        trn_bind(g, x->op, tnodelist_term(g, nullptr), b);
        return 1;
      }
      if (!l || !run_all(g, t, x->kids, x->nkids, first, nodes, b)) return 0;
      if (!pat_match(g, t, head, l->next, pc, nodes, b)) return 0;
      list* sofar = nullptr;
      getndl(g, *b, x->op, &sofar);
      trn_bind(g, x->op, tnodelist_term(g, Mklist(PR(g), first, sofar)), b);
      return 1;
    }
    default:
      return 0;
  }
}

// The forms that nest, after app_trans's step and depth.
int run_nested(sgh* g, TranTable* t, const TrnCode* x, tnode* cur, list** nodes, term** b) {
  TrnDepth depth(t);
  switch (x->kind) {
    case TK_op: return app1trans(g, x->op, cur, cur, x->args, x->nargs, nodes, b);
    case TK_tm: return pat_match(g, t, cur, cur->daughters, x->kids, nodes, b);
    case TK_and: return run_all(g, t, x->kids, x->nkids, cur, nodes, b);
    case TK_or:
      for (int k = 0; k < x->nkids; ++k)
        if (run_code(g, t, x->kids + k, cur, nodes, b)) return 1;
      return 0;
    case TK_xor:
      for (int k = 0; k < x->nkids; ++k)
        if (run_code(g, t, x->kids + k, cur, nodes, b)) return 0;
      return 1;
    case TK_if:
      if (run_code(g, t, x->kids, cur, nodes, b)) return run_code(g, t, x->kids + 1, cur, nodes, b);
      return x->nkids == 3 ? run_code(g, t, x->kids + 2, cur, nodes, b) : 1;
    case TK_cond:
      for (int k = 0; k < x->nkids; ++k) {
        const TrnCode* cl = &t->code[x->kids + k];
        if (run_code(g, t, cl->kids, cur, nodes, b)) return run_all(g, t, cl->kids + 1, cl->nkids - 1, cur, nodes, b);
      }
      return 1;
    case TK_d:
      if (!cur->daughters) return 0;
      for (list* l = cur->daughters; l; l = l->next)
        if (l->p != cur && run_all(g, t, x->kids, x->nkids, static_cast<tnode*>(l->p), nodes, b)) return 1;
      return 0;
    case TK_u:
      return cur->mother && run_all(g, t, x->kids, x->nkids, cur->mother, nodes, b);
    default:
      return 0;
  }
}

// app_trans on a decoded form: the same checks, step and depth first. The
// pool does not move while forms run: every entry is decoded before any
// runs (restructure).
inline int run_one(sgh* g, TranTable* t, const TrnCode* x, tnode* cur, list** nodes, term** b) {
  if (x->kind == TK_form) return app_trans(g, x->form, cur, nodes, b);
  // The depth app_trans would check; the three tests nest nothing.
  if (!cur || !trn_step(g) || t->depth >= kTrnMaxDepth) return 0;
  switch (x->kind) {
    case TK_th: return term_match(g, cur->term, x->arg, b);
    case TK_tf: return tf(g, cur, x->arg, b);
    case TK_ts: return ts(g, cur, x->arg, b);
    default: return run_nested(g, t, x, cur, nodes, b);
  }
}

int run_code(sgh* g, TranTable* t, int c, tnode* cur, list** nodes, term** b) {
  return run_one(g, t, &t->code[c], cur, nodes, b);
}

// app_andtrans on decoded forms.
int run_all(sgh* g, TranTable* t, int kids, int n, tnode* cur, list** nodes, term** b) {
  const TrnCode* x = &t->code[kids];
  for (int k = 0; k < n; ++k)
    if (!run_one(g, t, x + k, cur, nodes, b)) return 0;
  return 1;
}

}  // namespace

int do_transform(sgh* g, int i, list** nodes) {
  TranTable* t = trantable(g);
  term* body = t->bodies[i];
  if (t->first[i].body != body) decode_entry(t, i);
  const TrnFirst& f = t->first[i];
  int any = 0;
  for (bool again = true; again && !t->stopped && okstor(g);) {
    again = false;
    for (list* l = *nodes; l; l = l->next) {
      auto* n = static_cast<tnode*>(l->p);
      if (!n || n->done) continue;
      term* b = nullptr;
      int ok = f.kids < 0 ? app_andtrans(g, body, n, nodes, &b) : run_all(g, t, f.kids, f.nkids, n, nodes, &b);
      if (ok) {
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
  for (int i = 0; i < t->count; ++i)
    if (t->first[i].body != t->bodies[i]) decode_entry(t, i);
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
