// Wh-questions, extraposed clauses and coordinations with a word before
// the first conjunct, parsed whole over a fixture lexicon and checked in
// the slot display of the best parse.
#include <string>
#include <vector>

#include "tests/grammar_en/entrysession.h"

namespace qx::entest {
namespace {

const std::vector<Entry> kLex = {
    {L"the", L"det def sgpl (sn the1)"},
    {L"what", L"det wh sgpl (sn what1) < pron wh (sn what2)"},
    {L"who", L"pron wh h (sn who1)"},
    {L"when", L"adv wh (sn when1)"},
    {L"he", L"pron nom sg pers3 perspron (sn he1)"},
    {L"him", L"pron acc sg pers3 perspron (sn he1)"},
    {L"i", L"pron nom sg pers1 perspron (sn i1)"},
    {L"me", L"pron acc sg pers1 perspron (sn i1)"},
    {L"it", L"pron sg perspron (sn it1)"},
    {L"that", L"det sg (sn that1) < pron sg (sn that2) < thatconj (sn that3) (thatcomp bfin)"},
    {L"book", L"n (sn book1)"},
    {L"john", L"propn h sg (sn john1)"},
    {L"paper", L"n (sn paper1)"},
    {L"man", L"n h (sn man1)"},
    {L"room", L"n (sn room1)"},
    {L"time", L"n tm (sn time1)"},
    {L"which", L"det wh sgpl (sn which1) < pron wh (sn which2)"},
    {L"in", L"prep (sn in1) (objprep n)"},
    {L"sleep", L"v (sn sleep1)"},
    {L"do", L"v (sn do1) (auxcomp binf) < v (sn do2) (obj n)"},
    {L"read", L"v (sn read1) (obj n)"},
    {L"see", L"v (sn see1) (obj n)"},
    {L"leave", L"v (sn leave1) (obj n)"},
    {L"know", L"v (sn know1) (obj n thatc)"},
    {L"be", L"v (sn be1) (pred a en n)"},
    {L"is", L"(vsg be)"},
    {L"both", L"adv (sn both1) < det pl (sn both2)"},
    {L"either", L"adv (sn either1) < det sg (sn either2)"},
    {L"and", L"conj (sn and1)"},
    {L"or", L"conj (sn or1)"},
    {L"&amp;", L"conj (sn and2)"},
};

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& l : v) s += "\n  " + l;
  return s;
}

struct ParseCase {
  cst text;
  std::vector<std::string> slots;  // the slot display, cut after each word
};

// The whole best parse, slot by slot: the fronted object of the question
// fills the object slot of "read" (read1's arguments: subject 4, object
// 2) and hangs from the clause's head; a fronted wh prepositional phrase,
// time noun or adverb is whprep or whadv of the clause, and a name after
// a comma at the end of a question with a fronted object is its vextra; a relative pronoun fills the
// object or the subject of its clause the same way, and the clause is
// nrel of the noun; the that clause extraposed from the
// it subject is vextra of "is", while "it" is the passive object of
// "known"; a word before the first conjunct fills pconj only with its
// own conjunction (before "or", "both" is a plain adverb of the noun).
const ParseCase kParses[] = {
    {L"What books does he read?",
     {"  .- ndet what1(1)", ".--- obj(n) book1(2)", "o--- top do1(3,4,5)", "`--- subj(n) he1(4)",
      "`--- auxcomp(binf) read1(5,4,2)"}},
    {L"What did he see?",
     {".- obj(n) what2(1)", "o- top do1(2,3,4)", "`- subj(n) he1(3)", "`- auxcomp(binf) see1(4,3,1)"}},
    {L"Which book did he read, John?",
     {"  .- ndet which1(1)", ".--- obj(n) book1(2)", "o--- top do1(3,4,5)", "`--- subj(n) he1(4)",
      "`--- auxcomp(binf) read1(5,4,2)", "`--- vextra john1(6)"}},
    {L"In which room does he sleep?",
     {".----- whprep in1(1,3)", "| | .- ndet which1(2)", "| `--- objprep(n) room1(3)", "o----- top do1(4,5,6)",
      "`----- subj(n) he1(5)", "`----- auxcomp(binf) sleep1(6,5)"}},
    {L"What time does he leave?",
     {"  .- ndet what1(1)", ".--- whadv time1(2)", "o--- top do1(3,4,5)", "`--- subj(n) he1(4)",
      "`--- auxcomp(binf) leave1(5,4,u)"}},
    {L"When does he leave?",
     {".- whadv when1(1)", "o- top do1(2,3,4)", "`- subj(n) he1(3)", "`- auxcomp(binf) leave1(4,3,u)"}},
    {L"It is known that he left.",
     {".----- subj(n) it1(1)", "o----- top be1(2,1,3)", "`----- pred(en) know1(3,u,1)", "`----- vextra that3(4,6)",
      "  | .- subj(n) he1(5)", "  `--- thatcomp(bfin) leave1(6,5,u)"}},
    {L"The man who I saw",
     {".--- ndet the1(1)", "o--- top man1(2)", "| .- obj(n) who1(3)", "| .- subj(n) i1(4)", "`--- nrel see1(5,4,3)"}},
    {L"The man who saw me left.",
     {"  .--- ndet the1(1)", ".-+--- subj(n) man1(2)", "| | .- subj(n) who1(3)", "| `-+- nrel see1(4,3,5)",
      "|   `- obj(n) i1(5)", "o----- top leave1(6,2,u)"}},
    {L"The book which I read",
     {".--- ndet the1(1)", "o--- top book1(2)", "| .- obj(n) which2(3)", "| .- subj(n) i1(4)",
      "`--- nrel read1(5,4,3)"}},
    {L"The book that I read",
     {".--- ndet the1(1)", "o--- top book1(2)", "| .- obj(n) that2(3)", "| .- subj(n) i1(4)",
      "`--- nrel read1(5,4,3)"}},
    {L"He reads both books and papers.",
     {".--- subj(n) he1(1)", "o--- top read1(2,1,5)", "| .- pconj both1(3)", "| .- lconj book1(4)",
      "`-+- obj(n) and1(5)", "  `- rconj paper1(6)"}},
    {L"He reads either books or papers.",
     {".--- subj(n) he1(1)", "o--- top read1(2,1,5)", "| .- pconj either1(3)", "| .- lconj book1(4)",
      "`-+- obj(n) or1(5)", "  `- rconj paper1(6)"}},
    {L"He reads both books &amp; papers.",
     {".--- subj(n) he1(1)", "o--- top read1(2,1,5)", "| .- pconj both1(3)", "| .- lconj book1(4)",
      "`-+- obj(n) and2(5)", "  `- rconj paper1(6)"}},
    {L"He reads both books or papers.",
     {".--- subj(n) he1(1)", "o--- top read1(2,1,5)", "| .- nadv both1(3)", "| .- lconj book1(4)", "`-+- obj(n) or1(5)",
      "  `- rconj paper1(6)"}},
};

TEST(WhParse, BestParsesInTheSlotDisplay) {
  EntrySession s(kLex);
  ASSERT_NE(s.g, nullptr);
  for (const ParseCase& c : kParses) {
    phrase* p = s.best(c.text);
    ASSERT_NE(p, nullptr) << N(c.text);
    EXPECT_TRUE(s.complete()) << N(c.text);
    std::vector<std::string> got = s.slots(p);
    EXPECT_EQ(got, c.slots) << N(c.text) << "\n got:" << joined(got) << "\n want:" << joined(c.slots);
  }
}

// The question's head is a wh clause with a fronted phrase, so the fillers
// that come after see both.
TEST(WhParse, FrontedObjectMarksTheClause) {
  EntrySession s(kLex);
  ASSERT_NE(s.g, nullptr);
  for (cst text : {L"What books does he read?", L"When does he leave?", L"In which room does he sleep?",
                   L"What time does he leave?"}) {
    phrase* p = s.best(text);
    ASSERT_NE(p, nullptr) << N(text);
    for (int a : {a_wh, a_xtra, a_q}) EXPECT_TRUE(Hasffea(s.g, &p->fea, a)) << N(text) << " " << N(atint_st(s.g, a));
  }
  // A statement has neither.
  phrase* p = s.best(L"He reads books.");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(Hasffea(s.g, &p->fea, a_wh));
  EXPECT_FALSE(Hasffea(s.g, &p->fea, a_xtra));
}

// A session keeps nothing of one segment that changes the next: the same
// sentence parses alike before and after others.
TEST(WhParse, SameSentenceTwiceInOneSession) {
  EntrySession s(kLex);
  ASSERT_NE(s.g, nullptr);
  for (const ParseCase& c : kParses) {
    phrase* p = s.best(c.text);
    ASSERT_NE(p, nullptr) << N(c.text);
    double cost = p->cost;
    std::vector<std::string> first = s.slots(p);
    s.best(L"It is known that he left.");
    s.best(L"What books does he read?");
    phrase* q = s.best(c.text);
    ASSERT_NE(q, nullptr) << N(c.text);
    EXPECT_EQ(s.slots(q), first) << N(c.text);
    EXPECT_DOUBLE_EQ(q->cost, cost) << N(c.text);
  }
}

}  // namespace
}  // namespace qx::entest
