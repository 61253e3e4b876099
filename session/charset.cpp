// Character-set conversion between the API's byte forms and the engine's
// wide strings, and the euro-sign mapping.
#include "session/charset.h"

#include <cstring>

#include "base/latin1.h"
#include "base/sgh.h"
#include "base/storage.h"

namespace qx {

namespace {

bool ishigh(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool islow(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void putunit(unsigned char* b, long& off, unsigned u) {
  b[off++] = static_cast<unsigned char>(u >> 8);
  b[off++] = static_cast<unsigned char>(u & 0xFF);
}

}  // namespace

void UnicodeST_into(wchar_t* out, const unsigned char* bytes, long units) {
  for (long i = 0; i < units; ++i) out[i] = static_cast<wchar_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
}

st UnicodeST(const unsigned char* bytes, long* len) {
  if (!bytes || !len || *len < 0) return nullptr;
  long units = *len / 2;  // a last odd byte is ignored
  st w = static_cast<st>(safemalloc((static_cast<size_t>(units) + 1) * sizeof(wchar_t)));
  if (!w) return nullptr;
  UnicodeST_into(w, bytes, units);
  w[units] = 0;
  *len = units * static_cast<long>(sizeof(wchar_t));
  return w;
}

// Writing never overtakes reading: code point k is read before anything is
// written at byte offsets up to 4k + 3. A pair is written only while room
// for the closing zero unit stays inside the n code points' bytes.
void STUnicode(wchar_t* buf, long* len) {
  if (!buf || !len) return;
  long n = *len > 0 ? *len / static_cast<long>(sizeof(wchar_t)) : 0;
  long room = n * static_cast<long>(sizeof(wchar_t));
  if (room < 2) room = 2;  // the zero unit of an empty text
  unsigned char* b = reinterpret_cast<unsigned char*>(buf);
  long off = 0;
  for (long k = 0; k < n; ++k) {
    long c = static_cast<long>(buf[k]);
    if (c >= 0 && c <= 0xFFFF) {
      putunit(b, off, static_cast<unsigned>(c));
    } else if (c >= 0x10000 && c <= 0x10FFFF && off + 6 <= room) {
      c -= 0x10000;
      putunit(b, off, 0xD800 | static_cast<unsigned>(c >> 10));
      putunit(b, off, 0xDC00 | static_cast<unsigned>(c & 0x3FF));
    } else {
      putunit(b, off, 0xFFFD);
    }
  }
  putunit(b, off, 0);
  *len = off - 2;
}

void MapEuroAsc(sgh* g, wchar_t* buf, long len) {
  if (g->charset != 1 || !buf || len < static_cast<long>(sizeof(wchar_t))) return;
  long n = len / static_cast<long>(sizeof(wchar_t));
  for (long i = 0; i < n; ++i) {
    int code = isomapcode(buf[i]);
    if (code >= 0) buf[i] = static_cast<wchar_t>(code);
  }
}

void MapEuroSt(sgh* g, wchar_t* buf, long len) {
  if (g->charset != 1 || !buf || len < static_cast<long>(sizeof(wchar_t))) return;
  long n = len / static_cast<long>(sizeof(wchar_t));
  for (long i = 0; i < n; ++i)
    if (buf[i] >= 0x80 && buf[i] <= 0x9F)
      if (wchar_t w = isomapwide(buf[i])) buf[i] = w;
}

long st_to_str(sgh* g, wchar_t* buf, long count) {
  if (!buf) return 0;
  char* b = reinterpret_cast<char*>(buf);
  long out = 0;
  for (long i = 0; i < count; ++i) {
    b[out++] = static_cast<char>(isobyte(buf[i]));
    if (ishigh(buf[i]) && i + 1 < count && islow(buf[i + 1])) ++i;  // one character, one "?"
  }
  b[out] = 0;
  return out;
}

str mk_st_2_str(sgh* g, cst s, int n) {
  if (!s) return nullptr;
  if (n < 0) n = 0;
  str r = static_cast<str>(safemalloc(static_cast<size_t>(n) + 1));
  if (!r) return nullptr;
  int out = 0;
  for (int i = 0; i < n && s[i]; ++i) {
    r[out++] = static_cast<char>(isobyte(s[i]));
    if (ishigh(s[i]) && i + 1 < n && islow(s[i + 1])) ++i;
  }
  r[out] = 0;
  return r;
}

st mk_nonwcs_st(sgh* g, cstr s, int n) {
  if (!s) return nullptr;
  if (n < 0) n = 0;
  st r = static_cast<st>(safemalloc((static_cast<size_t>(n) + 1) * sizeof(wchar_t)));
  if (!r) return nullptr;
  int i = 0;
  for (; i < n && s[i]; ++i) r[i] = static_cast<unsigned char>(s[i]);
  r[i] = 0;
  return r;
}

void trim(str s) {
  if (!s) return;
  size_t n = std::strlen(s);
  while (n > 0 && s[n - 1] == ' ') s[--n] = 0;
}

int uni_size(const unsigned char* bytes, int utf16) {
  if (!bytes) return 1;
  if (!utf16) {
    // Never read past the terminating NUL of an 8-bit argument.
    for (int i = 0; i < 255; ++i)
      if (bytes[i] == 0) return i + 1;
    return 0;
  }
  for (int i = 0; i < 255; ++i)
    if (bytes[i] == 0 && bytes[i + 1] == 0) return i + 1;
  return 0;
}

}  // namespace qx
