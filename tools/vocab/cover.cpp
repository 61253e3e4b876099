// qxcover: tells, for each word read from standard input (one a line),
// whether the session's lexicons analyse it: "word<TAB>1" or "word<TAB>0".
// Runs from the data directory; the one argument, when given, is the
// session's option string (e.g. "*slexicons=esens.lx" for the core alone).
#include <cstdio>
#include <string>

#include "base/sgh.h"
#include "base/storage.h"
#include "morph/morph.h"
#include "session/qx.h"
#include "tools/vocab/u8.h"

int main(int argc, char** argv) {
  using namespace qx;
  void* s = qxBeginTranslation(argc > 1 ? argv[1] : nullptr);
  if (!s) {
    std::fprintf(stderr, "*** qxcover: no session (run it from the data directory)\n");
    return 1;
  }
  sgh* g = static_cast<sgh*>(s);
  g->ucseg = 0;
  std::string line;
  while (vocab::getline(stdin, &line)) {
    if (line.empty()) continue;
    std::wstring w = vocab::widen(line);
    std::printf("%s\t%d\n", line.c_str(), cmorph(g, 1, w.c_str()) ? 1 : 0);
    clear_storage(g);
  }
  qxEndTranslation(s);
  return 0;
}
