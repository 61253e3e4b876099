// The steps of the multiword builder that live in their own files.
#pragma once

#include "base/types.h"

namespace qx {

// Longest match: the longest phrase starting at each boundary hides the
// word phrases that start inside it; with sepmw a separable multiword
// ("sepmw") keeps the single words beside it.
void mwlongest(sgh* g, int sepmw);
// Proper-noun conversion of capitalised words.
void propnconvert(sgh* g);
// Drops capitalised readings of lower-case words inside a sentence.
void midcaps(sgh* g);
// Joins runs of capitalised proper nouns (capprop) or nouns (capng).
void capnames(sgh* g);
void capnoungroups(sgh* g);
// Corpus statistics: capitalised sequences and unknown words; 0.
int capseqs(sgh* g);
int unknownwords(sgh* g);

}  // namespace qx
