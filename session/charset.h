// Character-set conversion at the API: ISO-8859-1 bytes or UTF-16
// big-endian units to and from the engine's one-code-point-per-unit wide
// strings, the mapping of the euro sign (and, in the English-to-Spanish
// library, seven more Windows-1252 characters) into the byte range the
// lexicons use, and the measuring of an information argument.
// Lengths are in bytes: wide text counts 4 per code point, UTF-16 2 per unit.
// Only conversion at the API boundary: no tokenizing or translation here.
#pragma once

#include "base/latin1.h"  // isobyte, the narrowing used below
#include "base/types.h"

namespace qx {

// UTF-16BE bytes to a new zero-filled wide string (free with safefree);
// *len becomes units x 4. Null for null input or no memory (*len kept).
// Each unit is one code point: surrogates are kept as they stand.
st UnicodeST(const unsigned char* bytes, long* len);
// The same into the caller's room for `units` code points (no terminator).
void UnicodeST_into(wchar_t* out, const unsigned char* bytes, long units);
// In place: the *len / 4 code points become UTF-16BE units from the start
// of the same buffer, then a zero unit; *len becomes units x 2. A code point
// above U+FFFF becomes a surrogate pair when it fits, else U+FFFD.
void STUnicode(wchar_t* buf, long* len);
// In a UTF-16 session (g->charset == 1): the mapped characters to their
// single-byte codes (U+20AC to 0x80 ...) and back.
void MapEuroAsc(sgh* g, wchar_t* buf, long len);
void MapEuroSt(sgh* g, wchar_t* buf, long len);

// In place: the first count code points become bytes (isobyte; a surrogate
// pair gives one "?") and a NUL. count <= 0 gives "".
// Answers the number of bytes written before the NUL.
long st_to_str(sgh* g, wchar_t* buf, long count);
// A new 8-bit string (free with safefree) of the code points up to the first
// 0 or n of them, narrowed as isobyte does. Null when memory is short.
str mk_st_2_str(sgh* g, cst s, int n);
// A new wide string (free with safefree): the bytes up to the first NUL or n
// of them, widened as ISO-8859-1. Null when memory is short.
st mk_nonwcs_st(sgh* g, cstr s, int n);
// Drops the run of blanks at the end of s.
void trim(str s);
// Length of an information argument: 1 for null, else the offset of the
// first pair of zero bytes plus one, 0 when none lies in the first 255 bytes.
// The scan of 8-bit text (utf16 = 0) stops at its NUL and never reads past it.
int uni_size(const unsigned char* bytes, int utf16 = 1);

}  // namespace qx
