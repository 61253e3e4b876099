// Names and defaults of the SG flags: the table of base/sgflaglist.h.
#include "base/sgflags.h"

namespace qx {

const SgFlagDef sgflagdefs[] = {
#define QX_SGFLAG(name, value) {#name, value},
#ifdef QX_SRC_ES
#define QX_SGFLAG_ES(name, value) {#name, value},
#else
#define QX_SGFLAG_ES(name, value)
#endif
#include "base/sgflaglist.h"
#undef QX_SGFLAG
#undef QX_SGFLAG_ES
    {"", 2},
};

static_assert(sizeof(sgflagdefs) / sizeof(sgflagdefs[0]) == kSgFlags + 1);

}  // namespace qx
