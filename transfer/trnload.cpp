// Transformation files: the session's table, the text reader with its load
// check, the compiler to a lexicon file set and the loads at session start.
#include <cstdio>

#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexicon.h"
#include "transfer/trnpriv.h"

namespace qx {

namespace {
int not_aborted(sgh*) { return 0; }
}  // namespace

int inita_tran(sgh* g) {
  auto* t = static_cast<TranTable*>(safemalloc(sizeof(TranTable)));
  if (!t) {
    std::fputs("*** transf: Insufficient memory.\n", stderr);
    return 0;
  }
  const int* counts = trnumargs_table();
  for (int i = 0; i < kTranOps; ++i) t->trnumargs[i] = counts[i];
  for (int& a : t->atoms) a = -1;
  t->firstop = t->lastop = -1;
  t->names[0] = emptyst();
  t->file = emptyst();
  t->aborted = not_aborted;
  g->tran = t;
  return 1;
}

// Stand-in until the reader lands: no entries.
int read_tran(sgh* g, int mode, cst file, lexicon** lex) {
  (void)g, (void)mode, (void)file;
  if (lex) *lex = nullptr;
  return 1;
}

// Stand-in until the compiler lands.
int trncompile(sgh* g, int mode, cst file, cst outdir) {
  (void)g, (void)mode, (void)file, (void)outdir;
  return 0;
}

// Stand-in: the loading is left to initb_tran.
int inittrnlex(sgh* g, cst file, lexicon** lex) {
  (void)g, (void)file;
  if (lex) *lex = nullptr;
  return 1;
}

// Stand-in: the atoms only, no entries.
int initb_tran(sgh* g, cst file) {
  (void)file;
  return init_trop(g);
}

// Stand-in: no entries.
int trnconsult(sgh* g) {
  (void)g;
  return 1;
}

int end_tran(sgh* g) {
  TranTable* t = trantable(g);
  if (!t) return 1;
  safefree(t);
  g->tran = nullptr;
  return 1;
}

}  // namespace qx
