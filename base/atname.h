// Built-in atom numbers of this library, in the order of the built-in name
// table. The two libraries number them differently; code compares these.
// Only the built-in atoms: atoms made at run time and the per-session name
// table live in the handle (base/atom.h).
#pragma once

#include "base/qxconfig.h"

namespace qx {

enum BuiltinAtom : int {
#define QX_ATOM(id, name) id,
#include "base/atomlist.h"
#undef QX_ATOM
  kBuiltinAtoms
};

#ifdef QX_SRC_ES
static_assert(kBuiltinAtoms == 503 && a_op_eq == 435 && a_predicate == 499);
#else
static_assert(kBuiltinAtoms == 481 && a_op_eq == 417 && a_predicate == 477);
#endif

// Names by atom number; ends with an empty string.
extern const wchar_t* const atname[kBuiltinAtoms + 1];

}  // namespace qx
