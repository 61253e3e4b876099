// The English slot fillers, one per slot of the filler table (setup.cpp),
// each with the parser's filler signature.
#pragma once

#include "parser/parser.h"

namespace qx {

// Subjects and objects.
FillSig subjfun, objfun, iobjfun;
// Complements of verbs, clauses and prepositions.
FillSig compfun, predfun, auxcompfun, objprepfun, sccompfun, tocompfun, subinfcompfun, forcompfun, thatcompfun,
    vextrafun;
// Verb adjuncts.
FillSig vadvfun, vprepfun, vsubconjfun, vnfvpfun, vfvpfun, vfortofun, vcommentfun, vsothatfun, vadjpfun, vvocfun,
    vadjfun, vdetfun, vnounfun, vrelfun, advinffun;
// Noun premodifiers, appositions and identifiers.
FillSig nidfun, nadvfun, ndetfun, nadjfun, nnounfun, npossfun, nperfun, npropfun, napposfun;
// Noun postmodifiers and complements.
FillSig nobjfun, nadjpfun, nprepfun, nrelfun, nrelafun, nnfvpfun, nsubconjfun, ncomparfun;
// Adjectives and adverbs.
FillSig aobjfun, avobjfun, forsubjfun, adjprefun, anounfun, adjpostfun, asothatfun, acomparfun, aprepfun, arelfun,
    advprefun, advpostfun, avsothatfun, avcomparfun, padvfun, scadvfun, toadvfun;

}  // namespace qx
