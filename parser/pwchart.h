// The chart fields the word-phrase, multiword and name code reads and
// writes, through a few accessors with range checks, and the console's
// corpus statistics that the multiword builder counts into.
#pragma once

#include "base/chart.h"
#include "base/types.h"
#include "base/sgh.h"

namespace qx {

struct token;
struct phrase;
struct ihashtab;

inline constexpr int kMaxWords = 99;   // words per segment
inline constexpr int kMaxWordId = 299; // last node index of the parse net

// Corpus statistics of the console (g->corpus, null when none): the
// capitalised sequences (modes 1, 2) or the analysed words (modes 1, 2) of
// a corpus counted into one table instead of parsing.
struct CorpusStats {
  int on;              // switch; off after a failed insertion
  int capseq;          // capitalised-sequence mode
  int unknown;         // unknown-word mode
  ihashtab* counts;    // text -> count
  list* lexes;         // lexicons whose keys are not counted
  // Vocabulary gathering (words are counted, nothing is parsed) and the
  // lexical statistics of unknown words ("word<unk"), into the same table.
  int vocab;           // on; off after a failed insertion
  int vocabunk;        // count only the words without an analysis
  long vocabwords, vocabunknown;
  int lexstat;         // 1, or 2 (the variant that counts no unknown words)
  // Relations (filler<slot<link<head) and predications of the best parses.
  int collectrel;      // on; off after a failed insertion
  int symmetry;        // also the mirrored relation head<~slot<link<filler
  const int* slotfilter;  // slot atoms, negative for mirrored ones; null: all
  int nslotfilter;
  ihashtab* rel;
  int vocabmode;       // word categories v, n, propn, pron, num
  int preds;           // predicate extraction on; off after a failed insertion
  int predsem;         // fillers as semantic categories
  ihashtab* predtab;
  // The semantic categories fillers are mapped to (in file order, looked
  // up by binary search) and the ontology lexicon of type -> categories.
  const cst* semcats;
  int nsemcats;
  const cst* focus;    // focus words (null: every predication counts)
  int nfocus;
  struct lexicon* ontlex;
  // The tools' part: an example segment recorded for a word key (eterms),
  // and the intermediate output written every outfreq segments.
  void (*addsegex)(sgh* g, cst key, const phrase* top);
  void (*interim)(sgh* g);
  long outfreq;
};

// The semantic category names of a term list (atoms and strings), mapped
// through the category list and ontology lexicon of the statistics; sorted
// by code point, without duplicates.
list* getsemfeas(sgh* g, const term* terms);
#ifdef QX_SRC_ES
// A noun or verb predication with a noun or preposition filler of its
// frame whose tree holds a focus word; isfocus: a common noun after "this"
// or "these".
int isfocusph(sgh* g, phrase* p);
int isfocus(sgh* g, phrase* p);
#endif

// The statistics of the best parse p (k = 1): relations, predications and
// words, as the corpus statistics ask. inclexstat alone is also called per
// parse for the per-word display (seglexstat).
void inclexstat(sgh* g, phrase* p);
void winclexstat(sgh* g, phrase* p);
void predstat(sgh* g, phrase* p);

inline Chart* wchart(sgh* g) { return &g->chart; }
inline int cw_n(sgh* g) { return g->chart.nwords; }
// The token of word n, null outside 1..N.
inline token* cw_tok(sgh* g, int n) { return n >= 1 && n <= g->chart.nwords ? g->chart.wtok[n] : nullptr; }
// The tokens after boundary b, null outside 0..99.
inline list* cw_after(sgh* g, int b) { return b >= 0 && b <= kMaxWords ? g->chart.after[b] : nullptr; }
// The address of the word-phrase list of position n; outside 1..99 the
// address of an empty list of the caller's thread.
list** cw_wphs(sgh* g, int n);
// The first reading of word n, or null.
phrase* cw_first(sgh* g, int n);
// The list of position p becomes the one reading r.
void cw_only(sgh* g, int p, phrase* r);
// The phrase of a word-phrase list node.
inline phrase* ph(const list* l) { return static_cast<phrase*>(l->p); }
// A noun with the feature f.
int isnounf(sgh* g, const phrase* p, int f);


}  // namespace qx
