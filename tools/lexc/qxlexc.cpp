// Build-time lexicon compiler: turns the text lexicons of the repository
// into binary lexicon file sets in an output directory, and the pair's
// transformation file (FILE.trn) into its compiled set (value texts, read
// by each session against its own atom table).
//   qxlexc OUTDIR FILE.lx|FILE.trn ...
#include <cstdio>
#include <string>

#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "tools/lexc/lxcheck.h"
#include "transfer/trn.h"

using namespace qx;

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
  int bad = checkpair(s, argc - 2, argv + 2) ? 0 : 1;
  for (int i = 2; i < argc; ++i) {
    std::string in = argv[i];
    std::wstring win(in.begin(), in.end());
    bool trn = in.size() > 4 && in.compare(in.size() - 4, 4, ".trn") == 0;
    if (!(trn ? trncompile(s, 1, win.c_str(), wout.c_str()) : mkbinlex(s, 0, 0, win.c_str(), wout.c_str()))) {
      std::fprintf(stderr, "*** qxlexc: Cannot compile %s.\n", argv[i]);
      bad = 1;
    }
  }
  end_lexsession(s);
  sghfree(s);
  return bad;
}
