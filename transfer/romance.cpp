// Agreement repairs after lexical transfer (the fix_fea_share hook): a node
// comes to share Case, Gender or Number with the node it agrees with in the
// target language. Romance targets run all of them, others fix_preps only.
#include "base/sgh.h"
#include "base/term.h"
#include "transfer/tfeas.h"
#include "transfer/tnode.h"

namespace qx {

void x_fix_fea_share(sgh* g, list* nodes) { fix_preps(g, nodes); }

void roman_fix_fea(sgh* g, list* nodes) {
  fix_NG(g, nodes);
  fix_preps(g, nodes);
  fix_vb_pron(g, nodes);
  fix_vb_noun(g, nodes);
  fix_ven_compl(g, nodes);
  fix_pron_of(g, nodes);
}

// Stand-ins until the repairs land: nothing changes.
void fix_NG(sgh*, list*) {}
void fix_preps(sgh*, list*) {}
void fix_vb_pron(sgh*, list*) {}
void fix_vb_noun(sgh*, list*) {}
void fix_ven_compl(sgh*, list*) {}
void fix_pron_of(sgh*, list*) {}
void repl_share_fea(sgh*, tnode*, term*, int) {}
void repl_tree_fea(sgh*, tnode*, int, term*) {}
int has_of_noun(sgh*, tnode*) { return 0; }

}  // namespace qx
