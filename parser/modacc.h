// Modifier accessors: short read-only walks over a phrase's left and right
// modifier lists. Both lists hold the most recent modifier first, so the
// head of the left list is the leftmost modifier and the head of the right
// list the rightmost; "first" and "last" in the names follow surface order.
// Every function answers 1 or 0 and writes its out-values only on 1; slots
// and options are atoms; a filler's features are its own phrase's set.
#pragma once

#include <cstdint>

#include "base/records.h"

namespace qx {

// The grammar asks the searches and ends below millions of times a text,
// on lists of one or two: they are read in line, without a call.
namespace modacc {
inline const mod* md(const list* l) { return static_cast<const mod*>(l->p); }
// slot or opt below 0: any.
inline bool fits(const mod* m, int slot, int opt) {
  return (slot < 0 || m->slotat == slot) && (opt < 0 || m->optat == opt);
}
inline const mod* outermost(const list* l, int slot, int opt) {
  for (; l; l = l->next)
    if (fits(md(l), slot, opt)) return md(l);
  return nullptr;
}
inline const list* lastnode(const list* l) {
  if (!l) return nullptr;
  while (l->next) l = l->next;
  return l;
}
inline int give(const mod* m, phrase** x) {
  if (!m) return 0;
  if (x) *x = m->ph;
  return 1;
}
inline int at_end(const list* node, int slot, int opt, phrase** x) {
  return node && fits(md(node), slot, opt) ? give(md(node), x) : 0;
}
}  // namespace modacc

// ---- One end of one list ----
int firstlmod(const phrase* p, phrase** x);
int mfirstlmod(const phrase* p, mod** m, phrase** x);
int firstf(const phrase* p, uint32_t mask, uint32_t value);
int has1lmod(const phrase* p, int slot);
inline int firstmod(const phrase* p, int slot, phrase** x) { return modacc::at_end(p->lmods, slot, -1, x); }
inline int firstsllmod(const phrase* p, int slot, phrase** x) { return firstmod(p, slot, x); }
inline int firstsolmod(const phrase* p, int slot, int opt, phrase** x) {
  return modacc::at_end(p->lmods, slot, opt, x);
}
inline int l1slopt(const phrase* p, int slot, int opt, phrase** x) { return firstsolmod(p, slot, opt, x); }
int lmod1slotopt(const phrase* p, int slot, int opt);
int lastsllmod(const phrase* p, int slot, phrase** x);
int lstsloplmod(const phrase* p, int slot, int opt, phrase** x);
int lastrmod(const phrase* p, phrase** x);
int has1rmod(const phrase* p, int slot);
inline int lastslrmod(const phrase* p, int slot, phrase** x) { return modacc::at_end(p->rmods, slot, -1, x); }
int lstsloprmod(const phrase* p, int slot, int opt, phrase** x);
int r1slopt(const phrase* p, int slot, int opt, phrase** x);
int rslotopt(const phrase* p, int* slot, int* opt, phrase** x);
int firstrmod(const phrase* p, phrase** x);
inline int firstslrmod(const phrase* p, int slot, phrase** x) {
  return modacc::at_end(modacc::lastnode(p->rmods), slot, -1, x);
}
int firstsormod(const phrase* p, int slot, int opt, phrase** x);
int rmod1slotopt(const phrase* p, int slot, int opt);

// ---- The only modifier of a list ----
int onelmod(const phrase* p, phrase** x);
int onlylmod(const phrase* p, int slot, phrase** x);
int onlyolmod(const phrase* p, int slot, int opt, phrase** x);
int onermod(const phrase* p, phrase** x);
int onlyrmod(const phrase* p, int slot, phrase** x);
int onlyormod(const phrase* p, int slot, int opt, phrase** x);

// ---- Searches from the outermost modifier ----
inline int haslmod(const phrase* p, int slot) { return modacc::outermost(p->lmods, slot, -1) != nullptr; }
inline int hasrmod(const phrase* p, int slot) { return modacc::outermost(p->rmods, slot, -1) != nullptr; }
inline int lmodph(const phrase* p, int slot, phrase** x) { return modacc::give(modacc::outermost(p->lmods, slot, -1), x); }
inline int rmodph(const phrase* p, int slot, phrase** x) { return modacc::give(modacc::outermost(p->rmods, slot, -1), x); }
inline int haslmodopt(const phrase* p, int slot, int opt) { return modacc::outermost(p->lmods, slot, opt) != nullptr; }
inline int hasrmodopt(const phrase* p, int slot, int opt) { return modacc::outermost(p->rmods, slot, opt) != nullptr; }
inline int lmodslotopt(const phrase* p, int slot, int opt) { return haslmodopt(p, slot, opt); }
inline int rmodslotopt(const phrase* p, int slot, int opt) { return hasrmodopt(p, slot, opt); }
inline int lmodoptph(const phrase* p, int slot, int opt, phrase** x) {
  return modacc::give(modacc::outermost(p->lmods, slot, opt), x);
}
inline int rmodoptph(const phrase* p, int slot, int opt, phrase** x) {
  return modacc::give(modacc::outermost(p->rmods, slot, opt), x);
}
int lmodoptmd(const phrase* p, int slot, int opt, mod** m);
int rmodoptmd(const phrase* p, int slot, int opt, mod** m);
int haslmodpos(const phrase* p, int slot, int pos);
int hasrmodpos(const phrase* p, int slot, int pos);
int lmodpos(const phrase* p, int pos);
int rmodpos(const phrase* p, int pos);
int lmodf(const phrase* p, int slot, uint32_t mask, uint32_t value);
int rmodf(const phrase* p, int slot, uint32_t mask, uint32_t value);
int lmodff(const phrase* p, uint32_t mask, uint32_t value);
int rmodff(const phrase* p, uint32_t mask, uint32_t value);
int Lmodfea(sgh* g, const phrase* p, int slot, int f);
int Rmodfea(sgh* g, const phrase* p, int slot, int f);
int Lmodoptf(sgh* g, const phrase* p, int slot, int opt, int f);
int Rmodoptf(sgh* g, const phrase* p, int slot, int opt, int f);
int Lmodposfea(sgh* g, const phrase* p, int slot, int pos, int f);
int Rmodposfea(sgh* g, const phrase* p, int slot, int pos, int f);
int lmodcite(const phrase* p, int slot, cst word);
int rmodcite(const phrase* p, int slot, cst word);
int lmodoptcite(const phrase* p, int slot, int opt, cst word);
int rmodoptcite(const phrase* p, int slot, int opt, cst word);
int lmodsense(const phrase* p, int slot, cst word);
int rmodsense(const phrase* p, int slot, cst word);

// ---- The quotation slot (the outermost qtsl right modifier) ----
int qtnpos(const phrase* p, int pos);
int Qtnfea(sgh* g, const phrase* p, int f);
int Qtnposfea(sgh* g, const phrase* p, int pos, int f);

// ---- Complements: slots subj .. thatcomp ----
int iscompslot(int slot);
int hascomp(sgh* g, const phrase* p);  // subj not counted
int hascomplmod(const phrase* p);
int hascomprmod(const phrase* p);

// ---- Descending ----
// The lowest phrase of the chain of rightmost right modifiers in the slot.
int lowrmod(const phrase* p, int slot, phrase** x);
// Down the rightmost right modifiers until one in the slot has f.
int lowrmodf(sgh* g, const phrase* p, int slot, int f);
// The first modifier of mods whose filler's head word id is the third
// element (an integer) of some list among p's extra terms.
int origph(sgh* g, const phrase* p, const list* mods, phrase** x);

}  // namespace qx
