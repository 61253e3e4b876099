// Names of the entries of the default option table: the complement
// options from which the frame builder (morph/slotframe.cpp) composes the
// slots of a lexical frame, each named by the slot family it serves and
// its option. A source grammar fills the entries by these names (Cso), so
// the frame builder and the grammar's table cannot drift apart when the
// numbering changes. Missing numbers are entries no grammar has.
#pragma once

#include "base/feas.h"

namespace qx {

// X(name, table index, option of the entry's text)
#define QX_DEFOPTS(X) \
  X(subj_n, 0, n) \
  X(subj_na, 1, na) \
  X(subj_nen, 2, nen) \
  X(subj_ing, 3, ing) \
  X(subj_inf, 4, inf) \
  X(subj_binf, 5, binf) \
  X(subj_thatc, 6, thatc) \
  X(subj_ft, 7, ft) \
  X(subj_wh, 9, wh) \
  X(subj_whadv, 10, wh) \
  X(subj_whsc, 11, wh) \
  X(subj_whnom, 12, wh) \
  X(subj_npost, 13, n) \
  X(subj_it, 14, it) \
  X(subj_pinf, 15, pinf) \
  X(auxsubj_n, 16, n) \
  X(auxsubj_na, 17, na) \
  X(auxsubj_nen, 18, nen) \
  X(auxsubj_whnom, 19, wh) \
  X(modsubj_n, 20, n) \
  X(modsubj_na, 21, na) \
  X(modsubj_nen, 22, nen) \
  X(subj_ingpost, 23, ing) \
  X(agent, 24, agent) \
  X(obj_n, 25, n) \
  X(obj_na, 26, na) \
  X(obj_nen, 28, nen) \
  X(obj_whnom, 29, wh) \
  X(obj_whn, 30, wh) \
  X(obj_fin, 31, fin) \
  X(obj_finq, 32, finq) \
  X(obj_ing, 34, ing) \
  X(obj_ger, 35, ger) \
  X(obj_it, 36, it) \
  X(obj_so, 37, so) \
  X(obj_rflx, 39, rflx) \
  X(obj_a, 40, a) \
  X(iobj_n, 42, n) \
  X(iobj_rflx, 46, rflx) \
  X(iobj_p, 47, p) \
  X(auxcomp_binf, 48, binf) \
  X(pred_n, 49, n) \
  X(pred_a, 50, a) \
  X(pred_lo, 51, lo) \
  X(pred_en, 52, en) \
  X(pred_ing, 53, ing) \
  X(nobj_n, 54, n) \
  X(ncomp_thatc, 59, thatc) \
  X(ncomp_fin, 60, fin) \
  X(aobj_n, 61, n) \
  X(avobj_n, 62, n) \
  X(nid_n, 63, n) \
  X(other_n, 64, n) \
  X(comp_n, 65, n) \
  X(comp_inf, 66, inf) \
  X(comp_binf, 67, binf) \
  X(comp_ing, 68, ing) \
  X(comp_en, 69, en) \
  X(comp_ena, 70, ena) \
  X(comp_thatc, 71, thatc) \
  X(comp_fin, 72, fin) \
  X(comp_finv, 73, finv) \
  X(comp_finq, 74, finq) \
  X(comp_wh, 75, wh) \
  X(comp_whinf, 76, wh) \
  X(comp_whnom, 77, wh) \
  X(comp_whpron, 78, wh) \
  X(comp_whadv, 79, wh) \
  X(comp_whsc, 80, wh) \
  X(comp_sc, 81, sc) \
  X(comp_bfin, 82, bfin) \
  X(comp_ft, 83, ft) \
  X(comp_io, 84, io) \
  X(comp_a, 85, a) \
  X(comp_av, 86, av) \
  X(comp_p, 87, p) \
  X(comp_prflx, 88, p) \
  X(comp_pinf, 89, pinf) \
  X(comp_pinfd, 90, pinfd) \
  X(comp_pthatc, 91, pthatc) \
  X(comp_ptpart, 97, pt) \
  X(comp_pt, 98, pt) \
  X(comp_loprep, 99, lo) \
  X(comp_loadv, 100, lo) \
  X(comp_lonoun, 101, lo) \
  X(comp_qt, 102, qt) \
  X(comp_so, 103, so) \
  X(comp_meas, 104, meas) \
  X(comp_nummeas, 105, nummeas) \
  X(objprep_n, 106, n) \
  X(objprep_na, 108, na) \
  X(objprep_nen, 109, nen) \
  X(objprep_ing, 110, ing) \
  X(objprep_wh, 111, wh) \
  X(objprep_thatc, 112, thatc) \
  X(objprep_av, 114, av) \
  X(objprep_whadv, 115, wh) \
  X(objprep_whsc, 116, wh) \
  X(objprep_binf, 117, binf) \
  X(objprep_pnonloc, 118, p) \
  X(comp_na, 119, na) \
  X(sccomp_bfin, 120, bfin) \
  X(sccomp_en, 121, en) \
  X(sccomp_ing, 122, ing) \
  X(sccomp_a, 123, a) \
  X(sccomp_n, 124, n) \
  X(sccomp_inf, 125, inf) \
  X(sccomp_binf, 126, binf) \
  X(sccomp_p, 127, p) \
  X(sccomp_av, 128, av) \
  X(subinf_inf, 129, inf)

namespace dopt {
enum : int {
#define QX_DEFOPT_ENUM(name, index, opt) name = index,
  QX_DEFOPTS(QX_DEFOPT_ENUM)
#undef QX_DEFOPT_ENUM
};
}  // namespace dopt

struct DefOptName {
  int index;
  const wchar_t* name;
  const wchar_t* opt;  // the option the entry's text names
};
inline constexpr DefOptName kDefOptNames[] = {
#define QX_DEFOPT_ROW(name, index, opt) {index, L"" #name, L"" #opt},
    QX_DEFOPTS(QX_DEFOPT_ROW)
#undef QX_DEFOPT_ROW
};

// Every name is an entry of the table, in increasing order.
constexpr bool defopts_in_order() {
  int last = -1;
  for (const DefOptName& d : kDefOptNames) {
    if (d.index <= last || d.index >= kDefOpts) return false;
    last = d.index;
  }
  return true;
}
static_assert(defopts_in_order());

}  // namespace qx
