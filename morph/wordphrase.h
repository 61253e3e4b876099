// Word phrases: every (stem, sense) reading of a word becomes the parser's
// phrase record with no modifiers yet, whose head word frame carries the
// word's text, citation, sense, features and complement slot frame. A
// sense whose head lists further words left and right of the token is a
// multiword reading, matched against the word phrases already in the
// chart (g->chart). Everything is made in ptStorage and stStorage.
#pragma once

#include "base/feas.h"
#include "base/records.h"
#include "base/types.h"

namespace qx {

struct token;

// The reading (stem, sense) of token tok at position n over lb..rb as a
// word phrase, or null when the reading is refused. skipdup 1 leaves out
// the duplicate test (special phrases); readno numbers the readings of a
// position from 1 (0: none); *clitics receives the sense's proclitic and
// enclitic elements (a term list, nil when none); testsas 1 makes (sa ...)
// elements count.
phrase* wordphrase(sgh* g, int skipdup, int n, int lb, int rb, int readno, token* tok, cst stem, term* sense,
                   term** clitics, int testsas);

// A phrase of the word at pos from a sense text such as "(propn notfnd)"
// (the token's text as stem), from a sense term, or for a given token.
phrase* specwph(sgh* g, int pos, cst sensetext);
phrase* specwpht(sgh* g, int pos, term* sense);
phrase* tspecwph(sgh* g, int pos, token* tok, cst sensetext);
// The first word phrase at pos made a singular proper noun in place and
// returned; without one, a (propn) phrase.
phrase* propwph(sgh* g, int pos);

#ifdef QX_SRC_EN
// The English grammar's word-phrase filter (a fixed name the grammar
// defines): after the sense's features are read, 0 drops the reading; it
// may complete *fea and raise *cost. pos is the part-of-speech atom, infl
// 1 when the sense named a number or verb-form feature, modal 1 for a
// modal reading.
int wpbot(sgh* g, int n, cst lcword, cst cit, cst sname, int pos, feaset* fea, int infl, int modal, double* cost);
#endif

// One plain feature element of a sense: the term list, the sense feature
// list, the feature set and the flags change as described in the .cpp.
// 1 for a feature atom, 0 for a string or an atom past the feature atoms.
int wplexfea(sgh* g, term* e, cst text, cst lctext, cst stem, cst sensename, feaset* fea, term** terms, int* infl,
             double* cost, int* inflel, int* reject);
// 1 when the existing phrase equals a new reading with this feature set and
// open slot list: same features, no modifiers, slots equal option by option.
int dupwphrase(const phrase* p, const feaset* fea, const list* slots);

// Multiword part tests. mwelmatch: 1 when element e matches a word phrase
// of wphs (the phrases at one position); *matched gets the matched sense
// term; an (aj X) match ANDs the phrase's features into *agree and sets
// *agreed; *numkind keeps the number kind of the reading's number parts
// (0 none yet, 1 number, 2 percentage, 3 money, 4 time).
int mwelmatch(sgh* g, term* e, list* wphs, const feaset* sensefea, feaset* agree, term** matched, int* agreed,
              int* numkind);
int oknummatch(sgh* g, const wordframe* f, const feaset* sensefea, int* numkind);
int okonummatch(sgh* g, const wordframe* f);
int isordnum(sgh* g, const wordframe* f);
// 1 when the text is a digit followed only by digits and ":".
int istimenum(sgh* g, cst text);

}  // namespace qx
