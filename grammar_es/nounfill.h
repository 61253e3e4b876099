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
// Adjectives, postposed phrases, nouns and comparisons beside a noun.
FillSig nadjfun;
FillSig nadjpfun;
FillSig nnounfun;
FillSig ncomparfun;
// Relative clauses, with and without a relative word.
FillSig nrelfun;
FillSig nrelafun;
// Prepositional phrases, non-finite clauses, premodifying adverbs,
// subordinate clauses and the noun's object.
FillSig nprepfun;
FillSig nnfvpfun;
FillSig nadvfun;
FillSig nsubconjfun;
FillSig nobjfun;

}  // namespace qx
