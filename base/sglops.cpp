// The rule language's built-in predicates (matching, string patterns,
// printing, arithmetic, comparison, list elements) and the calculator.
#include <cmath>
#include <cstdint>
#include <cwchar>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/sgl.h"
#include "base/term.h"

namespace qx {

namespace {

int tmatch0(sgh* g, term* args, term* e, void*, void*) { return tmatch(g, car(args), e, cadr(args), e); }

int tsteq(sgh* g, term* args, term* e, void*, void*) {
  term* x = car(args);
  term* p = cadr(args);
  // With a variable first, the goal works in the other direction: the text is built from the
  // pattern and stored as the variable's value. This branch succeeds whether or not the value was
  // set.
  if (ispvar(x)) {
    if (getv(x->n, e)) {
      term* s = rnew<term>(PR(g));
      s->tag = T_STRING;
      s->s = stbuild(g, p, e);
      setv(x->n, s, e);
    }
    return 1;
  }
  term* xi = tinst(g, x, e);
  // Only strings and atoms have text here; a number or a list makes the goal fail.
  cst text = isstring(xi) ? xi->s : isatom(xi) ? atint_st(g, xi->n) : nullptr;
  if (!text) return 0;
  // A single pattern element may be written without a list around it; stmatch is always given a
  // list.
  if (p && !ispair(p)) p = Cons(PR(g), p, nullptr);
  term* local = e;  // bindings added here last for this goal only
  return stmatch(g, text, p, &local);
}

int tprt_op(sgh* g, term* args, term* e, void*, void*) { return tprt(g, args, e); }
int tprtnl_op(sgh* g, term* args, term* e, void*, void*) { return tprtnl(g, args, e); }

// A number of the arithmetic: an int until the first double is seen.
struct Num {
  bool dbl = false;
  int32_t i = 0;
  double d = 0;
  double val() const { return dbl ? d : static_cast<double>(i); }
};

// Instantiates first, so a variable bound to a number serves as well as the number itself. On
// failure *n is untouched.
int getnum(sgh* g, term* t, term* e, Num* n) {
  term* x = tinst(g, t, e);
  if (isint(x)) {
    *n = Num{false, x->n, 0};
    return 1;
  }
  if (isdouble(x)) {
    *n = Num{true, 0, x->d};
    return 1;
  }
  return 0;
}

// Keeps the low 32 bits, so 2147483647 + 1 becomes -2147483648. The callers compute in 64 bits,
// where sums and even products of two 32-bit values fit, and so avoid signed overflow.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

enum class Op { add, sub, mul, div };

// acc op x; 0 for a zero divisor.
int apply(Op op, Num* acc, const Num& x) {
  // Tested before the split into integer and double arithmetic, so neither path below ever divides
  // by zero.
  if (op == Op::div && (x.dbl ? x.d == 0 : x.i == 0)) return 0;
  // Integer arithmetic lasts until a double appears, which makes the order of operands matter:
  // dividing 7 by 2 and then by 0.5 gives 3 and then 6.0, while 7 by 0.5 and then by 2 gives 14.0
  // and then 7.0.
  if (!acc->dbl && !x.dbl) {
    int64_t a = acc->i, b = x.i;
    switch (op) {
      case Op::add: acc->i = wrap(a + b); break;
      case Op::sub: acc->i = wrap(a - b); break;
      case Op::mul: acc->i = wrap(a * b); break;
      case Op::div: acc->i = wrap(a / b); break;  // truncates; INT_MIN / -1 wraps
    }
    return 1;
  }
  double a = acc->val(), b = x.val();
  switch (op) {
    case Op::add: a += b; break;
    case Op::sub: a -= b; break;
    case Op::mul: a *= b; break;
    case Op::div: a /= b; break;
  }
  *acc = Num{true, 0, a};
  return 1;
}

// (op r x1 x2 ...): the result matched as r.
int arith(sgh* g, term* args, term* e, Op op) {
  term* r = car(args);
  term* xs = cdr(args);
  Num acc;
  int n = tlength(xs);
  // With no operands a sum or difference is 0 and a product is 1, while a quotient fails.
  if (n == 0) {
    if (op == Op::div) return 0;
    acc.i = op == Op::mul ? 1 : 0;
  } else {
    Num first;
    if (!getnum(g, xs->car, e, &first)) return 0;
    // A single operand of minus is negated. The negation is done in 64 bits because the smallest
    // int has no positive counterpart in 32.
    if (n == 1 && op == Op::sub) {
      acc = first.dbl ? Num{true, 0, -first.d} : Num{false, wrap(-static_cast<int64_t>(first.i)), 0};
    } else if (n == 1 && op == Op::div) {
      // A single operand of slash gives its reciprocal: 4.0 yields 0.25, but the integer 4 yields
      // 0 by truncation. Zero yields 0 here, whereas a zero divisor in the chain below makes the
      // goal fail.
      if (first.dbl) acc = Num{true, 0, first.d == 0 ? 0.0 : 1.0 / first.d};
      else acc = Num{false, first.i == 0 ? 0 : 1 / first.i, 0};
    } else {
      acc = first;
      for (term* t = xs->cdr; ispair(t); t = t->cdr) {
        Num x;
        if (!getnum(g, t->car, e, &x) || !apply(op, &acc, x)) return 0;
      }
    }
  }
  term* res = acc.dbl ? Dbl_t(PR(g), acc.d) : Int_t(PR(g), acc.i);
  // Matching, rather than assigning, lets the same goal give r a value or check one it already
  // has.
  return tmatch(g, r, e, res, e);
}

int tplus(sgh* g, term* a, term* e, void*, void*) { return arith(g, a, e, Op::add); }
int tminus(sgh* g, term* a, term* e, void*, void*) { return arith(g, a, e, Op::sub); }
int ttimes(sgh* g, term* a, term* e, void*, void*) { return arith(g, a, e, Op::mul); }
int tdivide(sgh* g, term* a, term* e, void*, void*) { return arith(g, a, e, Op::div); }

// -1, 0, 1 in *c; 0 when either argument is no number.
int compare(sgh* g, term* args, term* e, int* c) {
  Num a, b;
  if (!getnum(g, car(args), e, &a) || !getnum(g, cadr(args), e, &b)) return 0;
  // Two comparisons are used in place of a subtraction, which could overflow: 2000000000 against
  // -2000000000 differs by more than an int holds. Mixed operands are compared as doubles, which
  // represent each 32-bit int exactly.
  if (!a.dbl && !b.dbl) *c = (a.i > b.i) - (a.i < b.i);
  else *c = (a.val() > b.val()) - (a.val() < b.val());
  return 1;
}

int tlt(sgh* g, term* a, term* e, void*, void*) {
  int c;
  // c is set only when compare succeeds, so the order of the two tests matters; the three
  // predicates below rely on the same.
  return compare(g, a, e, &c) && c < 0;
}
int tle(sgh* g, term* a, term* e, void*, void*) {
  int c;
  return compare(g, a, e, &c) && c <= 0;
}
int tgt(sgh* g, term* a, term* e, void*, void*) {
  int c;
  return compare(g, a, e, &c) && c > 0;
}
int tge(sgh* g, term* a, term* e, void*, void*) {
  int c;
  return compare(g, a, e, &c) && c >= 0;
}

// (elem x l n): x matches element n of l, counting from 0.
int telem(sgh* g, term* args, term* e, void*, void*) {
  term* l = tinst(g, cadr(args), e);
  term* n = tinst(g, car(cddr(args)), e);
  if (!isint(n) || n->n < 0) return 0;
  // For a list of three, n = 2 takes two steps and stops at the last element, while n = 3 runs off
  // the end and fails below.
  for (int i = n->n; i > 0 && ispair(l); --i) l = l->cdr;
  if (!ispair(l)) return 0;
  return tmatch(g, car(args), e, l->car, e);
}

}  // namespace

int init_sgl(sgh* g) {
  // The tables come first because sgl_app records its active calls in them.
  if (!init_gramtabs(g)) return 0;
  struct {
    int atom;
    sglop op;
  } ops[] = {{a_op_eq, tmatch0}, {a_steq, tsteq},   {a_prt, tprt_op},   {a_prtnl, tprtnl_op}, {a_op_plus, tplus},
             {a_op_minus, tminus}, {a_op_star, ttimes}, {a_op_slash, tdivide}, {a_op_lt, tlt}, {a_op_le, tle},
             {a_op_gt, tgt},     {a_op_ge, tge},    {a_elem, telem}};
  // cdefpred refuses atoms outside the table, so the atom table and its definition array must be
  // set up before this runs.
  for (auto& o : ops)
    if (!cdefpred(g, o.atom, o.op)) return 0;
  return 1;
}

// ---- calculator ----

namespace {

// Null for a term that is neither atom nor string, which callers treat as having no name.
cst headname(sgh* g, const term* h) {
  if (isatom(h)) return atint_st(g, h->n);
  if (isstring(h)) return h->s;
  return nullptr;
}

// Names are compared exactly, including case. The trigonometric functions work in radians, as in
// the standard library.
double (*mathfn(cst name))(double) {
  static const struct {
    const wchar_t* name;
    double (*fn)(double);
  } fns[] = {{L"log", std::log},   {L"log10", std::log10}, {L"exp", std::exp},   {L"sin", std::sin},
             {L"cos", std::cos},   {L"tan", std::tan},     {L"asin", std::asin}, {L"acos", std::acos},
             {L"atan", std::atan}, {L"ceil", std::ceil},   {L"floor", std::floor}};
  for (auto& f : fns)
    if (std::wcscmp(f.name, name) == 0) return f.fn;
  return nullptr;
}

// x1 ** (x2 ** (... xn)): the operator associates to the right.
double powchain(sgh* g, term* xs) {
  double v = tcalc(g, car(xs));
  if (ispair(cdr(xs))) v = std::pow(v, powchain(g, cdr(xs)));
  return v;
}

double calclist(sgh* g, term* t) {
  cst name = headname(g, t->car);
  if (!name) return 0;
  double (*fn)(double) = mathfn(name);
  // "**" is no atom in the English-source library; its text still counts.
  bool pw = std::wcscmp(name, L"**") == 0;
  // A string as operator counts only for the functions and "**"; the four basic operators must be
  // atoms, otherwise the value is 0.
  if (isstring(t->car) && !fn && !pw) return 0;
  term* xs = t->cdr;
  if (pw) return ispair(xs) ? powchain(g, xs) : 0;
  // A missing first operand counts as 0, so "*" without operands gives 0 here, unlike the 1 that
  // arith produces.
  double v = ispair(xs) ? tcalc(g, xs->car) : 0;
  term* rest = cdr(xs);
  // Functions use the first operand only; any further ones are not evaluated.
  if (fn) return fn(v);
  if (!std::wcscmp(name, L"+")) {
    for (; ispair(rest); rest = rest->cdr) v += tcalc(g, rest->car);
  } else if (!std::wcscmp(name, L"*")) {
    for (; ispair(rest); rest = rest->cdr) v *= tcalc(g, rest->car);
  } else if (!std::wcscmp(name, L"-")) {
    if (!ispair(rest)) return -v;
    for (; ispair(rest); rest = rest->cdr) v -= tcalc(g, rest->car);
  } else if (!std::wcscmp(name, L"/")) {
    // The reciprocal of a single operand; 0 stays 0, so no infinity arises from it.
    if (!ispair(rest)) return v != 0 ? 1 / v : v;
    for (; ispair(rest); rest = rest->cdr) {
      double d = tcalc(g, rest->car);
      if (d != 0) v /= d;  // zero divisors are skipped
    }
  }
  return v;
}

}  // namespace

double tcalc(sgh* g, term* t) {
  if (isint(t)) return t->n;
  if (isdouble(t)) return t->d;
  if (ispair(t)) {
    // Nested terms recurse through here, so they use the same depth bound as goals in sgl1; past
    // it a term counts as 0.
    if (!sgl_enter(g)) return 0;
    double v = calclist(g, t);
    sgl_leave(g);
    return v;
  }
  cst name = headname(g, t);
  // The arc sine of 1 is half of pi.
  if (name && !std::wcscmp(name, L"pi")) return 2 * std::asin(1.0);
  if (name && !std::wcscmp(name, L"e")) return 2.718281828459045;
  return 0;
}

}  // namespace qx
