// The per-session atom table: numbered names whose first entries are the
// built-in names of atname.h, so code can compare atom numbers as constants.
// An index of (name, number) pairs sorted by wcscmp serves lookups.
#pragma once

#include "base/list.h"
#include "base/sgh.h"
#include "base/types.h"

namespace qx {

// Table limit of Adatname (adatom grows past it).
inline constexpr int kAtnameLen = 1000;

// Allocates the arrays for g->maxatoms (at least 1000) atoms, then
// init_atoms. 1, or 0 with error bit 1 (no message: the caller reports)
// when memory is short. Session start calls it.
int init_atomtab(sgh* g);
// Registers the built-in names and sets the feature print lists; 1.
int init_atoms(sgh* g);

// 1 and the atom's number, or 0 and the number 0.
int lookat(sgh* g, cst name, int* num);
// The atom's number, adding it (name copied to PstStorage) when new; -1
// when the table cannot grow (or for a null name).
int adatom(sgh* g, cst name);
// Adds a static table's names (not copied) and then generated names up to
// count + n; stops at 1000 atoms. 1 when fewer than 1000 atoms exist after.
int Adatname(sgh* g, star table, int n);
// The atom's name, or the shared empty string outside 0..count-1. Inline:
// the parser and the transfer ask it millions of times a text.
inline st atint_st(sgh* g, int num) {
  return static_cast<unsigned>(num) < static_cast<unsigned>(g->atcount) ? g->atnames[num] : emptyst();
}

// Feature print lists by part of speech (atom numbers ended by -1).
inline constexpr int kPosCount = 15;
extern const int* const kFullPosf[kPosCount];
extern const int* const kSimpPosf[kPosCount];

}  // namespace qx
