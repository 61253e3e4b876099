// Input line reader: fills the session's line buffer from its input stream
// one line at a time for the tokenizer, and keeps the last 20 lines for
// messages.
#pragma once

#include "base/types.h"

namespace qx {

inline constexpr long kLineGrow = 20000;  // buffer growth step in characters

// Reads the next line into g->linebuf (grown as needed, never cut). The
// line break goes to the set-aside text: into string storage when keepbreak
// is 1 or the segment holds tokens, else to the output under echosegext.
// 1 when a line was read; 0 at the end of the input, in string mode, for
// strflag 1, or when the buffer cannot grow (error bit 1 and a message).
int sggetline(sgh* g, int keepbreak, int strflag, int ntoks, wchar_t** pos, wchar_t** linestart);

// The ring copy (first 132 characters) of one of the last 20 lines read,
// or "" for any other line number.
cst Linestring(sgh* g, long lineno);

}  // namespace qx
