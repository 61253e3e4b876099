// UTF-8 held one byte per wide element: the engine's one decoder, and the
// encoder of a code point.
#include "base/utf8.h"

#include "base/region.h"
#include "base/wstr.h"

namespace qx {

namespace {
bool cont(wchar_t b) { return b >= 0x80 && b <= 0xBF; }
}  // namespace

// Only complete, well-formed two- and three-byte sequences are decoded;
// every other element, including a lead byte at the end of the text, stays
// as it is, so ISO-8859-1 text ending in an accented letter keeps it.
// Overlong forms and surrogates are not sequences.
st UTF8Unicode(sgh* g, st s, int* len) {
  st w = s;
  for (cst q = s; *q;) {
    wchar_t b0 = q[0];
    if (b0 >= 0xC2 && b0 <= 0xDF && cont(q[1])) {
      *w++ = static_cast<wchar_t>(((b0 & 0x1F) << 6) | (q[1] & 0x3F));
      q += 2;
      continue;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && cont(q[1]) && cont(q[2]) && !(b0 == 0xE0 && q[1] < 0xA0) &&
        !(b0 == 0xED && q[1] >= 0xA0)) {
      *w++ = static_cast<wchar_t>(((b0 & 0x0F) << 12) | ((q[1] & 0x3F) << 6) | (q[2] & 0x3F));
      q += 3;
      continue;
    }
    *w++ = *q++;
  }
  *w = 0;
  *len = static_cast<int>(w - s);
  return s;
}

// Code points above 0xFFFF get the four-byte form; values outside Unicode
// are written as U+FFFD.
st UniUTF8(WRegion* r, int c) {
  wchar_t b[5];
  int n;
  if (c < 0 || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    b[0] = static_cast<wchar_t>(c);
    n = 1;
  } else if (c < 0x800) {
    b[0] = 0xC0 | (c >> 6);
    b[1] = 0x80 | (c & 0x3F);
    n = 2;
  } else if (c < 0x10000) {
    b[0] = 0xE0 | ((c >> 12) & 0x0F);
    b[1] = 0x80 | ((c >> 6) & 0x3F);
    b[2] = 0x80 | (c & 0x3F);
    n = 3;
  } else {
    b[0] = 0xF0 | (c >> 18);
    b[1] = 0x80 | ((c >> 12) & 0x3F);
    b[2] = 0x80 | ((c >> 6) & 0x3F);
    b[3] = 0x80 | (c & 0x3F);
    n = 4;
  }
  st out = ralloc(r, static_cast<size_t>(n) + 1);
  for (int i = 0; i < n; ++i) out[i] = b[i];
  out[n] = 0;
  return out;
}

}  // namespace qx
