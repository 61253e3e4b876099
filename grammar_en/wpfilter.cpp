// The English word-phrase filter: readings that English forms rule out are
// dropped (the contracted 's and 'd as anything but the perfect "have",
// the contracted "don't" as anything but the auxiliary, "could" as anything
// but the modal), and the features of a reading whose sense names no
// inflection are completed (a bare verb is finite present and infinitive).
#include <cwchar>
#include <initializer_list>

#include "base/atname.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "morph/wordphrase.h"

namespace qx {

namespace {

// "do" followed by "not" leans to the auxiliary reading by this much.
constexpr double kDoNotCost = 2.0;

bool eq(cst a, cst b) { return a && std::wcscmp(a, b) == 0; }

// A contracted 's or 'd is "have" only as the perfect auxiliary.
bool contracted_have(cst lcword, cst cit, cst sname) {
  return (eq(lcword, L"aposts") || eq(lcword, L"apostd")) && eq(cit, L"have") && !eq(sname, L"have_perf");
}

// A non-auxiliary "do": dropped when the word was written with its
// negation contracted (don't, doesn't); before a separate "not" it costs
// more. Only the word's own source text is searched: text further on in
// the input belongs to other words.
bool main_do(sgh* g, int n, double* cost) {
  const Chart& c = g->chart;
  if (n < 1 || n > c.nwords || n >= kChartPos || !c.wtok[n]) return true;
  const token* t = c.wtok[n];
  if (t->spword && std::wcsstr(t->spword, L"n't")) return false;
  const token* next = n + 1 <= c.nwords && n + 1 < kChartPos ? c.wtok[n + 1] : nullptr;
  if (next && eq(next->lcword, L"not")) *cost += kDoNotCost;
  return true;
}

}  // namespace

int wpbot(sgh* g, int n, cst lcword, cst cit, cst sname, int pos, feaset* fea, int infl, int modal, double* cost) {
  if (pos == a_noun && !infl) Addffea(g, fea, a_sg);
  if (contracted_have(lcword, cit, sname)) return 0;
  if (eq(cit, L"do") && !eq(sname, L"do1")) {
    if (!main_do(g, n, cost)) return 0;
  } else if (eq(lcword, L"could") && eq(cit, L"can") && !eq(sname, L"can1")) {
    return 0;
  }
  if (modal && (eq(lcword, L"needs") || eq(lcword, L"needed"))) return 0;
  if (infl) return 1;
  if (modal) {
    for (int f : {a_vfin, a_vpres, a_sg, a_pl}) Addffea(g, fea, f);
  } else if (pos == a_verb) {
    for (int f : {a_vfin, a_vpres, a_pl, a_vinf}) Addffea(g, fea, f);
  }
  return 1;
}

}  // namespace qx
