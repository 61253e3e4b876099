// English forms of Spanish words that the analysis reads through a prefix
// or a derivational ending and that no lexicon lists (recalentar,
// superestrella, carísimo, perrito, lujosamente): the English word of the
// base with the prefix's English equivalent, "very" before an absolute
// superlative, -ly on an adverb in -mente, the base alone for a
// diminutive. An affix with no regular English equivalent (des-, in-, the
// augmentative) leaves the Spanish word, as does a base that is a phrase.
#include <cwchar>
#include <string>

#include "base/atname.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "transfer/english/english.h"
#include "transfer/english/epriv.h"
#include "transfer/tfatoms.h"
#include "transfer/tfeas.h"
#include "transfer/tlex.h"

namespace qx {

namespace {

// Spanish prefix, its English equivalent (a trailing "-" is written before
// every base: ex-minister), and the words it forms in English: nouns,
// verbs, adjectives. Spanish forms many words with a prefix that English
// has no use of (reseco, receloso: re- of intensity on an adjective), and
// a word the analysis splits wrongly (ex+plica, pro+pulsa) must not come
// out as an English coinage: ex- goes only on a person, pro- only on a
// name (pro-American), and few prefixes make English verbs. Spanish
// writes "no" apart (la no violencia): a word split after no- (nomina,
// read no+mina) is no such word.
enum : unsigned { N = 1, V = 2, A = 4, PERSON = 8, NAME = 16 };
struct PrefixRow {
  const wchar_t* spanish;
  const wchar_t* english;
  unsigned forms;
};
constexpr PrefixRow kPrefixes[] = {
    {L"anti", L"anti", N | A},        {L"auto", L"self-", N | V | A}, {L"bi", L"bi", N | A},
    {L"ciber", L"cyber", N | A},      {L"co", L"co", N | V | A},      {L"contra", L"counter", N | V},
    {L"ex", L"ex-", N | PERSON},      {L"extra", L"extra", A},        {L"hidro", L"hydro", N | A},
    {L"hiper", L"hyper", N | A},      {L"hipo", L"hypo", N | A},      {L"inter", L"inter", N | V | A},
    {L"macro", L"macro", N | A},      {L"mega", L"mega", N | A},      {L"micro", L"micro", N | A},
    {L"mini", L"mini", N},            {L"mono", L"mono", N | A},      {L"multi", L"multi", N | A},
    {L"neo", L"neo", N | A},          {L"non", L"non-", N | A},
    {L"pan", L"pan", A | NAME},       {L"poli", L"poly", N | A},      {L"post", L"post", N | A},
    {L"pre", L"pre", N | A},          {L"pro", L"pro-", N | A | NAME}, {L"proto", L"proto", N | A},
    {L"pseudo", L"pseudo", N | A},    {L"re", L"re", N | V},          {L"retro", L"retro", N | A},
    {L"semi", L"semi", N | A},        {L"socio", L"socio", N | A},    {L"sub", L"sub", N | A},
    {L"super", L"super", N | A},      {L"trans", L"trans", N | A},    {L"ultra", L"ultra", N | A},
    {L"vice", L"vice-", N},           {L"sobre", L"over", N | A},     {L"infra", L"under", N | V | A},
    {L"pos", L"post", N | A},         {L"seudo", L"pseudo", N | A},   {L"bio", L"bio", N | A},
    {L"eco", L"eco", N | A},          {L"euro", L"euro", N | A},
};

enum class Ending { none, very, ly, base };

struct SuffixRow {
  const wchar_t* spanish;
  Ending kind;
};
constexpr SuffixRow kSuffixes[] = {
    {L"ísimo", Ending::very}, {L"ísima", Ending::very}, {L"ísimos", Ending::very}, {L"ísimas", Ending::very},
    {L"ito", Ending::base},   {L"ita", Ending::base},   {L"itos", Ending::base},   {L"itas", Ending::base},
    {L"cito", Ending::base},  {L"cita", Ending::base},  {L"citos", Ending::base},  {L"citas", Ending::base},
    {L"mente", Ending::ly},
};

// The English prefix for a word of part of speech pos (N, V or A), or
// null; base is the English word it goes on, person whether the word
// names a person.
const wchar_t* english_prefix(const std::wstring& p, unsigned pos, cst base, bool person) {
  for (const PrefixRow& r : kPrefixes) {
    if (p != r.spanish) continue;
    if (!(r.forms & pos)) return nullptr;
    if ((r.forms & PERSON) && !person) return nullptr;
    if ((r.forms & NAME) && !Lizupper(base[0] & 0xff)) return nullptr;
    return r.english;
  }
  return nullptr;
}

unsigned pos_of(term* feas) {
  return fea_is(feas, tf_POS, a_noun) ? N : fea_is(feas, tf_POS, a_verb) ? V : fea_is(feas, tf_POS, a_adj) ? A : 0u;
}

bool names_person(term* feas) {
  for (term* s = fea_val(feas, tf_SSem); ispair(s); s = cdr(s))
    if (ateq(car(s), a_h)) return true;
  return false;
}

// The ending's kind; none for no suffix, and false for one with no form.
bool ending_of(cst s, Ending* kind) {
  *kind = Ending::none;
  if (!s || !*s) return true;
  for (const SuffixRow& r : kSuffixes)
    if (!std::wcscmp(s, r.spanish)) {
      *kind = r.kind;
      return true;
    }
  return false;
}

// The base's one word, or null for a phrase or a term of several parts.
cst one_word(sgh* g, term* t) {
  if (!isatomic(t)) return nullptr;
  cst w = Aterm_st(g, 1, SR(g), t);
  if (!w || !*w) return nullptr;
  for (cst p = w; *p; ++p)
    if (!qx_iswalpha(*p) && *p != L'-') return nullptr;
  return w;
}

// English prefixes join their base solid, with a hyphen before a capital
// or where two like vowels would meet (pan-American, anti-inflation).
std::wstring join(const std::wstring& pre, const std::wstring& w) {
  if (pre.back() == L'-') return pre + w;
  wchar_t last = pre.back(), first = w.empty() ? 0 : w[0];
  if (Lizupper(first & 0xff) || (last == first && evowel(last))) return pre + L"-" + w;
  return pre + w;
}

}  // namespace

void e_attach_fixes(sgh* g, transres* r, term* feas) {
  Ending kind;
  if (!ending_of(r->suffix, &kind)) return;
  cst base = one_word(g, r->term);
  if (!base) return;
  // Outermost prefix first, each followed by "+": the innermost joins first.
  std::wstring pre[kFixLen];
  int n = 0;
  std::wstring cur;
  for (cst p = r->prefix; *p; ++p) {
    if (*p != L'+') {
      cur += *p;
      continue;
    }
    const wchar_t* e = english_prefix(cur, pos_of(feas), base, names_person(feas));
    if (!e) return;
    pre[n++] = e;
    cur.clear();
  }
  if (!cur.empty()) return;
  std::wstring w = base;
  if (kind == Ending::ly) {
    if (en::ends_in(base, L"ly")) return;  // friendly, daily: no adverb of their own
    w = addsuffix(g, base, L"ly");
  }
  for (int i = n - 1; i >= 0; --i) w = join(pre[i], w);
  if (kind == Ending::very) w = L"very " + w;
  r->term = S_t(PR(g), SR(g), w.c_str());
  r->prefix[0] = r->suffix[0] = 0;
}

}  // namespace qx
