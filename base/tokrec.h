// Tokens and spans: the records that carry the input through the engine,
// the 28 token types and the 91 special-token ids. They live at the bottom
// so that morphology and the parser can read tokens; the tokenizer that
// makes them is in session/.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace qx {

// Where a token stands in the input: lines from the line reader, columns as
// character offsets; the end column is just after the last character.
struct span {
  int32_t sline, scol, eline, ecol;
};

// A token, made in pointer storage and released with the segment.
struct token {
  int32_t type;  // TokType
  int32_t id;    // special-token id, 0 when none
  st word;       // text with character entities decoded
  st lcword;     // word fully lower-cased
  st spword;     // source text with the set-aside prefix
  st tagname;    // match key
  st extra;      // text from the session's token hook, else null
  span* sp;
};

enum TokType : int32_t {
  wordtok, numtok, symtok, pntok, littok, begtok, termtok, septok, quotetok,
  lbrktok, rbrktok, lhili, rhili, stickl, stickr, nametag, nomtag, prdlsstag,
  revtag, erevtag, indtag, disptag, edisptag, disp2tag, edisp2tag, hdisptag,
  ehdisptag, lonetag,
  kTokTypes
};

// Special-token ids by name (stok::mdash == 24).
namespace stok {
enum : int {
  gtok, dot, qmark, iqmark, exmark, iexmark, gexmark, xclam, xclm, colon,
  sccolon, comma, semicolon, hyphen, ellipsis, cellipsis, cr133, cr0133, cr8230, sphyphen,
  dhyphen, thyphen, dash, emdash, mdash, cmdash, cndash, cr151, cr0151, cr8212,
  cr150, cr0150, cr8211, endash, ndash, slash, scslash, slr, backslash, bslash,
  bsl, lparen, lbrack, lbrace, lpar, lbrk, lbracket, lbrc, rparen, rbrack,
  rbrace, rpar, rbrk, rbracket, rbrc, squote, dquote, quot, bquote, dbquote,
  dsquote, ocsquote, ccsquote, locdquote, ocdquote, ccdquote, uocsquote, uccsquote, uocdquote, uccdquote,
  oadquote, cadquote, cr145, cr146, cr0145, cr0146, cr147, cr148, cr0147, cr0148,
  cr8216, cr8217, cr8220, cr8221, osq, odq, csq, cdq, lines_, elines_,
  selines_,
  kCount
};
}  // namespace stok
inline constexpr int kStoks = stok::kCount;  // 91

// Made in pointer storage and released with the segment.
// The name of a token's type ("wordtok" ...); "" for none or an unknown type.
cst toktypename(const token* t);
token* Mktoken(BRegion* r, int type, int id, st word, st lcword, st spword, st tagname, span* sp);
span* Mkspan(BRegion* r, int sline, int scol, int eline, int ecol);

}  // namespace qx
