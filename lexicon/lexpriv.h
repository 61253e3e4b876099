// Private helpers of the lexicon subsystem: file opening along the data
// search path, name splitting, strings and list nodes in session regions.
#pragma once

#include <cstdio>
#include <string>

#include "base/latin1.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"

namespace qx {

// Opens a wide file name; with search, reads go along the search path (the
// session's lexicon path, else ZJOPATH). Null when it cannot be opened.
FILE* lx_open(sgh* g, cst name, const char* mode, bool search = true);
// Size of an open file in bytes, -1 when unknown.
long lx_fsize(FILE* f);
// The first size bytes of f in one safemalloc block, or null.
const unsigned char* lx_readall(FILE* f, long size);
// Splits a name into directory (up to the last '/', '\' or ':'), base and
// extension.
void lx_splitname(cst name, std::wstring* dir, std::wstring* base, std::wstring* ext);
// A copy of a wide string in a permanent process-wide store (record names).
st lx_pstr(const std::wstring& s);
// Byte-by-byte widening (ISO-8859-1); the narrowing is to_latin1 (base/latin1.h).
std::wstring lx_widen(const char* s);

// Strings in a wide region.
st lx_rstr(WRegion* r, cst s, size_t n);
inline st lx_rstr(WRegion* r, cst s) { return lx_rstr(r, s, wcslen(s)); }
// List nodes in a byte region: appends v at *tail (tail pointer kept).
list* lx_node(BRegion* r, void* v);
void lx_append(BRegion* r, list** head, list** tail, void* v);

// Exact search of a sorted key array: the index of w, -1 when absent
// (for runs of keys with a common prefix, sortedrun of base/wstr.h).
int lx_bsearch(cst w, const wchar_t* const* a, int n);

// Session cipher slot key (may be empty).
const wchar_t* lx_slotkey(sgh* g, int slot, int* len);

// Character classes and case from the engine's own tables.
inline wchar_t lx_lower(wchar_t c) { return static_cast<wchar_t>(tuLower(static_cast<int>(c))); }
inline bool lx_space(wchar_t c) { return qx_iswspace(static_cast<int>(c)) != 0; }
inline bool lx_isletter(wchar_t c) { return Lizalpha(static_cast<int>(c)) != 0; }

// Big-endian 32-bit numbers of the binary files.
inline uint32_t lx_be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void lx_putbe32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

// Storage of a compact lexicon's value terms (lexicon::image).
struct LexImage {
  BRegion cells;
  WRegion strs;
  void* raw;  // the undecoded block (lexconsult mode 5)
};
void lx_free_image(void* image);

// Full name of one file of a binary set: name + letter ("es.lx" + "w").
std::wstring lx_setname(const lexicon* lex, wchar_t letter);

}  // namespace qx

#include <vector>
namespace qx {
// A new in-memory lexicon owning its arrays and one text block each for
// keys and values, named after `name` (directory, base, extension).
lexicon* lx_build(sgh* g, const std::vector<std::wstring>& keys, const std::vector<std::wstring>& values,
                  cst name, uint32_t sep);
// The text-lexicon term layout of one value part ("(n big ~ house)" ->
// "(n (big) (house))") and its inverse; parts that do not qualify come back
// unchanged.
std::wstring lx_layout_in(const std::wstring& part);
std::wstring lx_layout_out(const std::wstring& part);

// Elements of a multiword key or term: the text and the position after it.
struct LxElem {
  std::wstring text;
  size_t after;
};
// Reads the word at k[i] up to a space or a character of stops, with
// backslash escapes when asked; appends it (and "aposts" for a closing "'s")
// to out and answers the position after it.
size_t lx_mwword(const std::wstring& k, size_t i, cst stops, bool escapes, std::vector<LxElem>* out);
// The rest around head element h: "(words before, nearest first)", then
// " (words after)" when there are any.
std::wstring lx_mwrest(const std::vector<LxElem>& el, size_t h);
inline bool lx_has_letter(cst s) {
  for (; *s; ++s)
    if (lx_isletter(*s)) return true;
  return false;
}
}  // namespace qx
