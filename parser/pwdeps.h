// Operations of the morphology, the phrase tests and the grammar module
// that the word-phrase and multiword code calls, as their owners name them.
// Stand-ins (pwstand.cpp) answer until the owners' definitions are built.
#pragma once

#include <cstddef>

#include "base/types.h"
#include "morph/wordphrase.h"

namespace qx {

struct phrase;
struct token;

// Morphology and word phrases.
list* morph(sgh* g, int pos, cst word);
list* supmorph(sgh* g, int pos, cst word);

// Grammar module.
int clfill(sgh* g, int kind, phrase* verb, phrase* clitic, phrase** out, int* placed);
void litnum(sgh* g);
void sgdates(sgh* g);
void conames(sgh* g);
int ishumtitle(sgh* g, cst word);

// The parse net's treebank part of speech of word n; -1 when none.
int tbpos(sgh* g, int n);

// The session layer's word log (appends n bytes under its lock).
void WordlogWrite(const void* text, size_t n);

}  // namespace qx
