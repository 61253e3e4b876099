// Spanish abbreviations, particles and contractions for the tokenizer and
// the segmenter.
#include "base/wordlists.h"

#include <cwchar>

#include "base/list.h"

namespace qx {

namespace {

// Rows lack the final stop but keep inner ones, as in "p.m". Case counts, so "fig" and "Fig" are
// separate rows. There is no closing empty row; the size is passed to in_list.
const wchar_t* const kAbbrevs[] = {
    L"Dr",   L"Dra",   L"Sr",    L"Sra",   L"D",     L"Dña",  L"att",   L"cf",   L"cit",  L"cm",
    L"dec",  L"dept",  L"ej",    L"etc",   L"fig",   L"figs", L"ib",    L"ibid", L"ibim", L"km",
    L"min",  L"mm",    L"p.m",   L"pl",    L"sg",    L"vol",  L"vs",    L"Adm",  L"Apt",  L"Av",
    L"Dept", L"DEPT",  L"Etc",   L"Fig",   L"Figs",  L"O.R.Q", L"II",   L"III",  L"IV",   L"Km",
    L"M.B.A", L"P.m",  L"P.M",   L"Pl",    L"Prof",  L"Rep",  L"Sg",    L"Vol",  L"Inc",
    L"Corp", L"Ltd",
};

// Unlike kAbbrevs, these rows keep the final stop, because isprefabbrev compares the whole word.
const wchar_t* const kPrefAbbrevs[] = {
    L"Adm.", L"Apt.", L"Col.", L"Dr.", L"ej.", L"Ej.", L"Sr.", L"Sra.", L"Sres.",
    L"Sras.", L"Srta.", L"Srtas.", L"Dña.", L"D.", L"Dra.", L"Prof.", L"aa.",
};

// Compares by length first, so s need not end in 0 and no more than n characters of it are read.
bool in_list(cst s, size_t n, const wchar_t* const* list, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (std::wcslen(list[i]) == n && std::wmemcmp(list[i], s, n) == 0) return true;
  return false;
}

// Latin-1 letter classes, independent of the process locale.
bool is_upper(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }
bool is_letter(wchar_t c) {
  // The multiplication sign 0xD7 and the division sign 0xF7 lie inside the Latin-1 letter ranges
  // and are left out.
  return is_upper(c) || (c >= L'a' && c <= L'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7);
}
// Codes 9 to 13 run from tab to carriage return; 0xA0 is the no-break space.
bool is_space(wchar_t c) { return c == L' ' || (c >= 9 && c <= 13) || c == 0xA0; }

// "J" or "U.S": single letters, each but the last followed by a full stop.
bool is_initials(cst s, cst end) {
  if (s >= end || !is_letter(*s)) return false;
  // Each pass takes one letter, then needs the end or a full stop. "U.S" passes; "U.S." fails,
  // because after its last stop a letter must follow, so the caller leaves that stop out.
  while (true) {
    if (s >= end || !is_letter(*s)) return false;
    ++s;
    if (s == end) return true;
    if (*s != L'.') return false;
    ++s;
  }
}

}  // namespace

// With end given, the text runs up to end without its stop. With a null end, start is a 0-ended
// word that must finish in a stop, which is cut here: "etc." is looked up with n = 3.
int isabbrev(cst start, cst end, cst after) {
  size_t n;
  if (end) {
    n = static_cast<size_t>(end - start);
  } else {
    n = std::wcslen(start);
    if (n == 0 || start[n - 1] != L'.') return 0;
    --n;
  }
  if (in_list(start, n, kAbbrevs, sizeof(kAbbrevs) / sizeof(kAbbrevs[0]))) return 1;
  // Initials are tried only when end and after are given and the first letter is a capital. The
  // length test keeps start[0] from being read in an empty text.
  if (!end || n == 0 || !is_upper(start[0]) || !after) return 0;
  // The space is tested first, so after[1] is read only when after[0] is not the ending 0. "U.S"
  // thus needs a space and a letter behind its stop.
  if (!is_space(after[0]) || !is_letter(after[1])) return 0;
  return is_initials(start, end) ? 1 : 0;
}

int isprefabbrev(cst word) {
  return in_list(word, std::wcslen(word), kPrefAbbrevs, sizeof(kPrefAbbrevs) / sizeof(kPrefAbbrevs[0]));
}

// Only these two spellings count, stop included; "ETC." does not.
int endabbrev(cst word) { return std::wcscmp(word, L"etc.") == 0 || std::wcscmp(word, L"Etc.") == 0; }

// Answers 0 for every word without reading its arguments.
int isapword(cst start, cst end) { return 0; }
const wchar_t* const preppart[] = {L""};
const wchar_t* const advpart[] = {L""};
int isprepparticle(cst word) { return memstar(word, preppart); }
int isadvparticle(cst word) { return memstar(word, advpart); }

const wchar_t* const es_quepreps[] = {L"a", L"de", L"en", L"con", L"por", L""};

const Cntrct2Row cntrct2[] = {{L"", L""}};
// Each row gives the contraction and then its two parts in order: "del" stands for "de" and "el".
// The pronoun parts are full forms, so "conmigo" yields "mí" with its accent.
const Cntrct3Row cntrct3[] = {
    {L"al", L"a", L"el"},
    {L"del", L"de", L"el"},
    {L"conmigo", L"con", L"m\u00ed"},
    {L"contigo", L"con", L"ti"},
    {L"", L"", L""},
};
const Cntrct4Row cntrct4[] = {{L"", L"", L"", L""}};
const Cntrct3Row cntrct5[] = {{L"", L"", L""}};
const Cntrct2Row nocntrct2[] = {{L"", L""}};

}  // namespace qx
