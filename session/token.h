// The per-session state of the tokenizer and markup layer (TokSt, reached
// through g->tokst), the special-token texts and the token tests. The
// token and span records are in base/tokrec.h.
#pragma once

#include <cstdint>

#include "base/sort.h"
#include "base/tokrec.h"
#include "base/types.h"

namespace qx {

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


// Fills the session's special-token texts. 1, or 0 when memory is short.
int init_stoks(sgh* g);
// The session text of id, or "" out of range.
cst stoktext(sgh* g, int id);
// Smallest id 1..90 whose session text equals s; 0 when none.
int stoklook(sgh* g, cst s);

// Names for dumps: of a special-token id, of a token's id, of its type;
// "" out of range or for null.
cst tokiidname(sgh* g, int id);
cst tokidname(sgh* g, const token* t);

// One of the four Unicode curly quotes.
int isuniquote(wchar_t c);
// 1 when a token of the list has special-token id `id` / tag name s.
int imemtok(int id, const list* toks);
int memtok(cst s, const list* toks);
// The list without its last token whose tag name is s: a fresh copy of the
// nodes in front of it (the tokens shared), the rest kept; toks itself when
// none matches.
list* remtok(sgh* g, cst s, list* toks);
// A symbol token made of letters and "_-/.'" only (an underscore compound).
int usctok(const token* t);
// A character that stands alone as a token: § ¶ ·, and "|" in HTML text
// (not in wiki text in the Spanish-source library).
int islonechr(sgh* g, wchar_t c);
// s is an apostrophe: straight, curly, the Windows-1252 code or an entity.
int isapost(cst s);
// Adds the list to the session's token and word-token counts.
void toknuminc(sgh* g, const list* toks);
// Counts the tokens and word tokens of the files of a pattern and writes
// the two counts to out and to standard output. 0 when out cannot be opened.
int tokcount(sgh* g, cst pattern, cst out);
// Cuts the input file into segments without parsing them, the session
// output going to out. 0 when the input cannot be read.
int tokfile(sgh* g, cst in, cst out);

}  // namespace qx
