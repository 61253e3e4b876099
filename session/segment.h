// Segmenter: cuts the next segment (normally one sentence) from the
// session's input as a list of tokens (at most 100 in the Spanish-source
// library), writing untranslated stretches straight to the output, then
// rejoins and splits words.
#pragma once

#include "base/types.h"

namespace qx {

struct token;

inline constexpr int kMaxSegTokens = 100;

// The next segment's tokens (null for none). *count receives its length;
// *boundary is 1 until a token joins or a structural tag, closing mark or
// closing display tag ends the segment. strflag is passed to the tokenizer.
// Tokens past the 100-token cut, and a token that a stop left unread, are
// kept and start the following segment(s), so no input is dropped.
list* getsegment(sgh* g, int strflag, wchar_t* linestart, wchar_t** pos, int* count, int* boundary);

// Every token of a string, without segment rules or splits; null for "".
list* Tokenize(sgh* g, cst s);

// Cuts a token's word at its first apostrophe form: *left and *lcleft the
// parts before it (new strings), *right just after it inside lcword.
int aposplit(sgh* g, const token* t, st* left, st* lcleft, cst* right);

// 1 when morphology knows the word; storage used by the analysis is given
// back.
int inmorph(sgh* g, cst word);

// Text the driver writes before the next segment ("" when none), and its
// special-token id. Taking it empties it.
cst pending_text(sgh* g, int* id);
void clear_pending(sgh* g);

// Nonzero while tokens held back from the last segment wait for the next
// one: 2 when tokens past the 100-token cut wait, 1 for a read-ahead token.
int segment_held(sgh* g);

// The final pass over a gathered segment: substitutions, inline-markup
// joins, hyphen and slash splits, contractions (segsplit.cpp).
list* segfinal(sgh* g, list* toks);

}  // namespace qx
