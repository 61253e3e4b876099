// Target features of a node: computed from its source phrase and its place
// in the tree, with agreement made by sharing pairs; the reflexive split,
// silent particles and the noun-phrase features of the transfer driver.
#include "base/sgh.h"
#include "base/term.h"
#include "transfer/tfeas.h"
#include "transfer/tnode.h"

namespace qx {

// Stand-in until the feature computation lands: part of speech and slot.
term* target_features(sgh* g, list* topcell, tnode* n, term* agree) {
  (void)topcell;
  (void)agree;
  term* f = nullptr;
  if (n) f = Cons(PR(g), create_fea(g, tf_SSlot, A_t(PR(g), n->slot)), f);
  return f;
}

// Stand-ins until the repairs land: nothing changes.
void adjust_refl(sgh* g, list* nodes) {
  (void)g;
  (void)nodes;
}
void clear_ptcls(sgh* g, list* topcell) {
  (void)g;
  (void)topcell;
}
void add_features(sgh* g, list* topcell) {
  (void)g;
  (void)topcell;
}

}  // namespace qx
