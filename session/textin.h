// Per-session state of the text input: the line reader's ring and flags,
// what the tokenizer carries from one call to the next, and the segmenter's
// display states, tag buffers and pending text. One block per session,
// reached through g->textin and made on first use.
#pragma once

#include "base/types.h"

namespace qx {

inline constexpr int kRingLines = 20;
inline constexpr int kRingWidth = 133;  // 132 characters and the end mark
inline constexpr int kTagBuf = 30;      // tag names: 29 characters and the end mark

// One of the three display kinds: display, second-kind display, and the
// block that is never translated.
enum DisplayKind { DISP_MAIN = 0, DISP_SECOND = 1, DISP_HIDDEN = 2 };
struct DisplayState {
  int active;
  int startpend;  // start seen in a segment that already held tokens
  int endpend;
  wchar_t key[kTagBuf + 1];  // the opening tag's name, matched by the end tag
};

// A token kept past the end of a segment, copied to the heap because the
// per-segment regions are reset before the next segment is read.
struct HeldTok {
  int type, id, status;
  st word, lcword, spword, tagname, extra;  // heap strings (extra may be null)
  int sline, scol, eline, ecol;
  int hasspan;
  long prefix;  // set-aside characters at the front of spword
  int strip;    // leave them out when rebuilt (they went to the pending text)
};

struct TextIn {
  // Line reader.
  int strmode;    // the whole text was handed over as one string
  int exhausted;  // no further line
  int brkpend;    // the last line read ended with a line break
  wchar_t ring[kRingLines][kRingWidth];

  // Tokenizer, kept between calls.
  int litflag, pnflag;           // next call reads an element's content whole
  wchar_t elemkey[kTagBuf + 1];  // the element's start-tag name
  int xqaspan, xqas;             // inside tran="no" spans
  int lineblock;                 // inside a "lines" element
  wchar_t laststruct[kTagBuf + 1];
  int lastread_line;             // line number of the last line read in this call

  // Segmenter.
  DisplayState disp[3];
  wchar_t prevtag1[kTagBuf + 1], prevtag2[kTagBuf + 1], segendtag[kTagBuf + 1];
  st pending;   // text the driver writes before the next segment
  int pendingid;
  int segfilemode;  // the console's segment-file mode: no final pass
  int revboundary;
  int tokstatus;    // status of the last gettoken call
  st trail;         // set-aside text a null gettoken answer left unclaimed
  int heldtail;     // a token came too near the end of a continued text
  long lastprefix;  // length of the set-aside prefix of the last token read

  // Tokens held for the next segment(s): the tail past the 100-token cut,
  // served as segments of their own, and one token read but not joined,
  // with which gathering resumes.
  HeldTok* tail;
  int ntail, tailpos, tailcap;
  st tailpending;  // the pending text of the cut stretch: after the tail (heap)
  int tailpendingid;
  HeldTok lead;
  int haslead;
};

// The session's block, allocated zero-filled on first use; null only when
// memory is short (error bit 1 and a message).
TextIn* textin(sgh* g);
// Empties the held tokens and frees their strings.
void held_clear(sgh* g);
// Releases the block; session end calls it before the handle is freed.
void textin_free(sgh* g);
// Writes n characters of set-aside text to the session output.
void tin_echo(sgh* g, cst s, long n);
// Forgets line-reader state when an input is closed (line count, flags).
void textin_reset_input(sgh* g);

}  // namespace qx
