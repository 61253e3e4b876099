// The English multiword recognisers that rewrite a segment's word phrases
// before the parser combines them: number-word runs, date expressions and
// company names; and the left-quote test of the noun fillers.
#pragma once

#include "base/types.h"

namespace qx {

// Joins every run of number words (twenty - one, 3 million, a hundred).
void litnum(sgh* g);
// 1 and the run's last position when a number starts at word p.
int getlnum(sgh* g, int p, int* end);
// Joins date expressions (Monday, May 5, 1999; the 5th of May; May 1999);
// numeric dates (12/25/99) get tma whatever the date switch says.
void sgdates(sgh* g);
// 1 and an integer term 1..12 when the word is a month's name or short form.
int ismonth(sgh* g, cst word, term** month);
// 1 and an integer term 1..31 when the word (or its number term) is a day.
int ismday(sgh* g, cst word, const term* sense, term** day);
// Capitalised words before a company designation become proper nouns.
void conames(sgh* g);
// 1 when the first token after word position b is a left single quote.
int haslsquote(sgh* g, int b);

}  // namespace qx
