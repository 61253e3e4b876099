// Target-neutral generation services: the gate before the module's
// mrphfeas, the default target features, numbers in figures or words, and
// the case changes of output words.
#pragma once

#include "base/types.h"

namespace qx {

struct tnode;

// The term unchanged for a number or a (num|lnum|olnum|ui ...) term, else
// the target module's mrphfeas of it.
term* mrph_feas(sgh* g, term* t, term* feas);
// The default value atom of a target feature of a node (the fea_default
// hook's default); 0 for no default.
int x_fea_default(sgh* g, int fea, tnode* node);
// A source number term as a target term in figures (type num) or words
// (lnum, olnum); *flag is set when the number reads as "one ..." (its
// leading digit is 1 at a group boundary).
term* gen_num(sgh* g, term* t, int type, int* flag);

// Case of target letters: ASCII, then the extra letters of the language
// block, then ISO-8859-1.
wchar_t upshift(sgh* g, wchar_t c);
wchar_t dnshift(sgh* g, wchar_t c);
// s with its first character lowered, in place; null gives null.
st decap(sgh* g, st s);
// Every character of s upshifted, in place.
void do_all_cap(sgh* g, st s);
// Capitalises the node's output word as its Cap_z feature allows.
void cap1(sgh* g, tnode* node, int sentstart);
// The term with the first character of its first word upshifted.
term* cap2(sgh* g, term* t);
// 1 when the two markup lists hold the same tokens in any order.
int compare_marks(sgh* g, list* a, list* b);

}  // namespace qx
