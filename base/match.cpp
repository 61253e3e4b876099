// Two-sided term matching, instantiation, string patterns and predicate
// binding lists for the rule language.
#include "base/match.h"

#include <cstdio>
#include <cwchar>
#include <string>

#include "base/atom.h"
#include "base/feas.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"

namespace qx {

// Matches terms and text of a rule language against patterns, binding variables in environment
// lists as it goes. The recursive matchers, tinst and mkalistb hold a Level, which counts one step
// in g->gtabs->depth and gives it back at scope exit; beyond kSglMaxDepth a match fails and tinst
// gives null. The depth belongs to the session, so nesting entered elsewhere through sgl_enter
// uses up the same allowance. A value may carry its own environment, so varval hands a term and
// its environment on together. Bindings made before a failure stay in place.
int sgl_enter(sgh* g) {
  if (!g->gtabs && !init_gramtabs(g)) return 1;  // no state: no guard
  if (g->gtabs->depth >= kSglMaxDepth) {
    std::fprintf(stderr, "*** sgl: nesting deeper than %d levels; the goal fails.\n", kSglMaxDepth);
    return 0;
  }
  ++g->gtabs->depth;
  return 1;
}

void sgl_leave(sgh* g) {
  if (g->gtabs && g->gtabs->depth > 0) --g->gtabs->depth;
}

namespace {

// Leaves one level of nesting when it goes out of scope.
struct Level {
  sgh* g;
  bool ok;
  explicit Level(sgh* gg) : g(gg), ok(sgl_enter(gg)) {}
  ~Level() {
    // A refused entry counted nothing, so leaving it would take a level from an outer caller.
    if (ok) sgl_leave(g);
  }
};

// The value of variable v in e as a (term, environment) pair; an epair is
// opened. An unbound variable gives null.
void varval(const term* v, term* e, term** t, term** f) {
  term* x = valv(v->n, e);
  // An epair names the environment its term must be read in; any other value is read on in e.
  if (isepair(x)) {
    *t = x->car;
    *f = x->cdr;
  } else {
    *t = x;
    *f = e;
  }
}

term* instval(sgh* g, const term* v, term* e) {
  term *t, *f;
  varval(v, e, &t, &f);
  return tinst(g, t, f);
}

// A string term holding s itself (no escape processing).
term* strterm(sgh* g, st s) {
  term* t = rnew<term>(PR(g));
  t->tag = T_STRING;
  t->s = s;
  return t;
}

int texteq(sgh* g, const term* atom, cst s) { return std::wcscmp(A_st(g, SR(g), atom->n), s) == 0; }

// Step 6 of matching: atomic terms.
int atomic_match(sgh* g, term* a, term* b) {
  // Two nulls are settled earlier in tmatch1, so a null here faces a real term and fails.
  if (!a || !b) return 0;
  switch (a->tag) {
    // Atoms and strings match by spelling across the two types, while two atoms need only equal
    // numbers.
    case T_ATOM:
      return (isatom(b) && b->n == a->n) || (isstring(b) && texteq(g, a, b->s));
    case T_STRING:
      return (isstring(b) && std::wcscmp(a->s, b->s) == 0) || (isatom(b) && texteq(g, b, a->s));
    // Numbers match across types by value: int 3 equals double 3.0, but not 3.5.
    case T_INT:
      return (isint(b) && b->n == a->n) || (isdouble(b) && b->d == static_cast<double>(a->n));
    case T_DOUBLE:
      return (isdouble(b) && b->d == a->d) || (isint(b) && a->d == static_cast<double>(b->n));
    default:
      return 0;
  }
}

int tmatch1(sgh* g, term* a, term* ea, term* b, term* eb) {
  term *t, *f;
  // Value variables are replaced before the other tests, so the rest works on their values, each
  // read in its own environment.
  if (issvar(a)) {
    varval(a, ea, &t, &f);
    return tmatch(g, t, f, b, eb);
  }
  if (issvar(b)) {
    varval(b, eb, &t, &f);
    return tmatch(g, a, ea, t, f);
  }
  // A binding variable without a binding receives nothing; still true.
  if (ispvar(a)) {
    // The term is instantiated before it is stored, so the binding can be read without the other
    // side's environment.
    if (getv(a->n, ea)) setv(a->n, tinst(g, b, eb), ea);
    return 1;
  }
  if (ispvar(b)) {
    if (getv(b->n, eb)) setv(b->n, tinst(g, a, ea), eb);
    return 1;
  }
  if (!a) {
    if (!b) return 1;
    // A run can be empty, so it is bound to null and the rest of the pattern must also accept an
    // empty list.
    if (ispair(b) && ispslvar(b->car)) {
      setv(b->car->n, nullptr, eb);
      return tmatch(g, nullptr, ea, b->cdr, eb);
    }
    return 0;
  }
  if (!ispair(a) || !ispair(b)) return atomic_match(g, a, b);
  term* hb = b->car;
  if (ispslvar(hb)) {
    // The run takes the shortest prefix of a that lets the rest match.
    if (tmatch(g, a, ea, b->cdr, eb)) {
      setv(hb->n, nullptr, eb);
      return 1;
    }
    // The pattern stays whole while a loses one element. Each successful return puts its element
    // in front of the run, so v grows from null to (y), then (x y).
    if (tmatch(g, a->cdr, ea, b, eb)) {
      if (getv(hb->n, eb)) {
        term* run = Cons(PR(g), tinst(g, a->car, ea), instval(g, hb, eb));
        setv(hb->n, run, eb);
      }
      return 1;
    }
    return 0;
  }
  if (isslvar(hb)) {
    // The value's elements are put in front of the remaining pattern and matched as if written
    // there; a value that is not a pair fails.
    term* x = instval(g, hb, eb);
    if (!ispair(x)) return 0;
    return tmatch(g, a, ea, Tconc(PR(g), x, b->cdr), eb);
  }
  // The head goes first, so its bindings are visible to the tail. The tail is a nested tmatch, so
  // a long list uses one level for each element matched this way.
  return tmatch(g, a->car, ea, hb, eb) && tmatch(g, a->cdr, ea, b->cdr, eb);
}

}  // namespace

int tmatch(sgh* g, term* a, term* ea, term* b, term* eb) {
  Level lv(g);
  if (!lv.ok) return 0;
  return tmatch1(g, a, ea, b, eb);
}

term* tinst(sgh* g, term* t, term* e) {
  if (!t) return nullptr;
  if (issvar(t)) {
    Level lv(g);
    return lv.ok ? instval(g, t, e) : nullptr;
  }
  // Other terms are returned as they are, shared with the input and not copied.
  if (!ispair(t)) return t;
  // The loop below follows the cdr chain itself, so list length adds no nesting; only inner lists
  // and variables do.
  Level lv(g);
  if (!lv.ok) return nullptr;
  term* head = nullptr;
  // tail points at the field the next cell goes into, which keeps the order without a final
  // reversal.
  term** tail = &head;
  for (; ispair(t); t = t->cdr) {
    term* h = t->car;
    if (isslvar(h)) {
      term* x = instval(g, h, e);
      if (!ispair(x)) {
        if (x) {  // a value that is no list stands for itself
          *tail = Cons(PR(g), x, nullptr);
          tail = &(*tail)->cdr;
        }
        // A null value adds no cell, so (a *v b) gives (a b).
        continue;
      }
      // The spliced cells are made anew, since linking the value in directly would make later
      // appends change it.
      for (; ispair(x); x = x->cdr) {
        *tail = Cons(PR(g), x->car, nullptr);
        tail = &(*tail)->cdr;
      }
      continue;
    }
    *tail = Cons(PR(g), tinst(g, h, e), nullptr);
    tail = &(*tail)->cdr;
  }
  *tail = tinst(g, t, e);  // the end of a dotted list
  return head;
}

term* altinst(sgh* g, term* bl, term* e) {
  term* head = nullptr;
  term** tail = &head;
  for (; ispair(bl); bl = bl->cdr) {
    term* b = bl->car;
    *tail = Cons(PR(g), iCons(PR(g), icar(b), tinst(g, icdr(b), e)), nullptr);
    tail = &(*tail)->cdr;
  }
  return head;
}

// ---- string patterns ----

namespace {

// The text a pattern element stands for: a string's text or an atom's
// written name; null for anything else.
cst elemtext(sgh* g, const term* x) {
  if (isstring(x)) return x->s;
  if (isatom(x)) return A_st(g, SR(g), x->n);
  return nullptr;
}

int stmatch1(sgh* g, cst s, term* p, term** e) {
  // A used-up pattern matches only at the end of the text, so a pattern must cover the whole
  // string.
  if (!p) return *s == 0;
  if (!ispair(p)) return 0;
  term* h = p->car;
  term* rest = p->cdr;
  if (ispvar(h)) {
    // A binding variable takes exactly one character and so fails on empty text.
    if (!*s) return 0;
    Setvn(PR(g), h->n, strterm(g, Chst(SR(g), *s)), e);
    return stmatch(g, s + 1, rest, e);
  }
  if (issvar(h) || isslvar(h)) {
    cst text = elemtext(g, instval(g, h, *e));
    // The variable's text must be a prefix of what is left; matching goes on right behind it.
    if (!text || !stinit(text, s)) return 0;
    return stmatch(g, s + std::wcslen(text), rest, e);
  }
  if (ispslvar(h)) {
    // The shortest run is tried first. For "abc" against (>*v "c"), the rest first matches at c,
    // where v becomes "".
    if (stmatch(g, s, rest, e)) {
      Setvn(PR(g), h->n, strterm(g, emptyst()), e);
      return 1;
    }
    // Stops the retry at the terminator; s + 1 would be outside the string.
    if (!*s) return 0;
    if (!stmatch(g, s + 1, p, e)) return 0;
    term* cur = valv(h->n, *e);
    // On the way back each skipped character is put in front of the value: "" becomes "b", then
    // "ab".
    Setvn(PR(g), h->n, strterm(g, Cstcat(SR(g), *s, isstring(cur) ? cur->s : emptyst())), e);
    return 1;
  }
  if (isbasetm(h)) {
    st text = Aterm_st(g, 1, SR(g), h);
    if (!stinit(text, s)) return 0;
    return stmatch(g, s + std::wcslen(text), rest, e);
  }
  return 0;
}

void build(sgh* g, std::wstring& o, term* p, term* e, int level) {
  // The level is counted by argument here, not by Level; deeper parts add no text instead of
  // failing the whole string.
  if (!p || level > kSglMaxDepth) return;
  switch (p->tag) {
    case T_STRING:
      o += p->s;
      return;
    case T_ATOM:
      o += A_st(g, SR(g), p->n);
      return;
    case T_INT:
      o += std::to_wstring(p->n);
      return;
    case T_SVAR:
    case T_SLVAR: {
      term *t, *f;
      varval(p, e, &t, &f);
      build(g, o, t, f, level + 1);
      return;
    }
    case T_PAIR:
      // Parts are joined without separators: ("a" 12 "b") gives a12b.
      for (; ispair(p); p = p->cdr) build(g, o, p->car, e, level + 1);
      return;
    default:
      return;
  }
}

}  // namespace

int stmatch(sgh* g, cst s, term* p, term** e) {
  Level lv(g);
  if (!lv.ok) return 0;
  return stmatch1(g, s ? s : emptyst(), p, e);
}

st stbuild(sgh* g, term* p, term* e) {
  // The text grows outside the string region because A_st is given that region during the walk.
  std::wstring o;
  build(g, o, p, e, 0);
  return Mkst(SR(g), o.c_str());
}

// ---- binding lists ----

void mkalistb(sgh* g, BRegion* r, term** bl, term* t) {
  Level lv(g);
  if (!lv.ok) return;
  // The loop takes the tail and recursion the head. A non-pair, whether the whole term or a dotted
  // end, is checked once and ends the walk.
  for (; t; t = t->cdr) {
    if (!ispair(t)) {
      if ((issvar(t) || isslvar(t) || ispvar(t) || isgvar(t)) && !getv(t->n, *bl)) {
        term** tail = bl;
        while (*tail) tail = &(*tail)->cdr;
        *tail = Cons(r, iCons(r, t->n, nullptr), nullptr);
      }
      return;
    }
    mkalistb(g, r, bl, t->car);
  }
}

term* mkalist(sgh* g, BRegion* r, term* params, term* goals) {
  // Parameters come first and in their own order; mkalistb then adds just those goal variables
  // that have no cell yet.
  term* bl = nullptr;
  term** tail = &bl;
  for (term* p = params; ispair(p); p = p->cdr) {
    if (!issvar(p->car)) {
      str a = Mksts(&g->scratch, Term_st(g, SR(g), params));
      str b = Mksts(&g->scratch, Term_st(g, SR(g), p->car));
      std::fprintf(stderr, "***mkalist: The variable list %s has a non-variable: %s\n", a, b);
      return nullptr;
    }
    *tail = Cons(r, iCons(r, p->car->n, nullptr), nullptr);
    tail = &(*tail)->cdr;
  }
  mkalistb(g, r, &bl, goals);
  return bl;
}

// ---- single-environment matchers ----

int t_match(sgh* g, term* a, term* b, term** e) {
  Level lv(g);
  if (!lv.ok) return 0;
  // Both sides share *e and a variable is replaced by its value once, without opening an epair as
  // varval does.
  if (issvar(a)) a = valv(a->n, *e);
  if (issvar(b)) b = valv(b->n, *e);
  if (ispvar(a)) {
    Setvn(PR(g), a->n, b, e);
    return 1;
  }
  if (ispvar(b)) {
    Setvn(PR(g), b->n, a, e);
    return 1;
  }
  if (!a || !b) return !a && !b;
  if (isatom(a)) return isatom(b) && a->n == b->n;
  if (isstring(a)) return isstring(b) && std::wcscmp(a->s, b->s) == 0;
  if (ispair(a) && ispair(b)) return t_match(g, a->car, b->car, e) && t_match(g, a->cdr, b->cdr, e);
  return 0;
}

int tmatst(sgh* g, term* p, cst s, term** e) {
  if (isstring(p)) return std::wcscmp(p->s, s) == 0;
  if (isatom(p)) return std::wcscmp(A_st(g, SR(g), p->n), s) == 0;
  if (issvar(p)) {
    term* v = valv(p->n, *e);
    return isstring(v) && std::wcscmp(v->s, s) == 0;
  }
  // A binding variable accepts whatever string comes and stores it as a new string term.
  if (ispvar(p)) {
    Setvn(PR(g), p->n, strterm(g, Mkst(SR(g), s)), e);
    return 1;
  }
  return 0;
}

int tmatlst(sgh* g, term* pl, cst s, term** e) {
  // The list holds alternatives, not a sequence: the first element that matches s decides, and its
  // binding stays.
  for (; ispair(pl); pl = pl->cdr)
    if (tmatst(g, pl->car, s, e)) return 1;
  return 0;
}

int tmateq(sgh* g, term* p, int atom, term** e) {
  if (isatom(p)) return p->n == atom;
  if (issvar(p)) return ateq(valv(p->n, *e), atom);
  if (isstring(p)) {
    // A string pattern is looked up as an atom and compared by number; a failed lookup is a
    // mismatch.
    int a = 0;
    return lookat(g, p->s, &a) && a == atom;
  }
  if (ispvar(p)) {
    Setvn(PR(g), p->n, A_t(PR(g), atom), e);
    return 1;
  }
  return 0;
}

int tmatint(sgh* g, term* p, int v, term** e) {
  if (isint(p)) return p->n == v;
  if (issvar(p)) {
    term* x = valv(p->n, *e);
    return isint(x) && x->n == v;
  }
  if (ispvar(p)) {
    Setvn(PR(g), p->n, Int_t(PR(g), v), e);
    return 1;
  }
  return 0;
}

}  // namespace qx
