// Lexical transfer: the walk that gives every target node its term from the
// transfer lexicons (tlex.cpp), the reading of transfer entries with their
// if/else chains and variables (tentry.cpp), affixed words and the source
// word's capitalisation (tfix.cpp), and the target-choice conditions that
// guard an entry's groups (tcond.cpp, tcondx.cpp).
//
// Everything made here lives in the session's pointer and string storage
// for one segment. Lexicons are only read.
#pragma once

#include "base/types.h"

namespace qx {

struct phrase;
struct tnode;

inline constexpr int kFixLen = 16;  // prefix and suffix: 15 characters and the end

// The outcome of looking up one node.
struct transres {
  int unfound;             // no transfer entry applied
  struct term* term;       // the chosen target term
  st sense;                // copied to the node's sense; "" when made
  wchar_t prefix[kFixLen]; // affixed source word: prefix texts, each followed by "+"
  wchar_t suffix[kFixLen]; // its suffix texts, innermost first
  struct term* foundsense; // innermost sense of an affixed word, or null
  struct term* actions;    // the entry's actions, last item first, then deletions from its condition
  struct term* xfeatures;  // the members of the entry's xf lists, last first
};

// A new result in ptStorage, set as inittrans(all empty) does.
transres* mktransres(sgh* g);
// unfound 0, term t, sense "", no affixes, no found sense, xf and actions.
void inittrans(sgh* g, transres* r, struct term* t, struct term* xf, struct term* actions);

// ---- The walk (tlex.cpp) ----
// Lexical transfer of node and, depth first, its daughters: target
// features (mother features mfeas), then the term. 1, or 0 when the
// session's storage ran out (the walk stops there).
int tran(sgh* g, phrase* ph, struct term* mfeas, tnode* node, list* topcell);
// Fills the node's term, xfeatures, unfound, capcode, sense and actions.
void tranword(sgh* g, tnode* node);
// Fills r for the node: own transfer part, numbers and dates, the transfer
// lexicons in order, else unfound with the source word as a string.
void lookup(sgh* g, tnode* node, transres* r);
// Number kind of a sense term s of phrase ph: the atom num, lnum, olnum,
// date, special ..., or -1.
int get_num_type(sgh* g, phrase* ph, struct term* s);

// ---- Transfer entries (tentry.cpp) ----
// The group TERM ITEM ... of the entry text (after its sense term) that
// applies to ph, or null; a chosen condition's deletions stay in r->actions.
struct term* get_targ_list(sgh* g, phrase* ph, cst text, transres* r);
// first (when not null) and the terms read from *text up to its end or the
// next if / else, as a list; *text is left at that keyword.
struct term* make_tlist(sgh* g, phrase* ph, struct term* first, cst* text);
// The group chosen by a chain whose keyword kw (the atom if or else) was
// just read from *text; null when no condition holds and there is no else.
struct term* make_if_tlist(sgh* g, phrase* ph, int kw, cst* text, transres* r);
// The sense text that an entry part's first term names ("" when none).
st part_sense(sgh* g, struct term* t);
// Target term for variable var (v1, v2 ...) of ph's sense term; var itself
// when the sense term has no such element.
struct term* tlookup(sgh* g, phrase* ph, struct term* var);
// t with every variable replaced by tlookup, the rest copied.
struct term* subst_vars(sgh* g, phrase* ph, struct term* t);
// Of the entry parts (strings), the unconditional or else target of the
// first part whose sense is sense's text (first letter lower-cased); null.
struct term* default_target(sgh* g, list* parts, struct term* sense);
// Compound chains regrouped to the right around +, : and ++:
// (a + b + c) becomes (a + (b + c)); other terms rebuilt element-wise.
struct term* regroup_term(sgh* g, struct term* t);

// ---- Affixes and capitals (tfix.cpp) ----
// Capitalisation code of ph's head word: 0 none, 1 initial, 2 mixed,
// 3 all capitals; initial set at the start of the sentence.
int cap_info(sgh* g, phrase* ph, int initial);
// Affix analysis of the head's sense term: sets r's prefix, suffix and
// found sense; *sense the found sense's text, *base the base of the key.
void xtrct_fx(sgh* g, phrase* ph, st* sense, st* base, transres* r);
// Rebuilds an affixed word's term around its transferred base.
void prepare_fixes(sgh* g, tnode* node, struct term* foundsense);

// ---- Target-choice conditions (tcond.cpp, tcondx.cpp) ----
// All answer 1 or 0; r collects the (del W) and (del1 W) pushes.
// Every element of (slts E ...) or (cond E ...) holds.
int sltst_met(sgh* g, phrase* p, struct term* cond, transres* r);
// (sa X): the subject-area test; anything else through sltst.
int test_met(sgh* g, phrase* p, struct term* cond, transres* r);
int sltst(sgh* g, phrase* p, struct term* e, transres* r);
// Tests matched against the frame from the last to the first.
int sltst_list(sgh* g, phrase* p, struct term* tests, transres* r);
// Test t on filler f of slot s (atom or -1) with option o, head h.
int slot_match(sgh* g, phrase* h, phrase* f, int s, int o, struct term* t, transres* r);
// Test t on the object of the preposition phrase f.
int obj_match(sgh* g, phrase* h, phrase* f, struct term* t, transres* r);
// p is the object of a verb in q's subtree (and t's second element holds).
int vobj_tst(sgh* g, phrase* p, phrase* q, struct term* t, transres* r);
// A path (pth STEP ...) or (spth STEP ...) from ph.
int path_tst(sgh* g, phrase* ph, struct term* t, transres* r);
// Test t with deletion atom d (del or del1) pushed for what matched.
int del_match(sgh* g, phrase* p, phrase* f, int s, int o, int d, struct term* t, transres* r);
// Part of speech and features of f: l is the list after fea.
int fea_match(sgh* g, phrase* f, struct term* l);
int sa_test(sgh* g, struct term* e);
int ulx_sa_test(sgh* g, struct term* e);
int ulx_isa_test(sgh* g, phrase* f, struct term* e);
int ulx_obj_test(sgh* g, phrase* h, phrase* f, struct term* e, transres* r);
// Isa of f and the name, or f's head word text is the name.
int strong_isa(sgh* g, phrase* f, cst name);
// Condition rewriting: each ^ X becomes (^ X); each A & B becomes (A & B).
struct term* bind_not(sgh* g, struct term* t);
struct term* bind_and(sgh* g, struct term* t);

}  // namespace qx
