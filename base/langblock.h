// The language block: the per-session record of target-language data,
// shared by session start (which makes it), transfer and generation.
#pragma once

#include "base/types.h"

namespace qx {

// Session start fills the fields below; transfer and generation add theirs.
// The transfer lexicons, user dictionaries and the answer buffer are in the
// lexicon block (lexicon/lexset.h).
struct LangBlock {
  int posbase;     // generated-position counter: transfer bumps it before each new node
  int installed;
  void* hooks[17];                // target-language hook table
  cst link;        // currency-link prefix
  cst linkcolor;   // "FF0000"
  int textlex;     // transfer lexicons and transformations read as text
  int transformUDF;
  int fascii, fwdisp, flink, foutoff;  // the language-block flags
  int skiprestructure;  // rvkhook leaves out the transformations
  int w592;        // 2 from session start
  int dispmode;
  cst entities[65];        // HTML entity names of U+00BF..U+00FF
  unsigned char cpbytes[65];  // code page 437 bytes of the same characters
  list* orphans;   // orphan marks of the segment's markup, newest first
  int showunfound;  // the output lists the segment's unfound words first
  // Output buffer of the target text: nout characters wait in outbuf.
  int nout;
  wchar_t outbuf[501];
};

// The session's language block; null for a handle without one.
LangBlock* langblock(sgh* g);

}  // namespace qx
