// STAND-IN for the English module's init_target_language, until the module
// defines it: the extra letters and the English hooks over the defaults.
// Remove this file when the module brings its own.
#include "transfer/english/english.h"
#include "transfer/thooks.h"

namespace qx {

int init_target_language(sgh* g) {
  fill_extra_letters(g);
  TargetHooks& h = thooks(g);
  h.lex_reflexive = e_lex_reflexive;
  h.make_date = e_make_date;
  h.end_language = e_end_language;
  h.lit_num = e_lit_num;
  h.ord_num = e_ord_num;
  h.ord_digit = e_ord_digit;
  return 1;
}

}  // namespace qx
