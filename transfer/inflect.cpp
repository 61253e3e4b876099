// The target inflection walk: every node's term becomes the word form to
// write, in surface order so that the morphology can look at the next word.
#include "transfer/tout.h"

namespace qx {

// Stand-in until the walk is written: terms stay as transfer left them.
int inflection(sgh* g, list* topcell, list* surface) {
  (void)g;
  (void)topcell;
  (void)surface;
  return 1;
}

}  // namespace qx
