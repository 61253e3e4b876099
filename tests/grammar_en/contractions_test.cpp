// English contractions through the segmenter: each contracted word becomes
// the two words of the grammar's tables, the ambiguous "'s" and "'d" the
// tokens the grammar reads both ways.
#include <gtest/gtest.h>

#include <ostream>

#include "morph/semtype.h"
#include "tests/session/seg_harness.h"

namespace qxtest {
namespace {

// The words of the first segment of a text, blank-separated.
std::string words(Session& s, const std::wstring& text) {
  // getsegment takes a writable pointer, so it gets a copy of the text; pos points into that copy,
  // which must live through the call.
  std::wstring buf = text;
  textin(s.g)->strmode = 1;
  // The input state is set afresh on each call, which lets one Session segment several texts, as
  // the chat test does.
  s.g->lineno = 1;
  s.g->endofinput = 0;
  clear_storage(s.g);
  wchar_t* pos = buf.data();
  int count = 0, boundary = 0;
  list* toks = getsegment(s.g, 0, buf.data(), &pos, &count, &boundary);
  std::string out;
  // The blank goes before each token but the first; a null list gives an empty string.
  for (list* l = toks; l; l = l->next) out += (l == toks ? "" : " ") + utf8(static_cast<token*>(l->p)->word);
  return out;
}

struct Case {
  const char* what;
  const wchar_t* text;
  const char* want;
};
// The expected text lists tokens, so "We don't know." gives "We do not know ." with the full stop
// apart. aposts stands for 's both as a verb and as a possessive.
const Case kCases[] = {
    {"n't on its auxiliary", L"We don't know.", "We do not know ."},
    {"capital kept only in the source", L"Don't go.", "do not go ."},
    {"curly apostrophe", L"They didn\u2019t go.", "They did not go ."},
    {"won't changes its form", L"He won't come.", "He will not come ."},
    {"can't", L"I can't go.", "I can not go ."},
    {"shan't", L"We shan't stay.", "We shall not stay ."},
    {"ain't", L"It ain't so.", "It is not so ."},
    {"cannot is two words", L"I cannot go.", "I can not go ."},
    {"'m after I", L"I'm here.", "I am here ."},
    {"'re", L"You're late.", "You are late ."},
    {"'ve", L"We've gone.", "We have gone ."},
    {"'ll", L"She'll see.", "She will see ."},
    {"'s as is", L"It's raining.", "It aposts raining ."},
    {"'s as has", L"It's been raining.", "It aposts been raining ."},
    {"'d as would or had", L"They'd go.", "They apostd go ."},
    {"possessive 's left to the grammar", L"John's dog barks.", "John aposts dog barks ."},
    {"free-standing 's", L"John 's dog barks.", "John aposts dog barks ."},
    {"let's", L"Let's go.", "let us go ."},
    {"ma'm is one word", L"Yes ma'm.", "Yes ma'm ."},
    {"o'clock is one word", L"At five o'clock.", "At five o'clock ."},
    {"informal spelling outside chat", L"I'm gonna go.", "I am gonna go ."},
};

// googletest finds this function through the namespace of Case and prints the label in place of
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class Contraction : public testing::TestWithParam<Case> {};

TEST_P(Contraction, Splits) {
  const Case& c = GetParam();
  // A new Session for each case keeps settings from leaking into the next.
  Session s;
  EXPECT_EQ(words(s, c.text), c.want) << c.what << "\ninput: " << utf8(c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, Contraction, testing::ValuesIn(kCases));

// In e-mail and chat text the informal spellings split too.
TEST(ContractionChat, InformalSpellings) {
  Session s;
  // Has to come before the segmenter runs. words() does not reset it, so it holds for both texts
  // below.
  setsa(s.g, L"chat");
  EXPECT_EQ(words(s, L"I'm gonna go."), "I am going to go .");
  EXPECT_EQ(words(s, L"im late."), "I am late .");
}

}  // namespace
}  // namespace qxtest
