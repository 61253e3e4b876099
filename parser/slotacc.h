// Slot and option accessors: what a slot record offers, which slots of a
// phrase are still open, what its head's slot frame holds, and what the
// readings of a neighbouring word could still take. Read-only; answers
// are 1 or 0 and out-values are written only on 1.
#pragma once

#include "base/records.h"

namespace qx {

// ---- A slot record or a list of them ----
int hasopt(const slot* s, int opt);
int hasfreeopt(const slot* s, int opt);  // the option has no prepositions and no test
int hasslopt(const list* slots, int slotat, int opt);

// ---- Open slots of a phrase ----
int eslot(const phrase* p, int slotat);
int eslotopt(const phrase* p, int slotat, int opt);
int freeslotopt(const phrase* p, int slotat, int opt);
int getslotopt(const phrase* p, int slotat, int opt, slot** s);
int eobslot(const phrase* p, int slotat);
int eobslopt(const phrase* p, int slotat, int opt);
int ebslotopt(const phrase* p, const slot* s0, int slotat, int opt);  // s0 itself not counted
int eprepopt(const phrase* p, cst word);
int Eadvopt(sgh* g, const phrase* p, cst word);
// The words the open slots accept as prepositions, in slot and option
// order (a new list in pointer storage; null when none).
list* alleprepopts(sgh* g, const phrase* p);

// ---- Slot frame of the head word frame ----
int frslot(const phrase* p, int slotat);
int frslotfilled(const phrase* p, int slotat);
int frslotob(const phrase* p, int slotat, int flag);
int frslotopt(const phrase* p, int slotat, int opt, int pos);  // pos < 0: any
int frempty(const phrase* p);

// 1 when either list is empty or every word of words is in l.
int citest(const list* l, const list* words);

// ---- Readings of the head word ----
int Hdslot(sgh* g, const phrase* p, int slotat);
int Headslotopt(sgh* g, const phrase* p, int slotat, int opt);
int Headopt(sgh* g, const phrase* p, int opt);
int Headobslot(sgh* g, const phrase* p, int slotat);
int Hdoptslot(sgh* g, const phrase* p, int slotat);
int Hdprepopt(sgh* g, const phrase* p, const list* words);
int Hdposprepopt(sgh* g, const phrase* p, int pos, cst word);
int Hdoptcite(sgh* g, const phrase* p, cst word);
int Headsatslots(sgh* g, const phrase* p, int pos);
int Head2slotopt(sgh* g, const phrase* p, int s1, int o1, int s2, int o2);

// ---- Other words ----
int Nheadslotopt(sgh* g, int n, int slotat, int opt);
int Prevslotopt(sgh* g, const phrase* p, int slotat, int opt);
int Prevopt(sgh* g, const phrase* p, int opt);

}  // namespace qx
