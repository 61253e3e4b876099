// Target features, transfer actions and the agreement repairs of Romance
// targets.
//
// A feature list is a term list of itpairs (attribute atom . value term),
// the attribute one of the target-feature atoms (transfer/tfatoms.h). A pair
// may sit in the lists of several nodes at once: changing its value changes
// it for all of them, which is how agreement is kept; removing a pair from
// one list leaves the others alone. Lists and pairs live in ptStorage for
// the segment.
#pragma once

#include "base/types.h"
#include "transfer/tfatoms.h"

namespace qx {

struct tnode;
struct phrase;

// ---- Feature lists ----

// The first pair of the attribute in the list, or null.
term* get_fea(term* feas, int attr);
// Its value, or null (also when the list has no pair for it).
term* fea_val(term* feas, int attr);
// 1 when the value of the attribute is that atom.
int fea_is(term* feas, int attr, int atom);
// A new pair (attr . value).
term* create_fea(sgh* g, int attr, term* value);
// Sets the value of the node's pair (shared pairs change everywhere), or
// pushes a new pair on the front of its features when it has none.
void set_fea(sgh* g, tnode* n, int attr, term* value);
// The list's pair, its value replaced when value is not null; a new pair
// (not put into the list) when the list has none.
term* own_fea(sgh* g, int attr, term* feas, term* value);
// The list's pair, to be shared: value set when not null and the pair's
// value is null (in the Spanish-source library also over Gender mf and
// Number sgpl); a new pair when the list has none.
term* share_fea(sgh* g, int attr, term* feas, term* value);
// A copy of the list without the first pair of the attribute (the list
// itself when it has none).
term* kill_fea(sgh* g, term* feas, int attr);
// kill_fea when value is null or equals the pair's value; else the list.
term* del_fea(sgh* g, term* feas, int attr, term* value);
// Pushes the pair on the front of the node's features.
void push_fea(sgh* g, tnode* n, term* pair);

// ---- Target features of a node ----

// The node's new feature list, from its source phrase and its place in the
// tree; agree is the mother's list (or null). Asks the target module's
// fea_default and passes the result through its lang_features hook.
term* target_features(sgh* g, list* topcell, tnode* n, term* agree);
// Splits reflexive pronouns (the lex_reflexive word) off verb terms
// (X :: Y ...) into a new nobj node before the verb.
void adjust_refl(sgh* g, list* nodes);
// The first ptcl daughter right of each verb (not in vadv) gets IsZero T.
void clear_ptcls(sgh* g, list* topcell);
// Compound-case repair, then the noun-phrase features Definite and WK_ST
// shared down each noun phrase, from the root.
void add_features(sgh* g, list* topcell);
// Rebuilds every node's list in the fixed attribute order (first pair per
// ordered attribute), then the other pairs reversed; pairs stay shared.
void sort_features(sgh* g, list* nodes);

// ---- Transfer actions ----

// Bottom-up over the subtree of the cell's node: daughters first, then the
// node; each node's actions are applied once and emptied.
void do_nl_actions(sgh* g, list* topcell, list* cell);
// Applies node n's actions to the nodes they are meant for.
void do_actions(sgh* g, list* topcell, tnode* n);
// change_node on t; for del also on every node below t.
void make_change(sgh* g, list* topcell, term* action, tnode* t, tnode* n);
// Carries out one action of node m (or none) on target t.
void change_node(sgh* g, tnode* t, tnode* m, term* action);
// 1 when the action must wait for the other conjunct of a coordination.
int conflict(sgh* g, tnode* t, tnode* m, term* action);
// Condition atom c of an if action: t's source fills its slot with option
// c, or its head citation form is c's name, or c is infto and t's source
// phrase has infto.
int tst_src(sgh* g, tnode* t, int c);

// ---- Agreement repairs (the fix_fea_share hook) ----

// The default hook: fix_preps only.
void x_fix_fea_share(sgh* g, list* nodes);
// The Romance-target hook: every repair below, as the target asks.
void roman_fix_fea(sgh* g, list* nodes);
void fix_NG(sgh* g, list* nodes);
void fix_preps(sgh* g, list* nodes);
void fix_vb_pron(sgh* g, list* nodes);
void fix_vb_noun(sgh* g, list* nodes);
void fix_ven_compl(sgh* g, list* nodes);
void fix_pron_of(sgh* g, list* nodes);
// The node and its daughters holding the node's current value take the
// pair shared from srcfeas.
void repl_share_fea(sgh* g, tnode* n, term* srcfeas, int attr);
// Sets attr to the pair on the node and its descendants, prepositions below
// it excepted.
void repl_tree_fea(sgh* g, tnode* n, int attr, term* pair);
// 1 when a daughter in nobj or nprep is "of" over a noun that is neither a
// pronoun nor wh.
int has_of_noun(sgh* g, tnode* n);

}  // namespace qx
