// The parse driver: word limits, the hooks of unparsed segments, ranking
// ties, and the session's pass-through without a grammar.
#include <gtest/gtest.h>

#include "tests/parser/toygram.h"

using namespace qxtest;

namespace {

TEST(Driver, ToyGrammarIsPresentOnlyWhenInstalled) {
  Toy t;
  EXPECT_TRUE(grammar_present(t.g));
  EXPECT_EQ(std::string(grammar(t.g)->name), "toy");
  use_grammar(t.g, nullptr);
  EXPECT_FALSE(grammar_present(t.g));
  // Defaults stand in for every hook.
  EXPECT_EQ(gops(t.g).topeval(t.g, nullptr), 1);
}

TEST(Driver, FiveWordsGiveAParse) {
  Toy t;
  ASSERT_NE(t.parse(L"el gato come pescado"), nullptr);
  ASSERT_NE(t.best(), nullptr);
  EXPECT_EQ(t.best()->lb, 0);
  EXPECT_EQ(t.best()->rb, 4);
}

}  // namespace
