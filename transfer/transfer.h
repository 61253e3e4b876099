// The transfer driver: the chosen parse of one segment becomes a finished
// target tree (tree, lexical transfer, repairs, actions, features, markup
// split). The translation hook reaches it through its transfer table,
// which session start fills.
#pragma once

#include "base/types.h"

namespace qx {

struct phrase;

// Transfers the parse under top. 1 after a complete transfer; 0 when
// storage ran out at one of its checks (at entry nothing is built). The
// node list goes to *nodes as soon as the tree exists.
int transfer(sgh* g, phrase* top, list** nodes);

}  // namespace qx
