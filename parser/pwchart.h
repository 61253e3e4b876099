// The chart fields the word-phrase, multiword and name code reads and
// writes, reached through one small set of accessors so that those files
// do not depend on how the parse driver lays its chart out.
#pragma once

#include "base/types.h"

namespace qx {

struct token;
struct phrase;

inline constexpr int kMaxWords = 99;   // words per segment
inline constexpr int kMaxWordId = 299; // last node index of the parse net

// The per-segment word state of the chart (positions 0..99).
struct WordChart {
  int n;                  // word count N
  int lcflag;             // segment is in ordinary mixed case
  int capsw;              // capitals switch
  int nextid;             // next free word id for clitic words
  int ucseg;              // no word of the segment holds a small letter
  token* tok[kMaxWords + 1];
  list* after[kMaxWords + 1];    // tokens between word b and b+1
  list* wph[kMaxWords + 1];      // word phrases by right boundary
  list* morl[kMaxWords + 1];     // compound analyses (stem, term, ...)
  list* omarkup[kMaxWords + 1];
  list* cmarkup[kMaxWords + 1];
};

// The session's word chart; made zero-filled on first use.
WordChart* wchart(sgh* g);
// Releases the session's word chart (session end).
void wchart_free(sgh* g);
// Empties every per-segment field.
void wchart_clear(sgh* g);

inline int cw_n(sgh* g) { return wchart(g)->n; }
// The token of word n, null outside 1..N.
token* cw_tok(sgh* g, int n);
// The tokens after boundary b, null outside 0..99.
list* cw_after(sgh* g, int b);
// The address of the word-phrase list of position n (1..99).
list** cw_wphs(sgh* g, int n);
// The first reading of word n, or null.
phrase* cw_first(sgh* g, int n);

// A reading of word p has part of speech pos and the feature f.
int cw_wordpf(sgh* g, int p, int pos, int f);
// p <= 99 and a token with the special-token id follows position p.
int cw_npuncid(sgh* g, int p, int id);
// The last token just before p (after boundary p->lb) has the id.
int cw_lbpunc(sgh* g, int id, const phrase* p);
// The phrase is enclosed in quotes.
int cw_quoted(sgh* g, const phrase* p);

}  // namespace qx
