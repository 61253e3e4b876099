// Word lists of the source-language grammar that the tokenizer, the
// segmenter and the word-phrase builder consult: abbreviations, particles,
// prepositions and contractions. Each source
// grammar defines these names in its own wordlists.cpp (grammar_es for the
// Spanish-source library, grammar_en for the English-source one), so shared
// code includes only this header.
#pragma once

#include "base/types.h"

namespace qx {

// 1 when the word from `start` up to `end` (exclusive) is an abbreviation
// that keeps its full stop; `after` is the text behind that full stop. With
// a null end the word must end in "." and the part before it counts.
int isabbrev(cst start, cst end, cst after);
// Titles that stand before a name and never end a sentence ("Sr.", "Dra.").
int isprefabbrev(cst word);
// Abbreviations that may end a sentence ("etc.").
int endabbrev(cst word);
// 1 when a word followed by an apostrophe and white space keeps it.
int isapword(cst start, cst end);
int isprepparticle(cst word);
int isadvparticle(cst word);
// Prepositions whose object may be a "que" clause ("a", "de", "en", "con",
// "por"; the frame builder's entry 112), ended by "". Empty in the English
// grammar.
extern const wchar_t* const es_quepreps[];
// The preposition and adverb particles those two test, ended by an empty
// string (the Spanish grammar has none).
extern const wchar_t* const preppart[];
extern const wchar_t* const advpart[];

// Contraction tables, each ended by a row of empty strings.
struct Cntrct2Row {  // right part after an apostrophe -> second word
  cst right, second;
};
struct Cntrct3Row {  // whole word -> first word, second word
  cst word, first, second;
};
struct Cntrct4Row {  // (left part, right part) -> first word, second word
  cst left, right, first, second;
};
extern const Cntrct2Row cntrct2[];
extern const Cntrct3Row cntrct3[];
extern const Cntrct4Row cntrct4[];
// English source only: whole-word contractions under "email"/"chat", and
// (left, right) pairs that the two-part rule must leave alone. Empty in the
// Spanish grammar.
extern const Cntrct3Row cntrct5[];
extern const Cntrct2Row nocntrct2[];

}  // namespace qx
