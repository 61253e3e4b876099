// The Spanish morphology module: session set-up of the accent lexicons, the
// affix rows and their display texts, accent lookups, the prefix test and
// the character classes. Stripping, application and the verb classes have
// files of their own.
#ifdef QX_SRC_ES
#include <cstdio>
#include <cwchar>

#include "base/region.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "morph/esmorph.h"
#include "base/sgh.h"
#include "base/storage.h"

namespace qx {

using namespace es;

// Allocates the session's morphology block with its accent-lexicon pair.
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

// Each session loads its own copy; the second file is not tried when the
// first fails.
int initbmorph(sgh* g) {
  MorphSt* m = morphst(g);
  if (!m) return 0;
  if (!lexload(g, L"accrestorea.lx", &m->acc[0], 1, 1, ERR_LEXMEMORY)) return 0;
  return lexload(g, L"accrestore.lx", &m->acc[1], 1, 1, ERR_LEXMEMORY);
}

int closemorph(sgh* g) {
  MorphSt* m = morphst(g);
  if (!m) return 1;
  for (lexicon*& l : m->acc) {
    if (l) freelex(l);
    l = nullptr;
  }
  free_wordcaches(m);
  safefree(m);
  g->morph = nullptr;
  return 1;
}

namespace es {

// The table is made once per process on first use: a guarded static, as
// every candidate of the verb step asks for a row (call_once would cost a
// thread-local lookup each time).
const affix* affixspec(int code) {
  static affix rows[kAffixRows];
  static const bool made = [] {
    for (int i = 0; i < kAffixRows; ++i) {
      rows[i].code = i;
      rows[i].kind = isprefixcode(i) ? 0 : 1;
      rows[i].text = isprefixcode(i) ? prefix_text(i) : kEmpty;
    }
    rows[0].text = L"s";
    rows[1].text = L"es";
    rows[kVamonos + 1] = {0, 0, kEmpty};
    return true;
  }();
  (void)made;
  bool valid = (code >= 0 && code <= kVamonos) || (code >= kMoreVerbFirst && code <= kMoreVerbLast) ||
               (noun_end(code) && noun_end(code)->end > 0) || isprefixcode(code);
  return valid ? &rows[code] : nullptr;
}

static st lookacc(sgh* g, int slot, cst word, int* found) {
  MorphSt* m = morphst(g);
  if (!m || !m->acc[slot] || !word) return nullptr;
  st v = looklex(g, word, m->acc[slot]);
  if (!v) return nullptr;
  *found = 1;
  return Mkst(SR(g), v);
}
st checkacca(sgh* g, cst word, int* found) { return lookacc(g, 0, word, found); }
st checkacc(sgh* g, cst word, int* found) { return lookacc(g, 1, word, found); }

st unacc_stem(sgh* g, cst s, int* changed) {
  st c = Mkst(SR(g), s);
  for (st p = c; *p; ++p)
    if (int a = unacc_acc_vowel(*p)) {
      *p = static_cast<wchar_t>(a);
      *changed = 1;
      break;
    }
  return c;
}

// Only Latin-1 characters count: a character beyond U+00FF whose low byte
// happens to be a vowel is no vowel.
int nostress_vowel(int c) {
  if (c < 0 || c > 0xff) return 0;
  switch (c) {
    case 0xe1: case 0xe2: return L'a';
    case 0xe9: return L'e';
    case 0xed: case 0xef: return L'i';
    case 0xf3: return L'o';
    case 0xfa: case 0xfc: return L'u';
    default: return 0;
  }
}

int unacc_acc_vowel(int c) {
  if (c < 0 || c > 0xff) return 0;
  switch (c) {
    case 'a': return 0xe1;
    case 'e': return 0xe9;
    case 'i': return 0xed;
    case 'o': return 0xf3;
    case 'u': return 0xfa;
    default: return 0;
  }
}

int back_vowel(int c) { return c == L'a' || c == L'o' || c == 0xe1 || c == 0xe2 || c == 0xf3; }

}  // namespace es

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

int isderiv(const affix* a) { return a && isderivcode(a->code); }

// The display text: the ending of the code's table in reading order, else
// the row's own text.
st affst(sgh* g, const affix* a) {
  if (!a) return nullptr;
  int c = a->code, row = -1;
  if (isprefixcode(c)) return Mkst(SR(g), prefix_text(c));
  if (const NounEnd* n = noun_end(c)) row = n->end;
  else if (c >= kGerund && c <= kPartLast) row = ppart_ends[c - kGerund];
  else if (isverbcode(c)) row = verb_ends[c - kVerbFirst].end;
  else if (isclitic(c)) row = cl_ends[c - kCliticFirst].end;
  else if (isderivcode(c)) row = deriv_ends[c - kDerivFirst];
  else if (c == kConsigo) return Mkst(SR(g), L"se");
  else if (c == kVamonos) return Mkst(SR(g), L"vámonos");
  if (row < 0) return Mkst(SR(g), a->text ? a->text : kEmpty);
  return Streverse(SR(g), finst[row].rev);
}

int isprefix(cst word) {
  if (!word) return 0;
  for (int i = 0; i < kPrefixCount; ++i)
    if (std::wcscmp(prefixes[i], word) == 0) return 1;
  return 0;
}

int issuffix(cst) { return 0; }

int vowel(int c) {
  static const wchar_t kVowels[] = L"aeiouyáâéíïóúü";
  return c && std::wcschr(kVowels, static_cast<wchar_t>(c)) != nullptr;
}

int consonant(int c) {
  if (c == 0xf1 || c == 0xe7) return 1;
  return qx_iswalpha(c) && !vowel(c);
}

int sgorplnoun(const list* a) {
  if (!a) return 1;
  return !a->next && static_cast<const affix*>(a->p)->code == 0;
}

list* xmorph(sgh*, int, cst) { return nullptr; }
list* xsupmorph(sgh*, int, cst) { return nullptr; }

}  // namespace qx
#endif  // QX_SRC_ES
