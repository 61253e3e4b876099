// Names and defaults of the SG flags: the table of base/sgflaglist.h.
#include "base/sgflags.h"

namespace qx {

const SgFlagDef sgflagdefs[] = {
#define QX_SGFLAG(name, value) {#name, value},
#include "base/sgflaglist.h"
#undef QX_SGFLAG
    {"", 2},
};

static_assert(sizeof(sgflagdefs) / sizeof(sgflagdefs[0]) == kSgFlags + 1);

}  // namespace qx
