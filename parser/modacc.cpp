// Modifier accessors of phrases: the grammar's questions about what fills
// the outermost, innermost, only or some modifier of either side.
#include "parser/modacc.h"

#include <cwchar>

#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/term.h"
#include "parser/ptpriv.h"

namespace qx {

namespace {

const mod* M(const list* l) { return static_cast<const mod*>(l->p); }

// The lists run from the outermost modifier inward, so the last node is the one nearest the head.
// A left list therefore starts with the first modifier in the text, a right list with the last
// one.
const list* lastnode(const list* l) {
  if (!l) return nullptr;
  while (l->next) l = l->next;
  return l;
}

// A test on one modifier record; the filler may be null in a damaged record.
struct Want {
  // The accessors fill this by position: {} accepts any record, {slot} takes any option in that
  // slot, and {slot, opt} needs both to agree.
  int slot = -1;  // -1: any slot
  int opt = -1;   // -1: any option
  bool ok(const mod* m) const { return (slot < 0 || m->slotat == slot) && (opt < 0 || m->optat == opt); }
};

// Missing text matches nothing, so two nulls are not equal either.
bool seq(cst a, cst b) { return a && b && std::wcscmp(a, b) == 0; }
cst cite_of(const phrase* x) { return x && x->head ? x->head->cit : nullptr; }
cst sense_of(const phrase* x) { return x && x->head ? x->head->sense : nullptr; }
// A null filler reads as 0, so a mask test with value 0 accepts it.
uint32_t w0(const phrase* x) { return x ? x->fea.w[0] : 0; }
int pos_of(const phrase* x) { return x ? feapos(&x->fea) : -1; }

// One end: the node at that end of the list (or null), tested.
int at_end(const list* node, Want w, phrase** x) {
  // The record alone decides, so the result can be 1 with *x null when the filler is missing. On
  // failure *x is left as it was, and callers that want just yes or no pass a null x.
  if (!node || !w.ok(M(node))) return 0;
  if (x) *x = M(node)->ph;
  return 1;
}

// Only element.
int only(const list* l, Want w, phrase** x) {
  // Counts the given side alone: one left modifier passes for the left list even if there are
  // three on the right. A second modifier on the same side fails it whatever its slot, because w
  // is tested afterwards.
  if (!l || l->next) return 0;
  return at_end(l, w, x);
}

// Outermost record that passes w and pred.
template <class Pred>
const mod* search(const list* l, Want w, Pred pred) {
  // pred may be handed a null filler, so each test passed in has to cope with one.
  for (; l; l = l->next)
    if (w.ok(M(l)) && pred(M(l)->ph)) return M(l);
  return nullptr;
}
const mod* search(const list* l, Want w) {
  return search(l, w, [](const phrase*) { return true; });
}

}  // namespace

// ---- One end of one list ----

int firstlmod(const phrase* p, phrase** x) { return at_end(p->lmods, {}, x); }

// Hands out the record itself, not a copy, so a change through *m alters the phrase. Neither
// output is written when there is no left modifier.
int mfirstlmod(const phrase* p, mod** m, phrase** x) {
  if (!p->lmods) return 0;
  *m = static_cast<mod*>(p->lmods->p);
  *x = (*m)->ph;
  return 1;
}

int firstf(const phrase* p, uint32_t mask, uint32_t value) {
  return p->lmods && (w0(M(p->lmods)->ph) & mask) == value;
}

int has1lmod(const phrase* p, int slot) { return at_end(p->lmods, {slot}, nullptr); }
int lmod1slotopt(const phrase* p, int slot, int opt) { return at_end(p->lmods, {slot, opt}, nullptr); }
// Takes the end of the list, which is the left modifier nearest the head.
int lastsllmod(const phrase* p, int slot, phrase** x) { return at_end(lastnode(p->lmods), {slot}, x); }
int lstsloplmod(const phrase* p, int slot, int opt, phrase** x) {
  return at_end(lastnode(p->lmods), {slot, opt}, x);
}

// The last right modifier in the text is the outermost one, hence the start of the list and not
// its end.
int lastrmod(const phrase* p, phrase** x) { return at_end(p->rmods, {}, x); }
int has1rmod(const phrase* p, int slot) { return at_end(p->rmods, {slot}, nullptr); }
int lstsloprmod(const phrase* p, int slot, int opt, phrase** x) { return at_end(p->rmods, {slot, opt}, x); }
int r1slopt(const phrase* p, int slot, int opt, phrase** x) { return lstsloprmod(p, slot, opt, x); }

// Reports the slot, option and filler of the outermost right modifier without testing them; the
// outputs stay unwritten when there is none.
int rslotopt(const phrase* p, int* slot, int* opt, phrase** x) {
  if (!p->rmods) return 0;
  *slot = M(p->rmods)->slotat;
  *opt = M(p->rmods)->optat;
  *x = M(p->rmods)->ph;
  return 1;
}

int firstrmod(const phrase* p, phrase** x) { return at_end(lastnode(p->rmods), {}, x); }
int firstsormod(const phrase* p, int slot, int opt, phrase** x) {
  return at_end(lastnode(p->rmods), {slot, opt}, x);
}
// Tests the first right modifier in the text, which is the end of its list, while lmod1slotopt
// finds the first left one at the start of its list.
int rmod1slotopt(const phrase* p, int slot, int opt) { return at_end(lastnode(p->rmods), {slot, opt}, nullptr); }

// ---- The only modifier ----

int onelmod(const phrase* p, phrase** x) { return only(p->lmods, {}, x); }
int onlylmod(const phrase* p, int slot, phrase** x) { return only(p->lmods, {slot}, x); }
int onlyolmod(const phrase* p, int slot, int opt, phrase** x) { return only(p->lmods, {slot, opt}, x); }
int onermod(const phrase* p, phrase** x) { return only(p->rmods, {}, x); }
int onlyrmod(const phrase* p, int slot, phrase** x) { return only(p->rmods, {slot}, x); }
int onlyormod(const phrase* p, int slot, int opt, phrase** x) { return only(p->rmods, {slot, opt}, x); }

// ---- Searches ----


int lmodoptmd(const phrase* p, int slot, int opt, mod** m) {
  // If several modifiers fit, the outermost one is given. The cast hands the caller a writable
  // record out of a const phrase, and *m is not touched when nothing fits.
  const mod* r = search(p->lmods, {slot, opt});
  if (r) *m = const_cast<mod*>(r);
  return r != nullptr;
}
int rmodoptmd(const phrase* p, int slot, int opt, mod** m) {
  const mod* r = search(p->rmods, {slot, opt});
  if (r) *m = const_cast<mod*>(r);
  return r != nullptr;
}

// A slot of -1 accepts any slot, which is how lmodpos asks about the whole side. A null filler has
// position -1 and so does not match a real part of speech.
int haslmodpos(const phrase* p, int slot, int pos) {
  return search(p->lmods, {slot}, [pos](const phrase* x) { return pos_of(x) == pos; }) != nullptr;
}
int hasrmodpos(const phrase* p, int slot, int pos) {
  return search(p->rmods, {slot}, [pos](const phrase* x) { return pos_of(x) == pos; }) != nullptr;
}
int lmodpos(const phrase* p, int pos) { return haslmodpos(p, -1, pos); }
int rmodpos(const phrase* p, int pos) { return hasrmodpos(p, -1, pos); }

// The slot and the mask test must hold for the same modifier. As in firstf, a missing filler is
// tested as 0.
int lmodf(const phrase* p, int slot, uint32_t mask, uint32_t value) {
  return search(p->lmods, {slot}, [=](const phrase* x) { return (w0(x) & mask) == value; }) != nullptr;
}
int rmodf(const phrase* p, int slot, uint32_t mask, uint32_t value) {
  return search(p->rmods, {slot}, [=](const phrase* x) { return (w0(x) & mask) == value; }) != nullptr;
}
int lmodff(const phrase* p, uint32_t mask, uint32_t value) { return lmodf(p, -1, mask, value); }
int rmodff(const phrase* p, uint32_t mask, uint32_t value) { return rmodf(p, -1, mask, value); }

namespace {
int feamod(sgh* g, const list* l, Want w, int f) {
  // x is tested first because the feature test takes an address inside it.
  return search(l, w, [=](const phrase* x) { return x && Hasffea(g, &x->fea, f); }) != nullptr;
}
int posfeamod(sgh* g, const list* l, int slot, int pos, int f) {
  return search(l, {slot}, [=](const phrase* x) { return Phposfea(g, x, pos, f); }) != nullptr;
}
int citemod(const list* l, Want w, cst word) {
  return search(l, w, [=](const phrase* x) { return seq(cite_of(x), word); }) != nullptr;
}
int sensemod(const list* l, int slot, cst word) {
  return search(l, {slot}, [=](const phrase* x) { return seq(sense_of(x), word); }) != nullptr;
}
}  // namespace

int Lmodfea(sgh* g, const phrase* p, int slot, int f) { return feamod(g, p->lmods, {slot}, f); }
int Rmodfea(sgh* g, const phrase* p, int slot, int f) { return feamod(g, p->rmods, {slot}, f); }
int Lmodoptf(sgh* g, const phrase* p, int slot, int opt, int f) { return feamod(g, p->lmods, {slot, opt}, f); }
int Rmodoptf(sgh* g, const phrase* p, int slot, int opt, int f) { return feamod(g, p->rmods, {slot, opt}, f); }
int Lmodposfea(sgh* g, const phrase* p, int slot, int pos, int f) { return posfeamod(g, p->lmods, slot, pos, f); }
int Rmodposfea(sgh* g, const phrase* p, int slot, int pos, int f) { return posfeamod(g, p->rmods, slot, pos, f); }
int lmodcite(const phrase* p, int slot, cst word) { return citemod(p->lmods, {slot}, word); }
int rmodcite(const phrase* p, int slot, cst word) { return citemod(p->rmods, {slot}, word); }
int lmodoptcite(const phrase* p, int slot, int opt, cst word) { return citemod(p->lmods, {slot, opt}, word); }
int rmodoptcite(const phrase* p, int slot, int opt, cst word) { return citemod(p->rmods, {slot, opt}, word); }
int lmodsense(const phrase* p, int slot, cst word) { return sensemod(p->lmods, slot, word); }
int rmodsense(const phrase* p, int slot, cst word) { return sensemod(p->rmods, slot, word); }

// ---- Quotation slot ----

namespace {
// The outermost qtsl right modifier's filler; the English-source library
// has no quotation slot.
const phrase* qtnfiller(const phrase* p) {
#ifdef QX_SRC_ES
  // Without QX_SRC_ES this block is left out and the answer is null, so qtnpos, Qtnfea and
  // Qtnposfea all give 0.
  phrase* x = nullptr;
  if (rmodph(p, a_qtsl, &x)) return x;
#endif
  (void)p;
  return nullptr;
}
}  // namespace

int qtnpos(const phrase* p, int pos) {
  const phrase* x = qtnfiller(p);
  return x && pos_of(x) == pos;
}
int Qtnfea(sgh* g, const phrase* p, int f) {
  const phrase* x = qtnfiller(p);
  return x && Hasffea(g, &x->fea, f);
}
int Qtnposfea(sgh* g, const phrase* p, int pos, int f) {
  const phrase* x = qtnfiller(p);
  return x && Phposfea(g, x, pos, f);
}

// ---- Complements ----

int iscompslot(int slot) { return slot >= a_subj && slot <= a_thatcomp; }

namespace {
// Relies on the complement slots being consecutive atoms from a_subj to a_thatcomp. With subj
// false a subject is passed over and the search goes on, so an object after it is still found.
int compmod(const list* l, bool subj) {
  for (; l; l = l->next)
    if (iscompslot(M(l)->slotat) && (subj || M(l)->slotat != a_subj)) return 1;
  return 0;
}
}  // namespace

// A subject alone does not count here, whereas hascomplmod and hascomprmod each accept one on
// their side.
int hascomp(sgh* g, const phrase* p) { return compmod(p->rmods, false) || compmod(p->lmods, false); }
int hascomplmod(const phrase* p) { return compmod(p->lmods, true); }
int hascomprmod(const phrase* p) { return compmod(p->rmods, true); }

// ---- Descending ----

int lowrmod(const phrase* p, int slot, phrase** x) {
  // Follows the same slot down through the fillers and gives the lowest one. If p has f1 in the
  // slot, f1 has f2 and f2 has none, the inner call yields f2 and *x is f2; if f1 has none, *x is
  // f1.
  phrase* f = nullptr;
  if (!lastslrmod(p, slot, &f) || !f) return 0;
  phrase* y = nullptr;
  *x = lowrmod(f, slot, &y) ? y : f;
  return 1;
}

// Unlike lowrmod, goes down through the outermost right modifier whatever its slot, and tests slot
// and feature at each level. A fitting modifier further in on some level is not seen.
int lowrmodf(sgh* g, const phrase* p, int slot, int f) {
  while (p && p->rmods) {
    const mod* m = M(p->rmods);
    if (m->slotat == slot && m->ph && Hasffea(g, &m->ph->fea, f)) return 1;
    p = m->ph;
  }
  return 0;
}

// Finds the filler in mods whose head word number appears as the third element of one of p's extra
// terms. With an extra term (a b 4), the filler whose head has wid 4 is given. The order of mods
// decides when several fit.
int origph(sgh* g, const phrase* p, const list* mods, phrase** x) {
  for (; mods; mods = mods->next) {
    const phrase* f = M(mods)->ph;
    if (!f || !f->head) continue;
    int n = 0;
    // The count ends the walk even if the list of extra terms is cyclic.
    for (const term* e = p->extra; ispair(e) && n < 100000; e = cdr(e), ++n) {
      // The third element of the term; isint is asked before n is read, since the element may be
      // of another kind or absent.
      const term* third = car(cddr(car(e)));
      if (isint(third) && third->n == f->head->wid) {
        *x = const_cast<phrase*>(f);
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace qx
