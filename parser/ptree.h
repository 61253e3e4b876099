// Showing a parse: the external parse tree (sgph nodes of plain strings),
// display trees with ready-made labels, the tree printers (indented, box,
// XML, LaTeX), the bracketed and logical forms, the token-parse mode, the
// net dump and Penn Treebank tags. Everything is made in the session's bump
// regions: strings in stStorage, records and lists in ptStorage.
#pragma once

#include <cstdio>
#include <string>

#include "base/records.h"
#include "base/types.h"

namespace qx {

struct token;
struct span;

// ---- External parse tree and display trees (ptree.cpp).

// Id pair of the frame-filler pass: a word id and the node made for it.
struct idsgph {
  int wid;
  sgph* node;
};
idsgph* mkidsgph(sgh* g, int wid, sgph* node);

// The external tree of a parse (complete or incomplete) as filler of `top`
// with option `nop`, its frame fillers filled.
sgph* ph_sgph(sgh* g, phrase* p);
// One node and, recursively, its daughters; each node made is pushed onto *ids.
sgph* ph_sgph1(sgh* g, sgph* mother, int slotat, int optat, phrase* p, list** ids);
// Feature names of a phrase: its feature text cut at blanks, "cord" for a
// coordinated phrase, then the text of each distinct extra term.
list* phflist(sgh* g, phrase* p);
// Fills the frame fillers of the node and of all its daughters; nothing for
// a null node or phrase.
void do_sframes(sgh* g, phrase* p, sgph* s, list* ids);

// Display tree of an external tree, labels composed from the SG flags.
tree* mksgphtree(sgh* g, sgph* s);
// Display tree of the filler of m; the flag shows m's filler features
// instead of the phrase's own. The mother word id is only handed down.
tree* mkdisptree(sgh* g, mod* m, int motherwid, int modfeas);
// The word passed through sconvert.
st cconsense(sgh* g, sgph* s);
st consense(sgh* g, wordframe* w);

// ---- Tree display formats (ptdisplay.cpp). All print to the session output.

// Display modes: 0 ascii, 1 vm, 2 os2, 4 latex, 5-7 pslatex styles, 8 tbank.
int dispmode(sgh* g);
int setdisp(sgh* g, cst name);  // 1 for a known name, else 0 and unchanged
// Box-drawing entries (two columns each; LaTeX macro names in mode 4).
cst boxchar(int mode, int pos);
cst Horizontal(sgh* g);
cst vertical(sgh* g);
cst corner(sgh* g, int kind);
cst cross(sgh* g, int joint);

int showtree(sgh* g, tree* t);
// Display of an external tree or of a phrase; both give back the storage
// the display used.
int showsgph(sgh* g, sgph* s);
int showphrase(sgh* g, phrase* p, int modfeas);
int Prtree(sgh* g, tree* t, int indent);
int prtrees(sgh* g, list* trees, int indent);
int boxtree(sgh* g, tree* t);
int treedepth(const tree* t);
int tagtree(sgh* g, tree* t, int indent);
int tagtrees(sgh* g, list* trees, int indent);
int pslatextree(sgh* g, tree* t, int style);
// Writes a single-line display (line ends as "\n") to f as lines between
// rules. f stays open: the caller owns it.
int plinesyn(sgh* g, cst text, FILE* f);
// A term as an indented outline.
int ptmtree(sgh* g, const term* t, int indent);

// Text escapes for the XML and LaTeX forms: s appended to o.
void xmlesc(std::wstring& o, cst s);
void texesc(std::wstring& o, cst s);

// ---- Bracketed and logical forms, token parse, net dump (ptout.cpp).

// Appends "[feature word daughters...]" to the open string of stStorage
// (the caller terminates it); brktrees puts a blank before each tree.
void brktree1(sgh* g, tree* t);
void brktrees(sgh* g, list* trees);
// Prints the five tables of the parse net.
int shownet(sgh* g);
// Makes s the segment's first sgph, collects it under colsgphs and hands
// it to the session's sgph hook under dosgph.
void publish_sgph(sgh* g, sgph* s);

#ifdef QX_SRC_ES
// Logical form: one predication (citation form, word id, frame arguments,
// conjuncts, adjunct mother) per content word, in surface order.
term* dolf(sgh* g, phrase* p);
term* dolfs(sgh* g, list* mods);
int showlf(sgh* g, const term* lf);
// Citation forms of every word of the phrase tree (null for null).
list* phwords(sgh* g, phrase* p);
void phwords1(sgh* g, phrase* p, list** out);
// Token-parse mode: one Penn-tagged node per token under a root, published
// like a parse; showwordno and predargs are switched off.
void dotokparse(sgh* g, st text, list* tokens);
sgph* tok_sgph(sgh* g, token* t, int n);
#endif

}  // namespace qx
