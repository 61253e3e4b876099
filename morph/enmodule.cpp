// The English morphology module: session set-up, the affix rows and their
// display texts, the prefix and suffix lists and the character classes.
// Stripping and application have files of their own.
#ifdef QX_SRC_EN
#include <cstdio>
#include <cwchar>

#include "base/region.h"
#include "base/sgh.h"
#include "base/sort.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "morph/enmorph.h"

namespace qx {

namespace {

// Rows 0-49 in code order; the end row 39 has no text and code -1.
const affix kAffixes[en::kAffixRows] = {
    {0, 1, L"s"},        {1, 1, L"ed"},      {2, 1, L"ing"},      {3, 1, L"er"},       {4, 1, L"est"},
    {5, 1, L"able"},     {6, 1, L"ly"},      {7, 1, L"less"},     {8, 1, L"like"},     {9, 1, L"ity"},
    {10, 1, L"ness"},    {11, 0, L"non"},    {12, 0, L"un"},      {13, 0, L"re"},      {14, 0, L"anti"},
    {15, 0, L"co"},      {16, 0, L"e"},      {17, 0, L"ex"},      {18, 0, L"super"},   {19, 0, L"sub"},
    {20, 0, L"hyper"},   {21, 0, L"hypo"},   {22, 0, L"ultra"},   {23, 0, L"inter"},   {24, 0, L"intra"},
    {25, 0, L"mini"},    {26, 0, L"semi"},   {27, 0, L"multi"},   {28, 0, L"pseudo"},  {29, 0, L"counter"},
    {30, 0, L"over"},    {31, 0, L"under"},  {32, 0, L"pre"},     {33, 0, L"post"},    {34, 0, L"cyber"},
    {35, 0, L"neo"},     {36, 0, L"proto"},  {37, 0, L"out"},     {38, 0, L"mega"},    {39, -1, L""},
    {40, 1, L"ved"},     {41, 1, L"ven"},    {42, 1, L"veden"},   {43, 1, L"ving"},    {44, 1, L"vsg"},
    {45, 1, L"vpl"},     {46, 1, L"vpers1"}, {47, 1, L"npl"},     {48, 1, L"compar"},  {49, 1, L"superl"},
};

const wchar_t* const kSuffixes[] = {L"able", L"ly", L"less", L"like", L"ness"};

// The one word substitution of English input.
const StSt kSubstList[] = {{const_cast<wchar_t*>(L"b4"), const_cast<wchar_t*>(L"before")},
                           {const_cast<wchar_t*>(L""), const_cast<wchar_t*>(L"")}};

}  // namespace

namespace en {

const affix* affixspec(int code) { return code >= 0 && code < kAffixRows ? &kAffixes[code] : nullptr; }

}  // namespace en

const StSt* morphsubst() { return kSubstList; }

// The session's morphology block: the supplementary lexicon and the flags
// of one analysis. English loads nothing.
int initamorph(sgh* g) {
  auto* m = static_cast<MorphSt*>(safemalloc(sizeof(MorphSt)));
  if (!m) {
    std::fputs("*** ruzav: Insufficient memory.\n", stderr);
    return 0;
  }
  m->supreward = 1.0;
  g->morph = m;
  return 1;
}

int initbmorph(sgh*) { return 1; }

int closemorph(sgh* g) {
  free_wordcaches(morphst(g));
  safefree(g->morph);
  g->morph = nullptr;
  return 1;
}

term* lbasefeas(sgh*, int, cst, term*, list*, int*) { return nullptr; }

int isderiv(const affix* a) { return a && en::isderivcode(a->code); }

int allderiv(const list* a) {
  for (; a; a = a->next)
    if (!isderiv(static_cast<const affix*>(a->p))) return 0;
  return 1;
}

int allinfl(const list* a) {
  for (; a; a = a->next)
    if (isderiv(static_cast<const affix*>(a->p))) return 0;
  return 1;
}

st affst(sgh* g, const affix* a) {
  if (!a) return nullptr;
  return Mkst(SR(g), a->text ? a->text : L"");
}

int isprefix(cst word) {
  if (!word) return 0;
  for (int c = en::kNon; c <= en::kMega; ++c)
    if (std::wcscmp(kAffixes[c].text, word) == 0) return 1;
  return 0;
}

int issuffix(cst word) {
  if (!word) return 0;
  for (cst s : kSuffixes)
    if (std::wcscmp(s, word) == 0) return 1;
  return 0;
}

int vowel(int c) { return c && std::wcschr(L"aeiouy", static_cast<wchar_t>(c)) != nullptr; }

// Capital vowels count as consonants, as the stripping rules expect.
int consonant(int c) { return qx_iswalpha(c) && !vowel(c); }

int sgorplnoun(const list* a) {
  if (!a) return 1;
  return !a->next && static_cast<const affix*>(a->p)->code == en::kS;
}

list* xmorph(sgh*, int, cst) { return nullptr; }
list* xsupmorph(sgh*, int, cst) { return nullptr; }

}  // namespace qx
#endif  // QX_SRC_EN
