// Helpers shared by the files of the English module.
#pragma once

#include <cstddef>

#include "base/types.h"

namespace qx::en {

// 1 when w is in the list (ended by an empty string).
int in_list(const wchar_t* const* words, cst w);
int ends_in(cst s, cst e);
// s without its last `drop` characters, then `add`; in stStorage.
st replace_end(sgh* g, cst s, size_t drop, cst add);
// The subject area "british" is active.
int british(sgh* g);
// "an" or "a" before the next word as written.
int takes_an(sgh* g, cst next);

}  // namespace qx::en
