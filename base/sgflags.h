// The SG flags: named switches of a session, by index and by name. Only
// the fixed table lives here; a session's current values are in its handle.
#pragma once

namespace qx {

enum SgFlag : int {
#define QX_SGFLAG(name, value) SG_##name,
#include "base/sgflaglist.h"
#undef QX_SGFLAG
  kSgFlags
};
static_assert(kSgFlags == 146);

struct SgFlagDef {
  const char* name;
  int value;
};
// Names and defaults in index order, ended by {"", 2}.
extern const SgFlagDef sgflagdefs[kSgFlags + 1];

}  // namespace qx
