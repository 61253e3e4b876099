// Punctuation, quotation and conjunction predicates. Punctuation and markup
// never become words; the chart keeps, for each boundary b, the non-word
// tokens between word b and word b+1, and these tests read them. All are
// read-only and answer 1 or 0; boundaries above 99 answer 0.
#pragma once

#include "base/records.h"

namespace qx {

// ---- The segment ----
int isqseg(sgh* g);   // a question ("¿...?" in Spanish)
int isexseg(sgh* g);  // an exclamation

// ---- Tokens around and inside a phrase ----
int Lbpunc(sgh* g, int id, const phrase* p);
int Rbpunc(sgh* g, int id, const phrase* p);
int Puncin(sgh* g, int id, const phrase* p);  // after an inner position with readings
int Puncfree(sgh* g, const phrase* p);
int Commafree(sgh* g, const phrase* p);
int Rquoted(sgh* g, const phrase* p);
int Npuncid(sgh* g, int b, int id);
int Npunct(sgh* g, int b, int type);
int Npuncw(sgh* g, int b, cst text);
int Npuncspw(sgh* g, int b, cst text);  // the text with its leading white space
int Npuncrbd(sgh* g, int b);            // the end, or a comma, semicolon or closing bracket
int nonsppunc(sgh* g, int b, int id);   // one unspaced token between two words

// ---- Between a head and one of its modifiers ----
int Lpuncfree(sgh* g, const phrase* h, const phrase* m);
int Rpuncfree(sgh* g, const phrase* h, const phrase* m);
int Lcommafree(sgh* g, const phrase* h, const phrase* m);
int Rcommafree(sgh* g, const phrase* h, const phrase* m);

// ---- Quotation ----
// Words lb+1..rb are enclosed in matching quotes.
int NQuoted(sgh* g, int lb, int rb);
int Quoted(sgh* g, const phrase* p);
int CQuoted(sgh* g, const phrase* p);  // quoted, or a coordination of quoted conjuncts
int QuoteIn(sgh* g, const phrase* p);
int Lbalquoted(sgh* g, const phrase* p);  // 0 only for an unbalanced opening quote
int Badquoted(sgh* g, const phrase* p);
int RBadquoted(sgh* g, const phrase* p);
int okcoloncoord(sgh* g, const phrase* l, const phrase* r);
int semiqtn(sgh* g, const phrase* p);
int mkqtphrase(sgh* g, const phrase* p);

// ---- Coordinated phrases ----
// The conjunction word that really joins a coordination (*w its citation).
int Realconj(sgh* g, const phrase* p, st* w);
int Hasrealconj(sgh* g, const phrase* p);
int apposph(sgh* g, const phrase* p);
int allpf(sgh* g, const phrase* p, int pos, int f);
int Allconjpf(sgh* g, const phrase* p, int pos, int f);

}  // namespace qx
