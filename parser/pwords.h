// Word phrases of a segment, multiwords, names and capitalisation tests:
// what the parse driver calls between tokenising a segment and building
// its chart, and the capital tests the grammar's name rules share.
#pragma once

#include "base/list.h"
#include "base/types.h"

namespace qx {

struct phrase;
struct wordframe;

// One attachment statistic of a word frame (its statistics list): how
// often the word filled the slot with the option under that head.
struct wfstat {
  int slotat;
  st opt;       // option name (or a word)
  st hcit;      // head citation form
  float value;  // count x the statistics weight
  wfstat* next;
};

// ---- Word analysis of a segment (parse driver steps).
// Gives every word 1..N its word phrases (analyses, markup readings,
// fallbacks); records unknown words. In the vocabulary mode only counts.
void wordanal(sgh* g);
// Adds the support-word readings of every word.
void supwords(sgh* g);
// Treebank filter, attachment statistics and word weights, after buildmw.
void lexstats(sgh* g);

// ---- Word phrases of a segment.
// Files P at its right boundary unless an equal phrase is there (with
// chklexdup); answers the new node, or nonzero when it was a duplicate.
intptr_t addwphrase(sgh* g, phrase* p);
#ifdef QX_SRC_ES
// 1 when P is a year noun phrase (may add tma).
int yearnp(sgh* g, phrase* p);
// Extra terms from the word-ontology lexicon; 1.
int addwordont(sgh* g, phrase* p);
// Files the clitic readings of verb word phrase V for the groups G,
// numbering clitic words from *nextid.
void fillclitics(sgh* g, phrase* v, term* groups, int* nextid);
#endif

// ---- Multiwords.
// Longest match, compounds, names and capitals over the word phrases.
// 1; 0 in the two corpus-statistics modes.
int buildmw(sgh* g);

// ---- Names.
int humnames(sgh* g);
int badpropph(sgh* g, const phrase* p, int pos, phrase* const* names);
int badpropnize(sgh* g, int p);

// ---- Capitalisation tests.
int capword(cst text);
int ltcapped(cst text);
int txokay(sgh* g, cst s, int flag);
int caphead(const phrase* p);
int upprpn(sgh* g, const phrase* p);
int abbrevph(sgh* g, const phrase* p);
int Headucpos(sgh* g, const phrase* p, int pos);
int Headlcpos(sgh* g, const phrase* p, int pos);
int haswpcnoun(sgh* g, int p);
int okcapel(sgh* g, int p, st* out);
int okmidcaps(sgh* g, int q, cst* sep);
int okmidlcaps(sgh* g, int q, cst little, cst* sep);
int okprecaps(sgh* g, int p, int* out);
int capwf(sgh* g, const wordframe* w);
int iscapped(sgh* g, const phrase* x);
int capph(sgh* g, const phrase* p, int* words, int* caps);
// The little words that may stand uncapitalised inside a name.
star name_littlewords();

}  // namespace qx
