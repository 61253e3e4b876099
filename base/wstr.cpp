// Wide and 8-bit strings in bump regions: copies, joins, case copies, tests,
// splitters and number conversion. Every maker measures first and then takes exactly the room it needs, so a full
// region spills (region.h) instead of truncating.
#include "base/wstr.h"

#include <climits>
#include <cstdarg>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <locale.h>
#include <vector>

#include "base/latin1.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"

namespace qx {

namespace {

size_t wlen(cst s) { return std::wcslen(s); }

// n units of s and a terminator, as a new string.
st put(WRegion* r, cst s, size_t n) {
  // Takes n units plus one for the terminator, so s need not end at n; callers pass slices of
  // longer strings here.
  st p = ralloc(r, n + 1);
  if (n) std::wmemcpy(p, s, n);
  p[n] = 0;
  return p;
}

str putb(BRegion* r, cstr s, size_t n) {
  str p = ralloc(r, n + 1);
  if (n) std::memcpy(p, s, n);
  p[n] = 0;
  return p;
}

// A copy of s with every code point passed through f.
template <class F>
st mapped(WRegion* r, cst s, F f) {
  // f gets the index as well as the unit, so a caller can treat the first letter apart or look at
  // neighbours in the source. One unit in gives one unit out, so the copy has the length of s.
  size_t n = wlen(s);
  st p = ralloc(r, n + 1);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<wchar_t>(f(static_cast<int>(i), s[i]));
  p[n] = 0;
  return p;
}

// The loop ends on the set's terminator before comparing it, so 0 is never a member.
bool inset(cst set, wchar_t c) {
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

// The C locale, for the number parsers: a host's setlocale must not change
// what "1.5" means.
locale_t c_locale() {
  // Created once, on the first call, and kept for the life of the process.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// Narrowed for the number parsers; code points above 0xFF become a byte that
// is neither digit nor space, so no letter of another block turns into one.
void narrow_num(cst s, char* out, size_t n) {
  // Masking alone would turn U+0131 into 0x31, the digit 1; it becomes 0x7F instead. The buffer
  // out needs room for n + 1 bytes.
  for (size_t i = 0; i < n; ++i) out[i] = s[i] > 0xFF ? '\x7f' : static_cast<char>(s[i] & 0xFF);
  out[n] = 0;
}

// strtol_l saturates at the range of long, which can be wider than int; a plain cast would then
// wrap. With a 64-bit long, 3000000000 becomes 2147483647.
int clamp_int(long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

// ---- Making strings ------------------------------------------------------

st Mkst(WRegion* r, cst s) { return put(r, s, wlen(s)); }

st Mks(WRegion* r, cstr s) {
  if (!s) return nullptr;
  size_t n = std::strlen(s);
  st p = ralloc(r, n + 1);
  // Through unsigned char, because a signed char would make the byte 0xE9 a negative wide value
  // instead of 233.
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(s[i]);
  p[n] = 0;
  return p;
}

str Mksts(BRegion* r, cst s) {
  if (!s) return nullptr;
  size_t n = wlen(s);
  str p = ralloc(r, n + 1);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<char>(isobyte(s[i]));
  p[n] = 0;
  return p;
}

str Mkss(BRegion* r, cstr s) { return s ? putb(r, s, std::strlen(s)) : nullptr; }

// Both parts are measured before the one allocation. Neither may be null, unlike the argument of
// Mks.
st Stcat(WRegion* r, cst a, cst b) {
  size_t la = wlen(a), lb = wlen(b);
  st p = ralloc(r, la + lb + 1);
  std::wmemcpy(p, a, la);
  std::wmemcpy(p + la, b, lb);
  p[la + lb] = 0;
  return p;
}

str Stcats(BRegion* r, cstr a, cstr b) {
  size_t la = std::strlen(a), lb = std::strlen(b);
  str p = ralloc(r, la + lb + 1);
  std::memcpy(p, a, la);
  std::memcpy(p + la, b, lb);
  p[la + lb] = 0;
  return p;
}

st Cstcat(WRegion* r, int c, cst s) {
  size_t n = wlen(s);
  // One unit for c and one for the terminator.
  st p = ralloc(r, n + 2);
  p[0] = static_cast<wchar_t>(c);
  std::wmemcpy(p + 1, s, n);
  p[n + 1] = 0;
  return p;
}

st Chst(WRegion* r, int c) {
  st p = ralloc(r, 2);
  p[0] = static_cast<wchar_t>(c);
  p[1] = 0;
  return p;
}

st Streverse(WRegion* r, cst s) {
  size_t n = wlen(s);
  // The unit handed in is ignored and the source is read from its end: for "abc", index 0 takes
  // s[2].
  return mapped(r, s, [&](int i, wchar_t) { return s[n - 1 - i]; });
}

// The half-open range [p, q). A q at or before p gives an empty string; the test keeps a negative
// difference from becoming a huge size.
st tiestr(WRegion* r, cst p, cst q) { return put(r, p, q > p ? static_cast<size_t>(q - p) : 0); }

// start counts from 0, and both numbers are clamped to the text: "hello" with start 3 and n 10
// gives "lo".
st Substring(WRegion* r, cst s, int start, int n) {
  size_t len = wlen(s);
  size_t from = start < 1 ? 0 : static_cast<size_t>(start);
  if (from > len) from = len;
  size_t take = n < 1 ? 0 : static_cast<size_t>(n);
  // Compared with what is left rather than by adding from and take, so a large n cannot overflow
  // the sum.
  if (take > len - from) take = len - from;
  return put(r, s + from, take);
}

// Answers the last unit and puts everything before it in *out; an empty s gives 0 and a new empty
// string.
int Endchar(WRegion* r, cst s, st* out) {
  size_t n = wlen(s);
  if (!n) {
    *out = put(r, s, 0);
    return 0;
  }
  *out = put(r, s, n - 1);
  return s[n - 1];
}

st Replext(WRegion* r, cst name, cst ext) {
  // The cut is at the first full stop of the whole name: "a.b.c" with "x" gives "a.x". A name
  // without one gets the extension appended.
  cst dot = std::wcschr(name, L'.');
  size_t n = dot ? static_cast<size_t>(dot - name) : wlen(name);
  size_t le = wlen(ext);
  st p = ralloc(r, n + 1 + le + 1);
  std::wmemcpy(p, name, n);
  p[n] = L'.';
  std::wmemcpy(p + n + 1, ext, le);
  p[n + 1 + le] = 0;
  return p;
}

int flnmcat(sgh* g, cst dir, cst base, cst ext, st* out) {
  // The full stop is added only for a non-empty extension. Nothing is put between dir and base, so
  // dir must bring its own separator.
  if (*ext)
    *out = Stcn(&g->PstStorage, {dir, base, L".", ext});
  else
    *out = Stcn(&g->PstStorage, {dir, base});
  return 1;
}

// Copies the text up to sep and moves *p behind it. At the end *p stays on the terminator, so
// further calls give empty strings and the caller must test **p to stop. From "a,b" come "a", then
// "b".
st Peelst(WRegion* r, cst* p, int sep) {
  cst s = *p, e = s;
  while (*e && *e != sep) ++e;
  st out = put(r, s, static_cast<size_t>(e - s));
  *p = *e ? e + 1 : e;
  return out;
}

st Peelst(WRegion* r, st* p, int sep) {
  // A wchar_t** does not convert to a const wchar_t**, so the work goes through a local pointer
  // that is written back afterwards.
  cst q = *p;
  st out = Peelst(r, &q, sep);
  *p = const_cast<st>(q);
  return out;
}

// Hands out the node's own string, not a copy, and answers the rest of the list. A null list gives
// the shared empty string.
list* peelstl(WRegion* r, const list* l, st* out) {
  if (!l) {
    *out = emptyst();
    return nullptr;
  }
  *out = l->s;
  return l->next;
}

// On success *out is a new string in r; on failure it is s itself, so the result may share storage
// with the input.
int Begst(WRegion* r, cst prefix, cst s, st* out) {
  if (!stinit(prefix, s)) {
    *out = const_cast<st>(s);
    return 0;
  }
  *out = Mkst(r, s + wlen(prefix));
  return 1;
}

int Endst(WRegion* r, cst suffix, cst s, st* out) {
  if (!stfinal(suffix, s)) {
    *out = const_cast<st>(s);
    return 0;
  }
  *out = put(r, s, wlen(s) - wlen(suffix));
  return 1;
}

// Two passes with the same test: the first counts the units kept, so the second fills exactly the
// room taken.
st Rmvchrs(WRegion* r, cst s, cst set) {
  size_t n = 0;
  for (cst q = s; *q; ++q)
    if (!inset(set, *q)) ++n;
  st p = ralloc(r, n + 1), w = p;
  for (; *s; ++s)
    if (!inset(set, *s)) *w++ = *s;
  *w = 0;
  return p;
}

namespace {
st vStcn(WRegion* r, int n, va_list ap) {
  va_list count;
  // A va_list can be walked only once, so a copy serves the measuring pass and ap itself the
  // copying pass.
  va_copy(count, ap);
  size_t total = 0;
  for (int i = 0; i < n; ++i) total += wlen(va_arg(count, cst));
  va_end(count);
  st p = ralloc(r, total + 1), w = p;
  for (int i = 0; i < n; ++i) {
    cst s = va_arg(ap, cst);
    size_t l = wlen(s);
    std::wmemcpy(w, s, l);
    w += l;
  }
  *w = 0;
  return p;
}
}  // namespace

// n must match the number of wide strings that follow; the compiler checks neither their count nor
// their type. The initializer-list form below needs no count.
st Stcn(WRegion* r, int n, ...) {
  va_list ap;
  va_start(ap, n);
  st p = vStcn(r, n, ap);
  va_end(ap);
  return p;
}

st stc(WRegion* r, int n, ...) {
  va_list ap;
  va_start(ap, n);
  st p = vStcn(r, n, ap);
  va_end(ap);
  return p;
}

st Stcn(WRegion* r, std::initializer_list<cst> parts) {
  size_t total = 0;
  for (cst s : parts) total += wlen(s);
  st p = ralloc(r, total + 1), w = p;
  for (cst s : parts) {
    size_t l = wlen(s);
    std::wmemcpy(w, s, l);
    w += l;
  }
  *w = 0;
  return p;
}

st pstc(sgh* g, int n, ...) {
  va_list ap;
  va_start(ap, n);
  st p = vStcn(&g->PstStorage, n, ap);
  va_end(ap);
  return p;
}

// ---- Case copies ---------------------------------------------------------

st Capitalize(WRegion* r, cst s) {
  // tuUpper leaves an accented first letter alone in the Spanish-source build; Mwcapitalize goes
  // through Ltupper, which maps it there too.
  return mapped(r, s, [](int i, wchar_t c) { return i == 0 ? tuUpper(c) : c; });
}

st Uncapitalize(WRegion* r, cst s) {
  // Lowers the whole string, not just its first letter.
  return mapped(r, s, [](int, wchar_t c) { return tuLower(c); });
}

st Decapitalize(WRegion* r, cst s, int* changed) {
  int ch = 0;
  st p = mapped(r, s, [&](int, wchar_t c) {
    int l = tuLower(c);
    // Set when a unit really differs after mapping; the copy is made either way.
    if (l != c) ch = 1;
    return l;
  });
  *changed = ch;
  return p;
}

st Decapf(WRegion* r, cst s, int* changed) {
  // A capital followed by another capital is left alone: "Hola" becomes "hola", "USA" stays. A
  // lone "A" is lowered, since the terminator is no capital. The unchanged case answers s itself,
  // not a copy.
  if (qx_iswupper(s[0]) && !qx_iswupper(s[1])) {
    *changed = 1;
    return mapped(r, s, [](int i, wchar_t c) { return i == 0 ? tuLower(c) : c; });
  }
  *changed = 0;
  return const_cast<st>(s);
}

st lUncapitalize(WRegion* r, cst s) {
  return mapped(r, s, [](int, wchar_t c) { return Ltlower(c); });
}

st Rdecapitalize(WRegion* r, cst s) {
  // An empty string comes back uncopied. Otherwise the first unit is kept and the rest lowered:
  // "McDONALD" gives "Mcdonald".
  if (!*s) return const_cast<st>(s);
  return mapped(r, s, [](int i, wchar_t c) { return i == 0 ? c : Ltlower(c); });
}

st Mwcapitalize(WRegion* r, cst s) {
  return mapped(r, s, [&](int i, wchar_t c) {
    // A word starts at the beginning, after white space or after a hyphen; letters elsewhere keep
    // their case.
    bool start = i == 0 || qx_iswspace(s[i - 1]) || s[i - 1] == L'-';
    return start ? Ltupper(c) : c;
  });
}

// Lowers every capital and reports two facts: *hascap for any capital, *innercap for a capital
// right after a small letter in a text made up of letters only. "iPhone" sets both; a digit or
// hyphen anywhere clears the second.
st Mdecapitalize(WRegion* r, cst s, int* hascap, int* innercap) {
  int cap = 0, inner = 0, letters = 1;
  st p = mapped(r, s, [&](int i, wchar_t c) {
    bool up = Lizupper(c);
    if (!up && !Lizlower(c)) letters = 0;
    if (!up) return static_cast<int>(c);
    cap = 1;
    // Looks at the source, not the copy: there the "A" of "AB" is already small and would make "B"
    // look like an inner capital.
    if (i > 0 && Lizlower(s[i - 1])) inner = 1;
    return Ltlower(c);
  });
  *hascap = cap;
  *innercap = inner && letters;
  return p;
}

st Mdecap(WRegion* r, cst s) {
  int a, b;
  return Mdecapitalize(r, s, &a, &b);
}

// Lists accented readings of a word whose plain first capital may stand for an accented letter:
// "Etat" with "etat" gives "état", "êtat", "ètat". Other first letters give null.
list* specdecap(sgh* g, cst capword, cst lcword) {
  static const wchar_t kE[] = {0xE9, 0xEA, 0xE8, 0};  // é ê è
  static const wchar_t kA[] = {0xE0, 0xE2, 0};        // à â
  static const wchar_t kI[] = {0xEE, 0};              // î
  static const wchar_t kO[] = {0xF4, 0};              // ô
  cst alts;
  switch (capword[0]) {
    case L'E': alts = kE; break;
    case L'A': alts = kA; break;
    case L'I': alts = kI; break;
    case L'O': alts = kO; break;
    default: return nullptr;
  }
  // An empty lcword is not stepped past its terminator.
  cst rest = *lcword ? lcword + 1 : lcword;
  list* head = nullptr;
  // Runs backwards because each node is put in front, which leaves the list in table order.
  for (int i = static_cast<int>(wlen(alts)) - 1; i >= 0; --i) {
    list* n = rnew<list>(PR(g));
    n->s = Cstcat(SR(g), alts[i], rest);
    n->next = head;
    head = n;
  }
  return head;
}

// dest needs room for n + 1 units, as the terminator comes on top of the n copied.
st nstrcpy(st dest, cst s, int n) {
  int i = 0;
  for (; i < n && s[i]; ++i) dest[i] = s[i];
  dest[i] = 0;
  return dest;
}

// ---- Open strings --------------------------------------------------------

void Stadd(WRegion* r, cst s) {
  // Adds no terminator, so more can be appended to the same open string.
  for (; *s; ++s) radd(r, *s);
}

void Stadds(WRegion* r, cstr s) {
  for (; *s; ++s) radd(r, static_cast<wchar_t>(static_cast<unsigned char>(*s)));
}

void cpst(WRegion* r, cst s) {
  if (s) Stadd(r, s);
}

void cpstr(WRegion* r, cstr s) {
  if (s) Stadds(r, s);
}

// Puts a backslash before each double quote and nothing before other units. stlendq gives the
// number of units this adds, without a terminator: 4 for a"b.
void cpstdq(WRegion* r, cst s) {
  if (!s) return;
  for (; *s; ++s) {
    if (*s == L'"') radd(r, L'\\');
    radd(r, *s);
  }
}

int stlendq(cst s) {
  int n = 0;
  for (; *s; ++s) n += *s == L'"' ? 2 : 1;
  return n;
}

// ---- Tests and comparisons -----------------------------------------------

int weqs(cst s, cstr t) {
  for (; *s && *t; ++s, ++t)
    if ((*s & 0xFF) != static_cast<unsigned char>(*t)) return 0;
  // Both must end together, so a mere prefix is not equal.
  return !*s && !*t;
}

int stcmpn(cst a, cst b, int n) {
  for (int i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] - b[i];
    // The units are equal here, so a 0 means both strings end and nothing behind them may be read.
    if (!a[i]) break;
  }
  return 0;
}

// Answers 0 when a begins b. A shorter b differs at its terminator, so the loop never runs past
// it.
int istcmp(cst a, cst b) {
  for (; *a; ++a, ++b)
    if (*a != *b) return *a - *b;
  return 0;
}

// As istcmp, but *len also tells how many units agreed; lookinit takes it as the length of the
// entry found.
int begcmp(cst a, cst b, int* len) {
  int i = 0;
  for (; a[i]; ++i)
    if (a[i] != b[i]) {
      *len = i;
      return a[i] - b[i];
    }
  *len = i;
  return 0;
}

int stinit(cst a, cst b) {
  for (; *a; ++a, ++b)
    if (*a != *b) return 0;
  return 1;
}

// A proper prefix only: equal strings answer 0, where stinit answers 1.
int sstinit(cst a, cst b) {
  for (; *a; ++a, ++b)
    if (*a != *b) return 0;
  return *b != 0;
}

int sinit(cstr a, cst b) {
  for (; *a; ++a, ++b)
    if (static_cast<unsigned char>(*a) != *b) return 0;
  return 1;
}

int sinits(cstr a, cstr b) {
  for (; *a; ++a, ++b)
    if (*a != *b) return 0;
  return 1;
}

int str_eq(cstr a, cstr b) {
  // Null equals only null.
  if (!a || !b) return a == b;
  if (std::strcmp(a, b) == 0) return 1;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  while (*a == ' ') ++a;
  while (*b == ' ') ++b;
  // After an exact match has failed, only the first blank-delimited words are compared, ignoring
  // the case of A-Z: " ON x" equals "on".
  for (;; ++a, ++b) {
    bool ea = !*a || *a == ' ', eb = !*b || *b == ' ';
    if (ea || eb) return ea && eb;
    if (lower(*a) != lower(*b)) return 0;
  }
}

// Stops where both strings end together, so a count beyond a common end
// cannot read behind the terminators.
int steqn(cst a, cst b, int n) {
  for (int i = 0; i < n; ++i) {
    if (a[i] != b[i]) return 0;
    if (!a[i]) break;
  }
  return 1;
}

int stfinal(cst a, cst b) {
  size_t la = wlen(a), lb = wlen(b);
  // The length test comes first, since lb - la would wrap for a longer a.
  return la <= lb && std::wmemcmp(a, b + (lb - la), la) == 0;
}

int allchr(cst s, int c) {
  for (; *s; ++s)
    if (*s != c) return 0;
  return 1;
}

int lastchar(cst s) {
  size_t n = wlen(s);
  return n ? s[n - 1] : 0;
}

st Stchr(cst s, int c) {
  // Unlike wcschr, a search for 0 finds nothing rather than the terminator.
  if (!c) return nullptr;
  for (; *s; ++s)
    if (*s == c) return const_cast<st>(s);
  return nullptr;
}

st st_pbrk(cst s, cst set) {
  for (; *s; ++s)
    if (inset(set, *s)) return const_cast<st>(s);
  return nullptr;
}

st wstpbrk(cst s, cstr set) {
  for (; *s; ++s) {
    char low = static_cast<char>(*s & 0xFF);
    // strchr finds the set's own terminator when asked for 0, so a unit whose low byte is 0, such
    // as 0x100, is ruled out first.
    if (low && std::strchr(set, low)) return const_cast<st>(s);
  }
  return nullptr;
}

int numocc(cst s, cst set) {
  int n = 0;
  for (; *s; ++s)
    if (inset(set, *s)) ++n;
  return n;
}

int hasdigit(cst s) {
  for (; *s; ++s)
    if (qx_iswdigit(*s)) return 1;
  return 0;
}

int alldigits(cst s) {
  // An empty string passes, so a caller that needs a digit must test the length itself, as isnyear
  // does.
  for (; *s; ++s)
    if (!qx_iswdigit(*s)) return 0;
  return 1;
}

int allspace(cst s) {
  for (; *s; ++s)
    if (!qx_iswspace(*s)) return 0;
  return 1;
}

int wordcount(cst s) {
  int n = 0;
  bool in = false;
  for (; *s; ++s) {
    bool sp = qx_iswspace(*s);
    // Counts each step from white space into a word, so leading, trailing and repeated blanks add
    // nothing.
    if (!sp && !in) ++n;
    in = !sp;
  }
  return n;
}

int stin(cst s, int n, ...) {
  va_list ap;
  va_start(ap, n);
  int found = 0;
  for (int i = 0; i < n; ++i)
    if (std::wcscmp(s, va_arg(ap, cst)) == 0) found = 1;
  va_end(ap);
  return found;
}

// A blank in the pattern stands for any run of white space in the text.
int initcmp(cst pattern, cst text, int* len) {
  // k counts units of the text, not of the pattern: "a b" against "a", three blanks and "bc" gives
  // *len 5. A pattern blank needs at least one white-space unit in the text.
  int k = 0;
  for (; *pattern; ++pattern) {
    if (*pattern == L' ' && qx_iswspace(text[k])) {
      while (qx_iswspace(text[k])) ++k;
      continue;
    }
    if (text[k] != *pattern) {
      *len = k;
      return text[k] - *pattern;
    }
    ++k;
  }
  *len = k;
  return 0;
}

namespace {

// memo[i * (lt + 1) + j]: 0 unknown, 1 no match, 2 match, for pattern
// offset i and text offset j. Keeps many stars from going exponential.
struct Wm {
  cstr p, t;
  size_t lt;
  // Null when wmatch finds the table too large; wm then gives the same answers without remembering
  // them.
  std::vector<unsigned char>* memo;
};

// At a star the three choices (take one more byte and stay, take this byte,
// take nothing) are unrolled along the text, so recursion only goes one
// level per star of the pattern, never one level per byte of the text.
int wm(const Wm& w, size_t i, size_t j) {
  for (;;) {
    if (!w.p[i]) return !w.t[j];
    // Text used up with pattern left over is no match, even if only a star is left: "a*" matches
    // "ab" but not "a".
    if (!w.t[j]) return 0;
    if (w.p[i] != w.t[j]) break;
    ++i, ++j;
  }
  if (w.p[i] != '*') return 0;
  unsigned char* m = w.memo ? &(*w.memo)[i * (w.lt + 1) + j] : nullptr;
  // Results are stored plus one, which keeps 0 free for unknown.
  if (m && *m) return *m - 1;
  int res = 0;
  for (size_t k = j; w.t[k] && !res; ++k) {
    if (w.t[k] == '*') {  // equal bytes: the pattern steps past its star
      res = wm(w, i + 1, k + 1);
      break;
    }
    // The first call lets the star take this byte and end, the second lets it end before the byte;
    // going round the loop lets it take the byte and stay.
    res = wm(w, i + 1, k + 1) || wm(w, i + 1, k);
  }
  if (m) *m = static_cast<unsigned char>(res + 1);
  return res;
}

}  // namespace

int wmatch(cstr pattern, cstr text) {
  size_t lp = std::strlen(pattern), lt = std::strlen(text);
  std::vector<unsigned char> memo;
  Wm w{pattern, text, lt, nullptr};
  // At one byte per cell the table is held to 4 MiB. A pattern of 10 and a text of 1000 bytes need
  // 11 * 1001 = 11011 cells.
  if ((lp + 1) * (lt + 1) <= (1u << 22)) {
    memo.assign((lp + 1) * (lt + 1), 0);
    w.memo = &memo;
  }
  return wm(w, 0, 0);
}

// ---- Splitting -----------------------------------------------------------

namespace {

// Appends a piece [b, e) at the tail of a list under construction.
void piece(BRegion* nodes, WRegion* strings, list**& tail, cst b, cst e) {
  list* n = rnew<list>(nodes);
  n->s = put(strings, b, static_cast<size_t>(e - b));
  *tail = n;
  // tail now refers to the new node's link, so the next piece is hung there without walking the
  // list and the order of the text is kept.
  tail = &n->next;
}

template <class IsSep>
list* runs(BRegion* nodes, WRegion* strings, cst s, IsSep sep) {
  list* head = nullptr;
  list** tail = &head;
  while (*s) {
    while (*s && sep(*s)) ++s;
    // Trailing separators end here, so they make no empty piece.
    if (!*s) break;
    cst b = s;
    while (*s && !sep(*s)) ++s;
    piece(nodes, strings, tail, b, s);
  }
  return head;
}

}  // namespace

list* St_list(BRegion* nodes, WRegion* strings, cst s) {
  return runs(nodes, strings, s, [](wchar_t c) { return qx_iswspace(c) != 0; });
}

list* Sepst(BRegion* nodes, WRegion* strings, cst s, cst set) {
  return runs(nodes, strings, s, [set](wchar_t c) { return inset(set, c); });
}

// Each separator ends a piece, so empty ones are kept, where Sepst drops them: ",a,,b" gives "",
// "a", "", "b".
list* Sep1st(BRegion* nodes, WRegion* strings, cst s, cst set) {
  list* head = nullptr;
  list** tail = &head;
  cst b = s;
  for (; *s; ++s)
    if (inset(set, *s)) {
      piece(nodes, strings, tail, b, s);
      b = s + 1;
    }
  // Text left after the last separator is a piece; a separator at the very end adds none, so "a,"
  // gives just "a".
  if (s > b) piece(nodes, strings, tail, b, s);
  return head;
}

list* Sepstr(BRegion* nodes, WRegion* strings, cst s, cst sep) {
  list* head = nullptr;
  list** tail = &head;
  size_t ls = wlen(sep);
  if (!ls) {  // no separator: the whole text is the one piece
    piece(nodes, strings, tail, s, s + wlen(s));
    return head;
  }
  cst b = s;
  while (*s) {
    if (stinit(sep, s)) {
      piece(nodes, strings, tail, b, s);
      s += ls;
      b = s;
    } else {
      ++s;
    }
  }
  // The test of head makes an empty text give one empty piece instead of a null list.
  if (s > b || !head) piece(nodes, strings, tail, b, s);
  return head;
}

// Splits at the first sep. *h is a copy, but *rest points into s and lives only as long as s.
// Without a match neither is written.
int Splitst(WRegion* r, cst s, cst sep, st* h, cst* rest) {
  cst at = std::wcsstr(s, sep);
  if (!at) return 0;
  *h = tiestr(r, s, at);
  *rest = at + wlen(sep);
  return 1;
}

int Splitst(WRegion* r, cst s, cst sep, st* h, st* rest) {
  cst q = nullptr;
  if (!Splitst(r, s, sep, h, &q)) return 0;
  *rest = const_cast<st>(q);
  return 1;
}

// ---- Numbers -------------------------------------------------------------

// The Spanish-source library reads every digit of s wherever it stands
// ("1,234" is 1234); the English-source one reads a leading number only.
int sttoi(cst s) {
  char buf[1002];
#ifdef QX_SRC_ES
  size_t k = 0;
  // A minus counts only as the first unit: "-1,234" is gathered as "-1234".
  if (*s == L'-') buf[k++] = '-';
  for (cst q = s; *q && k < 1000; ++q)
    if (qx_iswdigit(*q)) buf[k++] = static_cast<char>(*q);
  if (!k) return 0;
  buf[k] = 0;
#else
  size_t n = wlen(s);
  // A text over 1000 units answers 0 rather than the value of its first part.
  if (n > 1000) return 0;
  narrow_num(s, buf, n);
#endif
  return clamp_int(strtol_l(buf, nullptr, 10, c_locale()));
}

// Reads a leading number in either build and answers 0.0 when there is none; "1,5" gives 1, as the
// C locale's decimal sign is the full stop.
double sttof(cst s) {
  size_t n = wlen(s);
  if (n > 1000) return 0.0;
  char buf[1002];
  narrow_num(s, buf, n);
  return strtod_l(buf, nullptr, c_locale());
}

int isnyear(sgh* g, cst s) {
  bool apos = *s == L'\'';
  if (apos) ++s;
  size_t n = wlen(s);
  // At most four digits get past this, so the sum below cannot overflow.
  if (n < 2 || n > 4 || !alldigits(s)) return 0;
  int v = 0;
  for (; *s; ++s) v = v * 10 + (*s - L'0');
  // An apostrophe asks for a value up to 99, as in "'98"; without one the year must lie in 1000 to
  // 2999, so "45" fails.
  return apos ? v <= 99 : (v >= 1000 && v <= 2999);
}

int isplyear(sgh* g, cst s) {
  if (lastchar(s) != L's') return 0;
  bool apos = *s == L'\'';
  if (apos) ++s;
  // Asks for a digit at the front before sttoi reads the value: "1980s" gives 1980, "'80s" gives
  // 80.
  if (!qx_iswdigit(*s)) return 0;
  int v = sttoi(s);
  return apos ? v <= 99 : (v >= 1000 && v <= 2999);
}

// Beyond the range of a 32-bit int the truncation has no meaning; floor
// gives the same answer as the int path everywhere that path is defined.
double fltrunc(double x) {
  // Written as a negation so that NaN, for which both comparisons are false, also goes to floor.
  if (!(x > INT_MIN && x < INT_MAX)) return std::floor(x);
  double t = static_cast<double>(static_cast<int>(x));
  // The cast cuts towards zero, so a negative fraction needs one less: -2.5 gives -2, then -3.
  return t > x ? t - 1 : t;
}

double absf(double x) { return x < 0 ? -x : x; }
// INT_MIN has no positive counterpart in int and negating it would overflow, so it answers
// INT_MAX.
int absi(int x) { return x < 0 ? (x == INT_MIN ? INT_MAX : -x) : x; }

// ---- Heap strings --------------------------------------------------------

st newstr(cst s) {
  // The copy lives on the heap, outside the regions, and belongs to the caller; null when the
  // allocation fails.
  size_t n = wlen(s);
  auto* p = static_cast<st>(safemalloc((n + 1) * sizeof(wchar_t)));
  if (!p) return nullptr;
  std::wmemcpy(p, s, n + 1);
  return p;
}

st restring(void* ignored, st* p, cst s) {
  // Equal text keeps the old string, so pointers to it stay valid.
  if (*p && std::wcscmp(*p, s) == 0) return *p;
  // The old string is released only after the copy is made, because s may point into it.
  st old = *p;
  *p = newstr(s);
  safefree(old);
  return *p;
}

}  // namespace qx
