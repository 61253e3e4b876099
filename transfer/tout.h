// Target generation after the transformations: the inflection walk that
// turns every node's target term into its word form, and the output of one
// segment's translation with its markup, blanks, capitals and punctuation.
//
// Everything here reads and writes the tree of one segment (transfer/tnode.h)
// in the session's temporary storage. Output passes through the language
// block's 500-character buffer and leaves it through hPrst.
#pragma once

#include "base/types.h"

namespace qx {

struct tnode;
struct token;

// ---- Inflection walk (inflect.cpp) ----

// Inflects every node of the tree under the root in `topcell` (a list cell
// whose value is the root node), in surface order; `surface` is the tree's
// nodes first to last. Always 1.
int inflection(sgh* g, list* topcell, list* surface);
// Replaces one node's term by its word form; `cell` is the node's cell in
// its own daughters list.
void infl(sgh* g, tnode* n, list* cell, list* surface);
// The inflected word of a simple term (the term unchanged when it is not
// to be inflected).
term* mrph(sgh* g, term* t, term* feas, tnode* n, list* cell, list* surface);
// A list of 3 or more elements with its operator chain folded from the left.
term* reduce_sense(sgh* g, tnode* n, term* t, list* cell, list* surface);
// (A OP B) with OP an infix operator, its parts resolved first; (ui X).
term* unembed(sgh* g, tnode* n, term* t, list* cell, list* surface);
term* reduce(sgh* g, tnode* n, term* a, int op, term* b, list* cell, list* surface);
// A and B joined with sep between them (sep null: nothing between) when
// both are atomic, else the list (A OP B).
term* cat_trms(sgh* g, term* a, cst sep, term* b, int op);
// The first five elements of t (missing ones null).
void get_ops(term* t, term* out[5]);
// 1 when the atom pfx or sfx occurs anywhere in t.
int still_pfx(const term* t);
// 1 for a list of three elements whose middle one is an infix operator.
int infix_pair(sgh* g, const term* t);
// 1 when the atom is one of the infix operators // : :+ :: ::: + ++ _ _+.
int is_infix(sgh* g, int atom);

// ---- Output assembly (tout.cpp) ----

// Writes the segment's translation: node list and the tree's nodes in
// surface order, last first. 1.
int print_target(sgh* g, list* nodes, list* lastfirst);
// Writes a node's text; answers the node.
tnode* pr_tnode(sgh* g, tnode* x);
// A node's text with currency links and entities.
void output_node(sgh* g, tnode* x, cst text);
// Text with HTML entities for U+00BA, the euro sign and U+00BF..U+00FF.
void html_out(sgh* g, cst text);
// The text into the buffer (nothing for null).
void output_str(sgh* g, cst text);
void flush_str(sgh* g, cst text, int n);
// Writes the waiting characters (hPrst) and empties the buffer.
void flush_buf(sgh* g);
void clear_buf(sgh* g);
// A node's left (right) markup not held by the neighbour; 1 when written.
int pr_lmarkups(sgh* g, int count, tnode* x, tnode* neighbour);
int pr_rmarkups(sgh* g, int count, tnode* x, tnode* neighbour);
// Markup of a node that is not written.
void pr_sticky(sgh* g, list* marks, list* surface);
// The unfound-word line, straight to the session output.
void pr_unfound(sgh* g);
// Empties the orphan list and detaches unbalanced markup (end of transfer).
void mrk_split(sgh* g, list* topcell);

// ---- Capitals, punctuation and markup placement (tcaps.cpp) ----

// The node's surface string: its sense, else the text of its term (a new
// copy), "???" for a list without an atomic element.
st get_stsense(sgh* g, tnode* x);
// Set the node's sense to its surface string and test it.
int punc_st(sgh* g, tnode* x);      // one of ! ( ) ; " ' , 0
int nsp_punc_st(sgh* g, tnode* x);  // one of ! ) ; , / . 0
int punc_sep(sgh* g, tnode* x);     // starts with ; or ,
int need_space(sgh* g, tnode* x, tnode* prev);
int printable(sgh* g, tnode* x, tnode* lastprintable, tnode* next);
int bad_comma(sgh* g, tnode* x, tnode* prev);
// 0 for an inverted Spanish mark that English output drops.
int valid_es_punc(sgh* g, cst text);
// The written sequence, first to last, of a last-first surface list.
list* make_surface(sgh* g, list* lastfirst);
void cap_sentence(sgh* g, list* seq);
// Title case of the text of a node of capcode 1, in place.
void cap_full(sgh* g, tnode* x, st text);
void do_mrk_split(sgh* g, list* surface);

// Markup texts.
int open_mrk(cst s);
int close_mrk(cst s);
int mrk_match(cst a, cst b);
int balanced(cst open, cst close);

}  // namespace qx
