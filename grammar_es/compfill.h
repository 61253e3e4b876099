// Fillers of the complements of function words: the clause after "que", a
// forto construction, the infinitive marker or a subordinating conjunction,
// and the object of a preposition.
#pragma once

#include "parser/parser.h"

namespace qx {

FillSig thatcompfun;
FillSig forcompfun;
FillSig tocompfun;
FillSig subinfcompfun;
FillSig sccompfun;
// The object of a preposition; an article joined to the preposition ("del")
// becomes the object's determiner.
FillSig objprepfun;

}  // namespace qx
