// Number words and company names. A run of number words becomes one
// number phrase whose sense carries the value; the Spanish number-word
// tables are empty, so no run is joined. Company titles ("S.A.")
// make the capitalised words before them proper nouns.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/records.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "base/sgh.h"
#include "grammar_es/esgram.h"
#include "morph/wordphrase.h"
#include "parser/filltest.h"
#include "parser/pwchart.h"
#include "parser/pwords.h"

namespace qx {

namespace {

const LnumRow es_lnums[] = {{L"", L"", 0, 0}};
const wchar_t* const es_nowords[] = {L""};
const NumTables es_tables = {es_lnums, es_nowords, es_nowords};

const wchar_t* const french_ordinals[] = {
    L"deuxième",  L"deuxièmes",  L"troisième", L"troisièmes", L"quatrième", L"quatrièmes",
    L"cinquième", L"cinquièmes", L"sixième",   L"sixièmes",   L"septième",  L"septièmes",
    L"huitième",  L"huitièmes",  L"neuvième",  L"neuvièmes",  L""};
const wchar_t* const big_before_de[] = {L"million", L"millions", L"milliard", L"milliards", L""};

phrase* first_reading(sgh* g, int p) {
  list* l = p >= 1 && p <= g->chart.nwords && p < kChartPos ? g->chart.wphs[p] : nullptr;
  return l ? static_cast<phrase*>(l->p) : nullptr;
}

cst lcword_at(sgh* g, int k) {
  phrase* r = first_reading(g, k);
  return r && r->head && r->head->lcword ? r->head->lcword : L"";
}

bool is(cst w, cst v) { return std::wcscmp(w, v) == 0; }

// The entry whose cardinal or ordinal word is w (null: none).
const LnumRow* lnum_entry(const NumTables& t, cst w, bool* ordinal) {
  for (const LnumRow* r = t.lnums; r->cardinal[0]; ++r) {
    if (is(r->cardinal, w)) return *ordinal = false, r;
    if (r->ordinal[0] && is(r->ordinal, w)) return *ordinal = true, r;
  }
  return nullptr;
}

// The tokens between word b and b+1: 0 none, 1 one hyphen written without
// white space before it, 2 anything else.
int between(sgh* g, int b) {
  list* l = cw_after(g, b);
  if (!l) return 0;
  const token* t = static_cast<const token*>(l->p);
  return !l->next && t && t->spword && is(t->spword, L"-") ? 1 : 2;
}

// A number run being read: the joined text, the value stack and the
// previous word's own value.
struct Run {
  std::wstring text;
  std::vector<double> stack;
  double prev = 0.0;
  double own[kChartPos];  // each word's own value, -1 for none
  bool cardinal = false, ordinal = false;
  int last = 0;         // last word of the run, 0 while none
  size_t textlen = 0;   // the text up to the last word

  Run() { std::fill(std::begin(own), std::end(own), -1.0); }

  void push(double v) {
    if (!stack.empty() && v >= stack.back()) {
      double sum = 0.0;
      while (!stack.empty() && stack.back() <= v) sum += stack.back(), stack.pop_back();
      stack.push_back(sum * v);
    } else {
      stack.push_back(v);
    }
  }
  double value() const {
    double v = 0.0;
    for (double x : stack) v += x;
    return v;
  }
};

// The rules that end the run before word k (word k-1 the run's last).
bool ends_before(sgh* g, const Run& run, int p, int k, cst w, const LnumRow* row, bool ordinal, int sep) {
  cst pw = lcword_at(g, k - 1);
  if (is(pw, L"cents") || (memstar(pw, big_before_de) && is(w, L"de"))) return true;
  if (!ordinal && row->mantissa > 2 && run.prev <= 1.0) return true;
  if (ordinal && (run.prev == 10.0 || (run.prev > 10.0 && run.prev <= 99.0 && sep != 1 && !is(pw, L"et"))))
    return true;
  cst ppw = k - 2 >= p ? lcword_at(g, k - 2) : L"";
  if (is(pw, L"vingt") && memstar(w, french_ordinals) && !is(ppw, L"quatre")) return true;
  // "quatre vingt" after a units word is two numbers.
  if (is(pw, L"quatre") && (is(w, L"vingt") || is(w, L"vingts")) && run.own[k - 2] >= 0.0 &&
      run.own[k - 2] < 10.0)
    return true;
  return false;
}

// The run's phrases: a single word's number readings get the number term;
// several words become one phrase per noun, adjective or adverb reading of
// the last word.
void build_run(sgh* g, int p, const Run& run) {
  int e = run.last;
  double value = run.value();
  term* num = Cons(PR(g), A_t(PR(g), run.cardinal && !run.ordinal ? a_lnum : a_olnum),
                   Cons(PR(g), Dbl_t(PR(g), value), nullptr));
  Chart& c = g->chart;
  if (e == p) {
    for (list* l = c.wphs[p]; l; l = l->next)
      if (isnounf(g, ph(l), a_num) && ph(l)->head) ph(l)->head->senseterm = num;
    return;
  }
  const phrase* f = first_reading(g, p);
  st t = Mkst(SR(g), run.text.substr(0, run.textlen).c_str());
  list* out = nullptr;
  list** tail = &out;
  for (list* l = c.wphs[e]; l; l = l->next) {
    phrase* r = ph(l);
    wordframe* lw = r->head;
    int pos = feapos(&r->fea);
    if (!lw || (pos != a_noun && pos != a_adj && pos != a_adv)) continue;
    Addffea(g, &lw->fea, a_glom);
    Addffea(g, &lw->fea, a_quantn);
    if (value > 1.0) Addffea(g, &lw->fea, a_pl);
    const span* fs = f && f->head ? f->head->sp : nullptr;
    const span* ls = lw->sp;
    span* sp = fs && ls ? Mkspan(PR(g), fs->sline, fs->scol, ls->eline, ls->ecol) : nullptr;
    wordframe* w = mkwordframe(g, lw->wid, lw->toktype, lw->tokid, t, t, t, Mklist(PR(g), t, nullptr), t, t, num,
                               &lw->fea, nullptr, nullptr, sp, p - 1, e, lw->omarkup, lw->cmarkup, lw->frame);
    phrase* np = mkphrase(g, w, &lw->fea, r->extra, r->slots, nullptr, nullptr, 0.0, 0.0, 0.0, p - 1, e);
    *tail = Mklist(PR(g), np, nullptr);
    tail = &(*tail)->next;
  }
  for (int k = p; k < e; ++k) c.wphs[k] = nullptr;
  c.wphs[e] = out;
}

}  // namespace

const NumTables& es_numtables() { return es_tables; }

double bigint(int mantissa, int exponent) {
  return exponent < 1 ? static_cast<double>(mantissa) : mantissa * std::pow(10.0, exponent);
}

int getlnum(sgh* g, const NumTables& t, int p, int* e) {
  int n = std::min(g->chart.nwords, kChartPos - 1);
  if (p < 1 || p > n || !first_reading(g, p)) return 0;
  Run run;
  for (int k = p; k <= n;) {
    phrase* r = first_reading(g, k);
    cst w = lcword_at(g, k);
    int sep = k > p ? between(g, k - 1) : 0;
    // "y" after a big number word, before a low one, with the same
    // tokens on both sides.
    if (k > p && is(w, L"y") && k < n && memstar(lcword_at(g, k - 1), t.bignums) &&
        memstar(lcword_at(g, k + 1), t.lownums) && sep != 2 && sep == between(g, k)) {
      run.text += L" y";
      k += 1;
      continue;
    }
    bool ordinal = false;
    const LnumRow* row = r ? lnum_entry(t, w, &ordinal) : nullptr;
    if (row && !ordinal && !isnounf(g, r, a_num)) row = nullptr;
    if (!row || sep == 2) break;
    if (k > p && ends_before(g, run, p, k, w, row, ordinal, sep)) break;
    double v = bigint(row->mantissa, row->exponent);
    if (ordinal && k > p && run.prev > 10.0) run.ordinal = true;
    if (k > p) run.text += sep == 1 ? L"-" : L" ";
    run.text += r->head->word ? r->head->word : w;
    run.textlen = run.text.size();
    run.cardinal = run.cardinal || !ordinal;
    run.push(v);
    run.own[k] = run.prev = v;
    run.last = k;
    if (ordinal) break;
    if (k < n && !first_reading(g, k + 1)) return 0;
    ++k;
  }
  if (!run.last) return 0;
  build_run(g, p, run);
  *e = run.last;
  return 1;
}

int getlnum(sgh* g, int p, int* e) { return getlnum(g, es_tables, p, e); }

void litnum(sgh* g, const NumTables& t) {
  for (int p = 1; p <= g->chart.nwords;) {
    int e = 0;
    p = getlnum(g, t, p, &e) ? e + 1 : p + 1;
  }
}

void litnum(sgh* g) { litnum(g, es_tables); }

void conames(sgh* g) {
  Chart& c = g->chart;
  int n = c.nwords < kChartPos ? c.nwords : kChartPos - 1;
  for (int q = 2; q <= n; ++q) {
    phrase* t = nullptr;
    for (list* l = c.wphs[q]; l && !t; l = l->next)
      if (Isa(g, static_cast<phrase*>(l->p), L"ctitle")) t = static_cast<phrase*>(l->p);
    if (!t) continue;
    int j = q - 1;
    while (j >= 1 && !c.wphs[j]) --j;
    if (j < 1 || !caphead(first_reading(g, j))) continue;
    c.wphs[q] = Mklist(PR(g), t, nullptr);
    if (phrase* pn = propwph(g, j)) c.wphs[j] = Mklist(PR(g), pn, nullptr);
    if (!c.lcseg) continue;
    for (int m = j - 1; m >= 2; --m) {
      if (!c.wphs[m]) continue;
      if (!caphead(first_reading(g, m))) break;
      bool nominal = false;
      for (list* l = c.wphs[m]; l; l = l->next) {
        int pos = feapos(&static_cast<phrase*>(l->p)->fea);
        nominal = nominal || pos == a_noun || pos == a_adj;
      }
      if (!nominal) break;
      if (phrase* pn = propwph(g, m)) c.wphs[m] = Mklist(PR(g), pn, nullptr);
    }
  }
}

}  // namespace qx
