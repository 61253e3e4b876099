// Lexical transfer inside a real session: the morphology's sense names
// meet the pair's transfer lexicon (data/esen/esent.lx) over a parse.
#ifdef QX_SRC_ES
#include <map>
#include <string>

#include "base/sgflags.h"
#include "morph/morph.h"
#include "session/qx.h"
#include "tests/transfer/tlexfix.h"

namespace qx::tlextest {
namespace {

// Runs the whole path on a real session, parse to net to target tree to transfer, so a break in
// any stage shows as a wrong or missing word.
TEST(TlexSession, ParseOfASentenceGetsItsTargetWords) {
  void* s = qxBeginTranslation(nullptr);
  ASSERT_NE(s, nullptr);
  sgh* g = static_cast<sgh*>(s);
  // The flag is found by its name in sgflagdefs, so the test does not depend on its index.
  for (int i = 0; i < kSgFlags; ++i)
    if (std::string("colparses") == sgflagdefs[i].name) g->flags[i] = 1;
  if (MorphSt* m = morphst(g)) m->suplex = nullptr;
  list* parses = sgparse(g, L"El gato negro come el pan.");
  ASSERT_NE(parses, nullptr);
  auto* top = static_cast<phrase*>(parses->p);
  init_net(g);
  mknet(g, top);
  tnode* root = nullptr;
  list* nodes = nullptr;
  create_tnl(g, nullptr, a_top, top, &root, &nodes);
  ASSERT_EQ(tran(g, top, nullptr, root, nl_top(nodes)), 1);
  std::map<int, std::string> got;
  for (list* l = nodes; l; l = l->next) {
    auto* n = static_cast<tnode*>(l->p);
    // The suffix makes a word the lexicon lacks fail the comparison even when its text happens to
    // match.
    got[n->position] = N(Term_st(g, SR(g), n->term)) + (n->unfound ? " (unfound)" : "");
  }
  // Keys are source positions, so black stays at 3 after cat at 2; target word order is not
  // checked here.
  const std::map<int, std::string> want = {{1, "the"}, {2, "cat"}, {3, "black"},
                                           {4, "eat"}, {5, "the"}, {6, "bread"}};
  EXPECT_EQ(got, want);
  qxEndTranslation(s);
}

}  // namespace
}  // namespace qx::tlextest
#endif
