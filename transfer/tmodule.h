// The target-language module interface: the five functions every target
// module defines under these names. The Spanish-to-English library links
// the English module (transfer/english/), the English-to-Spanish library
// the Spanish one (gen_es/).
#pragma once

#include "base/types.h"

namespace qx {

// Sets the session's target-language code (g->tgtlang: English 5, Spanish
// 21). Session start calls it before the language block exists.
void init_tlang_code(sgh* g);
// Sets up the module's private morphology data on the session (g->tmorph);
// nonzero on success, 0 fails the session start. Called before the language
// block is attached.
int init_tmorph(sgh* g);
// Fills the extra letters and installs the module's hooks over the
// defaults; nonzero on success. Called last by init_language.
int init_target_language(sgh* g);
// Inflects one word: the list's first member is (TName . term); the module
// replaces that value by the inflected form (a string term) and answers
// the list. pos names the node inflected; surface (or null) the surface
// list, so the module can look at the following word.
term* morph_tr(sgh* g, term* feas, int pos, list* surface);
// May rewrite a transferred term (and the feature list given) before
// inflection; answers the term to use.
term* mrphfeas(sgh* g, term* t, term* feas);

}  // namespace qx
