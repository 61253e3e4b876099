// Morphology module interface as the text-input code sees it: the word
// tests that the segmenter asks before it splits a hyphenated word. The
// morphology subsystem defines these names; until it lands, morph_stub.cpp
// answers them from a short list of known words.
#pragma once

#include "base/types.h"

namespace qx {

// The analysis of a word at a segment position (0: no position), all case
// variants: a flat list stem, sense, stem, sense ...; null when the word has
// none. Nodes in pointer storage, strings in string storage.
list* cmorph(sgh* g, int pos, cst word);

// 1 when the word is one of the language's word-forming prefixes ("anti",
// "pre", ...), compared exactly.
int isprefix(cst word);

}  // namespace qx
