// Helpers shared by the feature, action and repair files: the target
// module's hooks as these files ask them, and small node and phrase tests.
#pragma once

#include "base/types.h"
#include "transfer/tfatoms.h"

namespace qx {
struct tnode;
struct phrase;
}  // namespace qx

namespace qx::tfx {

// The fea_default hook's value for the node as a term (null: no default).
term* dflt(sgh* g, int attr, tnode* n);
term* lang_features(sgh* g, phrase* src, term* feas, term* ctx, int slotat);
cst lex_reflexive(sgh* g);
int default_case(sgh* g, term* prep);
term* mrph_feas(sgh* g, term* t, term* feas);
int numswitch(sgh* g);
int dateswitch(sgh* g);
// The source grammar's coordinating-word test.
int isconj(sgh* g, cst word);
// Number kind of a sense term of a phrase (num, lnum, olnum, date ...), -1.
int num_type(sgh* g, phrase* ph, term* s);

// The node's POS value atom (-1 when it has none).
int pos(const tnode* n);
int posis(const tnode* n, int atom);
int is_prep_or_ptcl(const tnode* n);
int coordinated(const tnode* n);
// The part of speech of a phrase, -1 for none.
int phpos(const phrase* p);
int phhas(sgh* g, const phrase* p, int atom);
// The slot option with which the node's source word fills its slot (nop
// when unknown).
int srcopt(sgh* g, const tnode* n);
// The source head's slot frame (slotph entries), null for none.
list* srcframe(const tnode* n);
// A subject area is active.
int subject(sgh* g, cst name);
// The text of an atom or string term ("" for anything else).
cst ttext(sgh* g, const term* t);
// Two wide strings are equal (a null one equals nothing).
int same(cst a, cst b);
// Pushes a note on the front of the node's xfeatures.
void note(sgh* g, tnode* n, term* t);

}  // namespace qx::tfx
