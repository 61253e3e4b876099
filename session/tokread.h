// Private to the tokenizer: the reading state of one gettoken call and the
// small helpers its parts share (tokenize.cpp, tokword.cpp).
#pragma once

#include "base/types.h"
#include "session/textin.h"
#include "session/token.h"

namespace qx {

// Provisional token kinds, before classification.
enum TokKind { K_WORD, K_NUMBER, K_SYMBOL, K_BEGTOK, K_TERMTOK, K_SEPTOK, K_LHILI, K_RHILI, K_TAG, K_ENTITY, K_LITERAL };

struct Rd {
  sgh* g;
  TextIn* t;
  TokSt* ts;
  int strflag;    // lone string
  bool strmode;   // no further line will come
  int ntoks;
  wchar_t* p;     // read position
  wchar_t* ls;    // start of the current line
  int linesread;  // lines read during this call
  bool decode;    // the text needs decoding into word (entity, U+0092, PI)
  bool hadpi;     // a processing instruction inside the word
};

inline bool tk_space(wchar_t c) { return c == L' ' || (c >= 9 && c <= 13); }
bool tk_letter(wchar_t c);
bool tk_digit(wchar_t c);
// Case-insensitive prefix test of an ASCII key against text.
bool tk_cinit(cst key, cst text);
// Length of a web or e-mail address, dotted number, code or path at p,
// read as one literal token; 0 when none starts there.
long literal_run(cst p);

// Set-aside text: collected into string storage inside a segment, else
// echoed under echosegext.
void tk_setaside(Rd& r, cst s, long n);
void tk_consume(Rd& r, long n);
// Copies n characters of the input into the open token text.
void tk_take(Rd& r, long n);
// The next line; keepbreak as sggetline. False in string mode or at the end.
bool tk_nextline(Rd& r, int keepbreak);
// Email and chat subject areas (enumerators, emphasis).
bool tk_emailchat(sgh* g);
// specsymbol as a pure test: the bracket depth is left as it was.
int tk_specpeek(sgh* g, cst text, int* len, int* sep);

// Token-text readers (tokword.cpp). Each copies the token text behind the
// set-aside prefix and answers the provisional kind.
TokKind tk_readtag(Rd& r);
TokKind tk_readcolontag(Rd& r);
TokKind tk_readentity(Rd& r);
TokKind tk_readword(Rd& r);
// Element content of a literal or pn-class element, up to its closing mark.
void tk_readelement(Rd& r);

}  // namespace qx
