// Build-time lexicon compiler: turns the text lexicons of the repository
// into binary lexicon file sets in an output directory.
//   qxlexc OUTDIR FILE.lx ...
#include <cstdio>
#include <string>

#include "base/sgh.h"
#include "lexicon/lexicon.h"
#include "session/qx.h"
#include "session/start.h"

using namespace qx;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR FILE.lx ...\n", argv[0]);
    return 2;
  }
  // The compiler needs a session but none of the shared data it is making.
  unregister_shared_loader(&kLexiconLoader);
  unregister_shared_loader(&kTransferLoader);
  void* s = qxBeginTranslation(nullptr);
  if (!s) {
    std::fprintf(stderr, "*** qxlexc: Cannot start a session.\n");
    return 1;
  }
  std::string out = argv[1];
  if (out.empty() || out.back() != '/') out += '/';
  std::wstring wout(out.begin(), out.end());
  int bad = 0;
  for (int i = 2; i < argc; ++i) {
    std::string in = argv[i];
    std::wstring win(in.begin(), in.end());
    if (!mkbinlex(static_cast<sgh*>(s), 0, 0, win.c_str(), wout.c_str())) {
      std::fprintf(stderr, "*** qxlexc: Cannot compile %s.\n", argv[i]);
      bad = 1;
    }
  }
  qxEndTranslation(s);
  return bad;
}
