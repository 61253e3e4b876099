// Special words and symbols: the special-word tables read from the
// language's "toks.lx" file, the special-symbol and enumerator recognisers,
// the number and word tests and the session's word substitutions.
#pragma once

#include "base/sort.h"
#include "base/types.h"

namespace qx {

// The special-word file of the source language ("estoks.lx" / "entoks.lx").
cstr specfilename();

// Adds heap copies of the words (array ended by an empty string) and sorts
// the tables. 0 with error bit 1 and a message when memory runs out.
int adspecwords(sgh* g, const wchar_t* const* words);
// Reads a special-word file (one word per line) along the data path.
int adspecfile(sgh* g, cstr fname);
// The word is in the special-word table of its kind.
int isspecword(sgh* g, cst word);
// The longest special word that begins text, with its length.
int lookspec(sgh* g, cst text, int* len);

// Installs a substitution table (array ended by an empty "from").
int initsubst(sgh* g, const StSt* pairs);
// Replaces word and lcword of every token whose lcword is a "from".
void wdsubsts(sgh* g, list* toks);

// Recognisers at the start of text.
int specsymbol(sgh* g, cst text, int* len, int* sep);
int specasymbol(sgh* g, cst text, int* len);
int enumsymbol(sgh* g, cst text, int* len);
// The enumerator form alone, without the subject-area gate of enumsymbol.
int enumform(cst text, int* len);
int okblksnum(cst text);

// Character and string classes.
int natlet(sgh* g, wchar_t c);
int natlet0(sgh* g, wchar_t c);
int iswordst(sgh* g, cst s);
int isnumst(sgh* g, cst s);
// ) ] } : < & ' " ` and the Latin-1 quote characters: a mark that closes.
int isclosechr(wchar_t c);

}  // namespace qx
