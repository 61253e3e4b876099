// Build-time checks of a pair's text lexicons before they are compiled.
#pragma once

#include "base/types.h"

namespace qx {

// Checks the pair's source lexicon (".../esen/esens.lx") and transfer
// lexicon (".../esen/esent.lx") among the files: every sense reads as a term, and every
// transfer part reads and names a sense of its word in the source lexicon
// (when the source lexicon names its senses). Reports each fault with its
// file and line on stderr; 1 when there is none.
int checkpair(sgh* g, int nfiles, char** files);

// Checks that the Spanish generator can inflect every noun, adjective and
// verb target of the English-to-Spanish transfer lexicon among the files:
// by the class the entry gives (Paradigm), else by a class of the Spanish
// lexicon (its mor_code classes) or of the function-word list, else by the
// generator's own tables of irregular words. Reports each target it cannot
// inflect with its file and line on stderr; 1 when there is none.
int checkinflect(sgh* g, int nfiles, char** files, const char* eslexicon, const char* funcwords);

}  // namespace qx
