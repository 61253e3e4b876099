// The slot-option language: an option text such as
//   "agent ==> (p por) ri1 (^ le1) (- partf) < ri (- vfin) (+ ri2)"
// (name, "==>", filler items, optionally "<" and head items) compiled into
// a slotopt record, and a record printed back as text for traces.
#pragma once

#include <cstdint>

#include "base/feas.h"
#include "base/records.h"

namespace qx {

// Compiles one option text into PptStorage; null with
// "*** Error in slot option: ..." on a text it refuses. (The record type
// keeps the plain name slotopt, so the compiler is capitalised.)
slotopt* Slotopt(sgh* g, cst text);
// Compiles the text and stores it at that index of the default table.
slotopt* Cso(sgh* g, int index, cst text);
// Compiles the n further texts (cst) in order into the slot's adjunct
// option list; a text that fails adds nothing. Answers the list.
list* Adslot(sgh* g, int slotat, int n, ...);
// Tables filled by Cso and Adslot (null when unset).
slotopt* defopt(sgh* g, int index);
// (Inline: the parser asks it for every adjunct slot of every pair tried.)
inline list* adjopts(sgh* g, int slotat) {
  if (!g->gtabs || slotat < 0 || slotat >= kFeaAtoms) return nullptr;
  return g->gtabs->adjopts[slotat];
}

// Text of an option; h selects the print list of the head side.
void opt_stadd(sgh* g, const slotopt* o, const feaset* h, int full);
st opt_st(sgh* g, const slotopt* o, const feaset* h, int full);
int prt_opt(sgh* g, const slotopt* o, const feaset* h, int full);
void opt_fstadd(sgh* g, int p, const feaset* v, const feaset* m, const feaset* a, const feaset* k);
int propts(sgh* g, const list* opts);

}  // namespace qx
