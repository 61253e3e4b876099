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

// Tree building. All allocate in ptStorage and never fail.
// The subtree of ph filling slot under mother: *node its root, *nodes its
// node list in preorder (a node, then its left subtrees, then its right
// ones); daughters in surface order. Always 1.
int create_tnl(sgh* g, tnode* mother, int slot, phrase* ph, tnode** node, list** nodes);
// One subtree per mod record, in list order: *daughters their roots, *nodes
// their node lists joined. Always 1.
int tran_tnl(sgh* g, tnode* mother, list* mods, list** daughters, list** nodes);
// A node with these fields; the others 0 and sense "".
tnode* mktnode(sgh* g, int position, struct term* t, struct term* xfeatures, struct term* features,
               tnode* mother, int slot, int done, list* lsticky, list* rsticky, phrase* source);
// The cell whose node fills `top`; the list itself when none does.
list* nl_top(list* nodes);
int get_lev(sgh* g, int slot);  // the atom indep for slot top, else dep
// The phrase governing ph in the parse net, passing over coordinations;
// null when the mother is outside the net.
phrase* get_noncoord_mom(sgh* g, phrase* ph);
// Puts x into y's daughters just before y, and into the node list before
// the cell of y's next daughter (after the daughter before x when y has
// none after itself); x stays out of the list when that cell is missing.
void insert_child(sgh* g, list* nodes, tnode* x, tnode* y);
// Pushes an orphan mark for tok on the language block's orphan list.
void add_orphan(sgh* g, token* tok, tnode* node);
orphmark* mkmrkorph(sgh* g, token* tok, tnode* node, int pos);
// Sets the trailing punctuation of the nodes of words 1..N-1: the tokens
// after the word that are not grammatical punctuation and that the tree
// does not already write.
void restore_puncs(sgh* g, list* topcell);
// Punctuation the target writes by its own grammar (a comma, semicolon,
// bracket, apostrophe or double quote; "-" after a word).
int gramm_punc(const token* t, int wordpos);
// The tree writes the token already: as a node's source word or in a
// node's markup, at the node or below it.
int punc_found(sgh* g, const token* t, tnode* n);

// Tree queries.
tnode* gettnode(int position, list* nodes);  // the first node there, or null
// The node of the filler of the first slot of a verb node's source frame
// (for a coordination, of its first conjunct); null when there is none.
tnode* get_fill1_node(sgh* g, list* nodes, tnode* node);
// That node's features, or dflt.
struct term* get_subj_feas(sgh* g, list* nodes, tnode* node, struct term* dflt);
// 1 when the node or, through verb mothers, an ancestor fills nrela.
int has_nrela(sgh* g, tnode* node);
// Markup is recognised again by its span; tok_member asks for the record.
int same_mrk(const token* a, const token* b);
int on_markup(const token* tok, list* toks);
int mrk_member(list* cell, list* toks);
int tok_member(const token* tok, list* toks);

}  // namespace qx
