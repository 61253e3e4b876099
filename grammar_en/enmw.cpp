// English multiword recognisers: number-word runs joined into one number
// word phrase with its value, date expressions joined into one date word
// phrase, capitalised words before a company designation made proper
// nouns. Each works on the chart's word phrases by position (1..N) and the
// tokens between words.
#include "grammar_en/enmw.h"

#include "grammar_en/engram.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "base/atname.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "morph/wordphrase.h"
#include "parser/filltest.h"
#include "parser/parser.h"
#include "parser/pwchart.h"
#include "parser/pwords.h"

namespace qx {

namespace {

// ---- Tables ----

struct LnumRow {
  const wchar_t* cardinal;
  const wchar_t* ordinal;
  int value, power;  // the word is value x 10^power
};
const LnumRow kLnums[] = {
    {L"zero", L"zeroth", 0, 0},           {L"one", L"first", 1, 0},
    {L"two", L"second", 2, 0},            {L"three", L"third", 3, 0},
    {L"four", L"fourth", 4, 0},           {L"five", L"fifth", 5, 0},
    {L"six", L"sixth", 6, 0},             {L"seven", L"seventh", 7, 0},
    {L"eight", L"eighth", 8, 0},          {L"nine", L"ninth", 9, 0},
    {L"ten", L"tenth", 10, 0},            {L"eleven", L"eleventh", 11, 0},
    {L"twelve", L"twelfth", 12, 0},       {L"thirteen", L"thirteenth", 13, 0},
    {L"fourteen", L"fourteenth", 14, 0},  {L"fifteen", L"fifteenth", 15, 0},
    {L"sixteen", L"sixteenth", 16, 0},    {L"seventeen", L"seventeenth", 17, 0},
    {L"eighteen", L"eighteenth", 18, 0},  {L"nineteen", L"nineteenth", 19, 0},
    {L"twenty", L"twentieth", 20, 0},     {L"thirty", L"thirtieth", 30, 0},
    {L"forty", L"fortieth", 40, 0},       {L"fifty", L"fiftieth", 50, 0},
    {L"sixty", L"sixtieth", 60, 0},       {L"seventy", L"seventieth", 70, 0},
    {L"eighty", L"eightieth", 80, 0},     {L"ninety", L"ninetieth", 90, 0},
    {L"hundred", L"hundredth", 100, 0},   {L"thousand", L"thousandth", 1, 3},
    {L"million", L"millionth", 1, 6},     {L"billion", L"billionth", 1, 9},
    {L"trillion", L"trillionth", 1, 12},  {L"quadrillion", L"quadrillionth", 1, 15},
    {L"quintillion", L"quintillionth", 1, 18}, {L"sextillion", L"sextillionth", 1, 21},
    {L"septillion", L"septillionth", 1, 24},   {L"octillion", L"octillionth", 1, 27},
    {L"nonillion", L"nonillionth", 1, 30},     {L"milliard", L"milliardth", 1, 9},
};
static_assert(sizeof(kLnums) / sizeof(kLnums[0]) == 40);

// Scale words: "and" may follow them (a hundred and five).
const wchar_t* const kBignums[] = {
    L"hundred",     L"hundredth",     L"thousand",   L"thousandth",   L"million",    L"millionth",
    L"billion",     L"billionth",     L"trillion",   L"trillionth",   L"quadrillion", L"quadrillionth",
    L"quintillion", L"quintillionth", L"sextillion", L"sextillionth", L"septillion", L"septillionth",
    L"octillion",   L"octillionth",   L"nonillion",  L"nonillionth",  L"milliard",   L"milliardth"};

// Months and weekdays by number; each group lists every accepted form.
const std::vector<std::vector<const wchar_t*>> kMonths = {
    {L"january", L"jan", L"jan."},   {L"february", L"feb", L"feb."},
    {L"march", L"mar", L"mar."},     {L"april", L"apr", L"apr."},
    {L"may"},                        {L"june", L"jun", L"jun."},
    {L"july", L"jul", L"jul."},      {L"august", L"aug", L"aug."},
    {L"september", L"sep", L"sep.", L"sept", L"sept."},
    {L"october", L"oct", L"oct."},   {L"november", L"nov", L"nov."},
    {L"december", L"dec", L"dec."}};
const std::vector<std::vector<const wchar_t*>> kDays = {
    {L"monday", L"mon", L"mon.", L"mo", L"mo."},
    {L"tuesday", L"tue", L"tue.", L"tues", L"tues.", L"tu", L"tu."},
    {L"wednesday", L"wed", L"wed."},
    {L"thursday", L"thur", L"thur.", L"thurs", L"thurs.", L"thu", L"thu."},
    {L"friday", L"fri", L"fri.", L"fr", L"fr."},
    {L"saturday", L"sat", L"sat.", L"sa", L"sa."},
    {L"sunday", L"sun", L"sun.", L"su", L"su."}};

const wchar_t* const kLeftQuotes[] = {L"'", L"`", L"&#145;", L"&#0145;", L"&#8216;", L"&osq;", L"&osq."};

// ---- Chart access ----

bool is(cst a, cst b) { return a && b && std::wcscmp(a, b) == 0; }

// The last element of a list term (the value of a number term).
const term* last_elem(const term* l) {
  const term* e = nullptr;
  for (; ispair(l); l = cdr(l)) e = car(l);
  return e;
}

template <class C>
bool among(cst w, const C& words) {
  for (cst x : words)
    if (is(w, x)) return true;
  return false;
}

// The group number (1..) of a word in a table of groups, 0 for none.
int group_of(cst w, const std::vector<std::vector<const wchar_t*>>& t) {
  for (size_t i = 0; i < t.size(); ++i)
    if (among(w, t[i])) return static_cast<int>(i) + 1;
  return 0;
}

int nwords(sgh* g) { return g->chart.nwords < kChartPos ? g->chart.nwords : kChartPos - 1; }
phrase* first(sgh* g, int p) { return p >= 1 && p <= nwords(g) ? cw_first(g, p) : nullptr; }
cst lcw(sgh* g, int p) {
  phrase* f = first(g, p);
  return f && f->head && f->head->lcword ? f->head->lcword : L"";
}
cst word_at(sgh* g, int p) {
  phrase* f = first(g, p);
  return f && f->head && f->head->word ? f->head->word : L"";
}
const token* tok(const list* l) { return static_cast<const token*>(l->p); }
bool hyphen(const token* t) { return t && (t->id == stok::hyphen || is(t->word, L"-")); }
bool comma(const token* t) { return t && (t->id == stok::comma || is(t->word, L",")); }
// The tokens after word b: none, or exactly one that passes the test.
bool none_after(sgh* g, int b) { return !cw_after(g, b); }
bool one_after(sgh* g, int b, bool (*test)(const token*)) {
  list* l = cw_after(g, b);
  return l && !l->next && test(tok(l));
}

bool digits_point(cst w) {
  int digits = 0, points = 0;
  for (; *w; ++w) {
    if (qx_iswdigit(*w)) ++digits;
    else if (*w == L'.') ++points;
    else return false;
  }
  return digits >= 1 && points <= 1;
}


// The joined phrase over p..e made from reading r at e: r's frame fields
// and open slots with the joined text, the sense term and the features.
phrase* joined(sgh* g, int p, int e, const phrase* r, st text, term* senseterm, const feaset* fea, term* extra) {
  const wordframe* lw = r->head;
  phrase* f = first(g, p);
  const span* fs = f && f->head ? f->head->sp : nullptr;
  span* sp = fs && lw->sp ? Mkspan(PR(g), fs->sline, fs->scol, lw->sp->eline, lw->sp->ecol) : nullptr;
  wordframe* w = mkwordframe(g, lw->wid, lw->toktype, lw->tokid, text, text, text, Mklist(PR(g), text, nullptr), text,
                             text, senseterm, fea, extra, nullptr, sp, p - 1, e, lw->omarkup, lw->cmarkup, lw->frame);
  return mkphrase(g, w, fea, extra, r->slots, nullptr, nullptr, 0.0, 0.0, 0.0, p - 1, e);
}

// The word's number reading when it has one ("one" is a pronoun too),
// else its first.
phrase* num_reading(sgh* g, int p) {
  for (list* l = g->chart.wphs[p]; l; l = l->next)
    if (isnounf(g, ph(l), a_num)) return ph(l);
  return first(g, p);
}

void empty_before(sgh* g, int p, int e) {
  for (int k = p; k < e; ++k) g->chart.wphs[k] = nullptr;
}

// ---- Numbers ----

const LnumRow* lnum_row(cst w, bool* ordinal) {
  for (const LnumRow& r : kLnums) {
    if (is(r.cardinal, w)) return *ordinal = false, &r;
    if (is(r.ordinal, w)) return *ordinal = true, &r;
  }
  return nullptr;
}

// A number run being read.
struct Run {
  std::wstring text;
  cst digits = nullptr;  // the digit string of "3 million"
  std::vector<double> stack;
  bool ordinal = false;
  int last = 0;
  // Values not above the new one are summed and multiplied by it
  // (three hundred); a smaller value is added later (hundred three).
  void push(double v) {
    if (!stack.empty() && stack.back() <= v) {
      double sum = 0.0;
      while (!stack.empty() && stack.back() <= v) sum += stack.back(), stack.pop_back();
      stack.push_back(sum * v);
    } else {
      stack.push_back(v);
    }
  }
  double total() const {
    double t = 0.0;
    for (double x : stack) t += x;
    return t;
  }
};

// "and" between a scale word and a low number, with no punctuation around
// it or a hyphen on each side.
bool number_and(sgh* g, int k, bool prevscale) {
  if (!prevscale || !is(lcw(g, k), L"and") || k + 1 > nwords(g)) return false;
  bool lows = false;
  for (const LnumRow& r : kLnums)
    if (r.power == 0 && r.value >= 1 && r.value <= 90 && (is(r.cardinal, lcw(g, k + 1)) || is(r.ordinal, lcw(g, k + 1))))
      lows = true;
  if (!lows) return false;
  return (none_after(g, k - 1) && none_after(g, k)) || (one_after(g, k - 1, hyphen) && one_after(g, k, hyphen));
}

term* number_term(sgh* g, const Run& run) {
  term* v = Cons(PR(g), Dbl_t(PR(g), run.total()), nullptr);
  if (run.digits) v = Cons(PR(g), S_t(PR(g), SR(g), run.digits), v);
  return Cons(PR(g), A_t(PR(g), run.ordinal ? a_olnum : a_lnum), v);
}

// The run's word phrases: a single word's number readings get the term; a
// longer run becomes one phrase per noun, adjective or adverb reading of
// its last word.
void build_number(sgh* g, int p, const Run& run) {
  term* num = number_term(g, run);
  Chart& c = g->chart;
  int e = run.last;
  if (e == p) {
    for (list* l = c.wphs[p]; l; l = l->next)
      if (isnounf(g, ph(l), a_num) && ph(l)->head) ph(l)->head->senseterm = num;
    return;
  }
  st text = Mkst(SR(g), run.text.c_str());
  list* out = nullptr;
  list** tail = &out;
  for (list* l = c.wphs[e]; l; l = l->next) {
    phrase* r = ph(l);
    int pos = feapos(&r->fea);
    if (!r->head || (pos != a_noun && pos != a_adj && pos != a_adv)) continue;
    feaset fea = r->fea;
    Addffea(g, &fea, a_glom);
    *tail = Mklist(PR(g), joined(g, p, e, r, text, num, &fea, r->extra), nullptr);
    tail = &(*tail)->next;
  }
  empty_before(g, p, e);
  c.wphs[e] = out;
}

// ---- Dates ----

// The year of the word at q: 1000..2999, or a two-character value up to 99.
bool year_of(sgh* g, int q, term** year) {
  phrase* f = first(g, q);
  if (!f || !f->head) return false;
  double v = -1.0;
  cst w = f->head->word ? f->head->word : L"";
  const term* s = f->head->senseterm;
  size_t len = 0;
  if (ateq(car(s), a_lnum) && !getdblint(last_elem(s), &v)) v = -1.0;
  if (v >= 0.0) {
    len = std::wcslen(w);
  } else {
    cst d = *w == L'\'' ? w + 1 : w;
    len = std::wcslen(w);
    size_t n = std::wcslen(d);
    if (n < 1 || n > 4) return false;
    for (cst x = d; *x; ++x)
      if (!qx_iswdigit(*x)) return false;
    v = std::wcstol(d, nullptr, 10);
  }
  if ((v >= 1000 && v <= 2999) || (v >= 0 && v <= 99 && len >= 2)) {
    *year = Int_t(PR(g), static_cast<int>(v));
    return true;
  }
  return false;
}

// A date being read: its text, its parts and the last word taken.
struct Date {
  std::wstring text;
  term *weekday = nullptr, *day = nullptr, *month = nullptr, *year = nullptr;
  int last = 0;
  void add(cst sep, cst w) { text += text.empty() ? std::wstring(w) : std::wstring(sep) + w; }
};

// The next position from k that holds word phrases, 0 for none.
int next_word(sgh* g, int k) {
  for (; k <= nwords(g); ++k)
    if (g->chart.wphs[k]) return k;
  return 0;
}

bool slash_date(cst w) {
  int groups = 0;
  while (*w) {
    if (!qx_iswdigit(*w)) return false;
    while (qx_iswdigit(*w)) ++w;
    ++groups;
    if (*w == L'/') {
      ++w;
      if (!*w) return false;
    }
  }
  return groups == 2 || groups == 3;
}

// Weekday, then month first (May 5) or day first (the 5th of May), then a
// year. False when no date starts at p.
bool read_date(sgh* g, int p, Date& d) {
  cst sep = L" ";
  int q = p;
  if (int wd = group_of(lcw(g, p), kDays)) {
    if (!none_after(g, p) && !one_after(g, p, comma)) return false;
    sep = none_after(g, p) ? L" " : L", ";
    d.weekday = Int_t(PR(g), wd);
    d.add(L"", word_at(g, p));
    d.last = p;
    q = p + 1;
  }
  if (ismonth(g, lcw(g, q), &d.month)) {
    d.add(sep, word_at(g, q));
    d.last = q;
    int k = next_word(g, q + 1);
    phrase* f = k ? first(g, k) : nullptr;
    if (f && none_after(g, q) && ismday(g, lcw(g, k), f->head->senseterm, &d.day)) {
      d.add(L" ", word_at(g, k));
      d.last = k;
    }
  } else {
    int k = q;
    if (is(lcw(g, k), L"the") && none_after(g, k)) {
      d.add(sep, word_at(g, k));
      sep = L" ";
      ++k;
    }
    phrase* f = first(g, k);
    if (!f || !none_after(g, k) || !ismday(g, lcw(g, k), f->head->senseterm, &d.day)) return false;
    d.add(sep, word_at(g, k));
    ++k;
    if (is(lcw(g, k), L"of") && none_after(g, k)) {
      d.add(L" ", word_at(g, k));
      ++k;
    }
    if (!ismonth(g, lcw(g, k), &d.month)) return false;
    d.add(L" ", word_at(g, k));
    d.last = k;
  }
  int y = next_word(g, d.last + 1);
  bool plain = none_after(g, d.last), commas = one_after(g, d.last, comma);
  if (y && (plain || commas) && year_of(g, y, &d.year)) {
    d.add(plain ? L" " : L", ", word_at(g, y));
    d.last = y;
  }
  return d.last != p;
}

term* or_u(sgh* g, term* t) { return t ? t : A_t(PR(g), a_u); }

// The date phrase over p..d.last, made from the first reading at the last
// position that has one.
void build_date(sgh* g, int p, const Date& d) {
  int e = d.last;
  while (e < nwords(g) && !g->chart.wphs[e]) ++e;
  phrase* r = first(g, e);
  if (!r || !r->head) return;
  int kind = d.weekday || d.day ? a_dy : a_mo;
  feaset fea = r->head->fea;
  Delffea(g, &fea, a_num);
  Delffea(g, &fea, a_cn);
  for (int f : {int(a_glom), int(a_propn), int(a_tma), kind}) Addffea(g, &fea, f);
  r->head->fea = fea;
  term* date = Cons(PR(g), A_t(PR(g), a_date),
                    Cons(PR(g), or_u(g, d.weekday),
                         Cons(PR(g), or_u(g, d.day), Cons(PR(g), or_u(g, d.month), Cons(PR(g), or_u(g, d.year), nullptr)))));
  term* extra = Tapp(PR(g), r->extra, A_t(PR(g), kind));
  st text = Mkst(SR(g), d.text.c_str());
  phrase* np = joined(g, p, e, r, text, date, &fea, extra);
  empty_before(g, p, e);
  g->chart.wphs[e] = Mklist(PR(g), np, nullptr);
}

// ---- Company names ----

bool has_det(sgh* g, int p) {
  for (list* l = g->chart.wphs[p]; l; l = l->next)
    if (feapos(&ph(l)->fea) == a_det) return true;
  return false;
}

bool nominal(sgh* g, int p) {
  for (list* l = g->chart.wphs[p]; l; l = l->next) {
    int pos = feapos(&ph(l)->fea);
    if (pos == a_noun || pos == a_adj) return true;
  }
  return false;
}

void make_propn(sgh* g, int p) {
  if (phrase* pn = propwph(g, p)) g->chart.wphs[p] = Mklist(PR(g), pn, nullptr);
}

}  // namespace

int getlnum(sgh* g, int p, int* end) {
  int n = nwords(g);
  Run run;
  int k = p;
  if (p + 1 <= n && among(lcw(g, p + 1), kBignums)) {
    if (is(lcw(g, p), L"a")) {
      run.text = word_at(g, p);
      k = p + 1;
    } else if (first(g, p) && digits_point(word_at(g, p))) {
      run.text = run.digits = word_at(g, p);
      k = p + 1;
    }
  }
  if (k > n || !first(g, k)) return 0;
  bool prevscale = false;
  int taken = 0;  // words of the run proper
  for (; k <= n; ++k) {
    if (taken && number_and(g, k, prevscale)) {
      run.text += L" and";
      continue;
    }
    phrase* r = num_reading(g, k);
    cst w = lcw(g, k);
    bool numnoun = isnounf(g, r, a_num);
    if (!numnoun && feapos(&r->fea) != a_adj && !is(w, L"second")) break;
    bool ordinal = false;
    const LnumRow* row = lnum_row(w, &ordinal);
    if (row && !ordinal && !numnoun) row = nullptr;
    if (!row) break;
    if (ordinal && k > p && is(lcw(g, k - 1), L"one")) return 0;  // one third: a fraction
    cst written = r->head && r->head->word ? r->head->word : w;
    if (taken || !run.text.empty()) {
      if (taken && one_after(g, k - 1, hyphen)) run.text += L"-";
      else if (!taken || none_after(g, k - 1)) run.text += L" ";
      else break;
    }
    run.text += written;
    run.push(bigint(row->value, row->power));
    run.ordinal = run.ordinal || ordinal;
    run.last = k;
    ++taken;
    prevscale = among(w, kBignums);
    if (ordinal || k == n) break;
    if (!g->chart.wphs[k + 1]) return 0;
  }
  if (run.stack.empty()) return 0;
  // A lead-in word (a, 3) belongs to the joined phrase.
  build_number(g, p, run);
  *end = run.last;
  return 1;
}

void litnum(sgh* g) {
  for (int p = 1; p <= nwords(g);) {
    int e = 0;
    p = getlnum(g, p, &e) ? e + 1 : p + 1;
  }
}

int ismonth(sgh* g, cst word, term** month) {
  int m = group_of(word, kMonths);
  if (!m) return 0;
  *month = Int_t(PR(g), m);
  return 1;
}

int ismday(sgh* g, cst word, const term* sense, term** day) {
  double v = 0.0;
  if ((ateq(car(sense), a_lnum) || ateq(car(sense), a_olnum)) && getdouble(last_elem(sense), &v)) {
    if (v < 1.0 || v > 31.0 || v != std::floor(v)) return 0;
    *day = Int_t(PR(g), static_cast<int>(v));
    return 1;
  }
  if (!word) return 0;
  std::wstring w = word;
  for (cst t : {L"th", L"st", L"nd", L"rd"})
    if (w.size() > 2 && w.compare(w.size() - 2, 2, t) == 0) {
      w.resize(w.size() - 2);
      break;
    }
  if (w.empty() || w.size() > 2) return 0;
  for (wchar_t c : w)
    if (!qx_iswdigit(c)) return 0;
  int d = static_cast<int>(std::wcstol(w.c_str(), nullptr, 10));
  if (d < 1 || d > 31) return 0;
  *day = Int_t(PR(g), d);
  return 1;
}

void sgdates(sgh* g) {
  const ParserSt* ps = pst(g);
  bool on = !ps || ps->dateswitch;
  for (int p = 1; p <= nwords(g); ++p) {
    phrase* f = first(g, p);
    if (!f || !f->head) continue;
    if (f->head->word && slash_date(f->head->word)) {
      Addffea(g, &f->fea, a_tma);
      Addffea(g, &f->head->fea, a_tma);
    }
    if (!on) continue;
    Date d;
    if (!read_date(g, p, d)) continue;
    build_date(g, p, d);
    p = d.last;
  }
}

void conames(sgh* g) {
  Chart& c = g->chart;
  int n = nwords(g);
  for (int p = 2; p <= n; ++p) {
    phrase* title = nullptr;
    for (list* l = c.wphs[p]; l && !title; l = l->next)
      if (Isa(g, ph(l), L"ctitle")) title = ph(l);
    if (!title) continue;
    int q = p - 1;
    while (q >= 1 && !c.wphs[q]) --q;
    if (q < 1 || !caphead(first(g, q)) || has_det(g, q)) continue;
    c.wphs[p] = Mklist(PR(g), title, nullptr);
    make_propn(g, q);
    if (!c.lcseg) continue;
    // The first word of the segment is never reached: its capital may be
    // only the sentence's.
    for (int m = q - 1; m >= 2; --m) {
      if (!c.wphs[m]) continue;
      if (!caphead(first(g, m)) || has_det(g, m) || !nominal(g, m)) break;
      make_propn(g, m);
    }
  }
}

int haslsquote(sgh* g, int b) {
  list* l = cw_after(g, b);
  return l && tok(l)->lcword && among(tok(l)->lcword, kLeftQuotes) ? 1 : 0;
}

}  // namespace qx
