// Spanish word-class tests: personal titles, finite auxiliaries and number
// words. (The tokenizer's abbreviation tests live in wordlists.cpp.)
#include <cwchar>

#include "base/list.h"
#include "base/tokrec.h"
#include "grammar_es/eslists.h"
#include "grammar_es/esgram.h"

namespace qx {

namespace {

// Rows are written without the final full stop, because ishumtitle cuts it from the word. The
// comparison is by exact case.
const wchar_t* const humtitles[] = {L"Sr", L"Sra", L"Sres", L"Sras", L"D", L"Dña", L"Dr", L"Dra", L"Prof", L""};

// Rows must be in lower case, since isnum asks with the token's lcword.
const wchar_t* const nbrwords[] = {
    L"uno",      L"dos",        L"tres",      L"cuatro",     L"cinco",    L"seis",     L"siete",
    L"ocho",     L"nueve",      L"diez",      L"once",       L"doce",     L"trece",    L"catorce",
    L"quince",   L"dieciséis",  L"diecisiete", L"dieciocho", L"diecinueve", L"veinte", L"treinta",
    L"cuarenta", L"cincuenta",  L"sesenta",   L"setenta",    L"ochenta",  L"noventa",  L"cien",
    L"cero",     L"mil",        L"millón",    L"millardo",   L"billón",   L""};

}  // namespace

int ishumtitle(sgh*, cst w) {
  if (!w || !*w) return 0;
  size_t n = std::wcslen(w);
  // One final stop is dropped, so "Sr." and "Sr" both compare as two letters. A lone "." leaves
  // length 0 and matches no row, as the loop ends at the empty one.
  if (w[n - 1] == L'.') --n;
  for (const wchar_t* const* t = humtitles; **t; ++t)
    if (std::wcslen(*t) == n && std::wmemcmp(*t, w, n) == 0) return 1;
  return 0;
}

int isfinaux(cst word) { return word && memstar(word, finaux); }

int isnum(const token* t) {
  if (!t) return 0;
  // A number token passes whatever its value; only word tokens are looked up.
  if (t->type == numtok) return 1;
  return t->type == wordtok && t->lcword && memstar(t->lcword, nbrwords);
}

}  // namespace qx
