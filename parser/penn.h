// Penn Treebank tags of words: every tag a word phrase may carry (for the
// token-parse mode) and the one tag of a node of the parse last flattened
// into the net (for the feature labels of the tree displays). The tags are
// constant strings. The English-source library has no Penn tags.
#pragma once

#include "base/types.h"

namespace qx {

struct feaset;

// 1 for a non-empty string of digits, "." and "," holding a digit.
int isPnumst(sgh* g, cst s);
#ifdef QX_SRC_ES
// Plain list of tag strings (nodes in ptStorage), never empty.
list* lpenntags(sgh* g, const feaset* f, cst cit);
// The tag of net node n; "" for no node. Flag 1: phrase level; flag 0: word
// level (comparison from the word's own features, a coordination as its
// conjunction).
cst getpenntag(sgh* g, int n, int phrasefeas);
#endif

}  // namespace qx
