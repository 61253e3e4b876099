// Fillers of the adverb slots of prepositions, subordinators and the
// infinitive marker ("justo antes de", "justo cuando").
#pragma once

#include "parser/parser.h"

namespace qx {

FillSig padvfun;
FillSig scadvfun;
FillSig toadvfun;

}  // namespace qx
