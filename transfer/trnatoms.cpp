// The atoms of the transformation language and the argument counts of its
// operations, in the one order the table, the load check and the
// interpreter share.
#include <cwchar>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/files.h"
#include "base/langcode.h"
#include "base/sgh.h"
#include "base/wstr.h"
#include "transfer/trnpriv.h"

namespace qx {

namespace {

const wchar_t* const kTranAtName[kTranAtoms] = {
    L"this", L"head", L"dl", L"dr", L"cutonfailure", L"tnd", L"tnode", L"tnodelist", L"tvars",
    // the operations, cdelete .. cs
    L"cdelete", L"ptt", L"pttaux", L"pttauxl", L"nlaux", L"ptn", L"pttr", L"ccat", L"ccatt", L"cconc",
    L"cunion", L"cadd", L"caddnm", L"caddtrans", L"cdeletetrans", L"true", L"fail", L"tcut", L"tverb", L"tf",
    L"tsem", L"tbcf", L"tlb", L"trb", L"teq", L"tin", L"ts", L"ti", L"topt", L"ta", L"tv", L"tmo", L"tdau",
    L"tfm", L"thm", L"thf", L"ths", L"thv", L"tvs", L"tfs", L"tvm", L"tsm", L"thsm", L"tw", L"th", L"tst",
    L"thhyphen", L"thfs", L"thvs", L"thvm", L"tvsm", L"tfsm", L"thfm", L"txf", L"ttrans", L"tsa",
    L"tsourceword", L"tsourcelcword", L"tsourcecite", L"tsourcesense", L"trsourcepunc", L"tlsourcepunc",
    L"trspuncphr", L"tlspuncphr", L"trsourcetag", L"tlsourcetag", L"trstagphr", L"tlstagphr",
    L"trsourcetoktype", L"tlsourcetoktype", L"trstoktypephr", L"tlstoktypephr", L"trspuncnode",
    L"tlspuncnode", L"cf", L"cf1", L"cf1n", L"cfx", L"cv", L"cw", L"ch", L"clb", L"crb", L"cst", L"cest",
    L"chf", L"chv", L"chs", L"cfs", L"cvs", L"cm", L"ca", L"chm", L"cxf", L"cxf1", L"cxfdelete", L"copynf",
    L"copyvf", L"copyxf", L"concxf", L"eval", L"cs"};

// Argument counts, the optional node argument included, in range order.
const int kTrnumargs[kTranOps] = {
    1, 2, 2, 2, 1, 2, 2, 4, 4, 4,  // cdelete .. cconc
    4, 6, 6, 2, 2, 1, 1, 1, 1, 2,  // cunion .. tf
    2, 2, 2, 2, 3, 3, 2, 2, 2, 2,  // tsem .. ta
    2, 3, 3, 3, 3, 3, 3, 3, 3, 3,  // tv .. tfs
    3, 3, 4, 2, 2, 3, 1, 4, 4, 4,  // tvm .. thvm
    4, 4, 4, 2, 2, 2, 2, 2, 2, 2,  // tvsm .. tsourcesense
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  // trsourcepunc .. tlsourcetoktype
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  // trstoktypephr .. cw
    2, 2, 2, 3, 4, 3, 3, 3, 3, 3,  // ch .. cvs
    2, 2, 3, 2, 2, 2, 3, 3, 3, 3,  // cm .. concxf
    3, 2};                         // eval, cs

static_assert(sizeof(kTranAtName) / sizeof(kTranAtName[0]) == kTranAtoms);
static_assert(sizeof(kTrnumargs) / sizeof(kTrnumargs[0]) == kTranOps);
static_assert(TA_firstop + kTranOps == kTranAtoms);

}  // namespace

cst tranatname(int i) { return i >= 0 && i < kTranAtoms ? kTranAtName[i] : L""; }
const int* trnumargs_table() { return kTrnumargs; }

void trn_addatoms(sgh* g) {
  TranTable* t = trantable(g);
  for (int i = 0; i < kTranAtoms; ++i) {
    int a = adatom(g, kTranAtName[i]);
    if (t) t->atoms[i] = a;
  }
  if (t) {
    t->firstop = t->atoms[TA_firstop];
    t->lastop = t->atoms[kTranAtoms - 1];
    t->nstray = 0;
    for (int k = 0; k < kTranOps; ++k)
      if (t->atoms[TA_firstop + k] != t->firstop + k) t->stray[t->nstray++] = k;
  }
}

int init_trop(sgh* g) {
  trn_addatoms(g);
  // The pair's own extra atoms; a missing file is no error.
  std::wstring atm = std::wstring(langpair(g)) + L".atm";
  file_atoms(g, atm.c_str());
  return 1;
}

int trn_numargs(const TranTable* t, int atom) {
  int k = trn_opindex(t, atom);
  if (k >= 0) return t->trnumargs[k];
  return atom == a_tm ? 2 : -1;
}

}  // namespace qx
