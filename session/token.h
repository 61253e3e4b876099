// Tokens and spans: the records that carry the input through the engine,
// the 28 token types, the 91 special-token ids, and the per-session state
// of the tokenizer and markup layer (TokSt, reached through g->tokst).
#pragma once

#include <cstdint>

#include "base/sort.h"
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

inline constexpr int kTagName = 30;      // tag-name buffer: 29 characters and the end mark
inline constexpr int kTagStack = 1000;   // tag-stack entries
inline constexpr int kTagStore = 3000;   // wide characters for the stacked names

struct TagEntry {
  int off;   // start of the name in the name store
  int flag;  // a revision to mark
};

// Per-session state of tokens, markup and special words. Made zero-filled on
// first use (markup on); released by tokst_free at session end.
struct TokSt {
  // Special tokens: session texts by id, and their count.
  const wchar_t* stoks[kStoks];
  int nstoks;
  // Quote and highlight state, cleared per segment (clear_markup_state).
  int dqopen, sqopen, bqopen, quotopen, emphopen;
  int brkdepth;  // open "(" seen by specsymbol, never below 0
  wchar_t tagbuf[kTagName];  // name of the last tag or entity read
  // Tag stack for revision marking.
  TagEntry tags[kTagStack];
  int ntags;
  wchar_t tagstore[kTagStore];
  int storeused;
  int markupon, revmode;
  list* revids;     // revision ids to mark (strings)
  list* openrevs;   // colon-tag revisions open
  list* closerevs;  // colon-tag revisions closing after this segment
  // Special-word tables (heap copies, sorted by code point).
  st* splower;  // words whose first character is a lower-case letter
  int nsplower, caplower;
  st* spother;
  int nspother, capother;
  // Word substitutions, sorted by "from", ended by a pair of empty strings.
  StSt* subst;
  int nsubst;
  // Token counting.
  long ntokens, nwordtokens;
  int tokcounting;
};

// The session's block; null only when memory is short (error bit 1, message).
TokSt* tokst(sgh* g);
// Frees the block with its special-word and substitution tables.
void tokst_free(sgh* g);
// Clears the per-segment quote and emphasis flags (with the parse state).
void clear_markup_state(sgh* g);

token* Mktoken(BRegion* r, int type, int id, st word, st lcword, st spword, st tagname, span* sp);
span* Mkspan(BRegion* r, int sline, int scol, int eline, int ecol);

// Fills the session's special-token texts. 1, or 0 when memory is short.
int init_stoks(sgh* g);
// The session text of id, or "" out of range.
cst stoktext(sgh* g, int id);
// Smallest id 1..90 whose session text equals s; 0 when none.
int stoklook(sgh* g, cst s);

cst tokiidname(sgh* g, int id);
cst tokidname(sgh* g, const token* t);
cst toktypename(const token* t);

int isuniquote(wchar_t c);
int imemtok(int id, const list* toks);
int memtok(cst s, const list* toks);
list* remtok(sgh* g, cst s, list* toks);
int usctok(const token* t);
int islonechr(sgh* g, wchar_t c);
int isapost(cst s);
void toknuminc(sgh* g, const list* toks);
// Counts the tokens and word tokens of the files of a pattern and writes
// the two counts to out and to standard output. 0 when out cannot be opened.
int tokcount(sgh* g, cst pattern, cst out);
// Cuts the input file into segments without parsing them, the session
// output going to out. 0 when the input cannot be read.
int tokfile(sgh* g, cst in, cst out);

}  // namespace qx
