// Patterns and builders of the transformation language: the target-term
// matches, feature specs, slot, mother and daughter patterns, term and
// feature-list building, daughter specs and node creation.
//
// Bodies may be the shared compiled lexicon's own terms: nothing here
// writes into a pattern or template; new cells come from ptStorage.
#include <cwchar>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/langblock.h"
#include "base/list.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "transfer/tfatoms.h"
#include "transfer/tnode.h"
#include "transfer/trnpriv.h"

namespace qx {

// ---- Bindings and node values ----

term* trn_bind(sgh* g, int var, term* value, term** b) { return Setvn(PR(g), var, value, b); }
term* trn_value(int var, term* b) { return valv(var, b); }

term* tnode_term(sgh* g, tnode* n) { return U_t(PR(g), trantable(g)->atoms[TA_tnode], n); }
term* tnodelist_term(sgh* g, list* l) { return U_t(PR(g), trantable(g)->atoms[TA_tnodelist], l); }

int getnd(sgh* g, term* b, int var, tnode** out) {
  term* v = valv(var, b);
  if (!isuterm(v, trantable(g)->atoms[TA_tnode]) || !v->p) return 0;
  *out = static_cast<tnode*>(v->p);
  return 1;
}

int getndl(sgh* g, term* b, int var, list** out) {
  term* v = valv(var, b);
  if (!isuterm(v, trantable(g)->atoms[TA_tnodelist])) return 0;
  *out = static_cast<list*>(v->p);
  return 1;
}

int trn_nodearg(sgh* g, term* a, tnode* cur, term* b, tnode** out) {
  if (ateq(a, trantable(g)->atoms[TA_this])) {
    *out = cur;
    return cur != nullptr;
  }
  return issvar(a) && getnd(g, b, a->n, out);
}

// ---- Matching ----

namespace {

int atom_text_eq(sgh* g, int atom, cst s) { return std::wcscmp(atint_st(g, atom), s) == 0; }

}  // namespace

int term_match(sgh* g, term* t, term* p, term** b) {
  for (;;) {
    if (isatom(p)) return ateq(t, p->n) || (isstring(t) && atom_text_eq(g, p->n, t->s));
    if (isstring(p))
      return (isstring(t) && std::wcscmp(t->s, p->s) == 0) || (isatom(t) && atom_text_eq(g, t->n, p->s));
    if (issvar(p)) return term_eq(t, valv(p->n, *b));
    if (ispvar(p)) {
      trn_bind(g, p->n, t, b);
      return 1;
    }
    if (isint(p)) return isint(t) && t->n == p->n;
    if (!p) return !t;
    if (!ispair(p) || !ispair(t)) return 0;
    if (!term_match(g, car(t), car(p), b)) return 0;
    t = cdr(t);
    p = cdr(p);
  }
}

int tterm_match(sgh* g, term* a, term* c, term** b) {
  for (;;) {
    if (!a) return !c;
    if (!c) return 0;
    // One look through a simple variable: a value is never read as a
    // variable again, so a variable bound to itself cannot loop.
    if (issvar(a)) {
      term* v = valv(a->n, *b);
      return !isvar(v) && tterm_match(g, v, c, b);
    }
    if (issvar(c)) {
      term* v = valv(c->n, *b);
      return !isvar(v) && tterm_match(g, a, v, b);
    }
    if (ispvar(a)) return trn_bind(g, a->n, c, b), 1;
    if (ispvar(c)) return trn_bind(g, c->n, a, b), 1;
    if (tagis(a, T_UTERM) || tagis(c, T_UTERM))
      return tagis(a, T_UTERM) && tagis(c, T_UTERM) && a->n == c->n && a->p == c->p;
    if (isatomic(a)) {
      if (isatom(a)) return ateq(c, a->n);
      return isstring(a) && isstring(c) && std::wcscmp(a->s, c->s) == 0;
    }
    if (isatomic(c)) return 0;
    if (!tterm_match(g, car(a), car(c), b)) return 0;
    a = cdr(a);
    c = cdr(c);
  }
}

int th(sgh* g, tnode* n, term* p, term** b) { return term_match(g, n->term, p, b); }

namespace {

// The value of the attribute's first pair; *bad when a non-pair stands
// before it in the list.
term* fea_first(term* feas, int attr, int* found, int* bad) {
  *found = *bad = 0;
  for (term* l = feas; ispair(l); l = cdr(l)) {
    term* e = car(l);
    if (!isitpair(e)) {
      *bad = 1;
      return nullptr;
    }
    if (icar(e) == attr) {
      *found = 1;
      return icdr(e);
    }
  }
  return nullptr;
}

}  // namespace

int tf(sgh* g, tnode* n, term* specs, term** b) {
  if (issvar(specs)) {
    trn_bind(g, specs->n, n->features, b);
    return 1;
  }
  for (term* l = specs; ispair(l); l = cdr(l)) {
    term* spec = car(l);
    if (!ispair(spec) || !isatom(car(spec))) return 0;
    term* vp = cdr(spec);
    int found, bad;
    term* v = fea_first(n->features, car(spec)->n, &found, &bad);
    if (ateq(vp, a_F)) {
      if (bad || (found && !ateq(v, a_F))) return 0;
      continue;
    }
    // An atom, the commonest value, matched as term_match matches it.
    if (isatom(vp)) {
      if (!ateq(v, vp->n) && !(isstring(v) && atom_text_eq(g, vp->n, v->s))) return 0;
      continue;
    }
    if (!term_match(g, v, vp, b)) return 0;
  }
  return 1;
}

int ts(sgh* g, tnode* n, term* p, term** b) {
  if (ispvar(p)) {
    trn_bind(g, p->n, A_t(PR(g), n->slot), b);
    return 1;
  }
  return ateq(p, n->slot);
}

int tverb(sgh* g, tnode* n) {
  (void)g;
  int found, bad;
  return ateq(fea_first(n->features, tf_POS, &found, &bad), a_verb);
}

int tnoun(sgh* g, tnode* n) {
  (void)g;
  int found, bad;
  return ateq(fea_first(n->features, tf_POS, &found, &bad), a_noun);
}

// ---- Daughter patterns ----

namespace {

list* node_cons(sgh* g, tnode* n, list* l) { return Mklist(PR(g), n, l); }

// A list variable's nodes so far, or an empty list.
list* lvar_nodes(sgh* g, term* b, int var) {
  list* l = nullptr;
  return getndl(g, b, var, &l) ? l : nullptr;
}

}  // namespace

int mods_match(sgh* g, tnode* head, list* l, term* p, list** nodes, term** b) {
  if (!trn_step(g)) return 0;
  if (!p) return l == nullptr;
  if (!ispair(p)) return 0;
  term* x = car(p);
  term* rest = cdr(p);
  TranTable* t = trantable(g);
  TrnDepth depth(t);
  if (!depth.ok()) return 0;
  auto first = [&]() { return l ? static_cast<tnode*>(l->p) : nullptr; };
  if (ateq(x, t->atoms[TA_head])) return l && first() == head && mods_match(g, head, l->next, rest, nodes, b);
  if (issvar(x)) {
    if (!l) return 0;
    trn_bind(g, x->n, tnode_term(g, first()), b);
    return mods_match(g, head, l->next, rest, nodes, b);
  }
  if (isgvar(x)) {
    tnode* nd;
    return l && getnd(g, *b, x->n, &nd) && nd == first() && mods_match(g, head, l->next, rest, nodes, b);
  }
  term* conds = nullptr;
  if (ispair(x) && isvar(car(x))) {
    conds = cdr(x);
    x = car(x);
    if (issvar(x)) {
      if (!l || !app_andtrans(g, conds, first(), nodes, b)) return 0;
      trn_bind(g, x->n, tnode_term(g, first()), b);
      return mods_match(g, head, l->next, rest, nodes, b);
    }
    if (isgvar(x)) {
      tnode* nd = nullptr;
      if (!l) return 0;
      bool same = getnd(g, *b, x->n, &nd) && nd == first();
      if (!same && !app_andtrans(g, conds, first(), nodes, b)) return 0;
      return mods_match(g, head, l->next, rest, nodes, b);
    }
    if (!isslvar(x)) return 0;
  }
  if (isslvar(x)) {
    // The fewest nodes that let the rest of the pattern match.
    if (mods_match(g, head, l, rest, nodes, b)) {
      trn_bind(g, x->n, tnodelist_term(g, nullptr), b);
      return 1;
    }
    if (!l) return 0;
    if (conds && !app_andtrans(g, conds, first(), nodes, b)) return 0;
    if (!mods_match(g, head, l->next, p, nodes, b)) return 0;
    trn_bind(g, x->n, tnodelist_term(g, node_cons(g, first(), lvar_nodes(g, *b, x->n))), b);
    return 1;
  }
  return 0;
}

int tmfun(sgh* g, tnode* n, term* p, list** nodes, term** b) { return mods_match(g, n, n->daughters, p, nodes, b); }

int tmo(sgh* g, tnode* cur, tnode* n, term* slot, term* mother, list** nodes, term** b) {
  (void)nodes;
  if (!ts(g, n, slot, b) || !n->mother) return 0;
  tnode* m = n->mother;
  if (issvar(mother)) {
    tnode* nd;
    return getnd(g, *b, mother->n, &nd) && nd == m;
  }
  if (ateq(mother, trantable(g)->atoms[TA_this])) return m == cur;
  if (ispvar(mother)) {
    trn_bind(g, mother->n, tnode_term(g, m), b);
    return 1;
  }
  return 0;
}

// ---- Building ----

term* term_build(sgh* g, term* x, term* b) {
  if (issvar(x)) return valv(x->n, b);
  if (isatom(x)) return x;
  if (isstring(x)) return S_t(PR(g), SR(g), x->s);
  if (isint(x)) return Int_t(PR(g), x->n);
  if (isdouble(x)) return Dbl_t(PR(g), x->d);
  if (isvar(x)) return x;
  if (!ispair(x)) return nullptr;
  // Front to back, so a long list costs no deep recursion.
  term* head = nullptr;
  term** tail = &head;
  for (; ispair(x); x = cdr(x)) {
    term* c = Cons(PR(g), term_build(g, car(x), b), nullptr);
    *tail = c;
    tail = &c->cdr;
  }
  if (x) *tail = term_build(g, x, b);
  return head;
}

namespace {

term* fea_list(sgh* g, term* specs, term* b, bool build) {
  term* head = nullptr;
  term** tail = &head;
  for (term* l = specs; ispair(l); l = cdr(l)) {
    term* spec = car(l);
    if (!ispair(spec) || !isatom(car(spec))) {
      if (build) continue;
      break;
    }
    term* r = cdr(spec);
    term* v = build ? term_build(g, r, b) : issvar(r) ? valv(r->n, b) : r;
    term* c = Cons(PR(g), iCons(PR(g), car(spec)->n, v), nullptr);
    *tail = c;
    tail = &c->cdr;
  }
  return head;
}

}  // namespace

term* feas_inst(sgh* g, term* specs, term* b) { return fea_list(g, specs, b, false); }
term* fea_build(sgh* g, term* specs, term* b) { return fea_list(g, specs, b, true); }

int cf(sgh* g, tnode* n, term* spec, term** b) {
  term* s = issvar(spec) ? valv(spec->n, *b) : spec;
  n->features = feas_inst(g, s, *b);
  return 1;
}

int cf1(sgh* g, tnode* n, term* spec, term** b, int front) {
  term* s = issvar(spec) ? valv(spec->n, *b) : spec;
  if (!ispair(s) || !isatom(car(s))) {
    n->features = nullptr;
    return 1;
  }
  int attr = car(s)->n;
  term* v = term_build(g, cdr(s), *b);
  if (!front)
    for (term* l = n->features; ispair(l); l = cdr(l))
      if (isitpair(car(l)) && icar(car(l)) == attr) {
        irplacd(car(l), v);
        return 1;
      }
  n->features = Cons(PR(g), iCons(PR(g), attr, v), n->features);
  return 1;
}

int cf1t(sgh* g, tnode* n, term* pair, term** b) {
  if (!pair) return 1;
  if (issvar(pair)) {
    pair = valv(pair->n, *b);
    if (!pair) {
      n->features = nullptr;
      return 1;
    }
  }
  if (!isitpair(pair)) {
    n->features = nullptr;
    return 1;
  }
  if (issvar(icdr(pair))) irplacd(pair, valv(icdr(pair)->n, *b));
  n->features = Cons(PR(g), pair, n->features);
  return 1;
}

int copynf1(sgh* g, tnode* from, tnode* to, term** b) {
  static const int kAttrs[] = {tf_Gender, tf_Number, tf_Person, tf_WK_ST, tf_Case};
  for (int a : kAttrs) {
    int found, bad;
    fea_first(from->features, a, &found, &bad);
    if (!found) continue;
    for (term* l = from->features; ispair(l); l = cdr(l))
      if (isitpair(car(l)) && icar(car(l)) == a) {
        cf1t(g, to, car(l), b);
        break;
      }
  }
  return 1;
}

int ch(sgh* g, tnode* n, term* tmpl, term** b) {
  n->term = term_build(g, tmpl, *b);
  return 1;
}

int csfun(term* a, tnode* n, term* b) {
  if (issvar(a)) {
    term* v = valv(a->n, b);
    if (!isatom(v)) return 0;
    n->slot = v->n;
    return 1;
  }
  if (!isatom(a)) return 0;
  n->slot = a->n;
  return 1;
}

namespace {

// True when x is n itself or one of n's ancestors: making it a daughter
// of n would close a cycle of mothers.
bool above_or_self(const tnode* x, const tnode* n) {
  int guard = 0;
  for (const tnode* m = n; m && guard < 100000; m = m->mother, ++guard)
    if (m == x) return true;
  return false;
}

// True when n stands somewhere below x in the daughter lists: putting x
// into n's list would make the tree's walks go round for ever. A tree too
// big to search counts as a cycle.
bool reaches(const tnode* x, const tnode* n) {
  std::vector<const tnode*> stack{x};
  for (size_t seen = 0; !stack.empty(); ++seen) {
    const tnode* c = stack.back();
    stack.pop_back();
    if (c == n || seen > 100000) return true;
    for (const list* l = c->daughters; l; l = l->next)
      if (l->p && l->p != c) stack.push_back(static_cast<const tnode*>(l->p));
  }
  return false;
}

// The nodes named by one daughter spec element, and whether each becomes
// a daughter of n (mother changes). 0 for an element that ends the list.
int spec_nodes(sgh* g, tnode* n, term* x, term* b, list** out, bool* adopt) {
  *out = nullptr;
  *adopt = false;
  if (ateq(x, trantable(g)->atoms[TA_head])) {
    *out = Mklist(PR(g), n, nullptr);
    return 1;
  }
  tnode* nd;
  list* l;
  if (issvar(x)) {
    if (getnd(g, b, x->n, &nd)) {
      *out = Mklist(PR(g), nd, nullptr);
      *adopt = true;
    } else if (getndl(g, b, x->n, &l)) {
      *out = l;
    }
    return 1;
  }
  if (isslvar(x)) {
    if (getndl(g, b, x->n, &l)) {
      *out = l;
      *adopt = true;
    }
    return 1;
  }
  return 0;
}

}  // namespace

// Builds the list first and changes mothers only when no node taken would
// close a cycle in the tree; null and nothing changed otherwise, with *ok
// cleared.
list* mods_build_checked(sgh* g, tnode* n, term* spec, term* b, int* ok) {
  *ok = 1;
  list* head = nullptr;
  list** tail = &head;
  list* adopted = nullptr;
  bool head_seen = false;
  for (term* s = spec; ispair(s); s = cdr(s)) {
    list* ns;
    bool adopt;
    if (!spec_nodes(g, n, car(s), b, &ns, &adopt)) break;
    for (list* k = ns; k; k = k->next) {
      auto* x = static_cast<tnode*>(k->p);
      if (!x) continue;
      // A list variable that spans the head (*v1 standing for "A head B")
      // gives the node itself, which keeps its place among its daughters
      // and its own mother; twice in one list it would be under itself.
      bool self = x == n;
      if (self && head_seen) {
        *ok = 0;
        return nullptr;
      }
      if (self) head_seen = true;
      if (!self && ((adopt && above_or_self(x, n)) || reaches(x, n))) {
        *ok = 0;
        return nullptr;
      }
      if (adopt && !self) adopted = Mklist(PR(g), x, adopted);
      *tail = Mklist(PR(g), x, nullptr);
      tail = &(*tail)->next;
    }
  }
  for (list* k = adopted; k; k = k->next) static_cast<tnode*>(k->p)->mother = n;
  return head;
}

list* mods_build(sgh* g, tnode* n, term* spec, list** nodes, term** b) {
  (void)nodes;
  int ok;
  return mods_build_checked(g, n, spec, *b, &ok);
}

int cm(sgh* g, tnode* n, term* spec, list** nodes, term** b) {
  (void)nodes;
  int ok;
  list* d = mods_build_checked(g, n, spec, *b, &ok);
  if (!ok) return 0;
  n->daughters = d;
  return 1;
}

// (cadd V T F M S D) and (caddnm V T F M S D).
int cadd(sgh* g, term* args, tnode* cur, list** nodes, term** b, int markup) {
  term* v = car(args);
  if (!issvar(v)) return 0;
  term* rest = cdr(args);
  term* tt = term_build(g, car(rest), *b);
  rest = cdr(rest);
  term* feas = fea_build(g, car(rest), *b);
  rest = cdr(rest);
  tnode* mother = nullptr;
  if (!trn_nodearg(g, car(rest), cur, *b, &mother)) return 0;
  rest = cdr(rest);
  term* s = term_build(g, car(rest), *b);
  int slot = isatom(s) ? s->n : a_u;
  rest = cdr(rest);
  LangBlock* lb = langblock(g);
  int pos = lb ? ++lb->posbase : 0;
  tnode* nn = mktnode(g, pos, tt, nullptr, feas, mother, slot, /*done=*/1, markup ? cur->lsticky : nullptr,
                      markup ? cur->rsticky : nullptr, nullptr);
  int ok;
  // A new node has no ancestor but its mother, so only the mother itself
  // or one of her ancestors can be refused here.
  list* d = mods_build_checked(g, nn, car(rest), *b, &ok);
  if (!ok) return 0;
  nn->daughters = d;
  *nodes = Mklist(PR(g), nn, *nodes);
  trn_bind(g, v->n, tnode_term(g, nn), b);
  return 1;
}

// ---- Values ----

term* estbuild(sgh* g, term* t, cst suffix) {
  if (!t) return nullptr;
  if (isatomic(t)) {
    st s = Term_st(g, SR(g), t);
    if (isstring(t)) s = t->s;
    return S_t(PR(g), SR(g), Stcat(SR(g), s, suffix));
  }
  if (!ispair(t)) return nullptr;
  term* head = nullptr;
  term** tail = &head;
  for (; ispair(t); t = cdr(t)) {
    term* e = ispair(cdr(t)) ? car(t) : estbuild(g, car(t), suffix);
    term* c = Cons(PR(g), e, nullptr);
    *tail = c;
    tail = &c->cdr;
  }
  return head;
}

double evalterm(sgh* g, term* t, int* ok) {
  if (isdouble(t)) return t->d;
  if (isint(t)) return t->n;
  if (!ispair(t) || !isatomic(car(t))) return 1.0;
  TrnDepth depth(trantable(g));
  if (!depth.ok() || !trn_step(g)) {
    *ok = 0;
    return 1.0;
  }
  st op = Term_st(g, SR(g), car(t));
  double a = evalterm(g, cadr(t), ok), c = evalterm(g, car(cddr(t)), ok);
  if (std::wcscmp(op, L"+") == 0) return a + c;
  if (std::wcscmp(op, L"-") == 0) return a - c;
  if (std::wcscmp(op, L"*") == 0) return a * c;
  if (std::wcscmp(op, L"/") == 0) {
    if (c == 0.0) {
      *ok = 0;  // no quotient: the eval form fails
      return 1.0;
    }
    return a / c;
  }
  return 1.0;
}

}  // namespace qx
