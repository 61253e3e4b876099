// Helpers shared by the inflection walk, the output and the capitals code:
// target-feature tests on nodes, the source word of a node, and the calls
// into the target module and the output-case services.
#pragma once

#include "base/types.h"

namespace qx {

struct tnode;
struct token;

// The atom of a target-feature or transformation name (added at session
// start), or -1 when the session has no such atom.
int tfat(sgh* g, cst name);
// The value of a node's target feature, or null.
term* tfval(sgh* g, const tnode* x, cst feature);
// 1 when the node's feature has the atom as value (or holds it in a list).
int tfis(sgh* g, const tnode* x, cst feature, int value);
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

// Output case and the target module, reached through these wrappers so
// that the output code names each service once (toutdeps.cpp).
wchar_t t_upshift(sgh* g, wchar_t c);
void t_do_all_cap(sgh* g, st s);
void t_cap1(sgh* g, tnode* x, int sentstart);
term* t_mrph_feas(sgh* g, term* t, term* feas);
term* t_morph_tr(sgh* g, term* feas, int position, list* surface);
int t_make_date(sgh* g, tnode* x);
list* t_make_contrxns(sgh* g, list* seq);
list* t_noun_compounds(sgh* g, list* seq);

// The tokens after word n of the segment (n = 0: before the first word).
list* toks_after(sgh* g, int n);
int seg_words(sgh* g);

}  // namespace qx
