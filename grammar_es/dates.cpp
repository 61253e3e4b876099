// Spanish date phrases: numeric dates and times marked tma, and
// expressions such as "lunes 5 de mayo de 2004" joined into one date word
// phrase that carries the term (date weekday day month year).
#include <cwchar>
#include <string>

#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "grammar_es/esgram.h"

namespace qx {

namespace {

// Weekday groups, Monday first; month groups, January first; each group
// ends with an empty string, the table with a null group.
const wchar_t* const kDays[][6] = {
    {L"lunes", L"lun", L"lun.", L"lu", L"lu.", L""},  {L"martes", L"mar", L"mar.", L"ma", L"ma.", L""},
    {L"miércoles", L"miér", L"mié.", L""},              {L"jueves", L"jue", L"jue.", L""},
    {L"viernes", L"vie", L"ven.", L""},                 {L"sábado", L"sáb", L"sáb.", L"sá", L"sá.", L""},
    {L"domingo", L"dom", L"dom.", L"do", L"do.", L""},
};
// Each row holds three spellings plus the empty string that stops group_of, so a fourth spelling
// needs a wider second bound.
const wchar_t* const kMonths[][4] = {
    {L"enero", L"ene", L"ene.", L""},      {L"febrero", L"feb", L"feb.", L""},    {L"marzo", L"mar.", L"mar", L""},
    {L"abril", L"abr", L"abr.", L""},      {L"mayo", L"may", L"may.", L""},       {L"junio", L"jun", L"jun.", L""},
    {L"julio", L"jul", L"jul.", L""},      {L"agosto", L"ago", L"ago.", L""},     {L"septiembre", L"sep", L"sep.", L""},
    {L"octubre", L"oct", L"oct.", L""},    {L"noviembre", L"nov", L"nov.", L""}, {L"diciembre", L"dic", L"dic.", L""},
};

// Group number (1-based) of a word in a table of groups, or 0. Every word
// of the text is asked: the first letter refuses nearly all at once.
template <size_t N, size_t M>
int group_of(const wchar_t* const (&t)[N][M], cst w) {
  if (!w || !*w) return 0;
  // The result is the row index plus one: "feb" stands in row 1 and gives 2. The comparison is
  // exact, so match_date passes words through lcw first.
  for (size_t i = 0; i < N; ++i)
    for (const wchar_t* const* r = t[i]; *r && **r; ++r)
      if (**r == *w && std::wcscmp(*r, w) == 0) return static_cast<int>(i) + 1;
  return 0;
}

bool digit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool all_digits(cst s, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!digit(s[i])) return false;
  return n > 0;
}
// Stops at the first non-digit, the terminator included, so n may exceed the word's length.
// Callers ask for at most nine digits, and 999999999 still fits an int.
int decimal(cst s, size_t n) {
  int v = 0;
  for (size_t i = 0; i < n && digit(s[i]); ++i) v = v * 10 + (s[i] - L'0');
  return v;
}

// (lnum x) or (olnum x) with a double x: 1 and x.
bool lnum_value(const term* t, bool olnum, double* v) {
  int a = t_a(car(t));
  if (!ispair(t) || !(a == a_lnum || (olnum && a == a_olnum)) || !isdouble(cadr(t))) return false;
  *v = term_double(cadr(t));
  return true;
}

bool ends_with(cst w, size_t n, cst e) {
  size_t k = std::wcslen(e);
  return n >= k && std::wcsncmp(w + n - k, e, k) == 0;
}

// Positions count from 1; one outside the chart's words gives null, so match_date can look past
// the last word without bounds checks of its own.
list* rdlist(sgh* g, int p) { return p >= 1 && p <= wchart(g)->nwords ? wchart(g)->wphs[p] : nullptr; }
phrase* first(sgh* g, int p) {
  list* l = rdlist(g, p);
  return l ? static_cast<phrase*>(l->p) : nullptr;
}
// The lower-case word of the first reading at p ("" when none).
cst lcw(sgh* g, int p) {
  st w = nullptr;
  return Wlcword(g, p, &w) && w ? w : L"";
}
bool is_word(sgh* g, int p, cst w) { return std::wcscmp(lcw(g, p), w) == 0; }
// A position outside the chart counts as having no tokens, whereas comma_first_after answers false
// there.
bool no_tokens_after(sgh* g, int p) { return p < 0 || p >= kChartPos || !wchart(g)->after[p]; }
bool comma_first_after(sgh* g, int p) {
  list* l = p >= 0 && p < kChartPos ? wchart(g)->after[p] : nullptr;
  return l && static_cast<token*>(l->p)->id == 11;
}

// A numeric date or time in one token: "12/05", "12/05/2004", "10 30".
bool numeric_date(cst w) {
  if (!w || !digit(w[0])) return false;
  cst s = w;
  while (digit(*s)) ++s;
  if (s[0] == L' ' && digit(s[1])) {
    size_t n = std::wcslen(w);
    return n == 6 || n == 7;
  }
  if (s[0] != L'/' || !digit(s[1])) return false;
  ++s;
  while (digit(*s)) ++s;
  // The second slash is optional: "12/05" is already at its end here, while "12/05/" stops on its
  // last slash and fails the closing test. Values are not checked, so "99/99" passes.
  if (s[0] == L'/' && digit(s[1])) {
    ++s;
    while (digit(*s)) ++s;
  }
  return *s == 0;
}

term* part(sgh* g, int v) { return v ? Int_t(PR(g), v) : A_t(PR(g), a_u); }

struct Found {
  int weekday = 0, day = 0, month = 0, year = 0;
};

// A day or a year (as test recognises it) at the first position at or
// after k that has readings: its position, word and value.
bool part_at(sgh* g, int k, int (*test)(sgh*, cst, term*, term**), int* at, cst* word, int* value) {
  st w = nullptr;
  term* s = nullptr;
  term* v = nullptr;
  // Wlcssns gets at directly and may change it even when the test then fails; word and value are
  // written only on success.
  if (!Wlcssns(g, k, at, &w, &s) || !w || !test(g, w, s, &v)) return false;
  *word = w;
  *value = term_int(v);
  return true;
}
bool day_at(sgh* g, int k, int* at, cst* word, int* day) { return part_at(g, k, ismday, at, word, day); }
bool year_at(sgh* g, int k, int* at, cst* word, int* year) { return part_at(g, k, isyear, at, word, year); }

// The date expression starting at p: its text, parts and last position.
bool match_date(sgh* g, int p, std::wstring& text, Found& d, int* end) {
  std::wstring t1, sep;
  // q is where the day or month is expected and r the next position to read. found records that
  // there is enough for a date even without a year.
  int q = p, found = 0, r = 0, at = 0;
  cst w = nullptr;
  if (int wd = group_of(kDays, lcw(g, p))) {
    d.weekday = wd;
    // Between weekday and date only a comma may stand, and it is kept in the text; another leading
    // token ends the match.
    if (!no_tokens_after(g, p)) {
      if (!comma_first_after(g, p)) return false;
      sep = L", ";
    } else {
      sep = L" ";
    }
    t1 = lcw(g, p);
    q = p + 1;
    found = 1;
  }
  if (int m = group_of(kMonths, lcw(g, q))) {
    d.month = m;
    text = t1 + sep + lcw(g, q);
    r = q + 1;
    // day_at stores the day before the token test runs, so the other branch must clear it. A month
    // alone leaves found at 0 and still needs a year.
    if (day_at(g, r, &at, &w, &d.day) && no_tokens_after(g, q)) {
      text += std::wstring(L" ") + w;
      r = at + 1;
      found = 1;
    } else {
      d.day = 0;
    }
  } else {
    // A bare "día" is written out as "el día", so the text can differ from the words read.
    if (is_word(g, q, L"día") && no_tokens_after(g, q)) {
      t1 += sep + L"el día";
      sep = L" ";
      ++q;
    } else if (is_word(g, q, L"el") && no_tokens_after(g, q)) {
      t1 += sep + L"el";
      sep = L" ";
      ++q;
      if (is_word(g, q, L"día") && no_tokens_after(g, q)) {
        t1 += L" día";
        ++q;
      }
    }
    if (!day_at(g, q, &at, &w, &d.day) || !no_tokens_after(g, q)) return false;
    text = t1 + sep + w;
    r = at + 1;
    if (is_word(g, r, L"de") && no_tokens_after(g, r)) {
      text += L" de";
      ++r;
    }
    // With the day first a month is required: "el 5" alone is no date, and the "de" before the
    // month is optional.
    int mon = group_of(kMonths, lcw(g, r));
    if (!mon) return false;
    d.month = mon;
    text += std::wstring(L" ") + lcw(g, r);
    ++r;
    found = 1;
  }
  int y = 0;
  // The linked year is tried first. For "lunes 5 de mayo de 2004" from position 1, r is 5 here,
  // the year is found at 6 and r becomes 7. The link word is left out of the text, giving "lunes 5
  // de mayo 2004".
  if (year_at(g, r + 1, &y, &w, &d.year)) {
    if (is_word(g, r, L"de") || is_word(g, r, L"del") || is_word(g, r, L"en")) {
      text += std::wstring(L" ") + w;
      r = y + 1;
    } else {
      d.year = 0;
    }
  } else if (year_at(g, r, &y, &w, &d.year)) {
    std::wstring ysep = L" ";
    bool ok = true;
    if (!no_tokens_after(g, r - 1)) {
      if (comma_first_after(g, r - 1)) ysep = L", ";
      else ok = false;
    }
    phrase* at_r = first(g, r);
    // A number whose first reading is a common noun is not taken as the year; the date then ends
    // before it.
    if (at_r && feapos(&at_r->fea) == a_noun && Hasffea(g, &at_r->fea, a_cn)) ok = false;
    if (ok) {
      text += ysep + w;
      r = y + 1;
    } else {
      d.year = 0;
    }
  }
  if (!d.year && !found) return false;
  int e = r - 1;
  if (e <= p) return false;
  // build_date takes its head word from the last position, so an end without readings moves
  // forward to the next position that has some, at the latest the last word.
  if (!rdlist(g, e)) {
    int n = wchart(g)->nwords, k = e + 1;
    while (k < n && !rdlist(g, k)) ++k;
    e = k < n ? k : n;
  }
  if (!rdlist(g, e)) return false;
  *end = e;
  return true;
}

// Needs readings at both p and e, and a head on the last one. That last word's feature set is
// edited in place and then passed to both the new word frame and the new phrase.
void build_date(sgh* g, int p, int e, const std::wstring& text, const Found& d) {
  phrase* f = first(g, p);
  phrase* l = first(g, e);
  wordframe* lw = l->head;
  for (int a : {a_num, a_cn, a_sgpl}) Delffea(g, &lw->fea, a);
  for (int a : {a_glom, a_sg, a_propn, a_tma}) Addffea(g, &lw->fea, a);
  term* extra = nullptr;
  // A weekday or day outranks the month: "5 de mayo" gets a_dy, "mayo 2004" gets a_mo.
  if (d.weekday || d.day) {
    Addffea(g, &lw->fea, a_dy);
    extra = aCons(PR(g), a_dy, nullptr);
  } else if (d.month) {
    Addffea(g, &lw->fea, a_mo);
    extra = aCons(PR(g), a_mo, nullptr);
  }
  // The order is fixed: "lunes 5 de mayo de 2004" gives (date 1 5 5 2004), and "mayo 2004" has a_u
  // for weekday and day.
  term* date = tlist(g, 5, A_t(PR(g), a_date), part(g, d.weekday), part(g, d.day), part(g, d.month),
                     part(g, d.year));
  st t = Mkst(SR(g), text.c_str());
  const span* fs = f->head ? f->head->sp : nullptr;
  const span* ls = lw->sp;
  span* sp = fs && ls ? Mkspan(PR(g), fs->sline, fs->scol, ls->eline, ls->ecol) : nullptr;
  wordframe* w = mkwordframe(g, lw->wid, lw->toktype, lw->tokid, t, t, t, Mklist(PR(g), t, nullptr), t, t, date,
                             &lw->fea, extra, nullptr, sp, p - 1, e, lw->omarkup, lw->cmarkup, nullptr);
  phrase* ph = mkphrase(g, w, &lw->fea, extra, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, p - 1, e);
  Chart* c = wchart(g);
  // The joined phrase replaces all readings at e, and the earlier positions are emptied, so the
  // separate words can no longer be read from the chart.
  for (int k = p; k < e; ++k) c->wphs[k] = nullptr;
  c->wphs[e] = Mklist(PR(g), ph, nullptr);
}

}  // namespace

int ismonth(sgh* g, cst word, term** out) {
  int m = group_of(kMonths, word);
  if (!m) return 0;
  *out = Int_t(PR(g), m);
  return 1;
}

int ismday(sgh* g, cst w, term* sense, term** out) {
  double v = 0;
  int day = 0;
  // A number sense decides before the spelling does, and ordinals count too. Otherwise one ending
  // may be cut off: "1er" leaves "1".
  if (lnum_value(sense, true, &v)) {
    day = static_cast<int>(v);
  } else {
    if (!w) return 0;
    size_t n = std::wcslen(w);
    for (cst e : {L"er", L"ier", L"ème", L"ième", L"eme", L"ieme", L"nd"})
      if (ends_with(w, n, e)) {
        n -= std::wcslen(e);
        break;
      }
    if (n < 1 || n > 2 || !all_digits(w, n)) return 0;
    day = decimal(w, n);
  }
  // The range is the same for all months, so day 31 is accepted before "febrero" too.
  if (day < 1 || day > 31) return 0;
  *out = Int_t(PR(g), day);
  return 1;
}

int isyear(sgh* g, cst w, term* sense, term** out) {
  if (!w) return 0;
  double v = 0;
  long year = 0;
  if (!lnum_value(sense, false, &v)) {
    if (*w == L'\'') ++w;
    size_t n = std::wcslen(w);
    if (n < 1 || n > 4 || !all_digits(w, n)) return 0;
    year = decimal(w, n);
  } else if (all_digits(w, std::wcslen(w))) {
    // The bounds come before the cast because converting a double too large for the target type is
    // undefined; the 0 used instead fails the range test below.
    year = v >= 0 && v < 1e9 ? static_cast<long>(v) : 0;
  } else {
    // A word that is not all digits gives its leading digits, so one spelled in letters gives 0
    // and is refused.
    year = decimal(w, 9);
  }
  if (year < 500 || year > 8999) return 0;
  *out = Int_t(PR(g), static_cast<int>(year));
  return 1;
}

void sgdates(sgh* g) {
  Chart* c = wchart(g);
  if (!c) return;
  const ParserSt* ps = pst(g);
  // The switch governs only the joining of phrases; numeric dates are marked either way. Without a
  // parser state joining is on.
  bool dates_on = !ps || ps->dateswitch;
  for (int p = 1; p <= c->nwords && p < kChartPos; ++p) {
    phrase* f = first(g, p);
    if (!f) continue;
    if (f->head && numeric_date(f->head->word)) {
      Addffea(g, &f->fea, a_tma);
      Addffea(g, &f->head->fea, a_tma);
    }
    if (!dates_on) continue;
    // Text and parts are made anew for each start, since a failed match can leave them half
    // filled.
    std::wstring text;
    Found d;
    int e = 0;
    if (!match_date(g, p, text, d, &e)) continue;
    build_date(g, p, e, text, d);
    // The loop goes on after the new phrase, so a date just built is not matched again.
    p = e;
  }
}

}  // namespace qx
