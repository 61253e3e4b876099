// Fillers of the adjective's and the adverb's slots: premodifiers ("muy",
// "más", "el"), measure nouns ("tres años mayor"), comparison and result
// clauses ("más alto que Juan"), prepositional complements, and the
// complement slots aobj and avobj.
#pragma once

#include "parser/parser.h"

namespace qx {

FillSig adjprefun;
FillSig anounfun;
FillSig adjpostfun;
FillSig asothatfun;
FillSig acomparfun;
FillSig aprepfun;
FillSig aobjfun;
FillSig advprefun;
FillSig advpostfun;
FillSig advinffun;
FillSig avsothatfun;
FillSig avcomparfun;
FillSig avobjfun;

}  // namespace qx
