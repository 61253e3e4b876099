// Term cells: constructors, getters, environments, term lists, equality
// and deep copy.
#include "base/term.h"

#include <cstdarg>
#include <cwchar>

#include "base/region.h"
#include "base/sgh.h"

namespace qx {

namespace {

// Builds, searches and copies Lisp-style cells whose tag tells which fields carry the value. Every
// constructor ends in cell, which takes memory from a region, so cells are not freed one by one.
// Lists are pairs chained through cdr with null as the empty list, and environments are lists of
// integer-keyed pairs searched from the front. Most list builders make new pairs but share the
// elements and often the tail, while Adterm, setv and the rplac group change cells in place, which
// shows in every list sharing them. Termcopy is the one that copies downwards.
term* cell(BRegion* r, uint32_t tag, int n) {
  term* t = static_cast<term*>(balloc(r, sizeof(term), alignof(term)));
  t->tag = tag;
  t->n = n;
  t->car = nullptr;
  t->cdr = nullptr;
  return t;
}

// Variable numbers are stored shifted by kVarBase, so code that reads n directly must subtract it.
term* var(BRegion* r, uint32_t tag, int n) { return cell(r, tag, n + kVarBase); }

term* pair_cell(BRegion* r, uint32_t tag, term* a, term* d) {
  term* t = cell(r, tag, 0);
  t->car = a;
  t->cdr = d;
  return t;
}

}  // namespace

term* Cons(BRegion* r, term* a, term* d) { return pair_cell(r, T_PAIR, a, d); }

// The key sits in n and the value in cdr; car stays null.
term* iCons(BRegion* r, int key, term* value) {
  term* t = cell(r, T_ITPAIR, key);
  t->cdr = value;
  return t;
}

term* iiCons(BRegion* r, int key, int atom) {
  term* a = A_t(r, atom);
  return iCons(r, key, a);
}

term* aCons(BRegion* r, int atom, term* d) {
  term* a = A_t(r, atom);
  return Cons(r, a, d);
}

term* eCons(BRegion* r, term* x, term* env) { return pair_cell(r, T_EPAIR, x, env); }

// The pointer is stored as given; its target must outlive the term.
term* U_t(BRegion* r, int type, void* p) {
  term* t = cell(r, T_UTERM, type);
  t->p = p;
  return t;
}

term* A_t(BRegion* r, int atom) { return cell(r, T_ATOM, atom); }
term* Int_t(BRegion* r, int v) { return cell(r, T_INT, v); }
term* Xint_t(BRegion* r, int v) { return cell(r, T_XINT, v); }

term* Dbl_t(BRegion* r, double v) {
  term* t = cell(r, T_DOUBLE, 0);
  t->d = v;
  return t;
}

// "\x" keeps x; a lone "\" at the very end is dropped.
term* S_t(BRegion* r, WRegion* sr, cst text) {
  if (!text) text = L"";
  size_t len = std::wcslen(text);
  // Dropping backslashes only shortens the text, so the full length is always enough.
  st d = ralloc(sr, len + 1);
  st o = d;
  for (cst p = text; *p; ++p) {
    if (*p == L'\\') {
      if (!p[1]) break;
      ++p;
    }
    *o++ = *p;
  }
  *o = 0;
  term* t = cell(r, T_STRING, 0);
  t->s = d;
  return t;
}

term* sCons(BRegion* r, WRegion* sr, cst text, term* d) { return Cons(r, S_t(r, sr, text), d); }

term* Sv_t(BRegion* r, int n) { return var(r, T_SVAR, n); }
term* Pv_t(BRegion* r, int n) { return var(r, T_PVAR, n); }
term* Gv_t(BRegion* r, int n) { return var(r, T_GVAR, n); }
term* Slv_t(BRegion* r, int n) { return var(r, T_SLVAR, n); }
term* Pslv_t(BRegion* r, int n) { return var(r, T_PSLVAR, n); }

// Each further argument must really be of type term*, since va_arg cannot convert; pass an empty
// element as a typed null pointer. The list keeps the argument order.
term* tlist(sgh* g, int n, ...) {
  term* head = nullptr;
  term** tail = &head;
  va_list ap;
  va_start(ap, n);
  for (int k = 0; k < n; ++k) {
    *tail = Cons(PR(g), va_arg(ap, term*), nullptr);
    tail = &(*tail)->cdr;
  }
  va_end(ap);
  return head;
}

// Hands out the term's own string, not a copy. On any other term *s is left untouched.
int getstring(const term* t, st* s) {
  if (!isstring(t)) return 0;
  *s = t->s;
  return 1;
}

int getdouble(const term* t, double* d) {
  if (!isdouble(t)) return 0;
  *d = t->d;
  return 1;
}

int getuterm(const term* t, int* type, void** p) {
  if (!tagis(t, T_UTERM)) return 0;
  *type = t->n;
  *p = t->p;
  return 1;
}

// Accepts doubles and plain ints; an xint answers 0 here, though term_num takes it.
int getdblint(const term* t, double* d) {
  if (isdouble(t)) *d = t->d;
  else if (isint(t)) *d = t->n;
  else return 0;
  return 1;
}

double term_num(const term* t) {
  if (isint(t) || isxint(t)) return t->n;
  return term_double(t);
}

// A term that is not a pair comes back unchanged, with no error.
term* rplaca(term* t, term* x) {
  if (ispair(t)) t->car = x;
  return t;
}
term* rplacd(term* t, term* x) {
  if (ispair(t)) t->cdr = x;
  return t;
}
term* irplaca(term* t, int key) {
  if (isitpair(t)) t->n = key;
  return t;
}
term* irplacd(term* t, term* x) {
  if (isitpair(t)) t->cdr = x;
  return t;
}

st Sterm_st(int flag, WRegion* sr, const term* t) {
  cst s = isstring(t) ? t->s : L"???";
  if (flag && isstring(t)) return t->s;
  size_t len = std::wcslen(s);
  st d = ralloc(sr, len + 1);
  std::wmemcpy(d, s, len + 1);
  return d;
}

// ---- environments ----

term* getv(int key, term* env) {
  // Returns the binding pair, not its value, which is what lets setv and Setvn assign through it.
  for (; ispair(env); env = env->cdr)
    if (icar(env->car) == key) return env->car;
  return nullptr;
}

term* valv(int key, term* env) { return icdr(getv(key, env)); }

int valvat(int key, term* env, int* atom) {
  term* v = valv(key, env);
  if (!isatom(v)) return 0;
  *atom = v->n;
  return 1;
}

int valveq(int key, term* env, int atom) { return ateq(valv(key, env), atom); }

// Changes an existing binding only. Null means the key is missing, but it is also the answer after
// storing a null value.
term* setv(int key, term* value, term* env) {
  term* b = getv(key, env);
  if (!b) return nullptr;
  b->cdr = value;
  return value;
}

// Overwrites the first binding of key, or adds one in front when there is none.
term* Setvn(BRegion* r, int key, term* value, term** env) {
  if (term* b = getv(key, *env)) {
    b->cdr = value;
    return value;
  }
  return Setva(r, key, value, env);
}

// Adds in front without looking, so an older binding is hidden, not replaced. From ((1 . a)),
// setting 1 to b gives ((1 . b) (1 . a)) and getv finds b; Setvn would leave ((1 . b)).
term* Setva(BRegion* r, int key, term* value, term** env) {
  *env = Cons(r, iCons(r, key, value), *env);
  return value;
}

// ---- term lists ----

int tlength(const term* l) {
  int n = 0;
  for (; ispair(l); l = l->cdr) ++n;
  return n;
}

// Answers the last pair, not the element in it; null for an empty list or one with a dotted end.
term* tlastelem(term* l) {
  if (!ispair(l)) return nullptr;
  while (ispair(l->cdr)) l = l->cdr;
  return l->cdr ? nullptr : l;
}

term* Tconc(BRegion* r, term* l, term* tail) {
  term* head = nullptr;
  // link is the place where the next pair goes, so an empty l needs no special case and yields
  // tail itself. The pairs of l are copied, and tail is shared.
  term** link = &head;
  for (; ispair(l); l = l->cdr) {
    *link = Cons(r, l->car, nullptr);
    link = &(*link)->cdr;
  }
  *link = tail;
  return head;
}

term* Tapp(BRegion* r, term* l, term* t) { return Tconc(r, l, Cons(r, t, nullptr)); }

// Appends in place, unlike Tapp, which copies the list first. Callers must keep the returned
// pointer, because an empty l has no pair to extend.
term* Adterm(BRegion* r, term* l, term* t) {
  term* n = Cons(r, t, nullptr);
  if (!ispair(l)) return n;
  term* last = l;
  while (ispair(last->cdr)) last = last->cdr;
  last->cdr = n;
  return l;
}

term* Tappc(BRegion* r, term* l, term* t) { return Adterm(r, l, t); }

// Terms that term_eq never finds equal, such as variables and xints, are added again each time.
term* Adterm1(BRegion* r, term* l, term* t) { return tmember(t, l) ? l : Adterm(r, l, t); }

// Each element of ll is itself a list. All results share the one tail, so a change in it appears
// in all of them.
term* Tconcl(BRegion* r, term* ll, term* tail) {
  term* head = nullptr;
  term** link = &head;
  for (; ispair(ll); ll = ll->cdr) {
    *link = Cons(r, Tconc(r, ll->car, tail), nullptr);
    link = &(*link)->cdr;
  }
  return head;
}

term* Treverse(BRegion* r, term* l) {
  term* out = nullptr;
  for (; ispair(l); l = l->cdr) out = Cons(r, l->car, out);
  // For example, (a b . c) becomes (nil b a).
  if (l) out = Cons(r, nullptr, out);  // a dotted end counts as one nil
  return out;
}

int amember(int atom, const term* l) {
  for (; ispair(l); l = l->cdr)
    if (ateq(l->car, atom)) return 1;
  return 0;
}

int atleq(const term* l, int atom) { return amember(atom, l); }

int acarmember(int atom, const term* l) {
  for (; ispair(l); l = l->cdr)
    if (ateq(car(l->car), atom)) return 1;
  return 0;
}

// Looks up the sublist starting with atom and gives its second element: y in ((x 1) (y 2)) gives
// 2. *value is untouched when nothing matches.
int acarval(int atom, const term* l, term** value) {
  for (; ispair(l); l = l->cdr)
    if (ateq(car(l->car), atom)) {
      *value = cadr(l->car);
      return 1;
    }
  return 0;
}

int tmember(const term* t, const term* l) {
  for (; ispair(l); l = l->cdr)
    if (term_eq(t, l->car)) return 1;
  return 0;
}

namespace {

// A copy of l without its first element that satisfies hit, the rest
// behind it shared; copied whole (dotted end kept) when none does.
template <class Hit>
term* remove_first(BRegion* r, term* l, Hit hit) {
  if (!ispair(l)) return l;
  term* head = nullptr;
  term** link = &head;
  for (; ispair(l); l = l->cdr) {
    // Removing b from (a b c) makes one new pair for a and links it to the old pair of c. A hit on
    // the first element allocates nothing.
    if (hit(l->car)) {
      *link = l->cdr;
      return head;
    }
    *link = Cons(r, l->car, nullptr);
    link = &(*link)->cdr;
  }
  *link = l;
  return head;
}

}  // namespace

term* Aremove(BRegion* r, int atom, term* l) {
  return remove_first(r, l, [&](const term* e) { return ateq(e, atom); });
}

term* Tremove(BRegion* r, const term* t, term* l) {
  return remove_first(r, l, [&](const term* e) { return term_eq(t, e); });
}

// Duplicates inside a survive, since elements are tested against b only: (x x y) with (y z) gives
// (x x y z).
term* Tunion(BRegion* r, term* a, term* b) {
  term* head = nullptr;
  term** link = &head;
  for (; ispair(a); a = a->cdr)
    if (!tmember(a->car, b)) {
      *link = Cons(r, a->car, nullptr);
      link = &(*link)->cdr;
    }
  *link = b;
  return head;
}

namespace {

cst atom_name(sgh* g, int n) { return n >= 0 && n < g->atcount ? g->atnames[n] : nullptr; }

// Whether s is the written form of an atom's name: blank, "(", ")" and "\"
// each preceded by "\".
bool written_name_is(cst name, cst s) {
  for (; *name; ++name) {
    if (*name == L' ' || *name == L'(' || *name == L')' || *name == L'\\') {
      if (*s++ != L'\\') return false;
    }
    if (*s++ != *name) return false;
  }
  return *s == 0;
}

bool written_eq(sgh* g, cst s, const term* t) {
  // String terms compare as they are; the escaped form applies to atom names only.
  if (isstring(t)) return std::wcscmp(s, t->s) == 0;
  if (!isatom(t)) return false;
  if (cst name = atom_name(g, t->n)) return written_name_is(name, s);
  // Outside the table an atom is written "_" and its number.
  wchar_t buf[24];
  std::swprintf(buf, 24, L"_%d", t->n);
  return std::wcscmp(s, buf) == 0;
}

}  // namespace

// Compares with the raw atom name, without escapes, and an atom outside the table never matches;
// written_eq differs on both points.
int sterm_eq(sgh* g, cst s, const term* t) {
  if (isstring(t)) return std::wcscmp(s, t->s) == 0;
  if (!isatom(t)) return 0;
  cst name = atom_name(g, t->n);
  return name && std::wcscmp(s, name) == 0;
}

int sterml_eq(sgh* g, cst s, const term* l) {
  for (; ispair(l); l = l->cdr)
    if (sterm_eq(g, s, l->car)) return 1;
  return 0;
}

term* sttremove(sgh* g, cst s, term* l) {
  return remove_first(PR(g), l, [&](const term* e) { return sterm_eq(g, s, e) != 0; });
}

int Sttmember(sgh* g, cst s, const term* l) {
  for (; ispair(l); l = l->cdr)
    if (written_eq(g, s, l->car)) return 1;
  return 0;
}

int stcarmember(sgh* g, cst s, const term* l) {
  for (; ispair(l); l = l->cdr)
    if (written_eq(g, s, car(l->car))) return 1;
  return 0;
}

// ---- equality and copy ----

int term_eq(const term* a, const term* b) {
  for (;;) {
    if (!a || !b) return !a && !b;
    // Tags must agree first, so the int 1 and the double 1.0 are different terms.
    if (a->tag != b->tag) return 0;
    switch (a->tag) {
      case T_ATOM:
      case T_INT:
        return a->n == b->n;
      case T_STRING:
        return std::wcscmp(a->s, b->s) == 0;
      case T_DOUBLE:
        return a->d == b->d;
      case T_ITPAIR:
        if (a->n != b->n) return 0;
        a = a->cdr, b = b->cdr;
        continue;
      case T_PAIR:
        // Only car recurses; the cdr direction loops, so a long flat list does not deepen the
        // stack.
        if (!term_eq(a->car, b->car)) return 0;
        a = a->cdr, b = b->cdr;  // walk the list iteratively
        continue;
      default:
        // This holds even when a and b are the same cell, so tmember cannot find such terms and
        // Tremove cannot remove them.
        return 0;  // xint, uterm, epair, variables
    }
  }
}

term* Termcopy(BRegion* r, WRegion* sr, term* t) {
  if (!t) return nullptr;
  switch (t->tag) {
    case T_PAIR: {
      term* d = Termcopy(r, sr, t->cdr);
      term* a = Termcopy(r, sr, t->car);
      return Cons(r, a, d);
    }
    case T_ITPAIR:
      return iCons(r, t->n, Termcopy(r, sr, t->cdr));
    case T_ATOM:
    case T_INT:
    case T_XINT:
      // Rebuilt through cell with the original tag, so one line serves all three number-carrying
      // kinds.
      return cell(r, t->tag, t->n);
    case T_DOUBLE:
      return Dbl_t(r, t->d);
    case T_STRING:
      return S_t(r, sr, t->s);
    default:
      return t;  // uterm, epair, variables are shared
  }
}

void htermcopy(term** out, BRegion* r, WRegion* sr, term* t) { *out = Termcopy(r, sr, t); }

}  // namespace qx
