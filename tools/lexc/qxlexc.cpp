// Build-time lexicon compiler: turns the text lexicons of the repository
// into binary lexicon file sets in an output directory, and the pair's
// transformation file (FILE.trn) into its compiled set (value texts, read
// by each session against its own atom table).
//   qxlexc OUTDIR [-es SPANISH.lx FUNCTION_WORDS] FILE.lx|FILE.trn ...
// With -es (English-to-Spanish only), the Spanish targets of the transfer
// lexicon are checked against the Spanish lexicon's inflection classes.
#include <cstdio>
#include <string>

#include "base/atom.h"
#include "base/sgh.h"
#include "base/sgl.h"
#include "base/storage.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "session/start.h"
#include "tools/lexc/lxcheck.h"
#include "transfer/trn.h"

using namespace qx;

namespace {

// Loads the transformations as a session would, with the load check: an
// entry the check reports on fails the build, named by file and line.
bool trncheck(sgh* s, cst file) {
  TranTable* t = trantable(s);
  if (!t || !init_trop(s)) return false;
  t->count = 0;
  t->checked = 0;
  t->checkline = 0;
  if (!read_tran(s, 0, file, nullptr)) return false;
  if (!t->checked) return true;
  std::fprintf(stderr, "*** qxlexc: %ls line %ld: the transformation does not load (reported entries: %d).\n", file,
               t->checkline, t->checked);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR FILE.lx ...\n", argv[0]);
    return 2;
  }
  // The compiler needs a handle with storage but none of the data a
  // session loads (it is making that data, the accent lexicons among it).
  sgh* s = getsgh();
  if (!s || !tallocate_storage(s) || !pallocate_storage(s)) {
    std::fprintf(stderr, "*** qxlexc: Cannot start a session.\n");
    return 1;
  }
  std::string out = argv[1];
  if (out.empty() || out.back() != '/') out += '/';
  std::wstring wout(out.begin(), out.end());
  int first = 2;
  const char* eslex = nullptr;
  const char* funcwords = nullptr;
  if (argc > 4 && std::string(argv[2]) == "-es") {
    eslex = argv[3];
    funcwords = argv[4];
    first = 5;
  }
  int bad = checkpair(s, argc - first, argv + first) ? 0 : 1;
#ifdef QX_SRC_EN
  if (eslex && !checkinflect(s, argc - first, argv + first, eslex, funcwords)) bad = 1;
#else
  if (eslex) std::fprintf(stderr, "*** qxlexc: -es %s %s: only the English-to-Spanish pair has Spanish targets.\n", eslex, funcwords);
#endif
  // The atoms a session has (target features, the rule language) and the
  // transformation table first, so that the operations are atoms of the
  // language before any transformation text is read.
  if (!init_atomtab(s) || !init_tfeas(s) || !init_sgl(s) || !inita_tran(s)) {
    std::fprintf(stderr, "*** qxlexc: Cannot start a session.\n");
    return 1;
  }
  for (int i = first; i < argc; ++i) {
    std::string in = argv[i];
    std::wstring win(in.begin(), in.end());
    bool trn = in.size() > 4 && in.compare(in.size() - 4, 4, ".trn") == 0;
    if (!(trn ? trncompile(s, 1, win.c_str(), wout.c_str()) : mkbinlex(s, 0, 0, win.c_str(), wout.c_str()))) {
      std::fprintf(stderr, "*** qxlexc: Cannot compile %s.\n", argv[i]);
      bad = 1;
    } else if (trn && !trncheck(s, win.c_str())) {
      bad = 1;
    }
  }
  end_tran(s);
  end_lexsession(s);
  sghfree(s);
  return bad;
}
