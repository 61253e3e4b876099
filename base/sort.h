// In-place sorting of small fixed-layout arrays and binary search in arrays
// sorted by wcscmp. Every sort is the same Shell sort with exchanges (gaps
// n/2, n/4, ..., 1); it is not stable, and callers may see that. Only
// array orders: no allocation, no session state, nothing about what the
// entries mean.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace qx {

// Entry layouts. The first field is the key string unless said otherwise.
struct StNum {  // (string, word) and (string, signed count)
  wchar_t* s;
  intptr_t n;
};
struct Str2Num {  // (8-bit string, word)
  char* s;
  intptr_t n;
};
struct StSt {  // (string, string)
  wchar_t* a;
  wchar_t* b;
};
struct StHval {  // (string, value word)
  wchar_t* s;
  void* v;
};
struct StNumNum {  // (string, signed a, signed b)
  wchar_t* s;
  intptr_t a;
  intptr_t b;
};
struct NumNum {  // (signed a, signed b)
  intptr_t a;
  intptr_t b;
};
struct DStNum {  // (string, floating value)
  wchar_t* s;
  double v;
};
struct DnStNum {  // (string, floating value, word)
  wchar_t* s;
  double v;
  intptr_t n;
};

// Each sort answers 0 for n = 0, else 1. ltcmp is the engine's own
// Latin collation (base/wstr.h), not the locale's.
int stsort(st* a, int n);                // wcscmp ascending
int stsort(cst* a, int n);
int str2sort(Str2Num* a, int n);         // strcmp ascending
int stnumsort(StNum* a, int n);          // string ascending
int ststsort(StSt* a, int n);            // first string ascending
int sthvalsort(StHval* a, int n);        // string ascending
int lstnumsort(StNum* a, int n);         // string ascending by ltcmp
int nstnumsort(StNum* a, int n);         // count descending, then string
int nlstnumsort(StNum* a, int n);        // count descending, then ltcmp
int stnumnumsort(StNumNum* a, int n);    // b desc, a desc, then string
int numnumsort(NumNum* a, int n);        // b descending, then a ascending
int dstnumsort(DStNum* a, int n);        // value ascending, then string
int dnstnumsort(DnStNum* a, int n);      // value ascending, then string
int st1numsort(StNum* a, int n);         // order of st1numc
int st2numsort(StNum* a, int n);         // order of st2numc

// Orders of keys "text<further text" with counts: 1 when a goes after b.
int st1numc(cst a, intptr_t na, cst b, intptr_t nb);
int st2numc(cst a, intptr_t na, cst b, intptr_t nb);

// Binary search in arrays sorted by wcscmp.
int lookst(cst key, const wchar_t* const* a, int n);          // index or -1
int lookstnum(cst key, const StNum* a, int n, intptr_t* out);  // 1 and the word, or 0
st lookstst(cst key, const StSt* a, int n);                    // the value or null

}  // namespace qx
