// Text drivers: move a text, a buffer or a file through the engine one
// segment at a time, collecting the output in rsbuf or the output stream.
#pragma once

#include <cstdio>

#include "base/types.h"

namespace qx {

inline constexpr long kRsbufMin = 30000;

// A text in memory (qxTranslate, qxExtTranslate). len is in bytes of wide
// text. 1, or 0 when a buffer cannot be grown (error bit 1, message).
int sgdo_st(sgh* g, int contin, cst text, long len, wchar_t** result, long* rlen);
// Room for n code points of new text behind the carried ones in the line
// buffer, so a caller can convert its input there; sgdo_st takes text
// found in that place without copying it. Null when the buffer cannot be
// grown (error bit 1, message).
wchar_t* sgdo_st_room(sgh* g, int contin, long n);
// The first segment of text into rsbuf.
int sgdo_seg(sgh* g, cst text, wchar_t** result, long* o1, long* o2);
// The first segment of a short text nested in the running segment; the
// result is a new block the caller frees with safefree.
int sgdo_spec(sgh* g, cst text, wchar_t** result);
// The text already in the line buffer, to the output stream.
int sgdo_stf(sgh* g);
// One input stream: the named file, or the current input when name is null.
int sgdo_in(sgh* g, cstr name, int report);
// File runs: mode 0 one file, 1 pattern expansion, 2 with a progress line.
int sgdofile(sgh* g, int mode, cst in, cst out);
int sgdopat(sgh* g, cst in, cst out);
int sgdo(sgh* g, cst in, cst out);
// Segment output mode: the segment's line (and span line), or the DOC
// line that opens an input file's segments.
void segout_write(sgh* g, const list* toks, int ntoks);
void segout_doc(sgh* g, cstr name);
int init_do(sgh* g, FILE* f, cstr name);
void close_in(sgh* g);
void close_out(sgh* g);
int setrevoffs(sgh* g);

}  // namespace qx
