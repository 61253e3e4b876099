// The logical form of a parse (one predication per content word, with its
// frame arguments, conjuncts and adjunct mother) and its printer, and the
// citation forms of a phrase tree. Built in the Spanish-source library only.
#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/output.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "parser/access.h"
#include "parser/ptnet.h"
#include "parser/ptree.h"

namespace qx {

#ifdef QX_SRC_ES

namespace {

term* idterm(sgh* g, int wid) { return Int_t(PR(g), wid); }
term* one(sgh* g, term* t) { return Cons(PR(g), t, nullptr); }

// (word . (argument)): a preposition, infinitive or that-clause filler.
term* wrapped(sgh* g, const phrase* f, term* arg) { return Cons(PR(g), S_t(PR(g), SR(g), f->head->cit), one(g, arg)); }

// The filler's own complement in the given slot, or (word . (nil)).
term* compof(sgh* g, phrase* f, int slotat, bool wrap) {
  phrase* x = nullptr;
  if (!frameph(f, slotat, &x) || !x->head) return wrapped(g, f, nullptr);
  return wrap ? wrapped(g, f, idterm(g, x->head->wid)) : idterm(g, x->head->wid);
}

term* argument(sgh* g, const slotph* e) {
  phrase* f = e ? e->ph : nullptr;
  if (!f || !f->head) return nullptr;
  switch (feapos(&f->fea)) {
    case a_prep: return compof(g, f, a_objprep, !(e->sl && e->sl->slotat == a_subj));
    case a_infto: return compof(g, f, a_tocomp, false);
    case a_thatconj: return compof(g, f, a_thatcomp, false);
    default: return idterm(g, f->head->wid);
  }
}

term* predication(sgh* g, phrase* p) {
  wordframe* w = p->head;
  int i = w->wid;
  term* pred = Cons(PR(g), S_t(PR(g), SR(g), w->cit), one(g, idterm(g, i)));
  for (list* f = w->frame; f; f = f->next) pred = Tappc(PR(g), pred, argument(g, static_cast<slotph*>(f->p)));
  if (Hasffea(g, &p->fea, a_cord))
    for (int side : {a_lconj, a_rconj}) {
      int d = Netdaughter(g, i, side);
      pred = Tappc(PR(g), pred, d ? idterm(g, d) : nullptr);
    }
  if (ptnet_slot(g, i) > a_top) pred = Tappc(PR(g), pred, idterm(g, ptnet_mother(g, i)));
  return pred;
}

// One further element of a predication: e<id>, u, or word:e<id> / word:u.
void lfarg(sgh* g, const term* x) {
  if (!x) {
    Prs(g, "u");
  } else if (!ispair(x)) {
    Prs(g, "e");
    Printt(g, x);
  } else {
    Prst(g, Aterm_st(g, 1, SR(g), car(x)));
    Prs(g, ":");
    lfarg(g, cadr(x));
  }
}

}  // namespace

void phwords1(sgh* g, phrase* p, list** out) {
  for (list* l = p->lmods; l; l = l->next) phwords1(g, static_cast<mod*>(l->p)->ph, out);
  *out = Mklist(PR(g), p->head->cit, *out);
  for (list* l = p->rmods; l; l = l->next) phwords1(g, static_cast<mod*>(l->p)->ph, out);
}

term* dolfs(sgh* g, list* mods) {
  term* lf = nullptr;
  for (list* l = mods; l; l = l->next)
    if (auto* m = static_cast<mod*>(l->p); m && m->ph) lf = Tconc(PR(g), lf, dolf(g, m->ph));
  return lf;
}

term* dolf(sgh* g, phrase* p) {
  if (!p || !p->head) return nullptr;
  term* left = dolfs(g, p->lmods);
  term* right = dolfs(g, Reverse(PR(g), p->rmods));
  int pos = feapos(&p->fea);
  bool skip = pos == a_incomplete ||
              ((pos == a_prep || pos == a_infto || pos == a_thatconj) && netarg(g, p->head->wid));
  if (skip) return Tconc(PR(g), left, right);
  return Tconc(PR(g), left, Cons(PR(g), predication(g, p), right));
}

int showlf(sgh* g, const term* lf) {
  Nl(g);
  for (const term* l = lf; ispair(l); l = cdr(l)) {
    const term* e = car(l);
    if (!ispair(e)) {
      Printm(g, e);
      continue;
    }
    Printt(g, car(e));
    Prs(g, "(");
    for (const term* a = cdr(e); ispair(a); a = cdr(a)) {
      if (a != cdr(e)) Prs(g, ",");
      lfarg(g, car(a));
    }
    Pnls(g, ")");
  }
  Nl(g);
  return 1;
}

list* phwords(sgh* g, phrase* p) {
  list* out = nullptr;
  if (p) phwords1(g, p, &out);
  return out;
}

#endif  // QX_SRC_ES

}  // namespace qx
