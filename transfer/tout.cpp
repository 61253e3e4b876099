// Output assembly: one segment's translation written node by node through
// the language block's buffer, with markup, blanks and punctuation.
#include "transfer/tout.h"

namespace qx {

// Stand-in until output is written: 0 makes the hook write the source text.
int print_target(sgh* g, list* nodes, list* lastfirst) {
  (void)g;
  (void)nodes;
  (void)lastfirst;
  return 0;
}

}  // namespace qx
