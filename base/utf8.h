// UTF-8 held one byte per wide element, as the readers hold raw input.
#pragma once

#include "base/types.h"

namespace qx {

// Decodes in place the complete, well-formed two- and three-byte sequences
// of s; every other element stays as it is (a lone lead byte is the
// ISO-8859-1 letter it also is). *len the new length; answers s.
st UTF8Unicode(sgh* g, st s, int* len);
// The UTF-8 bytes of code point c, one per element, in r (U+FFFD for a
// value outside Unicode).
st UniUTF8(WRegion* r, int c);

}  // namespace qx
