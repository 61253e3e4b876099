// STAND-IN English word lists for the English-source library: a few common
// abbreviations and contractions so that shared text-input code links and
// behaves sensibly until the English grammar supplies its own tables.
#include "base/wordlists.h"

#include <cwchar>

#include "base/list.h"

namespace qx {

namespace {

const wchar_t* const kAbbrevs[] = {L"Mr", L"Mrs", L"Ms", L"Dr", L"Prof", L"St", L"etc", L"e.g", L"i.e", L"vs"};
const wchar_t* const kPrefAbbrevs[] = {L"Mr.", L"Mrs.", L"Ms.", L"Dr.", L"Prof.", L"St."};

bool in_list(cst s, size_t n, const wchar_t* const* list, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (std::wcslen(list[i]) == n && std::wmemcmp(list[i], s, n) == 0) return true;
  return false;
}

}  // namespace

int isabbrev(cst start, cst end, cst after) {
  size_t n;
  if (end) {
    n = static_cast<size_t>(end - start);
  } else {
    n = std::wcslen(start);
    if (n == 0 || start[n - 1] != L'.') return 0;
    --n;
  }
  return in_list(start, n, kAbbrevs, sizeof(kAbbrevs) / sizeof(kAbbrevs[0]));
}

int isprefabbrev(cst word) {
  return in_list(word, std::wcslen(word), kPrefAbbrevs, sizeof(kPrefAbbrevs) / sizeof(kPrefAbbrevs[0]));
}

int endabbrev(cst word) { return std::wcscmp(word, L"etc.") == 0; }

int isapword(cst start, cst end) { return 0; }
const wchar_t* const preppart[] = {L""};
const wchar_t* const advpart[] = {L""};
int isprepparticle(cst word) { return memstar(word, preppart); }
int isadvparticle(cst word) { return memstar(word, advpart); }

// STAND-IN: the Spanish "que" prepositions are never consulted with an
// English source; the shared frame builder only needs the name.
const wchar_t* const es_quepreps[] = {L""};

const Cntrct2Row cntrct2[] = {{L"ll", L"will"}, {L"re", L"are"}, {L"ve", L"have"}, {L"m", L"am"}, {L"", L""}};
const Cntrct3Row cntrct3[] = {{L"cannot", L"can", L"not"}, {L"", L"", L""}};
const Cntrct4Row cntrct4[] = {
    {L"can", L"t", L"can", L"not"}, {L"won", L"t", L"will", L"not"}, {L"don", L"t", L"do", L"not"},
    {L"", L"", L"", L""}};
const Cntrct3Row cntrct5[] = {{L"gonna", L"going", L"to"}, {L"", L"", L""}};
const Cntrct2Row nocntrct2[] = {{L"o", L"clock"}, {L"", L""}};

}  // namespace qx
