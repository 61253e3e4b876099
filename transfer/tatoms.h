// The target-feature atoms (TName .. Paradigm, their values and the
// markers of transfer entries). Session start adds them after the
// grammar's atoms, so their numbers are the session's: code names them by
// enum and asks tfa for the number.
#pragma once

#include "base/langblock.h"
#include "base/types.h"

namespace qx {

enum TfAtom : int {
#define QX_TFATOM(id, name) id,
#include "transfer/tatomlist.h"
#undef QX_TFATOM
  kTfAtoms
};
static_assert(kTfAtoms == kTfAtomCount);

// Names by TfAtom.
extern const wchar_t* const tfatname[kTfAtoms];

// Adds the atoms to the session's table and records their numbers in the
// language block (when there is one); 1, or 0 when the table is full.
int init_tatoms(sgh* g);
// The session's number of a target-feature atom; -1 when it has none.
int tfa(sgh* g, TfAtom a);

}  // namespace qx
