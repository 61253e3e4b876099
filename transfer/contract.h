// Contractions of adjacent target words (de + el -> del) just before a
// sentence is written, and the default affix hooks of the target-language
// hook table.
#pragma once

#include "base/types.h"

namespace qx {

struct tnode;
struct transres;

// Contracts every run of adjacent surface nodes that the do_ctxn hook
// fuses; the nodes fused away get IsZero T. Answers the list.
list* make_contrxns(sgh* g, list* surface);
// The next run from cell: *first the cell that starts it, *last the cell
// of its final node; both null when there is none.
void find_ctxn(sgh* g, list* cell, list** first, list** last);
// IsZero T on the nodes from first up to, not including, last's node.
void zero_ctxn(sgh* g, list* first, list* last);
// Default do_ctxn: when a carries Ctxn T and neither term is a list, b's
// sense becomes a's surface string then b's and a is zeroed; 1 then.
int x_do_ctxn(sgh* g, tnode* a, tnode* b);
// Default affix hooks: the target affix of re non un anti self (prefixes)
// and able er like less (suffixes) in the string region, else null.
cst x_get_prefix(sgh* g, cst prefix);
cst x_get_suffix(sgh* g, cst suffix);
// Default attach_fixes: lexical transfer calls it only for an English
// source with a French target, which neither library translates; the
// result is left as it is.
void x_attach_fixes(sgh* g, transres* r, term* feas);

}  // namespace qx
