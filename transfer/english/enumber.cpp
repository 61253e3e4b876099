// English numbers and ordinals in words, dates, and the module's set-up:
// the target-language code and the hooks it installs over the defaults.
#include <cwchar>
#include <string>

#include "base/atname.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "transfer/english/english.h"
#include "transfer/thooks.h"
#include "transfer/tnode.h"

namespace qx {

namespace {

const wchar_t* const kOnes[10] = {L"", L"one", L"two", L"three", L"four", L"five", L"six", L"seven", L"eight", L"nine"};
const wchar_t* const kTeens[10] = {L"ten",     L"eleven",  L"twelve",    L"thirteen", L"fourteen",
                                   L"fifteen", L"sixteen", L"seventeen", L"eighteen", L"nineteen"};
const wchar_t* const kTens[10] = {L"", L"", L"twenty", L"thirty", L"forty", L"fifty", L"sixty", L"seventy", L"eighty", L"ninety"};
const wchar_t* const kScale[11] = {L"",           L"thousand",    L"million",    L"billion",   L"trillion",  L"quadrillion",
                                   L"quintillion", L"sextillion", L"septillion", L"octillion", L"nonillion"};
const wchar_t* const kOrdinals[20] = {
    L"zero",       L"first",      L"second",    L"third",       L"fourth",     L"fifth",     L"sixth",
    L"seventh",    L"eighth",     L"ninth",     L"tenth",       L"eleventh",   L"twelfth",   L"thirteenth",
    L"fourteenth", L"fifteenth",  L"sixteenth", L"seventeenth", L"eighteenth", L"nineteenth"};
const wchar_t* const kTensOrdinals[10] = {L"",         L"",          L"twentieth",  L"thirtieth", L"fortieth",
                                          L"fiftieth", L"sixtieth",  L"seventieth", L"eightieth", L"ninetieth"};
const wchar_t* const kWeekdays[8] = {L"", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday", L"Sunday"};
const wchar_t* const kMonths[13] = {L"",       L"January", L"February", L"March",     L"April",   L"May",     L"June",
                                    L"July",   L"August",  L"September", L"October", L"November", L"December"};
// The scale index in lit_num runs up to this, so with the units group at most 33 digits are put
// into words; raising it needs more names in kScale.
constexpr int kMaxGroups = 10;

// A value outside 0 to 9 counts as 0, so the result can index the word tables.
int digit(const int* d, int i) { return d[i] >= 0 && d[i] <= 9 ? d[i] : 0; }

st mk(sgh* g, const std::wstring& s) { return Mkst(SR(g), s.c_str()); }

term* str_term(sgh* g, cst s) { return S_t(PR(g), SR(g), s); }

// Words of the number with the digits below `from` ignored.
int any_digit(const int* d, int from, int n) {
  for (int i = from; i <= n; ++i)
    if (digit(d, i)) return 1;
  return 0;
}

}  // namespace

cst get_ones(sgh* g, int dg) { return kOnes[dg >= 0 && dg <= 9 ? dg : 0]; }

cst get_tens(sgh* g, const int* d, int tens) {
  int u = digit(d, tens - 1);
  return digit(d, tens) ? kTeens[u] : kOnes[u];
}

st get_p1(sgh* g, const int* d, int units) {
  int u = digit(d, units), t = digit(d, units + 1);
  if (t == 0) return mk(g, kOnes[u]);
  if (t == 1) return mk(g, kTeens[u]);
  if (u == 0) return mk(g, kTens[t]);
  return mk(g, std::wstring(kTens[t]) + L"-" + kOnes[u]);
}

// `first` is the index of the group's units digit, with tens and hundreds above it. An all-zero
// group gives an empty string, which lit_num takes as the sign to leave out its scale word.
st get_triple(sgh* g, const int* d, int first) {
  int u = digit(d, first), t = digit(d, first + 1), h = digit(d, first + 2);
  if (!u && !t && !h) return mk(g, L"");
  if (!h) return get_p1(g, d, first);
  std::wstring H = std::wstring(kOnes[h]) + L"\\ hundred";
  if (!t && !u) return mk(g, H);
  std::wstring p1 = get_p1(g, d, first);
  if (p1 == L"ten") return mk(g, H + L"\\ and\\ ten");
  return mk(g, H + L"\\ " + p1);
}

// Digits run from the lowest at d[0] to the highest at d[n], so n is one less than the digit
// count. Groups are read whole: with n = 3, d[4] and d[5] are read too, so they must exist, and a
// digit left there would be spoken.
st lit_num(sgh* g, const int* d, int n) {
  if (n <= 0) return mk(g, digit(d, 0) ? kOnes[digit(d, 0)] : L"zero");
  st low = get_triple(g, d, 0);
  if (n < 3) return low;
  std::wstring out;
  int top = 0;
  while (top < kMaxGroups && 3 * (top + 1) <= n) ++top;
  // For 2000015, n = 6 gives top = 2: "two million", the empty thousands group skipped, then
  // "fifteen" from low.
  for (int k = top; k >= 1; --k) {
    st grp = get_triple(g, d, 3 * k);
    if (*grp) out += std::wstring(grp) + L"\\ " + kScale[k] + L"\\ ";
  }
  out += low;
  // When the low group is empty, as in 1000, the last scale word leaves its separator behind: a
  // backslash and a blank, hence two characters.
  if (out.size() >= 2 && out.compare(out.size() - 2, 2, L"\\ ") == 0) out.resize(out.size() - 2);
  return mk(g, out);
}

// Several digits that are all 0 yield no words, and then the result is null.
term* e_lit_num(sgh* g, int* d, int n) {
  st s = lit_num(g, d, n);
  return *s ? str_term(g, s) : nullptr;
}

// Just the end of the number takes an ordinal form, so its digits are cleared in the caller's own
// array and lit_num words the rest; d may come back changed.
term* e_ord_num(sgh* g, int* d, int n) {
  if (n <= 0) return str_term(g, kOrdinals[digit(d, 0)]);
  if (!any_digit(d, 0, n)) {
    st s = lit_num(g, d, n);
    return *s ? str_term(g, s) : nullptr;
  }
  int u = digit(d, 0), t = digit(d, 1);
  std::wstring last, sep = L"\\ ";
  // 112 clears both digits and joins "one hundred" to "twelfth"; 121 clears the units alone and
  // joins "one hundred twenty" to "first" with a hyphen.
  if (u && t < 2) {
    last = kOrdinals[t * 10 + u];
    d[0] = d[1] = 0;
  } else if (u) {
    last = kOrdinals[u];
    d[0] = 0;
    sep = L"-";
  } else if (t) {
    last = t == 1 ? kOrdinals[10] : kTensOrdinals[t];
    d[1] = 0;
  } else {
    // Both low digits are 0, so the cardinal ends in "hundred" or a scale word, which takes a
    // plain -th: 300 gives "three hundredth".
    return str_term(g, (std::wstring(lit_num(g, d, n)) + L"th").c_str());
  }
  if (!any_digit(d, 0, n)) return str_term(g, last.c_str());
  return str_term(g, (std::wstring(lit_num(g, d, n)) + sep + last).c_str());
}

term* e_ord_digit(sgh* g, cst digits) { return str_term(g, (std::wstring(digits ? digits : L"") + L"th").c_str()); }

int e_make_date(sgh* g, tnode* node) {
  std::wstring s;
  int i = 0;
  // Items go by position: weekday, day, month, year. 1, 5, 3, 2020 give "Monday 5 March 2020"; an
  // unusable item drops out but still uses up its position.
  for (term* e = cdr(node->term); ispair(e) && i < 4; e = cdr(e), ++i) {
    term* x = car(e);
    if (!isint(x) || x->n < 0) continue;
    int v = x->n;
    std::wstring w;
    if (i == 0) w = v >= 1 && v <= 7 ? kWeekdays[v] : L"";
    else if (i == 2) w = v >= 1 && v <= 12 ? kMonths[v] : L"";
    else w = std::to_wstring(v);
    if (w.empty()) continue;
    if (!s.empty()) s += L" ";
    s += w;
  }
  node->sense = mk(g, s);
  return 1;
}

cst e_lex_reflexive(sgh* g) { return Mkst(SR(g), L"himself"); }

void e_end_language(sgh*) {}

// roman_fix_fea compares this code with those of French and Spanish, so 5 keeps English out of the
// Romance-only repairs.
void init_tlang_code(sgh* g) { g->tgtlang = 5; }

int init_target_language(sgh* g) {
  fill_extra_letters(g);
  TargetHooks& h = thooks(g);
  h.lex_reflexive = e_lex_reflexive;
  h.make_date = e_make_date;
  h.end_language = e_end_language;
  h.lit_num = e_lit_num;
  h.ord_num = e_ord_num;
  h.ord_digit = e_ord_digit;
  h.attach_fixes = e_attach_fixes;
  return 1;
}

}  // namespace qx
