// The morphology subsystem's interface: the analysis driver that the parser
// and the segmenter call, and the fixed names of the language's morphology
// module that the driver calls. The Spanish-source library binds the
// Spanish module, the English-source library the English one.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace qx {

struct lexicon;

// An affix the module can peel: its code (Spanish: see esmorph.h), kind (1 suffix,
// 0 prefix) and text (may be null). Candidates point at static rows.
struct affix {
  int32_t code;
  int32_t kind;
  const wchar_t* text;
};

// One stem candidate of a word: stem, affixes (plain list of affix*, the
// one peeled last first) and the module's state (-1 for the word itself).
struct wordstruct {
  st stem;
  list* affixes;
  int32_t state;
};

// Per-session morphology state (sgh::morph), made by initamorph.
struct MorphSt {
  lexicon* acc[2];    // accent lexicons: 0 "accrestorea.lx", 1 "accrestore.lx"
  list* suplex;       // word, senses, word, senses ... (newest first)
  list* tsuplex;      // word, values, ... (transfer side)
  int supflag;        // set by addsuplex
  double supreward;   // value of (rwd ...), 1.0
  int found;          // a plain reading was found (one lmorph call)
  int stop;           // storage ran out during analysis
  struct SupCosts* supcosts;  // what supmorph took of the regions, by word (driver.cpp)
  struct PeelCache* peels;    // the candidates of words peeled before (driver.cpp)
  struct AnaCache* analyses;  // the analyses of forms met before (wordcache.cpp)
  long supadds;               // addsuplex calls that reached the list, ever
};
// Releases m's supcosts, peels and analyses (the modules' closemorph).
void free_wordcaches(MorphSt* m);
MorphSt* morphst(sgh* g);

// ---- Analysis driver ----
// The analysis of a word at a segment position (0: none), all case
// variants: a flat list stem, sense, stem, sense ...; null when none. Nodes
// in ptStorage, strings in stStorage, valid until clear_storage.
list* cmorph(sgh* g, int pos, cst word);
// The analysis of this written form only.
list* morph(sgh* g, int pos, cst word);
// The analysis against the segment's supplementary lexicon only.
list* supmorph(sgh* g, int pos, cst word);
// Appends every candidate of the word (word first, then breadth first) at *tail.
void peelaffixes(sgh* g, int pos, cst word, list*** tail);
// Readings of the candidates from the main lexicon list (mode 0) or from
// the one lexicon given (mode 1).
list* lmorph(sgh* g, int pos, int mode, lexicon* lex, list* cands);
// Readings of one candidate's senses (a term list) with its affixes applied.
list* affixops(sgh* g, int pos, list* affixes, st stem, term* senses, int supmode);
int addsuplex(sgh* g, cst stem, term* def, int sup1);
term* suplook(sgh* g, cst word);
list* tsuplook(sgh* g, cst word);
list* propmorph(sgh* g, int pos, cst word);
wordstruct* mkwordstruct(sgh* g, st stem, list* affixes, int state);
affix* mkaffix(sgh* g, int code, int kind, cst text);
// Replaces *sense by a copy whose every (sn ...) element is sn.
void rplsense(sgh* g, term** sense, term* sn);
// The (sn (pfx T X ...)) or (sn (sfx X T ...)) element of a derived sense;
// null when the base sense has no (sn ...).
term* mknewsense(sgh* g, term* base, const affix* a, term* elems, int keep);
// "stem: a1, a2" and a new line ("nil" for null) to the session output.
int prmorf(sgh* g, const wordstruct* w);
int prmorfl(sgh* g, const list* ws);

// ---- Language module (fixed names) ----
// Session set-up: the accent-lexicon pair (0 and a message on failure), the
// accent lexicons (0 when either cannot be loaded: session start fails),
// and their release at session end.
int initamorph(sgh* g);
int initbmorph(sgh* g);
int closemorph(sgh* g);
// Every candidate that peels one more affix from w (plain list of
// wordstruct*); may rewrite w's stem.
list* stripaffix(sgh* g, int pos, wordstruct* w);
// Features the base sense receives before any affix, or null; *keep = 0
// drops the sense.
term* lbasefeas(sgh* g, int pos, cst stem, term* sense, list* affixes, int* keep);
// Applies one affix; *rest holds the affixes still to apply. 0 refuses.
int affixop(sgh* g, int pos, const affix* a, list** rest, st* stem, term** sense);
// 1 when the sense is an inflection element: its base form and affix.
int inflectelem(sgh* g, term* sense, st* base, const affix** a);
int allderiv(const list* affixes);  // every affix derivational (or none)
int allinfl(const list* affixes);   // no affix derivational (or none)
int isderiv(const affix* a);
// Display text of an affix in stStorage; null for a null affix.
st affst(sgh* g, const affix* a);
// 1 when the word is one of the language's word-forming prefixes ("anti",
// "pre", ...), compared exactly.
int isprefix(cst word);
int issuffix(cst word);
int vowel(int c);
int consonant(int c);
int sgorplnoun(const list* affixes);
// Empty modules of source languages without morphology.
list* xmorph(sgh* g, int pos, cst word);
list* xsupmorph(sgh* g, int pos, cst word);

#ifdef QX_SRC_EN
// For the English module's affixop: 1 and *out = (adj) when the feature
// list holds ed; 1 when a frame element is obj or obj1 and none is p1.
int verb_adj(sgh* g, term* feas, term** out);
int tranverb(term* frame);
// The English word substitutions (b4 -> before), ended by an empty pair,
// for the session's substitution table.
const struct StSt* morphsubst();
#endif

}  // namespace qx
