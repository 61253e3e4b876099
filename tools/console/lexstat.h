// Corpus statistics runs: relations and words counted over the best parses
// of a corpus, the plain vocabulary of a text, and predications. Counts
// can be seeded from earlier runs' output files (accumulation files).
#pragma once

#include <string>
#include <vector>

#include "base/sgh.h"

namespace qx {

struct CorpusStats;
using Names = std::vector<std::wstring>;

// The session's corpus statistics block, made on first use; null without
// memory.
CorpusStats* corpus_stats(sgh* g);

// Settings of the statistics commands kept beside the block.
struct LexOptions {
  int trace = 0;  // progress lines and the word tables' trace output
  int sense = 0;  // relation accumulation files merged as text (one run)
};
LexOptions* lexoptions(sgh* g);

// Input modes: 0 a file or pattern, 1 a list of files, 2 an address (taken
// as a file name), 3 a list of addresses (read, nothing processed).
// Output option bits for relations: 1 columns, 2 one entry a line, 4 by
// count, 8 by filler and slot then count, 16 by filler then count.
// Answers 1, or 0 after a message.
int makelexstat(sgh* g, const Names& relacc, const Names& wordacc, int mode, cst input, cst relout, cst wordout,
                int vonly, int opt, int mincount, cst logname);
int outmakelexstat(sgh* g, int opt, int mincount, int vonly);
// Relation accumulation file into the table: counts (count 1) or text.
int rdaccfile(sgh* g, cst name, int count);
int getvoc(sgh* g, const Names& acc, int mode, cst input, cst out, int opt, int mincount, cst logname);
// The plain vocabulary: u counts only words morphology cannot analyse;
// sort 0 and 2 by key, 1 and others by count descending.
int findvocab(sgh* g, int u, int filelist, cst acc, cst input, cst out, int sort, int counts);

// Predications: option 0 the accumulation format, 3 by head totals, other
// options columns by count.
// A focus file limits the count to predications about its words.
int getpreds(sgh* g, const Names& acc, int mode, cst input, cst semfile, cst out, int opt, int mincount,
             cst logname, cst focusfile = nullptr);
int outgetpreds(sgh* g, int opt, int mincount);

}  // namespace qx
