// Spanish numbers and ordinals in words, ordinals in figures and dates: the
// number and date hooks of the Spanish module. Words are joined by escaped
// blanks ("\ "), which the string term turns into plain ones. Each call
// builds its text in its own strings: nothing is shared between calls.
#include <string>

#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "gen_es/spanish.h"
#include "transfer/tnode.h"

namespace qx {

namespace {

using std::wstring;

const wchar_t* const kUnits[10] = {L"", L"uno", L"dos", L"tres", L"cuatro", L"cinco", L"seis", L"siete", L"ocho", L"nueve"};
const wchar_t* const kTeens[10] = {L"diez",    L"once",      L"doce",       L"trece",      L"catorce",
                                   L"quince",  L"dieciséis", L"diecisiete", L"dieciocho", L"diecinueve"};
// Twenty-one to twenty-nine are one word, with the accent the stress needs.
const wchar_t* const kTwenties[10] = {L"veinte",     L"veintiuno", L"veintidós", L"veintitrés", L"veinticuatro",
                                      L"veinticinco", L"veintiséis", L"veintisiete", L"veintiocho", L"veintinueve"};
const wchar_t* const kTens[10] = {L"", L"", L"veinte", L"treinta", L"cuarenta", L"cincuenta", L"sesenta", L"setenta", L"ochenta", L"noventa"};
const wchar_t* const kHundreds[10] = {L"",             L"ciento",      L"doscientos", L"trescientos", L"cuatrocientos",
                                      L"quinientos",   L"seiscientos", L"setecientos", L"ochocientos", L"novecientos"};
// Long scale: each word counts a million of the one before (singular, plural).
const wchar_t* const kScale[6][2] = {{L"", L""},
                                     {L"millón", L"millones"},
                                     {L"billón", L"billones"},
                                     {L"trillón", L"trillones"},
                                     {L"cuatrillón", L"cuatrillones"},
                                     {L"quintillón", L"quintillones"}};
constexpr int kMaxDigit = 32;  // digits above this index are not read

const wchar_t* const kOrdinals[20] = {
    L"cero",         L"primero",       L"segundo",     L"tercero",       L"cuarto",
    L"quinto",       L"sexto",         L"séptimo",     L"octavo",        L"noveno",
    L"décimo",       L"undécimo",      L"duodécimo",   L"decimotercero", L"decimocuarto",
    L"decimoquinto", L"decimosexto",   L"decimoséptimo", L"decimoctavo", L"decimonoveno"};
const wchar_t* const kTensOrd[10] = {L"",           L"décimo",      L"vigésimo",   L"trigésimo",  L"cuadragésimo",
                                     L"quincuagésimo", L"sexagésimo", L"septuagésimo", L"octogésimo", L"nonagésimo"};

const wchar_t* const kWeekdays[8] = {L"", L"lunes", L"martes", L"miércoles", L"jueves", L"viernes", L"sábado", L"domingo"};
const wchar_t* const kMonths[13] = {L"",      L"enero",  L"febrero", L"marzo",      L"abril",   L"mayo",     L"junio",
                                    L"julio", L"agosto", L"septiembre", L"octubre", L"noviembre", L"diciembre"};

const wchar_t kSep[] = L"\\ ";

int digit(const int* d, int n, int i) { return i <= n && i <= kMaxDigit && d[i] >= 0 && d[i] <= 9 ? d[i] : 0; }

void join(wstring& out, const wstring& w) {
  if (w.empty()) return;
  if (!out.empty()) out += kSep;
  out += w;
}

// Words of the two digits at i (units) and i + 1 (tens).
wstring get_p1(const int* d, int n, int i) {
  int u = digit(d, n, i), t = digit(d, n, i + 1);
  if (t == 0) return kUnits[u];
  if (t == 1) return kTeens[u];
  if (t == 2) return kTwenties[u];
  if (u == 0) return kTens[t];
  return wstring(kTens[t]) + kSep + L"y" + kSep + kUnits[u];
}

// Words of the three digits from i; "" when all are 0.
wstring get_triple(const int* d, int n, int i) {
  int h = digit(d, n, i + 2);
  wstring low = get_p1(d, n, i);
  if (h == 0) return low;
  if (h == 1 && low.empty()) return L"cien";
  wstring out = kHundreds[h];
  join(out, low);
  return out;
}

// A number word before "mil" or a scale noun drops its final o:
// veintiún, treinta y un, un.
wstring apocope(wstring w) {
  static const wstring k21 = L"veintiuno", kUno = L"uno";
  if (w.size() >= k21.size() && w.compare(w.size() - k21.size(), k21.size(), k21) == 0) {
    w.replace(w.size() - k21.size(), k21.size(), L"veintiún");
  } else if (w.size() >= kUno.size() && w.compare(w.size() - kUno.size(), kUno.size(), kUno) == 0) {
    w.resize(w.size() - 1);
  }
  return w;
}

// Words of a six-digit block from i: thousands and units; *one is set when
// the block is exactly 1.
wstring get_block(const int* d, int n, int i, bool* one) {
  wstring hi = get_triple(d, n, i + 3), lo = get_triple(d, n, i);
  *one = hi.empty() && lo == L"uno";
  wstring out;
  if (hi == L"uno") out = L"mil";
  else if (!hi.empty()) out = apocope(hi) + kSep + L"mil";
  join(out, lo);
  return out;
}

wstring lit_words(const int* d, int n) {
  if (n > kMaxDigit) n = kMaxDigit;
  wstring out;
  for (int b = n / 6; b >= 0; --b) {
    bool one = false;
    wstring w = get_block(d, n, 6 * b, &one);
    if (w.empty()) continue;
    if (b == 0) join(out, w);
    else if (one) join(out, wstring(L"un") + kSep + kScale[b][0]);
    else join(out, apocope(w) + kSep + kScale[b][1]);
  }
  return out.empty() ? L"cero" : out;
}

term* str_term(sgh* g, const wstring& s) { return S_t(PR(g), SR(g), s.c_str()); }

bool only(const int* d, int n, int top) {
  for (int i = 0; i <= n && i <= kMaxDigit; ++i)
    if (digit(d, n, i) != (i == top ? 1 : 0)) return false;
  return true;
}

}  // namespace

term* s_lit_num(sgh* g, int* d, int n) {
  wstring w = lit_words(d, n);
  return w.empty() ? nullptr : str_term(g, w);
}

term* s_ord_num(sgh* g, int* d, int n) {
  if (n <= 1) {
    int u = digit(d, n, 0), t = digit(d, n, 1);
    if (t < 2) return str_term(g, kOrdinals[10 * t + u]);
    wstring w = kTensOrd[t];
    if (u) w += wstring(kSep) + kOrdinals[u];
    return str_term(g, w);
  }
  if (n == 2 && only(d, n, 2)) return str_term(g, L"centésimo");
  if (n == 3 && only(d, n, 3)) return str_term(g, L"milésimo");
  if (n == 6 && only(d, n, 6)) return str_term(g, L"millonésimo");
  return s_lit_num(g, d, n);
}

term* s_ord_digit(sgh* g, cst digits) { return str_term(g, wstring(digits ? digits : L"") + L"º"); }

// (date weekday day month year), each part an integer or u: "lunes 5 de
// enero de 2004"; "de" joins a day to its month and a month to its year.
int s_make_date(sgh* g, tnode* node) {
  wstring s;
  int i = 0;
  bool prev_day = false, prev_month = false;
  for (term* e = cdr(node->term); ispair(e) && i < 4; e = cdr(e), ++i) {
    term* x = car(e);
    bool day = false, month = false;
    wstring w;
    if (isint(x) && x->n >= 0) {
      int v = x->n;
      if (i == 0) w = v >= 1 && v <= 7 ? kWeekdays[v] : L"";
      else if (i == 2) w = v >= 1 && v <= 12 ? kMonths[v] : L"";
      else w = std::to_wstring(v);
      day = i == 1 && !w.empty();
      month = i == 2 && !w.empty();
    }
    if (w.empty()) continue;
    if (!s.empty()) s += L" ";
    if ((month && prev_day) || (i == 3 && prev_month)) s += L"de ";
    s += w;
    prev_day = day;
    prev_month = month;
  }
  node->sense = Mkst(SR(g), s.c_str());
  return 1;
}

}  // namespace qx
