// The slot-option test language: filltest dispatches on the operator of a
// test term; the feature, type and word operators read the filler phrase,
// rwd, st and sa change the fill's credit and cost, auxslot its added
// slots. Malformed terms fail with a message instead of looping or
// recursing without end.
#include "parser/filltest.h"

#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/output.h"
#include "base/chart.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "morph/semtype.h"
#include "parser/modacc.h"
#include "parser/ptpriv.h"
#include "base/sgh.h"

namespace qx {

namespace {

// Test terms are short; anything deeper or longer is a cycle or garbage.
constexpr int kMaxTestDepth = 200;
constexpr int kMaxOperands = 1000;

struct Fill {
  sgh* g;
  phrase* h;
  list** added;
  double* cost;
  double* credit;
  int depth;
  bool broken;  // a malformed part was met: the whole test fails
};

// Reports the first fault of a test and marks it failed.
int complain(Fill& c, const std::wstring& what) {
  if (!c.broken) Tell_error(c.g, 0, (L"*** filltest: " + what + L"\n").c_str());
  c.broken = true;
  return 0;
}
int badarity(Fill& c, int op, int n) {
  return complain(c, L"wrong number of operands (" + std::to_wstring(n) + L") for \"" + atint_st(c.g, op) + L"\"");
}

bool ispos(int a) { return a >= a_noun && a <= a_incomplete; }
bool islow(int a) { return a >= a_n && a <= a_lcase; }
bool isfeat(int a) { return a >= a_sg && a <= a_possmk; }

bool isnum(const term* t) { return isint(t) || isdouble(t); }

// Length of a proper list of at most max elements; -1 for a dotted,
// cyclic or longer one.
int tlength_bounded(const term* l, int max) {
  int n = 0;
  for (; l; l = cdr(l)) {
    if (!ispair(l) || n >= max) return -1;
    ++n;
  }
  return n;
}

int run(Fill& c, term* t, phrase* p);

// Every operand passes (want 1) or none does (want 0), in order.
int all(Fill& c, term* ops, phrase* p) {
  for (; ops; ops = cdr(ops))
    if (!run(c, car(ops), p)) return 0;
  return 1;
}
int any(Fill& c, term* ops, phrase* p) {
  for (; ops; ops = cdr(ops))
    if (run(c, car(ops), p)) return 1;
  return 0;
}

int op_st(Fill& c, term* ops, int n, phrase* p) {
  cst type = ttext(c.g, car(ops));
  int yes = type && Isa(c.g, p, type);
  if (n == 1) return yes;
  term* x = cadr(ops);
  if (isnum(x)) {
    if (yes)
      *c.credit += term_num(x);
    else if (n >= 3)
      *c.credit += term_num(car(cddr(ops)));
    return 1;
  }
  if (yes) return 1;
  for (term* r = cddr(ops); r; r = cdr(r)) {
    cst ty = ttext(c.g, car(r));
    if (!ty || !Isa(c.g, p, ty)) return 0;
  }
  return 1;
}

int op_fe(Fill& c, term* ops, phrase* p) {
  for (; ops; ops = cdr(ops)) {
    int a = t_a(car(ops));
    if (isfeat(a) && !Hasffea(c.g, &p->fea, a)) return 0;
  }
  return 1;
}

bool head_cite_in(sgh* g, const phrase* p, term* ops) {
  cst cit = p->head ? p->head->cit : nullptr;
  for (; ops; ops = cdr(ops))
    if (wseq(ttext(g, car(ops)), cit)) return true;
  return false;
}

int op_sn(Fill& c, term* ops, phrase* p) {
  cst s = p->head ? p->head->sense : nullptr;
  for (; ops; ops = cdr(ops))
    if (wseq(ttext(c.g, car(ops)), s)) return 1;
  return 0;
}

int op_rwd(Fill& c, term* ops) {
  double d = 0.0;
  if (!getdblint(car(ops), &d)) d = 0.0;
  *c.credit += d;
  return 1;
}

int op_auxslot(Fill& c, term* ops) {
  term* u = car(ops);
  if (!isuterm(u, a_auxslot) || !t_u(u)) return 0;
  *c.added = Mklist(PR(c.g), t_u(u), *c.added);
  return 1;
}

// The lower-case text of word n (null outside 1..N).
cst lcword_at(sgh* g, int n) {
  const token* t = n >= 1 && n <= g->chart.nwords ? g->chart.wtok[n] : nullptr;
  return t ? t->lcword : nullptr;
}

int op_wds(Fill& c, term* ops, int n, phrase* p) {
  if (n != p->rb - p->lb) return 0;
  for (int k = p->lb + 1; ops; ops = cdr(ops), ++k)
    if (!wseq(lcword_at(c.g, k), ttext(c.g, car(ops)))) return 0;
  return 1;
}

// Words from the head outwards (step -1 before it, +1 after it) have the
// texts of the list and lie within the phrase.
int ph_side(Fill& c, term* words, int h, int step, phrase* p) {
  if (words && !ispair(words)) return complain(c, L"\"ph\" wants lists of words");
  int k = h + step;
  for (term* w = words; w; w = cdr(w), k += step) {
    if (!ispair(w)) return complain(c, L"\"ph\" wants lists of words");
    if (k <= p->lb || k > p->rb || !wseq(lcword_at(c.g, k), ttext(c.g, car(w)))) return 0;
  }
  return 1;
}

int op_ph(Fill& c, term* ops, phrase* p) {
  int h = p->head ? p->head->wid : 0;
  if (h > c.g->chart.nwords) return 0;
  if (!wseq(p->head ? p->head->cit : nullptr, ttext(c.g, car(ops)))) return 0;
  return ph_side(c, cadr(ops), h, -1, p) && ph_side(c, car(cddr(ops)), h, 1, p);
}

#ifdef QX_SRC_ES
// (if c1 t1 c2 t2 ... [e]): a condition without its test gives its own value.
int op_if(Fill& c, term* ops, phrase* p) {
  while (ops) {
    term* cond = car(ops);
    term* then = cdr(ops);
    if (!then) return run(c, cond, p);
    if (run(c, cond, p)) return run(c, car(then), p);
    ops = cdr(then);
  }
  return 1;
}

int op_d(Fill& c, term* ops, phrase* p) {
  phrase* x = nullptr;
  int pos = feapos(&p->fea);
  if (!(pos == a_prep && rmodph(p, a_objprep, &x)) && !(pos == a_subconj && rmodph(p, a_sccomp, &x))) return 0;
  return x && all(c, ops, x);
}

int op_lone(Fill& c, term* ops, phrase* p) {
  if (!head_cite_in(c.g, p, ops)) return 1;
  return !p->lmods && !p->rmods;
}
#endif

// Operand counts: min, max (-1: no bound).
struct Arity {
  int op, lo, hi;
};
const Arity kArity[] = {{a_st, 1, -1}, {a_rwd, 1, 1}, {a_auxslot, 1, 1}, {a_ph, 1, 3}};

bool arity_ok(Fill& c, int op, int n) {
  for (const Arity& a : kArity)
    if (a.op == op && (n < a.lo || (a.hi >= 0 && n > a.hi))) return badarity(c, op, n);
  return true;
}

// One operator term; n is the checked operand count.
int dispatch(Fill& c, int op, term* ops, int n, phrase* p) {
  switch (op) {
    case a_st: return op_st(c, ops, n, p);
    case a_fe: return op_fe(c, ops, p);
    case a_f: return testsgf(c.g, ops, &p->fea, p);
    case a_nf: return testnsgf(c.g, ops, &p->fea, p);
    case a_of: return testosgf(c.g, ops, &p->fea, p);
    case a_hd: return head_cite_in(c.g, p, ops);
    case a_sn: return op_sn(c, ops, p);
    case a_wds: return op_wds(c, ops, n, p);
    case a_ph: return op_ph(c, ops, p);
    case a_sa:
    case a_ev: return testsa(c.g, ops, c.cost);
    case a_rwd: return op_rwd(c, ops);
    case a_auxslot: return op_auxslot(c, ops);
    case a_op_and: return all(c, ops, p);
    case a_op_or: return any(c, ops, p);
    case a_op_xor: return !any(c, ops, p);
#ifdef QX_SRC_ES
    case a_if: return op_if(c, ops, p);
    case a_d: return op_d(c, ops, p);
    case a_lone: return op_lone(c, ops, p);
#endif
  }
  return complain(c, std::wstring(L"unknown operator \"") + atint_st(c.g, op) + L"\"");
}

int run(Fill& c, term* t, phrase* p) {
  if (c.broken) return 0;
  if (!t) return 1;
  if (!ispair(t)) {
    int a = t_a(t);
    if (isfeat(a) && Hasffea(c.g, &p->fea, a)) return 1;
    cst type = ttext(c.g, t);
    return type && Isa(c.g, p, type);
  }
  if (c.depth >= kMaxTestDepth) return complain(c, L"test term nested too deeply (a cycle?)");
  int n = tlength_bounded(cdr(t), kMaxOperands);
  if (n < 0) return complain(c, L"operand list is cyclic, dotted or too long");
  if (!isatom(car(t))) return complain(c, L"test term does not begin with an operator");
  int op = car(t)->n;
  if (!arity_ok(c, op, n)) return 0;
  ++c.depth;
  int r = dispatch(c, op, cdr(t), n, p);
  --c.depth;
  return c.broken ? 0 : r;
}

}  // namespace

int filltest(sgh* g, term* t, phrase* f, phrase* h, list** added, double* cost, double* credit) {
  if (!t) return 1;
  if (!f) return 0;
  list* scratch_added = nullptr;
  double scratch_cost = 0.0, scratch_credit = 0.0;
  Fill c{g, h, added ? added : &scratch_added, cost ? cost : &scratch_cost, credit ? credit : &scratch_credit, 0,
         false};
  list* added0 = *c.added;
  double cost0 = *c.cost, credit0 = *c.credit;
  int r = run(c, t, f);
  if (!c.broken) return r;
  // A malformed test changes nothing of the fill.
  *c.added = added0;
  *c.cost = cost0;
  *c.credit = credit0;
  return 0;
}

// ---- f, nf, of ----

namespace {
// 1 holds, 0 does not, -1 not tested (a low feature in nf and of).
int holds(sgh* g, const term* a, const feaset* fs, phrase* p, bool lowtested) {
  int at = t_a(a);
  if (ispos(at)) return feapos(fs) == at;
  if (isfeat(at)) return Hasffea(g, fs, at);
  if (islow(at) && !lowtested) return -1;
  cst type = ttext(g, a);
  return type && Isa(g, p, type);
}
}  // namespace

int testsgf(sgh* g, term* ops, const feaset* fs, phrase* p) {
  for (; ops; ops = cdr(ops))
    if (holds(g, car(ops), fs, p, true) != 1) return 0;
  return 1;
}

int testnsgf(sgh* g, term* ops, const feaset* fs, phrase* p) {
  for (; ops; ops = cdr(ops))
    if (holds(g, car(ops), fs, p, false) == 1) return 0;
  return 1;
}

int testosgf(sgh* g, term* ops, const feaset* fs, phrase* p) {
  for (; ops; ops = cdr(ops))
    if (holds(g, car(ops), fs, p, false) == 1) return 1;
  return 0;
}

// ---- Option tests ----

namespace {
// Every preposition of the filler's head is in the option's list.
bool preps_ok(const slotopt* o, const phrase* f) {
  const list* cits = f->head ? f->head->cits : nullptr;
  for (; cits; cits = cits->next)
    if (!stmember(cits->s, o->preps)) return false;
  return true;
}
}  // namespace

namespace {
#ifdef QX_SRC_ES
[[gnu::noinline]] int tested_fill(sgh* g, slotopt* o, phrase* f, phrase* h, list** added, double* cost, double* credit) {
  if (o->preps && !preps_ok(o, f)) return 0;
  if (!o->test) return 1;
  return filltest(g, o->test, f, h, added, cost, credit);
}
#else
// The English-source library lets a matching preposition list stand for
// the test term, and an option with a list but no test fails otherwise.
[[gnu::noinline]] int tested_fill(sgh* g, slotopt* o, phrase* f, phrase* h, list** added, double* cost, double* credit) {
  if (o->preps && preps_ok(o, f)) return 1;
  if (!o->test) return 0;
  return filltest(g, o->test, f, h, added, cost, credit);
}
#endif
}  // namespace

// Most options have neither a preposition list nor a test: that answer
// comes without the frame of the tested one.
int ofilltest(sgh* g, slotopt* o, phrase* f, phrase* h, list** added, double* cost, double* credit) {
  if (!o || !f) return 0;
  if (!o->preps && !o->test) return 1;
  return tested_fill(g, o, f, h, added, cost, credit);
}

int opttest(sgh* g, slot* s, int opt, phrase* f, phrase* h) {
  if (!s) return 0;
  for (const list* l = s->opts; l; l = l->next) {
    auto* o = static_cast<slotopt*>(l->p);
    list* added = nullptr;
    double cost = 0.0, credit = 0.0;
    if (o && o->optat == opt && ofilltest(g, o, f, h, &added, &cost, &credit)) return 1;
  }
  return 0;
}

}  // namespace qx
