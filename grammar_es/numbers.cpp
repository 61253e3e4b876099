// Number words and company names. The Spanish number-word tables are
// empty, so no run of number words is joined; company titles ("S.A.")
// make the capitalised words before them proper nouns.
#include <cmath>

#include "base/list.h"
#include "base/sgh.h"
#include "grammar_es/esgram.h"
#include "morph/wordphrase.h"
#include "parser/filltest.h"
#include "parser/pwords.h"

namespace qx {

namespace {

// {cardinal, ordinal, mantissa, exponent}, ended by an empty cardinal.
struct LnumRow {
  const wchar_t* cardinal;
  const wchar_t* ordinal;
  int mantissa, exponent;
};
const LnumRow lnums[] = {{L"", L"", 0, 0}};

phrase* first_reading(sgh* g, int p) {
  list* l = p >= 1 && p <= g->chart.nwords && p < kChartPos ? g->chart.wphs[p] : nullptr;
  return l ? static_cast<phrase*>(l->p) : nullptr;
}

// The entry whose cardinal or ordinal word is w (null: none).
const LnumRow* lnum_entry(cst w, bool* ordinal) {
  for (const LnumRow* r = lnums; r->cardinal[0]; ++r) {
    if (std::wcscmp(r->cardinal, w) == 0) return *ordinal = false, r;
    if (std::wcscmp(r->ordinal, w) == 0) return *ordinal = true, r;
  }
  return nullptr;
}

}  // namespace

double bigint(int mantissa, int exponent) {
  return exponent < 1 ? static_cast<double>(mantissa) : mantissa * std::pow(10.0, exponent);
}

int getlnum(sgh* g, int p, int* e) {
  phrase* r = first_reading(g, p);
  if (!r || !r->head || !r->head->lcword) return 0;
  bool ordinal = false;
  const LnumRow* row = lnum_entry(r->head->lcword, &ordinal);
  if (!row) return 0;
  // Only reached with number-word entries, which the Spanish grammar has
  // none of.
  (void)e;
  return 0;
}

void litnum(sgh* g) {
  for (int p = 1; p <= g->chart.nwords;) {
    int e = 0;
    p = getlnum(g, p, &e) ? e + 1 : p + 1;
  }
}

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
