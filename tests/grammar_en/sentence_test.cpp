// Whole English sentences over the small lexicon, each word checked by the
// slots it fills on the way down from the top of the best parse.
#include <string>
#include <vector>

#include "tests/grammar_en/ensession.h"

namespace qx::entest {
namespace {

struct SlotCase {
  cst text;
  std::vector<const char*> paths;  // per word, in order ("" for the top, "*" unchecked)
};

const SlotCase kCases[] = {
    {L"the dog runs.", {"subj/ndet", "subj", ""}},
    {L"the dogs run.", {"subj/ndet", "subj", ""}},
    // The particle, then the object: "up the book" is no complement, as
    // the verb's object must be filled.
    {L"pick up the book.", {"", "comp", "obj/ndet", "obj"}},
    {L"pick the book up.", {"", "obj/ndet", "obj", "comp"}},
    {L"he gave Mary the book.", {"subj", "", "iobj", "obj/ndet", "obj"}},
    {L"he gave the book to Mary.", {"subj", "", "obj/ndet", "obj", "iobj", "iobj/objprep"}},
    {L"she is a doctor.", {"subj", "", "pred/ndet", "pred"}},
    {L"he seems happy.", {"subj", "", "pred"}},
    {L"I want him to come.", {"subj", "", "obj", "comp", "comp/tocomp"}},
    // The for-to phrase as the adjective's complement, its subject and its
    // infinitive.
    {L"it is easy for him to say.",
     {"subj", "", "pred", "pred/aobj", "pred/aobj/forsubj", "pred/aobj/forcomp", "pred/aobj/forcomp/tocomp"}},
    {L"let him go.", {"", "obj", "comp"}},
    {L"I know that he runs.", {"subj", "", "obj", "obj/thatcomp/subj", "obj/thatcomp"}},
    {L"I know he runs.", {"subj", "", "obj/subj", "obj"}},
    // A subjunctive after "that": the subject and the bare verb.
    {L"I insist that he go.", {"subj", "", "obj", "obj/thatcomp/subj", "obj/thatcomp"}},
    {L"he is not happy.", {"subj", "", "vadv", "pred"}},
    {L"the dog runs quickly.", {"subj/ndet", "subj", "", "vadv"}},
    // The inverted conditional as a finite adjunct of the main clause.
    {L"had he known, he would have come.",
     {"vfvp", "vfvp/subj", "vfvp/auxcomp", "subj", "", "auxcomp", "auxcomp/auxcomp"}},
};

TEST_F(EnSession, SlotsOfWholeSentences) {
  for (const SlotCase& c : kCases) {
    phrase* p = best(c.text);
    ASSERT_NE(p, nullptr) << N(c.text);
    EXPECT_TRUE(complete()) << N(c.text) << "\n  parse: " << bracketed(p);
    std::string got;
    for (size_t w = 0; w < c.paths.size(); ++w) {
      std::string path;
      if (std::string(c.paths[w]) == "*") {
        got += (w ? " | *" : "*");
        continue;
      }
      bool in = slotpath(g, p, static_cast<int>(w) + 1, &path);
      got += (w ? " | " : "") + (in ? path : std::string("(not in the parse)"));
    }
    std::string want;
    for (size_t w = 0; w < c.paths.size(); ++w) want += (w ? " | " : "") + std::string(c.paths[w]);
    EXPECT_EQ(got, want) << N(c.text) << "\n  parse: " << bracketed(p);
  }
}

// Agreement and case decide by cost or by refusal: a subject without the
// verb's number costs 7.0 and still parses; an accusative subject or an
// object of an intransitive verb leaves the parse in pieces.
TEST_F(EnSession, AgreementAndCaseOfWholeSentences) {
  struct Row {
    cst text;
    bool complete;
    double cost;
  };
  const Row rows[] = {
      {L"the dogs run.", true, 0.0},   {L"the dogs runs.", true, 7.0},        {L"the dog run.", true, 7.0},
      {L"I was happy.", true, 0.0},    {L"I is happy.", true, 7.0},
      {L"him runs.", false, 0.0},      {L"the dog runs the book.", false, 0.0},
  };
  for (const Row& r : rows) {
    phrase* p = best(r.text);
    ASSERT_NE(p, nullptr) << N(r.text);
    EXPECT_EQ(complete(), r.complete) << N(r.text) << "\n  parse: " << bracketed(p);
    if (r.complete && complete()) {
      EXPECT_DOUBLE_EQ(p->cost, r.cost) << N(r.text) << "\n  parse: " << bracketed(p);
    }
  }
}

}  // namespace
}  // namespace qx::entest
