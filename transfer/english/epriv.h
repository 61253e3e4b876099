// Helpers shared by the files of the English module.
#pragma once

#include <cstddef>

#include "base/types.h"
#include "morph/entables.h"  // in_list

namespace qx::en {

int ends_in(cst s, cst e);
// s without its last `drop` characters, then `add`; in stStorage.
st replace_end(sgh* g, cst s, size_t drop, cst add);
// The subject area "british" is active.
int british(sgh* g);
// "an" or "a" before the next word as written.
int takes_an(sgh* g, cst next);

}  // namespace qx::en
