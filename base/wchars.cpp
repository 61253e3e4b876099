// Character classes, case mapping and Latin collation from the engine's own
// tables. The process locale is never consulted, so a host that calls
// setlocale gets the same words, the same case and the same sort order.
#include <array>
#include <cstdint>
#include <cwchar>

#include "base/listhash.h"
#include "base/types.h"
#include "base/wstr.h"

namespace qx {

// Accented letters the engine treats as letters of its own (æ before å).
constexpr int speclower[28] = {0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE6, 0xE5, 0xE7, 0xE8, 0xE9,
                           0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF1, 0xF2, 0xF3, 0xF4,
                           0xF5, 0xF6, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, -1};
constexpr int specupper[28] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC6, 0xC5, 0xC7, 0xC8, 0xC9,
                           0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD1, 0xD2, 0xD3, 0xD4,
                           0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, -1};

// Collation order: per base letter the plain lower-case letter, its accented
// lower-case forms, the plain capital, the accented capitals.
constexpr int ltalpha[108] = {
    'a', 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE6, 0xE5, 'A', 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC6, 0xC5,
    'b', 'B',
    'c', 0xE7, 'C', 0xC7,
    'd', 'D',
    'e', 0xE8, 0xE9, 0xEA, 0xEB, 'E', 0xC8, 0xC9, 0xCA, 0xCB,
    'f', 'F', 'g', 'G', 'h', 'H',
    'i', 0xEC, 0xED, 0xEE, 0xEF, 'I', 0xCC, 0xCD, 0xCE, 0xCF,
    'j', 'J', 'k', 'K', 'l', 'L', 'm', 'M',
    'n', 0xF1, 'N', 0xD1,
    'o', 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8, 'O', 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8,
    'p', 'P', 'q', 'Q', 'r', 'R',
    's', 0xDF, 'S',
    't', 'T',
    'u', 0xF9, 0xFA, 0xFB, 0xFC, 'U', 0xD9, 0xDA, 0xDB, 0xDC,
    'v', 'V', 'w', 'W', 'x', 'X', 'y', 'Y', 'z', 'Z',
    -1};
constexpr int ltbeta[108] = {
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a',
    'b', 'b',
    'c', 'c', 'c', 'c',
    'd', 'd',
    'e', 'e', 'e', 'e', 'e', 'e', 'e', 'e', 'e', 'e',
    'f', 'f', 'g', 'g', 'h', 'h',
    'i', 'i', 'i', 'i', 'i', 'i', 'i', 'i', 'i', 'i',
    'j', 'j', 'k', 'k', 'l', 'l', 'm', 'm',
    'n', 'n', 'n', 'n',
    'o', 'o', 'o', 'o', 'o', 'o', 'o', 'o', 'o', 'o', 'o', 'o', 'o', 'o',
    'p', 'p', 'q', 'q', 'r', 'r',
    's', 's', 's',
    't', 't',
    'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u',
    'v', 'v', 'w', 'w', 'x', 'x', 'y', 'y', 'z', 'z',
    -1};

namespace {

// Upper -> lower mapping by ranges. kAll: every code point moves by delta;
// kPairs: capital at even offsets from lo, its small letter right after.
enum CaseKind : uint8_t { kAll, kPairs };
struct CaseRange {
  int lo, hi, delta;
  CaseKind kind;
  bool both;  // false: lower-case only (İ -> i, but i stays i on the way up)
};
constexpr CaseRange kCase[] = {
    {0x41, 0x5A, 32, kAll, true},      {0xC0, 0xD6, 32, kAll, true},
    {0xD8, 0xDE, 32, kAll, true},      {0x100, 0x12F, 1, kPairs, true},
    {0x130, 0x130, 0x69 - 0x130, kAll, false},
    {0x132, 0x137, 1, kPairs, true},   {0x139, 0x148, 1, kPairs, true},
    {0x14A, 0x177, 1, kPairs, true},   {0x178, 0x178, 0xFF - 0x178, kAll, true},
    {0x179, 0x17E, 1, kPairs, true},   {0x1CD, 0x1DC, 1, kPairs, true},
    {0x1DE, 0x1EF, 1, kPairs, true},   {0x1F8, 0x21F, 1, kPairs, true},
    {0x222, 0x233, 1, kPairs, true},   {0x386, 0x386, 0x3AC - 0x386, kAll, true},
    {0x388, 0x38A, 37, kAll, true},    {0x38C, 0x38C, 64, kAll, true},
    {0x38E, 0x38F, 63, kAll, true},    {0x391, 0x3A1, 32, kAll, true},
    {0x3A3, 0x3AB, 32, kAll, true},    {0x400, 0x40F, 80, kAll, true},
    {0x410, 0x42F, 32, kAll, true},    {0x460, 0x481, 1, kPairs, true},
    {0x48A, 0x4BF, 1, kPairs, true},   {0x4C0, 0x4C0, 15, kAll, true},
    {0x4C1, 0x4CE, 1, kPairs, true},   {0x4D0, 0x4FF, 1, kPairs, true},
};
// Small letters whose capital is not found by reversing kCase.
struct Pair {
  int lower, upper;
};
constexpr Pair kUpperOnly[] = {
    {0xB5, 0x39C}, {0x131, 'I'}, {0x17F, 'S'}, {0x3C2, 0x3A3},
};
// Small letters without a single capital.
constexpr int kLoneLower[] = {0xDF, 0x138, 0x149, 0x390, 0x3B0};

constexpr int full_lower(int c) {
  for (const CaseRange& r : kCase) {
    if (c < r.lo || c > r.hi) continue;
    if (r.kind == kAll) return c + r.delta;
    return ((c - r.lo) % 2 == 0) ? c + 1 : c;
  }
  return c;
}

constexpr int full_upper(int c) {
  for (const Pair& p : kUpperOnly)
    if (p.lower == c) return p.upper;
  for (const CaseRange& r : kCase) {
    if (!r.both) continue;
    if (r.kind == kAll) {
      if (c >= r.lo + r.delta && c <= r.hi + r.delta) return c - r.delta;
    } else if (c >= r.lo && c <= r.hi && (c - r.lo) % 2 == 1) {
      return c - 1;
    }
  }
  return c;
}

constexpr bool full_alpha(int c) {
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  if (c < 0xAA) return false;
  if (c < 0x100) return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
  if (c <= 0x24F) return true;  // Latin Extended-A and -B
  if (c >= 0x370 && c <= 0x3FF)
    return c == 0x386 || (c >= 0x388 && c != 0x38B && c != 0x38D && c != 0x3A2 && c != 0x3F6);
  if (c >= 0x400 && c <= 0x52F) return c <= 0x481 || c >= 0x48A;
  return false;
}

// Per code point below 0x530: bit 0 alpha, 1 upper, 2 lower.
constexpr int kClassTop = 0x530;
constexpr std::array<uint8_t, kClassTop> make_classes() {
  std::array<uint8_t, kClassTop> t{};
  for (int c = 0; c < kClassTop; ++c) {
    uint8_t b = full_alpha(c) ? 1 : 0;
    if (full_lower(c) != c) b |= 2;
    if (full_upper(c) != c) b |= 4;
    for (int l : kLoneLower)
      if (l == c) b |= 4;
    t[c] = b;
  }
  return t;
}
constexpr auto kClasses = make_classes();

constexpr bool case_within_top() {
  for (const CaseRange& r : kCase)
    if (r.hi + 1 >= kClassTop || r.hi + r.delta >= kClassTop) return false;
  for (const Pair& p : kUpperOnly)
    if (p.lower >= kClassTop || p.upper >= kClassTop) return false;
  return true;
}
static_assert(case_within_top(), "a case pair lies outside the mapped range");

// Both mappings stay inside [0, kClassTop) for code points below it.
constexpr std::array<uint16_t, kClassTop> make_map(bool up) {
  std::array<uint16_t, kClassTop> t{};
  for (int c = 0; c < kClassTop; ++c) t[c] = static_cast<uint16_t>(up ? full_upper(c) : full_lower(c));
  return t;
}
constexpr auto kLowerMap = make_map(false);
constexpr auto kUpperMap = make_map(true);

// Position in ltalpha for code points below 256, -1 for the rest.
constexpr std::array<int8_t, 256> make_ltpos() {
  std::array<int8_t, 256> t{};
  for (auto& x : t) x = -1;
  for (int i = 0; ltalpha[i] >= 0; ++i) t[ltalpha[i]] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kLtPos = make_ltpos();

// Every group starts with its plain small letter, which is its base letter.
constexpr bool beta_matches_alpha() {
  int base = 0, n = 0;
  for (int i = 0; ltalpha[i] >= 0; ++i, ++n) {
    if (ltalpha[i] >= 'a' && ltalpha[i] <= 'z') base = ltalpha[i];
    if (ltbeta[i] != base) return false;
  }
  return n == 107 && ltbeta[107] == -1;
}
static_assert(beta_matches_alpha());


inline int ltpos(int c) { return (c >= 0 && c < 256) ? kLtPos[c] : -1; }

inline int cls(int c) { return (c >= 0 && c < kClassTop) ? kClasses[c] : 0; }

// The special tables as maps over Latin-1: the partner letter, or 0.
constexpr std::array<uint8_t, 256> make_spec(const int* from, const int* to) {
  std::array<uint8_t, 256> t{};
  for (int i = 0; from[i] >= 0; ++i) t[from[i]] = static_cast<uint8_t>(to[i]);
  return t;
}
constexpr auto kSpecDown = make_spec(specupper, speclower);  // capital -> small
constexpr auto kSpecUp = make_spec(speclower, specupper);    // small -> capital

inline int spec_down(int c) { return (c >= 0 && c < 256) ? kSpecDown[c] : 0; }
inline int spec_up(int c) { return (c >= 0 && c < 256) ? kSpecUp[c] : 0; }

}  // namespace

// ---- Classes -------------------------------------------------------------

int qx_iswalpha(int c) { return cls(c) & 1; }
int qx_iswupper(int c) { return (cls(c) >> 1) & 1; }
int qx_iswlower(int c) { return (cls(c) >> 2) & 1; }
int qx_iswdigit(int c) { return c >= '0' && c <= '9'; }
int qx_iswspace(int c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
int qx_iswalnum(int c) { return qx_iswalpha(c) || qx_iswdigit(c); }
int qx_towlower(int c) { return (c >= 0 && c < kClassTop) ? kLowerMap[c] : c; }
int qx_towupper(int c) { return (c >= 0 && c < kClassTop) ? kUpperMap[c] : c; }

// ---- Case ----------------------------------------------------------------

// The Spanish-source library maps case only in the single-byte "C" sense
// (A-Z); accented capitals go through the special tables (Ltlower).
int tuLower(int c) {
#ifdef QX_SRC_ES
  return (c >= 'A' && c <= 'Z') ? c + 32 : c;
#else
  return qx_towlower(c);
#endif
}

int tuUpper(int c) {
#ifdef QX_SRC_ES
  return (c >= 'a' && c <= 'z') ? c - 32 : c;
#else
  return qx_towupper(c);
#endif
}

int Ltlower(int c) {
  int s = spec_down(c);
  return s ? s : tuLower(c);
}

int Ltupper(int c) {
  int s = spec_up(c);
  return s ? s : tuUpper(c);
}

int Lizupper(int c) { return qx_iswupper(c) || spec_down(c); }
int Lizlower(int c) { return qx_iswlower(c) || spec_up(c); }
int Lizalpha(int c) { return qx_iswalpha(c) || spec_down(c) || spec_up(c); }

// ---- Whole-string tests --------------------------------------------------

int someuc(cst s) {
  for (; *s; ++s)
    if (Lizupper(*s)) return 1;
  return 0;
}
int allcaps(cst s) {
  for (; *s; ++s)
    if (!Lizupper(*s)) return 0;
  return 1;
}
int somelc(cst s) {
  for (; *s; ++s)
    if (Lizlower(*s)) return 1;
  return 0;
}
int alllower(cst s) {
  for (; *s; ++s)
    if (!Lizlower(*s)) return 0;
  return 1;
}
int alletters(cst s) {
  for (; *s; ++s)
    if (!Lizalpha(*s)) return 0;
  return 1;
}
int noletters(cst s) {
  for (; *s; ++s)
    if (qx_iswalpha(*s)) return 0;
  return 1;
}
int allalnum(cst s) {
  for (; *s; ++s)
    if (!qx_iswalnum(*s)) return 0;
  return 1;
}
int allalsym(cst s) {
  for (; *s; ++s)
    if (!qx_iswalnum(*s) && *s != '-' && *s != '/' && *s != '*') return 0;
  return 1;
}
int isinitial(cst s) { return qx_iswalpha(s[0]) && s[1] == '.' && s[2] == 0; }
int capfirst(cst s) {
  if (!Lizupper(s[0])) return 0;
  for (++s; *s; ++s)
    if (!Lizlower(*s)) return 0;
  return 1;
}
int mixedc(cst s) {
  int lo = 0, up = 0;
  for (; *s && !(lo && up); ++s) {
    if (Lizlower(*s)) lo = 1;
    if (Lizupper(*s)) up = 1;
  }
  return lo && up;
}

// ---- Case-insensitive comparisons ----------------------------------------

int cicmp(cst a, cst b, int prefix) {
  int i = 0;
  for (; a[i]; ++i) {
    int d = tuLower(a[i]) - tuLower(b[i]);
    if (d) return d;
  }
  if (prefix) return 0;
  return b[i] ? -1 : 0;
}

int lccmp(cst a, cst b) {
  for (int i = 0;; ++i) {
    int d = Ltlower(a[i]) - Ltlower(b[i]);
    if (d) return d;
    if (!a[i]) return 0;
  }
}

int llccmp(cst a, cst b) {
  for (int i = 0;; ++i) {
    int d = Ltlower(a[i]) - b[i];
    if (d) return d;
    if (!a[i]) return 0;
  }
}

int lcstinit(cst a, cst b) {
  for (int i = 0; a[i]; ++i)
    if (a[i] != tuLower(b[i])) return 0;
  return 1;
}

int lcsubstr(cst a, cst b) {
  if (!*b) return 0;
  if (!*a) return 1;
  for (; *b; ++b) {
    int i = 0;
    while (a[i] && b[i] && tuLower(a[i]) == tuLower(b[i])) ++i;
    if (!a[i]) return 1;
    if (!b[i]) return 0;  // the rest of b is shorter than a
  }
  return 0;
}

int lbegcmp(cst a, cst b, int* len) {
  int i = 0;
  for (; a[i]; ++i) {
    int d = Ltlower(a[i]) - Ltlower(b[i]);
    if (d) {
      *len = i;
      return d;
    }
  }
  *len = i;
  return 0;
}

int lstfinal(cst a, cst b) {
  size_t la = std::wcslen(a), lb = std::wcslen(b);
  if (la > lb) return 0;
  cst t = b + (lb - la);
  for (size_t i = 0; i < la; ++i)
    if (a[i] != Ltlower(t[i])) return 0;
  return 1;
}

int lcstmember(cst s, const list* l) {
  for (; l; l = l->next)
    if (lccmp(s, l->s) == 0) return 1;
  return 0;
}

namespace {

// By lower case, the first letters deciding most rows.
struct FoldKey {
  static unsigned hash(cst s) {
    return strhash(s, [](wchar_t c) { return Ltlower(c); });
  }
  static int eq(cst s, cst row) { return Ltlower(*row) == Ltlower(*s) ? lccmp(s, row) : 1; }
  static int fold(wchar_t c) { return Ltlower(c); }
};

}  // namespace

int lmemstar(cst s, const wchar_t* const* a) { return ListHash<FoldKey>::member(s, a); }

int llmemstar(cst s, const wchar_t* const* a) {
  int s0 = Ltlower(s[0]);
  for (; **a; ++a)
    if (**a == s0 && llccmp(s, *a) == 0) return 1;
  return 0;
}

namespace {
template <class S>
int shell_lccmp(S* a, int n) {
  if (n <= 0) return 0;
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i - gap; j >= 0 && lccmp(a[j], a[j + gap]) > 0; j -= gap) {
        S t = a[j];
        a[j] = a[j + gap];
        a[j + gap] = t;
      }
  return 1;
}
}  // namespace

int lcstsort(st* a, int n) { return shell_lccmp(a, n); }
int lcstsort(cst* a, int n) { return shell_lccmp(a, n); }

// The run of a sorted array that cmp(key, a[i], arg) answers 0 for: its first
// index, with *end one past its last; -1 when there is none. The lexicon's
// prefix lookups share it (declared in base/wstr.h).
int sortedrun(cst key, const wchar_t* const* a, int n, int (*cmp)(cst, cst, int), int arg, int* end) {
  int lo = 0, hi = n - 1, hit = -1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int d = cmp(key, a[mid], arg);
    if (d == 0) {
      hit = mid;
      break;
    }
    if (d < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  if (hit < 0) return -1;
  while (hit > 0 && cmp(key, a[hit - 1], arg) == 0) --hit;
  int last = hit + 1;
  while (last < n && cmp(key, a[last], arg) == 0) ++last;
  *end = last;
  return hit;
}

// The key is the text's first two code points; entries sharing them form a
// run in the sorted array, and the last entry of the run that begins the
// text wins (in sorted order that is the longest such entry).
int lookinit(sgh* g, cst text, const wchar_t* const* a, int n, st* out, int* len, int lower) {
  if (!text[0] || !text[1]) return 0;
  wchar_t key[3] = {text[0], text[1], 0};
  if (lower && Lizalpha(key[0])) {
    key[0] = static_cast<wchar_t>(Ltlower(key[0]));
    key[1] = static_cast<wchar_t>(Ltlower(key[1]));
  } else {
    lower = 0;
  }
  int end = 0;
  int hit = sortedrun(key, a, n, [](cst k, cst e, int m) { return stcmpn(k, e, m); }, 2, &end);
  if (hit < 0) return 0;
  int found = 0;
  for (int i = hit; i < end; ++i) {
    int l = 0;
    int d = lower ? lbegcmp(a[i], text, &l) : begcmp(a[i], text, &l);
    if (d == 0) {
      *out = const_cast<st>(a[i]);
      *len = l;
      found = 1;
    }
  }
  return found;
}

// ---- Latin collation -----------------------------------------------------

// Base letters decide first; between strings that differ only by accents or
// case the last such difference decides. Written as a loop (the pending
// difference is overwritten by later ones) so long keys cannot exhaust the
// stack.
int ltcmp(cst a, cst b) {
  int pending = 0;
  for (;;) {
    while (*a && *a == *b) ++a, ++b;
    if (!*a || !*b) {
      int d = *a - *b;
      return d ? d : pending;
    }
    int i = ltpos(*a), j = ltpos(*b);
    if (i < 0 || j < 0) return *a - *b;
    if (ltbeta[i] != ltbeta[j]) return i - j;
    pending = i - j;
    ++a, ++b;
  }
}

int ltccmp(int c, int d) {
  if (c == d) return 0;
  int i = ltpos(c), j = ltpos(d);
  if (i >= 0 && j >= 0) return i - j;
  return c - d;
}

int ltcomp(cst a, cst b) {
  if (!*a) return *b ? -1 : 0;
  if (!*b) return 1;
  for (; *a && *b; ++a, ++b) {
    int d = ltccmp(*a, *b);
    if (d) return d;
  }
  if (!*a) return *b ? -1 : 0;
  return 1;
}

}  // namespace qx
