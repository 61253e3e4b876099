// English word-class tests the multiword builder and the fillers share,
// and the registration of the grammar's atoms and special words.
#include <cwchar>

#include "base/atom.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "grammar_en/engram.h"
#include "grammar_en/enlists.h"

namespace qx {

// "Dr" and "Dr." (one final point at most), with the capital as written.
int ishumtitle(sgh* g, cst word) {
  if (!word) return 0;
  size_t n = std::wcslen(word);
  if (n > 0 && word[n - 1] == L'.') --n;
  for (const wchar_t* const* t = humtitles; **t; ++t)
    if (std::wcslen(*t) == n && std::wmemcmp(*t, word, n) == 0) return 1;
  return 0;
}

int isfinaux(cst word) { return word && memstar(word, finaux); }

// A number token, or a word token spelling a cardinal ("Two" too).
int isnum(const token* t) {
  if (!t) return 0;
  if (t->type == numtok) return 1;
  if (t->type != wordtok) return 0;
  return t->lcword && memstar(t->lcword, nbrwords);
}

double bigint(int mantissa, int exponent) {
  double v = mantissa;
  for (int i = 0; i < exponent; ++i) v *= 10.0;
  return v;
}

int init_specwords(sgh* g) { return g->adspecwords(g, specwords); }

int init_xatoms(sgh* g) {
  Adatname(g, xatname, 0);
  return init_specwords(g);
}

}  // namespace qx
