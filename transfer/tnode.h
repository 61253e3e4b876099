// The target tree: one tnode per phrase of the chosen parse, the node list
// that travels with it (every node in preorder), orphan marks, and the small
// tree queries that transfer, the transformations and output share.
//
// Nodes live in the session's pointer storage for one segment and are never
// freed singly. Deletion never unlinks a node: a deleted word gets IsZero T.
#pragma once

#include "base/types.h"

namespace qx {

struct phrase;
struct token;

struct tnode {
  int position;        // source head word (1..N); above N+1 for a generated node;
                       // conjunction position + 100 for a coordination
  int slot;            // slot atom filled in the mother; `top` for the root
  int capcode;         // 0 none, 1 initial capital, 2 mixed, 3 all capitals
  int quotecap;        // output: an opening quote or bracket came just before
  int unfound;         // the transfer lexicons had no entry
  struct term* term;   // target term; inflection replaces it by the form
  struct term* features;   // target features: (attribute . value) pairs, shareable
  struct term* xfeatures;  // transfer features: the entry's xf members, then later records
  struct term* translist;  // transformation names (caddtrans / cdeletetrans)
  tnode* mother;       // null for the root
  list* daughters;     // surface order, the node itself at its own place
  int done;            // a transformation was applied here
  st sense;            // surface string; "" when made
  struct term* actions;    // the chosen entry's transfer actions
  int printable;       // print_target: 1 for the nodes that are written
  list* lsticky;       // markup tokens open at the head word
  list* rsticky;       // markup tokens recorded after the head word
  list* puncs;         // trailing punctuation strings (restore_puncs)
  phrase* source;      // source phrase; null for generated nodes
};

// A markup token taken off a node because it does not balance there.
struct orphmark {
  token* tok;
  tnode* node;
  int pos;  // the node's source head word, 100 without a source phrase
};

// Tree building.
int create_tnl(sgh* g, tnode* mother, int slot, phrase* ph, tnode** node, list** nodes);
int tran_tnl(sgh* g, tnode* mother, list* mods, list** daughters, list** nodes);
tnode* mktnode(sgh* g, int position, struct term* t, struct term* xfeatures, struct term* features,
               tnode* mother, int slot, int done, list* lsticky, list* rsticky, phrase* source);
list* nl_top(list* nodes);
int get_lev(sgh* g, int slot);  // the atom indep for slot top, else dep
phrase* get_noncoord_mom(sgh* g, phrase* ph);
void insert_child(sgh* g, list* nodes, tnode* x, tnode* y);
void add_orphan(sgh* g, token* tok, tnode* node);
orphmark* mkmrkorph(sgh* g, token* tok, tnode* node, int pos);
void restore_puncs(sgh* g, list* topcell);

// Tree queries.
tnode* gettnode(int position, list* nodes);
tnode* get_fill1_node(sgh* g, list* nodes, tnode* node);
struct term* get_subj_feas(sgh* g, list* nodes, tnode* node, struct term* dflt);
int has_nrela(sgh* g, tnode* node);
int same_mrk(const token* a, const token* b);
int on_markup(const token* tok, list* toks);
int mrk_member(list* cell, list* toks);
int tok_member(const token* tok, list* toks);

}  // namespace qx
