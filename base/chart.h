// The per-segment word chart in the session handle: what the parser files
// by word position before it asks for word phrases, and what the
// word-phrase builder reads back (neighbouring tokens, punctuation, markup,
// the word phrases already made). The parser fills it; nothing here owns
// the lists, which live in ptStorage and die with the segment.
#pragma once

#include "base/types.h"

namespace qx {

struct token;

// Positions 0..99: words are 1..N (N at most 99), boundary b is the point
// after word b.
inline constexpr int kChartPos = 100;

struct Chart {
  int nwords;                 // N
  int lastpunct;              // special-token id of the segment's final punctuation
  int lcseg;                  // lower-case-word flag of the multiword stage
  token* wtok[kChartPos];     // the token of word n
  list* after[kChartPos];     // non-word tokens between word b and b+1, in text order
  list* omarkup[kChartPos];   // markup open at word n
  list* wphs[kChartPos];      // word phrases whose right boundary is n, in order added
  list* cmarkup[kChartPos];   // closing markup that belongs after word n
  list* morl[kChartPos];      // compound analyses of word n: stem, term, stem, term ...
  int capsw;                  // capitals switch: too many capitalised words
  int nextid;                 // next free word id for clitic words (from N + 101)
  list* unknown;              // tokens of the words nothing analysed (under rvk)
  list* senfeas;              // sense name, feature text, ... (wplexfea), newest first
};

// Empties the chart; the per-segment reset calls it, since every list in
// it points into the temporary storage.
void clear_chart(sgh* g);

}  // namespace qx
