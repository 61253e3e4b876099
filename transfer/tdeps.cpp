// The services lexical transfer takes from the neighbouring transfer files
// and the target module, in one place.
//
// STAND-IN for all but target features: until the number terms and the
// module interface are built, these answer as the English module would for
// plain words: the term unchanged, numbers in figures (the flag for the
// number one only).
#include <cwchar>

#include "base/atname.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "transfer/tfeas.h"
#include "transfer/tlexpriv.h"
#include "transfer/tnode.h"

namespace qx {

term* tx_target_features(sgh* g, list* topcell, tnode* n, term* agree) {
  return target_features(g, topcell, n, agree);
}

term* tx_mrph_feas(sgh*, term* t, term*) { return t; }

term* tx_mrphfeas(sgh*, term* t, term*) { return t; }

term* tx_gen_num(sgh* g, term* num, int type, int* one) {
  *one = 0;
  if (type == a_num || !ispair(num)) return num;
  term* v = tlength(num) == 3 ? car(cddr(num)) : cadr(num);
  if (!isdouble(v) || v->d < 0) return isdouble(v) ? cadr(num) : num;
  *one = static_cast<long long>(v->d) == 1;
  return S_t(PR(g), SR(g), Aterm_st(g, 1, SR(g), v));
}

}  // namespace qx
