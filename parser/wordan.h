// Steps of the word analysis that live in their own files.
#pragma once

#include "base/types.h"

namespace qx {

struct token;
struct phrase;

// An analyser of one word: stem, term, stem, term ...
using analyser = list* (*)(sgh* g, int pos, cst word);

// Files a word phrase whose right boundary lies on the chart (0..99).
void addon(sgh* g, phrase* p);
// The readings of word n from its analyses (compound analyses are set
// aside; clitic readings numbered from the chart's next free id).
void wordreadings(sgh* g, int n, token* t, list* an);
// The readings of word n, a name marked up in the input: from its "lex",
// "sem" or "type" attribute (the analyses from `an`), else one proper-noun
// reading.
void markupname(sgh* g, int n, token* t, analyser an);

}  // namespace qx
