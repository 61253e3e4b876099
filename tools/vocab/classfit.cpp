// qxclassfit: analyses word forms against a lexicon of candidate entries and
// prints every reading, so the vocabulary importer can tell which
// inflection classes account for a lemma's forms. Runs from the data
// directory (as the tests do), with the morphology of this build.
//
//   qxclassfit CANDIDATES FORMS
// CANDIDATES: text-lexicon lines "key < sense < sense ..."; FORMS: one
// form a line. Output: "form<TAB>stem<TAB>sense" per reading.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/list.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "session/qx.h"
#include "tools/vocab/u8.h"

using namespace qx;
using qx::vocab::getline;
using qx::vocab::narrow;
using qx::vocab::widen;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qxclassfit CANDIDATES FORMS\n");
    return 2;
  }
  FILE* cf = std::fopen(argv[1], "rb");
  FILE* ff = std::fopen(argv[2], "rb");
  if (!cf || !ff) {
    std::fprintf(stderr, "*** qxclassfit: cannot open %s\n", cf ? argv[2] : argv[1]);
    return 1;
  }
  void* s = qxBeginTranslation(nullptr);
  if (!s) {
    std::fprintf(stderr, "*** qxclassfit: no session (run it from the data directory)\n");
    return 1;
  }
  sgh* g = static_cast<sgh*>(s);
  std::string line;
  long n = 0;
  while (getline(cf, &line)) ++n;
  std::rewind(cf);
  lexicon* fix = nullptr;
  if (!mkzerolex(g, L"candidates", static_cast<int>(n + 16), &fix)) {
    std::fprintf(stderr, "*** qxclassfit: no room for %ld entries\n", n);
    return 1;
  }
  while (getline(cf, &line)) {
    size_t k = line.find(" < ");
    if (line.empty() || line[0] == '%' || k == std::string::npos) continue;
    addentry(g, widen(line.substr(0, k)).c_str(), widen(line.substr(k + 3)).c_str(), fix, 0);
  }
  lexsort(g, fix);
  LexSession* ls = lexsession(g);
  list node{};
  node.p = fix;
  list* keepm = ls->mlexes;
  list* keepa = ls->alexes;
  ls->mlexes = &node;
  ls->alexes = nullptr;
  g->ucseg = 0;
  while (getline(ff, &line)) {
    if (line.empty()) continue;
    std::wstring w = widen(line);
    for (list* a = cmorph(g, 1, w.c_str()); a && a->next; a = a->next->next)
      std::printf("%s\t%s\t%s\n", line.c_str(), narrow(a->s).c_str(),
                  narrow(Term_st(g, SR(g), static_cast<term*>(a->next->p))).c_str());
    clear_storage(g);
  }
  ls->mlexes = keepm;
  ls->alexes = keepa;
  freelex(fix);
  qxEndTranslation(s);
  std::fclose(cf);
  std::fclose(ff);
  return 0;
}
