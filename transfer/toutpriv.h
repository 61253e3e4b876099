// Helpers shared by the inflection walk, the output and the capitals code:
// target-feature tests on nodes, the source word of a node, and the calls
// into the target module and the output-case services.
#pragma once

#include "base/types.h"

namespace qx {

struct tnode;
struct token;

// The value of a node's target feature (a tf_ atom), or null.
term* tfval(sgh* g, const tnode* x, int feature);
// 1 when the node's feature has the atom as value (or holds it in a list).
int tfis(sgh* g, const tnode* x, int feature, int value);
int is_zero(sgh* g, const tnode* x);
int is_coord(sgh* g, const tnode* x);
// The transfer lexicons had no entry for the node's word.
int node_unfound(sgh* g, const tnode* x);

// The node stands for a source word (position 1..N).
int source_word(sgh* g, const tnode* x);
// The head word as written, its citation form ("" when none).
cst src_word(const tnode* x);
cst src_cite(const tnode* x);
// The atomic text of a term (atom name, string, number), or null.
st atom_text(sgh* g, const term* t);
// 1 when the term is atomic and its text is s.
int term_text_is(sgh* g, const term* t, cst s);


// The tokens after word n of the segment (n = 0: before the first word).
list* toks_after(sgh* g, int n);
int seg_words(sgh* g);

}  // namespace qx
