// A session's SG flags by name and the start presets: what the session
// constructor, the option keys and the console's flag commands share.
#pragma once

#include "base/sgh.h"

namespace qx {

// Loads the table defaults into the session (limitall 1,000,000) and
// applies the preset of mode 0-4 (0 none; 4 the C API's).
void init_flags(sgh* g, int mode);
// The index of the flag with exactly this name, or -1 (case-exact; a
// prefix or the empty string names none).
int flagindex(sgh* g, cst name);
// 1 when name is a flag name.
int issgflag(sgh* g, cst name);
// "+name", "+name N" and "-name" without the sign: sets the flag named by
// text to N (1 when none follows) for '+', to 0 for any other sign. 1 when
// text names a flag, else 0 and nothing changes.
int sgflag(sgh* g, wchar_t sign, cst text);

}  // namespace qx
