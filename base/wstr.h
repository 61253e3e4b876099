// Wide and 8-bit strings made in bump regions, the string tests, splitters,
// number conversion, and the engine's own character classes, case tables and
// Latin collation. The markup helpers, UTF-8 and language codes have their
// own files; this header brings their declarations too, so a string user
// needs one include. Nothing here depends on the process
// locale: every class and case answer comes from fixed tables (wchars.cpp).
#pragma once

#include <initializer_list>

#include "base/langcode.h"
#include "base/tagtext.h"
#include "base/types.h"
#include "base/utf8.h"

namespace qx {

// ---- Making strings. The first argument is the region the result goes to;
// ---- the result is the new, terminated string.
st Mkst(WRegion* r, cst s);
st Mks(WRegion* r, cstr s);        // widened byte by byte; null -> null
str Mksts(BRegion* r, cst s);      // narrowed by isobyte (base/latin1.h); null -> null
str Mkss(BRegion* r, cstr s);      // 8-bit copy; null -> null
st Stcat(WRegion* r, cst a, cst b);
str Stcats(BRegion* r, cstr a, cstr b);
st Cstcat(WRegion* r, int c, cst s);
st Chst(WRegion* r, int c);
st Streverse(WRegion* r, cst s);
st tiestr(WRegion* r, cst p, cst q);  // [p, q) of one string
// n code points from index start (start < 1 means 0); clamped to the source.
st Substring(WRegion* r, cst s, int start, int n);
// Copy of s without its last code point in *out; answers that code point.
int Endchar(WRegion* r, cst s, st* out);
st Replext(WRegion* r, cst name, cst ext);
// dir + base (+ "." + ext when ext is not empty) in PstStorage; answers 1.
int flnmcat(sgh* g, cst dir, cst base, cst ext, st* out);
// Copy up to sep or the end; *p steps past it and past one separator.
st Peelst(WRegion* r, cst* p, int sep);
st Peelst(WRegion* r, st* p, int sep);
// First string of l in *out (shared, not copied); answers the rest.
list* peelstl(WRegion* r, const list* l, st* out);
int Begst(WRegion* r, cst prefix, cst s, st* out);
int Endst(WRegion* r, cst suffix, cst s, st* out);
st Rmvchrs(WRegion* r, cst s, cst set);
// The n further wide strings (cst) joined; Stcn and stc are one operation.
st Stcn(WRegion* r, int n, ...);
st stc(WRegion* r, int n, ...);
st Stcn(WRegion* r, std::initializer_list<cst> parts);
st pstc(sgh* g, int n, ...);  // in PstStorage
st Capitalize(WRegion* r, cst s);
st Uncapitalize(WRegion* r, cst s);
st Decapitalize(WRegion* r, cst s, int* changed);
st Decapf(WRegion* r, cst s, int* changed);
st lUncapitalize(WRegion* r, cst s);
st Rdecapitalize(WRegion* r, cst s);
st Mwcapitalize(WRegion* r, cst s);
st Mdecapitalize(WRegion* r, cst s, int* hascap, int* innercap);
st Mdecap(WRegion* r, cst s);
// Accented lower-case alternatives of a word whose capital lost its accent:
// strings in stStorage, nodes in ptStorage; null for other first letters.
list* specdecap(sgh* g, cst capword, cst lcword);
// At most n code points of s into dest (room for n + 1), terminated.
st nstrcpy(st dest, cst s, int n);

// ---- Appending to an open string (no terminator written).
void Stadd(WRegion* r, cst s);
void Stadds(WRegion* r, cstr s);
void cpst(WRegion* r, cst s);    // null appends nothing
void cpstr(WRegion* r, cstr s);  // null appends nothing
void cpstdq(WRegion* r, cst s);  // "\" before every double quote
int stlendq(cst s);              // length with double quotes counted twice

// ---- Tests and comparisons (no allocation).
int weqs(cst s, cstr t);
int stcmpn(cst a, cst b, int n);
int istcmp(cst a, cst b);
int begcmp(cst a, cst b, int* len);
int stinit(cst a, cst b);
int sstinit(cst a, cst b);
int sinit(cstr a, cst b);
int sinits(cstr a, cstr b);
// The first words of a and b, blanks before them skipped, equal ignoring
// ASCII case (option keys and values).
int str_eq(cstr a, cstr b);
int steqn(cst a, cst b, int n);  // stops early only where both strings end
int stfinal(cst a, cst b);
int allchr(cst s, int c);
int lastchar(cst s);
st Stchr(cst s, int c);
st st_pbrk(cst s, cst set);
st wstpbrk(cst s, cstr set);
int numocc(cst s, cst set);
int hasdigit(cst s);
int alldigits(cst s);
int allspace(cst s);
int wordcount(cst s);
int stin(cst s, int n, ...);  // n further cst arguments
int initcmp(cst pattern, cst text, int* len);
int wmatch(cstr pattern, cstr text);

// ---- Splitting: nodes from `nodes`, pieces copied into `strings`; the
// ---- answer is a plain list of the pieces, null for none.
list* St_list(BRegion* nodes, WRegion* strings, cst s);
list* Sepst(BRegion* nodes, WRegion* strings, cst s, cst set);
list* Sep1st(BRegion* nodes, WRegion* strings, cst s, cst set);
list* Sepstr(BRegion* nodes, WRegion* strings, cst s, cst sep);
// First occurrence of sep: *h = copy of the text before it, *rest just
// behind it, 1; none: 0 and nothing changed.
int Splitst(WRegion* r, cst s, cst sep, st* h, cst* rest);
int Splitst(WRegion* r, cst s, cst sep, st* h, st* rest);

// ---- Numbers.
int sttoi(cst s);
double sttof(cst s);
int isnyear(sgh* g, cst s);
int isplyear(sgh* g, cst s);
double fltrunc(double x);
double absf(double x);
int absi(int x);
template <class A, class T>
inline T sconvert(A, T x) { return x; }


// ---- Hashing: FNV-1a over the code points, each mapped by f first (the
// atom table, lexicon keys, the word lists looked up by hash).
template <class F>
inline unsigned strhash(cst s, F f) {
  unsigned h = 2166136261u;
  for (; *s; ++s) h = (h ^ static_cast<unsigned>(f(*s))) * 16777619u;
  return h;
}
inline unsigned strhash(cst s) {
  return strhash(s, [](wchar_t c) { return c; });
}

// ---- Heap strings (safemalloc / safefree).
st newstr(cst s);
st restring(void* ignored, st* p, cst s);

// ---- Characters. Code points in, code points out.
int tuLower(int c);
int tuUpper(int c);
int Ltlower(int c);
int Ltupper(int c);
int Lizupper(int c);
int Lizlower(int c);
int Lizalpha(int c);
// Locale-independent classes (the engine's replacements of iswalpha & co.):
// letters are ASCII, Latin-1 (with ª µ º), Latin Extended-A and -B, basic
// Greek and Cyrillic (to U+052F); upper and lower case follow the case
// pairs of those blocks (ß ĸ ŉ are lower case without a capital); digits
// are 0-9; white space is 0x09-0x0D and 0x20. Nothing else is a letter.
int qx_iswalpha(int c);
int qx_iswupper(int c);
int qx_iswlower(int c);
int qx_iswdigit(int c);
int qx_iswspace(int c);  // the engine's one blank test
int qx_iswalnum(int c);
// Full-table case mapping (the English-source library's tuLower/tuUpper).
int qx_towlower(int c);
int qx_towupper(int c);

// Special letters (27 each, ended by -1) and the Latin collation tables
// (107 letters and their base letters, ended by -1).
extern const int speclower[28];
extern const int specupper[28];
extern const int ltalpha[108];
extern const int ltbeta[108];

int someuc(cst s);
int allcaps(cst s);
int somelc(cst s);
int alllower(cst s);
int alletters(cst s);
int noletters(cst s);
int allalnum(cst s);
int allalsym(cst s);
int isinitial(cst s);
int capfirst(cst s);
int mixedc(cst s);

// ---- Case-insensitive comparisons.
int cicmp(cst a, cst b, int prefix);
int lccmp(cst a, cst b);
int llccmp(cst a, cst b);
int lcstinit(cst a, cst b);
int lcsubstr(cst a, cst b);
int lbegcmp(cst a, cst b, int* len);
int lstfinal(cst a, cst b);
int lcstmember(cst s, const list* l);
// a ends with "" and keeps its rows while its address names it (the
// grammars' constant lists): a long list is hashed once per thread.
int lmemstar(cst s, const wchar_t* const* a);
int llmemstar(cst s, const wchar_t* const* a);
int lcstsort(st* a, int n);
int lcstsort(cst* a, int n);
// Longest entry of a sorted array of n strings that begins text.
int lookinit(sgh* g, cst text, const wchar_t* const* a, int n, st* out, int* len, int lower);
// In a sorted array, the first index of the run of entries that
// cmp(key, a[i], arg) answers 0 for, with *end one past its last; -1 when none.
int sortedrun(cst key, const wchar_t* const* a, int n, int (*cmp)(cst, cst, int), int arg, int* end);

// ---- Latin collation.
int ltcmp(cst a, cst b);
int ltcomp(cst a, cst b);
int ltccmp(int c, int d);

}  // namespace qx
