// Term cells: constructors, tests and accessors, variable environments,
// term lists, equality and copying. Cells live in byte regions and are never
// freed singly; nil (null) is both the empty list and the absent term.
//
// Every test and accessor accepts nil and a cell of any tag; a wrong tag
// gives the neutral answer (0, -1, nil, the empty string). Only the cell
// algebra lives here: no reading or printing (sexpr.h), no matching
// (match.h), no session state beyond the handle's regions and atom names.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace qx {

// Constructors: the first argument is the cell region.
term* Cons(BRegion* r, term* car, term* cdr);
term* iCons(BRegion* r, int key, term* value);
term* iiCons(BRegion* r, int key, int atom);
term* aCons(BRegion* r, int atom, term* cdr);
term* eCons(BRegion* r, term* t, term* env);
term* U_t(BRegion* r, int type, void* p);
term* A_t(BRegion* r, int atom);
term* Int_t(BRegion* r, int v);
term* Xint_t(BRegion* r, int v);
// The double sits in the cell itself (no separate 8-aligned slot).
term* Dbl_t(BRegion* r, double v);
// Text copied into sr with "\" escapes removed; null gives "".
term* S_t(BRegion* r, WRegion* sr, cst text);
term* sCons(BRegion* r, WRegion* sr, cst text, term* cdr);
term* Sv_t(BRegion* r, int n);
term* Pv_t(BRegion* r, int n);
term* Gv_t(BRegion* r, int n);
term* Slv_t(BRegion* r, int n);
term* Pslv_t(BRegion* r, int n);
// A term list of the n further term* arguments, in ptStorage; nil for n < 1.
term* tlist(sgh* g, int n, ...);

// Tests.
inline int tagis(const term* t, uint32_t tag) { return t && t->tag == tag; }
inline int isatom(const term* t) { return tagis(t, T_ATOM); }
inline int isstring(const term* t) { return tagis(t, T_STRING); }
inline int pstring(const term* t) { return tagis(t, T_STRING); }
inline int isint(const term* t) { return tagis(t, T_INT); }
inline int isxint(const term* t) { return tagis(t, T_XINT); }
inline int isdouble(const term* t) { return tagis(t, T_DOUBLE); }
inline int ispair(const term* t) { return tagis(t, T_PAIR); }
inline int isitpair(const term* t) { return tagis(t, T_ITPAIR); }
inline int isepair(const term* t) { return tagis(t, T_EPAIR); }
inline int isatomic(const term* t) { return t && t->tag != T_PAIR; }
inline int patomic(const term* t) { return isatomic(t); }
inline int isbasetm(const term* t) { return isstring(t) || isatom(t) || isint(t) || isdouble(t); }
inline int isvar(const term* t) { return t && (t->tag & 1u); }
inline int issvar(const term* t) { return tagis(t, T_SVAR); }
inline int ispvar(const term* t) { return tagis(t, T_PVAR); }
inline int isgvar(const term* t) { return tagis(t, T_GVAR); }
inline int isslvar(const term* t) { return tagis(t, T_SLVAR); }
inline int ispslvar(const term* t) { return tagis(t, T_PSLVAR); }
inline int svareq(const term* t, int k) { return issvar(t) && t->n == k; }
inline int ateq(const term* t, int a) { return isatom(t) && t->n == a; }
inline int isuterm(const term* t, int type) { return tagis(t, T_UTERM) && t->n == type; }

// Getters: 1 and word 1 stored at the address, or 0 and nothing stored.
// Variables give their stored number (n + 10000).
inline int getword(const term* t, uint32_t tag, int* out) {
  if (!tagis(t, tag)) return 0;
  *out = t->n;
  return 1;
}
inline int getatom(const term* t, int* a) { return getword(t, T_ATOM, a); }
inline int getint(const term* t, int* v) { return getword(t, T_INT, v); }
inline int getxint(const term* t, int* v) { return getword(t, T_XINT, v); }
inline int getsvar(const term* t, int* v) { return getword(t, T_SVAR, v); }
inline int getpvar(const term* t, int* v) { return getword(t, T_PVAR, v); }
inline int getgvar(const term* t, int* v) { return getword(t, T_GVAR, v); }
inline int getslvar(const term* t, int* v) { return getword(t, T_SLVAR, v); }
inline int getpslvar(const term* t, int* v) { return getword(t, T_PSLVAR, v); }
inline int getutype(const term* t, int* type) { return getword(t, T_UTERM, type); }
int getstring(const term* t, st* s);
int getdouble(const term* t, double* d);
int getuterm(const term* t, int* type, void** p);
int getdblint(const term* t, double* d);  // a double's or int's value

inline int t_a(const term* t) { return isatom(t) ? t->n : -1; }
inline st t_s(const term* t) { return isstring(t) ? t->s : emptyst(); }
inline void* t_u(const term* t) { return tagis(t, T_UTERM) ? t->p : nullptr; }
inline int term_int(const term* t) { return isint(t) ? t->n : 0; }
inline int term_xint(const term* t) { return isxint(t) ? t->n : 0; }
inline double term_double(const term* t) { return isdouble(t) ? t->d : 0.0; }
double term_num(const term* t);  // int, xint (signed) or double as a double

inline term* car(const term* t) { return ispair(t) ? t->car : nullptr; }
inline term* cdr(const term* t) { return ispair(t) ? t->cdr : nullptr; }
inline int icar(const term* t) { return isitpair(t) ? t->n : -1; }
inline term* icdr(const term* t) { return isitpair(t) ? t->cdr : nullptr; }
inline term* ecar(const term* t) { return isepair(t) ? t->car : nullptr; }
inline term* ecdr(const term* t) { return isepair(t) ? t->cdr : nullptr; }
inline term* caar(const term* t) { return car(car(t)); }
inline term* cadr(const term* t) { return car(cdr(t)); }
inline term* cdar(const term* t) { return cdr(car(t)); }
inline term* cddr(const term* t) { return cdr(cdr(t)); }
// Destructive setters: change the cell when its tag fits, answer t always.
term* rplaca(term* t, term* x);
term* rplacd(term* t, term* x);
term* irplaca(term* t, int key);
term* irplacd(term* t, term* x);
// A string term's text (its own when flag is set, else a copy); "???" else.
st Sterm_st(int flag, WRegion* sr, const term* t);

// Variable environments: itpair bindings {key, value}, newest first.
// The binding cell of key, or nil; valv its value (nil when unbound).
term* getv(int key, term* env);
term* valv(int key, term* env);
// 1 and the atom when key is bound to an atom, else 0 and nothing stored.
int valvat(int key, term* env, int* atom);
int valveq(int key, term* env, int atom);
term* setv(int key, term* value, term* env);  // rebinds in place; 0 when unbound
// Rebinds key in place, or pushes a new binding when it is unbound; value.
term* Setvn(BRegion* r, int key, term* value, term** env);
// Always pushes a new binding (shadowing any older one); value.
term* Setva(BRegion* r, int key, term* value, term** env);

// Term lists: pairs chained through cdr, possibly with a dotted end.
int tlength(const term* l);
// The last pair of l; nil for nil, a non-pair or a dotted end.
term* tlastelem(term* l);
// Copies of l's pairs ending in tail (shared); a dotted end of l is dropped.
term* Tconc(BRegion* r, term* l, term* tail);
term* Tapp(BRegion* r, term* l, term* t);  // copy of l with t added last
// Destructive: t added at l's end in place (Tappc the same); the new list
// when l is nil. Adterm1 adds nothing when t is already a member.
term* Adterm(BRegion* r, term* l, term* t);
term* Tappc(BRegion* r, term* l, term* t);
term* Adterm1(BRegion* r, term* l, term* t);
// Each list of ll concatenated with tail (the tail shared by all).
term* Tconcl(BRegion* r, term* ll, term* tail);
// A reversed copy; a dotted end comes first as one nil element.
term* Treverse(BRegion* r, term* l);
int amember(int atom, const term* l);
int atleq(const term* l, int atom);  // amember with the arguments swapped
// Over a list of lists: 1 when some element's car is the atom; acarval
// also stores that element's second item.
int acarmember(int atom, const term* l);
int acarval(int atom, const term* l, term** value);
int tmember(const term* t, const term* l);  // by term_eq
// l without its first match: the part before it copied, the rest shared; a
// full copy when nothing matches.
term* Aremove(BRegion* r, int atom, term* l);
term* Tremove(BRegion* r, const term* t, term* l);
// The elements of a not in b (copied), then b itself.
term* Tunion(BRegion* r, term* a, term* b);
// s equals a string term's text or an atom's name (0 for other tags).
int sterm_eq(sgh* g, cst s, const term* t);
int sterml_eq(sgh* g, cst s, const term* l);
// sttremove: Tremove by sterm_eq, copies in ptStorage.
term* sttremove(sgh* g, cst s, term* l);
// Like sterml_eq but against the written form of atom names ("\" escapes,
// "_N" for an atom outside the table); stcarmember looks at each car.
int Sttmember(sgh* g, cst s, const term* l);
int stcarmember(sgh* g, cst s, const term* l);

// Equality (xint, uterm, epair and variables never equal) and deep copy
// (uterms, epairs and variables are shared, not copied).
int term_eq(const term* a, const term* b);
term* Termcopy(BRegion* r, WRegion* sr, term* t);
void htermcopy(term** out, BRegion* r, WRegion* sr, term* t);

}  // namespace qx
