// The language block: the per-session record of target-language data,
// shared by session start (which makes it), transfer and generation.
#pragma once

#include "base/types.h"

namespace qx {

struct phrase;
struct tnode;
struct transres;

// The target-language hook table: filled completely by init_language with
// the target-neutral defaults, then partly replaced by the target module.
// Every hook takes the session first; a hook with nothing to do answers 0
// or its input unchanged.
struct TargetHooks {
  term* (*lang_features)(sgh* g, phrase* src, term* feas, term* ctx, int slotat);
  int (*fea_default)(sgh* g, int fea, tnode* node);  // value atom, 0 for none
  int (*do_ctxn)(sgh* g, tnode* node, tnode* next);  // 1 when contracted
  list* (*noun_compounds)(sgh* g, list* surface);
  int (*compoundable)(sgh* g, tnode* node, tnode* next);
  void (*adjust_caps)(sgh* g, list* nodes);
  int (*default_case)(sgh* g, term* prep);  // case atom
  cst (*lex_reflexive)(sgh* g);
  void (*attach_fixes)(sgh* g, transres* r, term* feas);
  cst (*get_prefix)(sgh* g, cst prefix);  // null when none
  cst (*get_suffix)(sgh* g, cst suffix);
  void (*fix_fea_share)(sgh* g, list* nodes);
  // Digits least significant first, two zeros after the highest (index n);
  // a hook may clear digits it has used.
  term* (*lit_num)(sgh* g, int* digits, int n);
  term* (*ord_num)(sgh* g, int* digits, int n);
  term* (*ord_digit)(sgh* g, cst digits);
  int (*make_date)(sgh* g, tnode* node);  // nonzero when it wrote the words
  void (*end_language)(sgh* g);
};
static_assert(sizeof(TargetHooks) == 17 * sizeof(void*));

inline constexpr int kExtraLetters = 16;

// Session start fills the fields below; transfer and generation add theirs.
// The transfer lexicons, user dictionaries and the answer buffer are in the
// lexicon block (lexicon/lexset.h).
struct LangBlock {
  int posbase;     // generated-position counter: transfer bumps it before each new node
  int installed;
  TargetHooks hooks;
  // The target language's letters outside a-z and their capitals at the
  // same index; the unused rest is 0.
  wchar_t xlower[kExtraLetters];
  wchar_t xupper[kExtraLetters];
  cst link;        // currency-link prefix
  cst linkcolor;   // "FF0000"
  int textlex;     // transfer lexicons and transformations read as text
  int transformUDF;
  int fascii, fwdisp, flink, foutoff;  // the language-block flags
  int skiprestructure;  // rvkhook leaves out the transformations
  list* tsuplist;  // Spanish target: the morphology lexicons ("esmrf.lx"), shared read-only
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
