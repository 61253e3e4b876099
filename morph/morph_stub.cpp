// STAND-IN for the English morphology module: answers cmorph and isprefix
// from small fixed tables, and has no accent lexicons to load, so that the
// English-source library builds and segments before its own morphology
// exists. The Spanish-source library has the real driver and module.
#ifndef QX_SRC_ES
#include <cwchar>

#include "base/region.h"
#include "base/sgh.h"
#include "morph/morph.h"

namespace qx {

namespace {

// Words the stand-in "knows", lower case; a hyphenated entry keeps a known
// compound whole in the segmenter.
const wchar_t* const kKnownWords[] = {
    L"a",       L"al",     L"casa",   L"de",    L"del",  L"el",     L"en",
    L"es",      L"la",     L"las",    L"los",   L"niño", L"perro",  L"que",
    L"un",      L"una",    L"y",      L"the",   L"dog",  L"house",  L"is",
    L"e-mail",  L"Madrid", L"pero",   L"gato",  L"con",  L"contigo", L"conmigo",
};

// The 44 Spanish word-forming prefixes.
const wchar_t* const kPrefixes[] = {
    L"anti",  L"ante",   L"archi", L"auto",  L"bi",    L"co",     L"contra", L"ciber", L"des",
    L"es",    L"ex",     L"extra", L"hidro", L"hiper", L"hipo",   L"in",     L"inter", L"macro",
    L"mega",  L"mi",     L"micro", L"mini",  L"mono",  L"multi",  L"neo",    L"no",    L"non",
    L"pan",   L"pluri",  L"poli",  L"post",  L"pseudo", L"pre",   L"pro",    L"proto", L"re",
    L"retro", L"semi",   L"socio", L"spacio", L"super", L"sub",   L"trans",  L"ultra",
};
static_assert(sizeof(kPrefixes) / sizeof(kPrefixes[0]) == 44);

// ASCII-only lower-casing is enough for the stand-in's table.
bool same_word_ci(cst a, cst b) {
  for (; *a && *b; ++a, ++b) {
    wchar_t x = (*a >= L'A' && *a <= L'Z') ? *a + 32 : *a;
    wchar_t y = (*b >= L'A' && *b <= L'Z') ? *b + 32 : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

}  // namespace

list* cmorph(sgh* g, int pos, cst word) {
  (void)pos;
  for (cst w : kKnownWords) {
    if (!same_word_ci(w, word)) continue;
    // One reading: the word itself as stem, no sense.
    size_t n = std::wcslen(word);
    wchar_t* stem = ralloc(&g->stStorage, n + 1);
    std::wmemcpy(stem, word, n + 1);
    list* sense = rnew<list>(&g->ptStorage);
    list* head = rnew<list>(&g->ptStorage);
    head->s = stem;
    head->next = sense;
    return head;
  }
  return nullptr;
}

// One written form: the same table; no supplementary words.
list* morph(sgh* g, int pos, cst word) { return cmorph(g, pos, word); }
list* supmorph(sgh*, int, cst) { return nullptr; }
list* tsuplook(sgh*, cst) { return nullptr; }

int initamorph(sgh*) { return 1; }
int initbmorph(sgh*) { return 1; }
int closemorph(sgh*) { return 1; }
MorphSt* morphst(sgh*) { return nullptr; }

int isprefix(cst word) {
  if (!word) return 0;
  for (cst p : kPrefixes)
    if (std::wcscmp(p, word) == 0) return 1;
  return 0;
}

}  // namespace qx
#endif  // QX_SRC_ES
