// English inflection of one word: nouns (plurals, possessives, object
// pronouns), verbs (regular suffixes, the irregular tables, "be"),
// comparison of adjectives and adverbs, and British spellings.
#include <cwchar>

#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "morph/entables.h"
#include "transfer/english/english.h"
#include "transfer/english/epriv.h"

namespace qx {

using en::ends_in;
using en::in_list;
using en::replace_end;

namespace {

// Turns a base word, a part of speech and a form mask into the written English form. e_morph first
// swaps in a British spelling if the session wants one, then hands the word to the noun, verb,
// comparison or determiner rules; these try lexicon-given forms and irregular tables before they
// fall back on addsuffix or "more" and "most". The same mask bit means different things for
// different parts of speech (8 is EM_PRON, EM_ING or EM_SUPERL), so a mask is read only together
// with its pos. Results are mostly new strings in the region SR(g).
template <size_t C>
int rows(const wchar_t* const (*t)[C]) {
  int n = 0;
  while (*t[n][0]) ++n;
  return n;
}

// Binary search of the first column over n rows; the row or -1.
template <size_t C>
int bsearch_rows(const wchar_t* const (*t)[C], int n, cst key) {
  // The rows must be in wcscmp order, and n must leave out the closing row with the empty key; a
  // row out of order can be missed.
  int lo = 0, hi = n - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = std::wcscmp(key, t[mid][0]);
    if (!c) return mid;
    if (c < 0) hi = mid - 1;
    else lo = mid + 1;
  }
  return -1;
}

template <size_t C>
int find_row(const wchar_t* const (*t)[C], cst key) {
  // Scans up to the row with the empty key, so these tables need no sorting.
  for (int i = 0; *t[i][0]; ++i)
    if (!std::wcscmp(t[i][0], key)) return i;
  return -1;
}

st text_of(sgh* g, const term* t) { return t ? Aterm_st(g, 1, SR(g), t) : emptyst(); }
term* nth(term* l, int i) {
  for (; i > 0 && l; --i) l = cdr(l);
  return car(l);
}

// The five forms (base, third singular, past, participle, -ing) for a mask.
cst five_forms(const wchar_t* const* f, unsigned mask) {
  // 60 covers the form bits (4, 8, 16, 32) and 192 the tense bits (64, 128). Mask 2145 is 2048 +
  // 64 + 32 + 1: finite, present, singular, third person, which picks f[1].
  unsigned F = mask & 60, T = mask & 192, N = mask & EM_NUMBER;
  if (F == EM_FIN) {
    if (T == EM_PRES && N == 1 && (mask & EM_P3)) return f[1];
    if (T == EM_PAST) return f[2];
    return f[0];
  }
  if (F == EM_EN) return f[3];
  if (F == EM_ING) return f[4];
  return f[0];
}

st possessive(sgh* g, cst w, int gen) {
  if (!gen) return Mkst(SR(g), w);
  // A word that already ends in s takes the apostrophe alone. Irregular plurals come through here,
  // so children gives children's.
  return Stcat(SR(g), w, ends_in(w, L"s") ? L"'" : L"'s");
}

st noun_form(sgh* g, cst w, term* t, unsigned mask) {
  int gen = (mask & EM_GEN) != 0;
  // Number 3, singular or plural, counts as singular here; the pronoun list below takes its second
  // form for 3.
  int plural = (mask & EM_NUMBER) == EM_PL;
  if (mask & EM_CN) {
    // A list holds the singular, then the plural. Its text is used as given, so a British spelling
    // put into w has no effect on it.
    if (ispair(t)) return possessive(g, text_of(g, plural ? nth(t, 1) : car(t)), gen);
    if (!plural) return gen ? Stcat(SR(g), w, L"'s") : Mkst(SR(g), w);
    cst irr;
    if (nirregpl(g, 1, w, &irr)) return possessive(g, irr, gen);
    return addsuffix(g, w, gen ? L"s'" : L"s");
  }
  if (mask & EM_PRON) {
    // Case is tested before the list, so an object pronoun comes from this table even when the
    // term is a list. Pronouns not in the table, such as it and you, stay unchanged.
    if (mask & (EM_DAT | EM_ACC)) {
      static const wchar_t* const kObj[][2] = {{L"he", L"him"}, {L"she", L"her"}, {L"I", L"me"},
                                               {L"we", L"us"},  {L"they", L"them"}, {L"thou", L"thee"}};
      for (auto& r : kObj)
        if (!std::wcscmp(w, r[0])) return Mkst(SR(g), r[1]);
      return Mkst(SR(g), w);
    }
    if (ispair(t)) return text_of(g, (mask & EM_NUMBER) >= 2 ? nth(t, 1) : car(t));
    return Mkst(SR(g), w);
  }
  if (mask & EM_PROPN) {
    if (!plural) return gen ? Stcat(SR(g), w, L"'s") : Mkst(SR(g), w);
    return addsuffix(g, w, gen ? L"s'" : L"s");
  }
  return Mkst(SR(g), w);
}

// A verb formed with one of these prefixes inflects as its base does
// (rewrote, resold, overcame, undid); relay is no re-lay.
const wchar_t* const kVerbPrefixes[] = {L"re", L"co", L"counter", L"inter", L"self-", L"mis", L"out",
                                        L"over", L"under", L"un", L"fore", L"with", L"up", L""};
const wchar_t* const kNotPrefixed[] = {L"relay", L""};

int prefixed_irregular(sgh* g, cst w, unsigned mask, st* out) {
  if (in_list(kNotPrefixed, w)) return 0;
  for (const wchar_t* const* p = kVerbPrefixes; **p; ++p) {
    size_t n = std::wcslen(*p);
    cst irr;
    // At least two letters must remain after the prefix, so un+do qualifies but re+d does not. A
    // prefix whose remainder is not irregular is passed over and later ones are still tried:
    // counter gets its turn after co.
    if (std::wcsncmp(w, *p, n) || std::wcslen(w) < n + 2 || !virreg(g, 1, w + n, mask, &irr)) continue;
    *out = Stcat(SR(g), *p, irr);
    return 1;
  }
  return 0;
}

st verb_form(sgh* g, cst w, unsigned mask) {
  cst irr;
  // The whole word is looked up before any prefix is split off, so a verb with its own table row
  // keeps that row's forms. Only when both lookups fail do the regular endings apply.
  if (virreg(g, 1, w, mask, &irr)) return Mkst(SR(g), irr);
  st pre;
  if (prefixed_irregular(g, w, mask, &pre)) return pre;
  unsigned F = mask & 60, T = mask & 192;
  if (F == EM_ING) return addsuffix(g, w, L"ing");
  if (F == EM_EN) return addsuffix(g, w, L"ed");
  if (F == EM_FIN && T == EM_PAST) return addsuffix(g, w, L"ed");
  if (F == EM_FIN && T == EM_PRES && (mask & EM_NUMBER) == 1 && (mask & EM_P3)) return addsuffix(g, w, L"s");
  return Mkst(SR(g), w);
}

st compare_form(sgh* g, cst w, term* t, int pos, unsigned mask) {
  unsigned c = mask & (EM_COMPAR | EM_SUPERL);
  // A list holds the plain form, the comparative and the superlative in that order, and overrides
  // the tables.
  if (ispair(t)) return text_of(g, c == EM_COMPAR ? nth(t, 1) : c == EM_SUPERL ? nth(t, 2) : car(t));
  if (c != EM_COMPAR && c != EM_SUPERL) return Mkst(SR(g), w);
  int col = c == EM_COMPAR ? 1 : 2;
  // Adjectives and adverbs have separate tables. A word with its own row is settled first, then
  // the words listed as taking -er and -est; whatever is left gets more or most.
  int r = find_row(pos == 2 ? en::adj_compare : en::adv_compare, w);
  if (r >= 0) return Mkst(SR(g), (pos == 2 ? en::adj_compare : en::adv_compare)[r][col]);
  if (in_list(pos == 2 ? en::adj_er : en::adv_er, w)) return addsuffix(g, w, col == 1 ? L"er" : L"est");
  return Stcat(SR(g), col == 1 ? L"more " : L"most ", w);
}

// British forms that stand before the part-of-speech rules; null when none.
st british_form(sgh* g, cst w, int pos) {
  // The count is the length of the ending cut off: organize loses 3 letters and gains ise. Verbs
  // in -size, such as downsize, are kept out because their ending is part of the word size.
  if (pos == 1 && ends_in(w, L"ize") && !in_list(en::ize_exceptions, w) && !ends_in(w, L"size"))
    return replace_end(g, w, 3, L"ise");
  if (pos == 0 && ends_in(w, L"ization")) return replace_end(g, w, 7, L"isation");
  if (pos == 0 && ends_in(w, L"izability") && !in_list(en::izability_exceptions, w))
    return replace_end(g, w, 9, L"isability");
  if (pos == 2 && ends_in(w, L"izable") && !in_list(en::izable_exceptions, w))
    return replace_end(g, w, 6, L"isable");
  // Unlike the endings above, this whole-word table is searched for any part of speech.
  int r = find_row(en::british_spellings, w);
  return r >= 0 ? Mkst(SR(g), en::british_spellings[r][1]) : nullptr;
}

}  // namespace

namespace en {

// A numeral read "eight...", "eleven..." or "eighteen..." (8, 80, 11,
// 18,000, 11000; not 110 or 1100): its first group of digits decides.
static int numeral_takes_an(cst w) {
  size_t n = 0;
  while (qx_iswdigit(w[n])) ++n;
  if (w[0] == '8') return 1;
  // n % 3 is 2 when the first group has two digits: 11000 has n = 5, so it is read from 11, while
  // 1100 has n = 4 and is read from 1. A comma ends the count, so 18,000 has n = 2.
  return n % 3 == 2 && w[0] == '1' && (w[1] == '1' || w[1] == '8');
}

// "an" by the sound of the next word. An all-capital word of up to three
// letters, or one without a vowel, is read letter by letter (an FBI, an
// NHL, a UN); "eu" and "ewe" begin with a "y" sound (a European); a
// numeral by how it is read (an 8, an 11).
int takes_an(sgh* g, cst next) {
  if (!next || !*next) return 0;
  st w = Uncapitalize(SR(g), next);
  size_t n = std::wcslen(w);
  int novowel = 1;
  for (size_t i = 0; i < n; ++i)
    if (evowel(w[i])) novowel = 0;
  // Zeros stand in for missing letters, so the tests below can look at the second and third letter
  // of a short word.
  int c = w[0], c2 = n > 1 ? w[1] : 0, c3 = n > 2 ? w[2] : 0;
  // Capitals are tested on next because w has lost its first one. The string lists the letters
  // whose names begin with a vowel sound; u is not among them.
  if (n > 1 && allcaps(next) && (n <= 3 || novowel)) return std::wcschr(L"aefhilmnorsx", c) != nullptr;
  switch (c) {
    case 'a':
    case 'i': return 1;
    case 'e': return !(c2 == 'u' || std::wcsncmp(w, L"ewe", 3) == 0);
    case 'o':
      return std::wcscmp(w, L"once") && std::wcscmp(w, L"one") && std::wcscmp(w, L"one-time") && std::wcscmp(w, L"onetime");
    case 'u':
      // The negative un- before m or n takes an (unimportant, uninteresting); union and unit begin
      // with a "y" sound and take a.
      if (std::wcsncmp(w, L"uni", 3) == 0) return n > 3 && (w[3] == 'm' || w[3] == 'n');
      // After ur, us or ut a vowel signals the "y" sound: user takes a, but usher and urgent take
      // an.
      return !(c2 == 'r' || c2 == 's' || c2 == 't') || !evowel(c3);
    // A y before a consonant sounds as a vowel, as in yttrium; yes takes a.
    case 'y': return c2 && qx_iswalpha(c2) && !evowel(c2);
    case 'h':
      if (in_list(an_h_words, w)) return 1;
      return novowel;
    default:
      if (qx_iswdigit(c)) return numeral_takes_an(w);
      if (!qx_iswalpha(c)) return 0;
      // Reached by a single letter or a lower-case abbreviation, both read by letter names: an F,
      // an mph figure.
      if (novowel) return std::wcschr(L"fhlmnrsx", c) != nullptr;
      return !std::wcscmp(w, L"xedit");
  }
}

}  // namespace en

int virreg(sgh* g, int mode, cst base, unsigned mask, cst* out) {
  TMorphSt* tm = tmorphst(g);
  // init_tmorph asks for the count while no block exists yet, so the rows are counted then; later
  // calls reuse the stored number.
  int n = tm ? tm->nverbs : rows(en::irregular_verbs);
  if (mode == 0) return n;
  unsigned F = mask & 60, T = mask & 192, N = mask & EM_NUMBER;
  int r;
  // Modals answer for any mask, which keeps the regular rules from adding -s, -ed or -ing to them.
  if ((r = find_row(en::modal_verbs, base)) >= 0) {
    *out = (F == EM_FIN && T == EM_PAST) ? en::modal_verbs[r][1] : en::modal_verbs[r][0];
    return 1;
  }
  if ((r = find_row(en::five_form_verbs, base)) >= 0) {
    *out = five_forms(en::five_form_verbs[r], mask);
    return 1;
  }
  // The first column is only the search key; the five forms start one column later, hence the + 1.
  if ((r = find_row(en::homograph_verbs, base)) >= 0) {
    *out = five_forms(en::homograph_verbs[r] + 1, mask);
    return 1;
  }
  if (!std::wcscmp(base, L"be")) {
    if (F == EM_EN) *out = L"been";
    else if (F == EM_ING) *out = L"being";
    else if (F == EM_FIN && T == EM_PRES)
      *out = N == 1 && (mask & EM_P3) ? L"is" : N == 1 && (mask & EM_P1) ? L"am" : L"are";
    else if (F == EM_FIN && T == EM_PAST) *out = N == 1 && !(mask & EM_P2) ? L"was" : L"were";
    else if (F == EM_FIN) *out = L"be";
    else return 0;
    return 1;
  }
  int col = (F == EM_FIN && T == EM_PAST) ? 1 : F == EM_EN ? 2 : 0;
  // The tables below hold only the past and the participle. Answering 0 for other forms lets
  // verb_form build -s and -ing by rule.
  if (!col) return 0;
  // The British table goes first so that its row wins where a verb stands in both.
  if (en::british(g) && (r = bsearch_rows(en::british_verbs, rows(en::british_verbs), base)) >= 0) {
    *out = en::british_verbs[r][col];
    return 1;
  }
  if ((r = bsearch_rows(en::irregular_verbs, n, base)) >= 0) {
    *out = en::irregular_verbs[r][col];
    return 1;
  }
  return 0;
}

int nirregpl(sgh* g, int mode, cst base, cst* out) {
  TMorphSt* tm = tmorphst(g);
  int n = tm ? tm->nplurals : rows(en::irregular_plurals);
  if (mode == 0) return n;
  int r = bsearch_rows(en::irregular_plurals, n, base);
  if (r < 0) return 0;
  *out = en::irregular_plurals[r][1];
  return 1;
}

st e_morph(sgh* g, cst base, term* t, int pos, unsigned mask, cst next) {
  if (!base) base = emptyst();
  if (pos < 0 || pos > 4) return Mkst(SR(g), base);
  cst w = base;
  if (en::british(g)) {
    // Respelling comes before inflection, so endings join the British form (organise, then
    // organised) and the irregular tables are searched with that spelling too.
    st b = british_form(g, w, pos);
    if (b) w = b;
  }
  switch (pos) {
    case 0: return noun_form(g, w, t, mask);
    case 1: return verb_form(g, w, mask);
    case 2:
    case 3: return compare_form(g, w, t, pos, mask);
    default:
      // The article depends on next, the word that will be written after it; with no next word it
      // stays a.
      if (!std::wcscmp(w, L"a") && en::takes_an(g, next ? next : L"")) return Mkst(SR(g), L"an");
      if (ispair(t)) return text_of(g, (mask & EM_NUMBER) == EM_PL ? nth(t, 1) : car(t));
      return Mkst(SR(g), w);
  }
}

// With no term there are no lexicon-given forms, so the answer comes from the tables and rules
// alone.
st emorph(sgh* g, cst base, int pos, unsigned mask, cst next) { return e_morph(g, base, nullptr, pos, mask, next); }

}  // namespace qx
