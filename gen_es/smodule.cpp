// STAND-IN for the Spanish target module (Spanish generation is not built):
// the module's fixed-name functions with the least they must do (target
// code, the extra letters, the reflexive word "se", the Romance feature
// repairs) and words left uninflected.
#include "base/sgh.h"
#include "transfer/tfeas.h"
#include "transfer/thooks.h"
#include "transfer/tmodule.h"

namespace qx {

namespace {
cst s_lex_reflexive(sgh*) { return L"se"; }
void s_end_language(sgh*) {}
}  // namespace

void init_tlang_code(sgh* g) { g->tgtlang = 21; }
// The Spanish module keeps no morphology block of its own.
int init_tmorph(sgh*) { return 1; }

int init_target_language(sgh* g) {
  fill_extra_letters(g);
  TargetHooks& h = thooks(g);
  h.lex_reflexive = s_lex_reflexive;
  h.end_language = s_end_language;
  h.fix_fea_share = roman_fix_fea;
  return 1;
}

term* morph_tr(sgh* g, term* feas, int, list*) { return uninflected(g, feas); }
term* mrphfeas(sgh*, term* t, term*) { return t; }

}  // namespace qx
