// Shell sort with exchanges over fixed-layout entries, and binary search.
#include "base/sort.h"

#include <cstring>
#include <cwchar>
#include <utility>

#include "base/wstr.h"

namespace qx {

namespace {

// gap = n/2, n/4, ..., 1; an entry moves down its gap chain while it must
// go after the entry gap places above it. Equal entries never swap, but
// the sort as a whole is not stable.
template <class E, class After>
int shell(E* a, int n, After after) {
  if (n <= 0) return 0;
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i - gap; j >= 0 && after(a[j], a[j + gap]); j -= gap) std::swap(a[j], a[j + gap]);
  return 1;
}

int lcmp(cst a, cst b) { return ltcmp(a, b); }

// Counts descending, then the string by cmp.
template <class Cmp>
bool count_after(const StNum& x, const StNum& y, Cmp cmp) {
  if (x.n != y.n) return x.n < y.n;
  return cmp(x.s, y.s) > 0;
}

// Steps both keys over equal code points; stops at "<" or the end of both.
void skip_common(cst& a, cst& b) {
  while (*a && *a == *b && *a != L'<') ++a, ++b;
}

// "<" below every code point (the end, 0, below that).
int lt_rank(wchar_t c) { return c == L'<' ? 0 : (c == 0 ? -1 : 1); }

// 1 when c goes after d, "<" counting lowest; 0 also when they are equal.
int char_after(wchar_t c, wchar_t d) {
  if (c == L'<' || d == L'<' || c == 0 || d == 0) return lt_rank(c) > lt_rank(d);
  return c > d;
}

}  // namespace

int stsort(st* a, int n) {
  return shell(a, n, [](st x, st y) { return std::wcscmp(x, y) > 0; });
}
int stsort(cst* a, int n) {
  return shell(a, n, [](cst x, cst y) { return std::wcscmp(x, y) > 0; });
}
int str2sort(Str2Num* a, int n) {
  return shell(a, n, [](const Str2Num& x, const Str2Num& y) { return std::strcmp(x.s, y.s) > 0; });
}
int stnumsort(StNum* a, int n) {
  return shell(a, n, [](const StNum& x, const StNum& y) { return std::wcscmp(x.s, y.s) > 0; });
}
int ststsort(StSt* a, int n) {
  return shell(a, n, [](const StSt& x, const StSt& y) { return std::wcscmp(x.a, y.a) > 0; });
}
int sthvalsort(StHval* a, int n) {
  return shell(a, n, [](const StHval& x, const StHval& y) { return std::wcscmp(x.s, y.s) > 0; });
}
int lstnumsort(StNum* a, int n) {
  return shell(a, n, [](const StNum& x, const StNum& y) { return lcmp(x.s, y.s) > 0; });
}
int nstnumsort(StNum* a, int n) {
  return shell(a, n, [](const StNum& x, const StNum& y) { return count_after(x, y, std::wcscmp); });
}
int nlstnumsort(StNum* a, int n) {
  return shell(a, n, [](const StNum& x, const StNum& y) { return count_after(x, y, lcmp); });
}
int stnumnumsort(StNumNum* a, int n) {
  return shell(a, n, [](const StNumNum& x, const StNumNum& y) {
    if (x.b != y.b) return x.b < y.b;
    if (x.a != y.a) return x.a < y.a;
    return std::wcscmp(x.s, y.s) > 0;
  });
}
int numnumsort(NumNum* a, int n) {
  return shell(a, n, [](const NumNum& x, const NumNum& y) {
    if (x.b != y.b) return x.b < y.b;
    return x.a > y.a;
  });
}
int dstnumsort(DStNum* a, int n) {
  return shell(a, n, [](const DStNum& x, const DStNum& y) {
    if (x.v != y.v) return x.v > y.v;
    return std::wcscmp(x.s, y.s) > 0;
  });
}
int dnstnumsort(DnStNum* a, int n) {
  return shell(a, n, [](const DnStNum& x, const DnStNum& y) {
    if (x.v != y.v) return x.v > y.v;
    return std::wcscmp(x.s, y.s) > 0;
  });
}
int st1numsort(StNum* a, int n) {
  return shell(a, n, [](const StNum& x, const StNum& y) { return st1numc(x.s, x.n, y.s, y.n) != 0; });
}
int st2numsort(StNum* a, int n) {
  return shell(a, n, [](const StNum& x, const StNum& y) { return st2numc(x.s, x.n, y.s, y.n) != 0; });
}

// Key part by key part: the text before "<" decides by code ("<" lowest);
// at a common "<" or a common end the larger count goes first; with equal
// counts the texts after the "<" decide the same way.
int st1numc(cst a, intptr_t na, cst b, intptr_t nb) {
  for (;;) {
    skip_common(a, b);
    if (*a != *b) return char_after(*a, *b);
    if (*a == 0 || na != nb) return nb > na;
    ++a, ++b;  // both at "<" with equal counts
  }
}

// Code order before the first "<"; after it "<" counts lowest. The key ends
// at its second "<"; keys equal that far go by count descending.
int st2numc(cst a, intptr_t na, cst b, intptr_t nb) {
  int seen = 0;  // "<" passed so far
  for (;; ++a, ++b) {
    wchar_t c = *a, d = *b;
    if (seen == 1 && c == L'<' && d == L'<') break;  // second "<" in both
    if (c == 0 && d == 0) break;
    if (seen == 1 && (c == L'<' || d == L'<')) {
      // one key ends here (second "<"), the other goes on
      if (c == L'<' && d == 0) break;
      if (d == L'<' && c == 0) break;
      return char_after(c, d);
    }
    if (c != d) return seen ? char_after(c, d) : c > d;
    if (c == L'<') ++seen;
  }
  return nb > na;
}

int lookst(cst key, const wchar_t* const* a, int n) {
  int lo = 0, hi = n - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = std::wcscmp(key, a[mid]);
    if (c == 0) return mid;
    if (c < 0) hi = mid - 1;
    else lo = mid + 1;
  }
  return -1;
}

namespace {
template <class E, class Key>
const E* bsearch_entry(cst key, const E* a, int n, Key k) {
  int lo = 0, hi = n - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = std::wcscmp(key, k(a[mid]));
    if (c == 0) return &a[mid];
    if (c < 0) hi = mid - 1;
    else lo = mid + 1;
  }
  return nullptr;
}
}  // namespace

int lookstnum(cst key, const StNum* a, int n, intptr_t* out) {
  const StNum* e = bsearch_entry(key, a, n, [](const StNum& x) { return x.s; });
  if (!e) return 0;
  *out = e->n;
  return 1;
}

st lookstst(cst key, const StSt* a, int n) {
  const StSt* e = bsearch_entry(key, a, n, [](const StSt& x) { return x.a; });
  return e ? e->b : nullptr;
}

}  // namespace qx
