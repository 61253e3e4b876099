// STAND-IN for the English target module, until it lands: the module's
// fixed-name functions with the least they must do (target code, the extra
// letters, the reflexive word) and words left uninflected. Remove this
// file when the English module defines these names.
#include "base/sgh.h"
#include "transfer/thooks.h"
#include "transfer/tmodule.h"

namespace qx {

namespace {
cst standin_lex_reflexive(sgh*) { return L"himself"; }
}  // namespace

void init_tlang_code(sgh* g) { g->tgtlang = 5; }
int init_tmorph(sgh*) { return 1; }

int init_target_language(sgh* g) {
  fill_extra_letters(g);
  thooks(g).lex_reflexive = standin_lex_reflexive;
  return 1;
}

term* morph_tr(sgh* g, term* feas, int, list*) { return uninflected(g, feas); }
term* mrphfeas(sgh*, term* t, term*) { return t; }

}  // namespace qx
