// Slot and option accessors over slot records, a phrase's open slots and
// its head's slot frame.
#include "parser/slotacc.h"

#include "base/atname.h"
#include "base/chart.h"
#include "base/list.h"
#include "parser/ptpriv.h"
#include "base/sgh.h"
#include "base/wordlists.h"

namespace qx {

namespace {

const slot* S(const list* l) { return static_cast<const slot*>(l->p); }
const slotopt* O(const list* l) { return static_cast<const slotopt*>(l->p); }

bool isfree(const slotopt* o) { return !o->preps && !o->test; }
// An a_lo option takes the word only when the caller has found it to be a particle. Otherwise the
// word must be in the option's own preps, whatever the option's atom is.
bool lo_or_prep(const slotopt* o, cst word, bool particle) {
  return (o->optat == a_lo && particle) || stmember(word, o->preps);
}

// The first option of s that passes pred.
template <class Pred>
const slotopt* findopt(const slot* s, Pred pred) {
  // A null slot counts as one without options, and null list entries are skipped, so pred may
  // dereference its argument.
  for (const list* l = s ? s->opts : nullptr; l; l = l->next)
    if (O(l) && pred(O(l))) return O(l);
  return nullptr;
}

// The first slot of the list with the atom (slotat < 0: any) that passes pred.
template <class Pred>
const slot* findslot(const list* slots, int slotat, Pred pred) {
  for (; slots; slots = slots->next)
    if (S(slots) && (slotat < 0 || S(slots)->slotat == slotat) && pred(S(slots))) return S(slots);
  return nullptr;
}

auto anyslot = [](const slot*) { return true; };
// The option is captured by value because the returned predicate outlives this call.
auto withopt(int opt) {
  return [opt](const slot* s) { return hasopt(s, opt) != 0; };
}

// The grammar's preposition particles as a new plain list (the word list
// ends with an empty string, which star_list would not stop at).
list* particle_list(sgh* g) {
  list* head = nullptr;
  // Appending through the tail link keeps the table's order without walking the list for each
  // word.
  list** tail = &head;
  for (star a = preppart; **a; ++a) {
    *tail = Mklist(PR(g), const_cast<wchar_t*>(*a), nullptr);
    tail = &(*tail)->next;
  }
  return head;
}

// A phrase without a head reads as one with an empty frame: the frslot tests then give 0 and
// frempty gives 1. The phrase itself must not be null.
const list* frame_of(const phrase* p) { return p->head ? p->head->frame : nullptr; }
const slotph* SP(const list* l) { return static_cast<const slotph*>(l->p); }

// The first frame entry whose slot has the atom and passes pred.
template <class Pred>
const slotph* findentry(const phrase* p, int slotat, Pred pred) {
  // Unlike findslot, a negative slotat is no wildcard here. Entries without a slot record are
  // dropped before pred runs, so predicates can use e->sl unchecked.
  for (const list* l = frame_of(p); l; l = l->next)
    if (SP(l) && SP(l)->sl && SP(l)->sl->slotat == slotat && pred(SP(l))) return SP(l);
  return nullptr;
}

}  // namespace

// ---- Slot records ----

int hasopt(const slot* s, int opt) {
  return findopt(s, [opt](const slotopt* o) { return o->optat == opt; }) != nullptr;
}
// Both conditions must hold for one and the same option; a free option with another atom does not
// help.
int hasfreeopt(const slot* s, int opt) {
  return findopt(s, [opt](const slotopt* o) { return o->optat == opt && isfree(o); }) != nullptr;
}
int hasslopt(const list* slots, int slotat, int opt) { return findslot(slots, slotat, withopt(opt)) != nullptr; }

// ---- Open slots ----

int eslot(const phrase* p, int slotat) { return findslot(p->slots, slotat, anyslot) != nullptr; }
int eslotopt(const phrase* p, int slotat, int opt) { return hasslopt(p->slots, slotat, opt); }
int freeslotopt(const phrase* p, int slotat, int opt) {
  return findslot(p->slots, slotat, [opt](const slot* s) { return hasfreeopt(s, opt) != 0; }) != nullptr;
}
int getslotopt(const phrase* p, int slotat, int opt, slot** out) {
  const slot* s = findslot(p->slots, slotat, withopt(opt));
  // The result points at the phrase's own slot record with const cast away, so a write through it
  // changes that record.
  if (s) *out = const_cast<slot*>(s);
  return s != nullptr;
}
int eobslot(const phrase* p, int slotat) {
  return findslot(p->slots, slotat, [](const slot* s) { return s->oblig != 0; }) != nullptr;
}
// One slot must be both obligatory and offer the option. An obligatory slot without it beside an
// optional slot with it gives 0.
int eobslopt(const phrase* p, int slotat, int opt) {
  return findslot(p->slots, slotat, [opt](const slot* s) { return s->oblig && hasopt(s, opt); }) != nullptr;
}
// The exclusion of s0 is by address, so a different record with equal contents still counts, and a
// null s0 excludes nothing.
int ebslotopt(const phrase* p, const slot* s0, int slotat, int opt) {
  return findslot(p->slots, slotat,
                  [=](const slot* s) { return s != s0 && s->oblig && hasopt(s, opt); }) != nullptr;
}

int eprepopt(const phrase* p, cst word) {
  bool part = isprepparticle(word) != 0;
  return findslot(p->slots, -1, [&](const slot* s) {
           return findopt(s, [&](const slotopt* o) { return lo_or_prep(o, word, part); }) != nullptr;
         }) != nullptr;
}

int Eadvopt(sgh* g, const phrase* p, cst word) {
  // A word that is no adverb particle is refused here even if some option lists it in preps. Past
  // this point every a_lo option accepts it.
  if (!isadvparticle(word)) return 0;
  return findslot(p->slots, -1, [&](const slot* s) {
           return findopt(s, [&](const slotopt* o) { return lo_or_prep(o, word, true); }) != nullptr;
         }) != nullptr;
}

list* alleprepopts(sgh* g, const phrase* p) {
  // Collect the pieces first: each is copied except the last, which the
  // result shares.
  list* pieces = nullptr;
  for (const list* l = p->slots; l; l = l->next)
    for (const list* m = S(l) ? S(l)->opts : nullptr; m; m = m->next) {
      const slotopt* o = O(m);
      list* piece = nullptr;
      // An a_lo option contributes the whole particle list and an a_p option its own preps. Other
      // options add nothing, even if they have preps, though eprepopt would match those.
      if (o && o->optat == a_lo) piece = particle_list(g);
      else if (o && o->optat == a_p) piece = o->preps;
      if (piece) pieces = Mklist(PR(g), piece, pieces);
    }
  list* out = nullptr;
  // Pieces A, B, C are stored as C, B, A, so out grows from C to B C to A B C. If the last piece
  // came from an a_p option, the result ends in that option's own list, so callers must not modify
  // it.
  for (list* q = pieces; q; q = q->next)  // newest piece first: it goes last
    out = out ? Conc(PR(g), static_cast<list*>(q->p), out) : static_cast<list*>(q->p);
  return out;
}

// ---- Slot frame ----

int frslot(const phrase* p, int slotat) {
  return findentry(p, slotat, [](const slotph*) { return true; }) != nullptr;
}
int frslotfilled(const phrase* p, int slotat) {
  return findentry(p, slotat, [](const slotph* e) { return e->ph != nullptr; }) != nullptr;
}
int frslotob(const phrase* p, int slotat, int flag) {
  // The flag is compared for equality, not truth, whereas eobslot accepts any nonzero oblig.
  return findentry(p, slotat, [flag](const slotph* e) { return e->sl->oblig == flag; }) != nullptr;
}
int frslotopt(const phrase* p, int slotat, int opt, int pos) {
  return findentry(p, slotat, [=](const slotph* e) {
           return findopt(e->sl, [=](const slotopt* o) {
                    // The atom and the part of speech are tested on the same option; a negative
                    // pos skips the second test.
                    return o->optat == opt && (pos < 0 || feapos(&o->fval) == pos);
                  }) != nullptr;
         }) != nullptr;
}
int frempty(const phrase* p) {
  for (const list* l = frame_of(p); l; l = l->next)
    if (SP(l) && SP(l)->ph) return 0;
  return 1;
}

int citest(const list* l, const list* words) {
  if (!l || !words) return 1;
  for (; words; words = words->next)
    if (!stmember(words->s, l)) return 0;
  return 1;
}

// ---- Readings of the head word and of other words ----

namespace {

const phrase* PH(const list* l) { return static_cast<const phrase*>(l->p); }
// Positions outside the chart yield an empty list, so callers can pass 0 or a number past the last
// word.
const list* wphs(sgh* g, int n) { return n >= 1 && n <= g->chart.nwords && n < kChartPos ? g->chart.wphs[n] : nullptr; }

// The first reading of the head word (word phrases at the head's rb with
// its lb) that passes pred.
template <class Pred>
bool headreading(sgh* g, const phrase* p, Pred pred) {
  const wordframe* h = p->head;
  if (!h) return false;
  // Readings are filed by right boundary, so those that end with the head but start elsewhere must
  // be filtered out by lb. Pred sees the chart's reading, so p->slots plays no part.
  for (const list* l = wphs(g, h->rb); l; l = l->next)
    if (PH(l) && PH(l)->lb == h->lb && pred(PH(l))) return true;
  return false;
}

// The readings at the previous word position: the first position from
// p.lb down that has any.
template <class Pred>
bool prevreading(sgh* g, const phrase* p, Pred pred) {
  // With p->lb at 3, position 3 is tried, then 2, then 1; at 0 the list is empty and the answer is
  // false. Only the first position with readings is searched: if none there passes, earlier words
  // are not tried.
  int k = p->lb;
  while (k >= 1 && !wphs(g, k)) --k;
  for (const list* l = wphs(g, k); l; l = l->next)
    if (PH(l) && pred(PH(l))) return true;
  return false;
}

// Some open slot (of the atom; -1 any) has an option that passes pred.
template <class Pred>
bool openopt(const phrase* r, int slotat, Pred pred) {
  return findslot(r->slots, slotat, [&](const slot* s) { return findopt(s, pred) != nullptr; }) != nullptr;
}
auto optis(int opt) {
  return [opt](const slotopt* o) { return o->optat == opt; };
}

}  // namespace

int Hdslot(sgh* g, const phrase* p, int slotat) {
  return headreading(g, p, [&](const phrase* r) { return eslot(r, slotat) != 0; });
}
int Headslotopt(sgh* g, const phrase* p, int slotat, int opt) {
  return headreading(g, p, [&](const phrase* r) { return eslotopt(r, slotat, opt) != 0; });
}
int Headopt(sgh* g, const phrase* p, int opt) {
  return headreading(g, p, [&](const phrase* r) { return openopt(r, -1, optis(opt)); });
}
int Headobslot(sgh* g, const phrase* p, int slotat) {
  return headreading(g, p, [&](const phrase* r) { return eobslot(r, slotat) != 0; });
}
// This is not the negation of Headobslot: with several matching slots or readings, both can be 1.
int Hdoptslot(sgh* g, const phrase* p, int slotat) {
  return headreading(g, p, [&](const phrase* r) {
    return findslot(r->slots, slotat, [](const slot* s) { return s->oblig == 0; }) != nullptr;
  });
}
int Hdprepopt(sgh* g, const phrase* p, const list* words) {
  return headreading(g, p, [&](const phrase* r) {
    // The preps check is needed because citest gives 1 for an empty list, which would let options
    // without prepositions pass.
    return openopt(r, -1, [&](const slotopt* o) { return o->preps && citest(o->preps, words); });
  });
}
int Hdposprepopt(sgh* g, const phrase* p, int pos, cst word) {
  return headreading(g, p, [&](const phrase* r) {
    // The part of speech and the preposition must belong to the same reading.
    return feapos(&r->fea) == pos && openopt(r, -1, [&](const slotopt* o) { return stmember(word, o->preps); });
  });
}
int Hdoptcite(sgh* g, const phrase* p, cst word) {
  return headreading(g, p, [&](const phrase* r) {
    return openopt(r, -1, [&](const slotopt* o) { return stmember(word, o->preps); });
  });
}
int Headsatslots(sgh* g, const phrase* p, int pos) {
  return headreading(g, p, [&](const phrase* r) {
    // A reading with no open slots at all also passes.
    return feapos(&r->fea) == pos && !findslot(r->slots, -1, [](const slot* s) { return s->oblig != 0; });
  });
}
int Head2slotopt(sgh* g, const phrase* p, int s1, int o1, int s2, int o2) {
  // The two searches are independent, so one reading may satisfy s1 with o1 and another s2 with
  // o2. Joining them into one predicate would be stricter.
  return headreading(g, p, [&](const phrase* r) { return eslotopt(r, s1, o1) != 0; }) &&
         headreading(g, p, [&](const phrase* r) { return eslotopt(r, s2, o2) != 0; });
}

int Nheadslotopt(sgh* g, int n, int slotat, int opt) {
  // Every reading that ends at n is considered, whatever its left boundary.
  for (const list* l = wphs(g, n); l; l = l->next)
    if (PH(l) && eslotopt(PH(l), slotat, opt)) return 1;
  return 0;
}
int Prevslotopt(sgh* g, const phrase* p, int slotat, int opt) {
  return prevreading(g, p, [&](const phrase* r) { return eslotopt(r, slotat, opt) != 0; });
}
int Prevopt(sgh* g, const phrase* p, int opt) {
  return prevreading(g, p, [&](const phrase* r) { return openopt(r, -1, optis(opt)); });
}

}  // namespace qx
