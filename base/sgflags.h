// The SG flags: named switches of a session, by index and by name. Only
// the fixed table lives here; a session's current values are in its handle.
#pragma once

namespace qx {

// The Spanish-source library has 146 flags; the English-source one lacks 13
// of them. Code of both reads a flag by its enum: the missing ones get slots
// behind the table, always 0 and named by no entry, so no name sets them.
enum SgFlag : int {
#define QX_SGFLAG(name, value) SG_##name,
#ifdef QX_SRC_ES
#define QX_SGFLAG_ES(name, value) SG_##name,
#else
#define QX_SGFLAG_ES(name, value)
#endif
#include "base/sgflaglist.h"
#undef QX_SGFLAG
#undef QX_SGFLAG_ES
  kSgFlags,
#ifndef QX_SRC_ES
#define QX_SGFLAG(name, value)
#define QX_SGFLAG_ES(name, value) SG_##name,
#include "base/sgflaglist.h"
#undef QX_SGFLAG
#undef QX_SGFLAG_ES
#endif
  kSgFlagSlots
};
#ifdef QX_SRC_ES
static_assert(kSgFlags == 146);
static_assert(kSgFlagSlots == kSgFlags + 1);
#else
static_assert(kSgFlags == 133);
static_assert(kSgFlagSlots == 147);
#endif

struct SgFlagDef {
  const char* name;
  int value;
};
// Names and defaults in index order, ended by {"", 2}.
extern const SgFlagDef sgflagdefs[kSgFlags + 1];

}  // namespace qx
