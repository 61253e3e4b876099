// Fillers of the noun's determiner and modifier slots.
#pragma once

#include "parser/parser.h"

namespace qx {

FillSig ndetfun;
// Rate phrase after a number or measure ("diez euros la hora").
FillSig nperfun;
// Possessive marker after a noun.
FillSig npossfun;
// Name, number or infinitive after a noun.
FillSig npropfun;
// Name or identifier complement ("el río Amazonas").
FillSig nidfun;

}  // namespace qx
