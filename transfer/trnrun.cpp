// The transformation interpreter: restructure runs the table's entries in
// order over the node list; forms succeed (1) or fail (0).
#include "base/sgh.h"
#include "transfer/trnpriv.h"

namespace qx {

// Stand-in until the interpreter lands: the tree is left as it is.
int restructure(sgh* g, list** nodes) {
  (void)nodes;
  TranTable* t = trantable(g);
  if (t && t->aborted(g)) return 0;
  return 1;
}

}  // namespace qx
