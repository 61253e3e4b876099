// English noun phrases and sentences whose nouns take modifiers before and
// after them, parsed whole over the noun-phrase fixture lexicon: each best
// parse in the bracketed display and, word by word, the slots from the top
// down to the word. Each line was checked by hand, slot by slot; a changed
// line is a changed analysis and is reviewed as such.
#include <string>
#include <vector>

#include "tests/grammar_en/ensession.h"

namespace qx::entest {
namespace {

class NpSession : public EnSession {
 protected:
  const char* lexname() const override { return "nouns.lx"; }
  // The slot path of every word, " | " between them ("-" for the top).
  std::string paths(const phrase* p) {
    std::string s;
    for (int w = 1; w <= g->chart.nwords; ++w) {
      std::string path;
      bool in = slotpath(g, p, w, &path);
      s += (w > 1 ? " | " : "") + (in ? (path.empty() ? std::string("-") : path) : std::string("?"));
    }
    return s;
  }
};

struct NpCase {
  cst text;
  const char* bracketed;
  const char* slots;
};

const NpCase kCases[] = {
    // A plural genitive with a bare apostrophe is the determiner.
    {L"the students' books.", "[n [n [dt the] student] book]", "ndet/ndet | ndet | -"},
    {L"what a day.", "[n [n what] [dt a] day]", "nadv | ndet | -"},
    {L"five dollars a day.", "[n [n five] dollar [n [dt a] day]]", "nadj | - | nper/ndet | nper"},
    // The clause goes with the car, the nearer noun.
    {L"the man in the car that I bought.", "[n [dt the] man [p in [n [dt the] car [v [n that] [n I] buy]]]]",
     "ndet | - | nprep | nprep/objprep/ndet | nprep/objprep | nprep/objprep/nrel/obj | nprep/objprep/nrel/subj | "
     "nprep/objprep/nrel"},
    {L"the security council meeting.", "[n [dt the] [n security] [n council] meeting]", "ndet | nnoun | nnoun | -"},
    // Relative clauses with a relative word.
    {L"the man who I saw.", "[n [dt the] man [v [n who] [n I] see]]", "ndet | - | nrel/obj | nrel/subj | nrel"},
    {L"the man who saw the car.", "[n [dt the] man [v [n who] see [n [dt the] car]]]",
     "ndet | - | nrel/subj | nrel | nrel/obj/ndet | nrel/obj"},
    {L"the book that she wrote.", "[n [dt the] book [v [n that] [n she] write]]",
     "ndet | - | nrel/obj | nrel/subj | nrel"},
    {L"the house where he lives.", "[n [dt the] house [v [av where] [n he] live]]",
     "ndet | - | nrel/whadv | nrel/subj | nrel"},
    {L"the house in which he lives.", "[n [dt the] house [v [p in [n which]] [n he] live]]",
     "ndet | - | nrel/whprep | nrel/whprep/objprep | nrel/subj | nrel"},
    {L"the man whose car I bought.", "[n [dt the] man [v [n [dt whose] car] [n I] buy]]",
     "ndet | - | nrel/obj/ndet | nrel/obj | nrel/subj | nrel"},
    // Without a relative word: a pronoun subject, then a noun-phrase one.
    {L"the book she wrote.", "[n [dt the] book [v [n she] write]]", "ndet | - | nrela/subj | nrela"},
    {L"the book the man read.", "[n [dt the] book [v [n [dt the] man] read]]",
     "ndet | - | nrela/subj/ndet | nrela/subj | nrela"},
    // Infinitives and participles.
    {L"a man to trust.", "[n [dt a] man [inf to [v trust]]]", "ndet | - | nnfvp | nnfvp/tocomp"},
    {L"the people living here.", "[n [dt the] person [v live [av here]]]", "ndet | - | nnfvp | nnfvp/vadv"},
    {L"the man arrested by the police.", "[n [dt the] man [v arrest [p by [n [dt the] police]]]]",
     "ndet | - | nnfvp | nnfvp/subj | nnfvp/subj/objprep/ndet | nnfvp/subj/objprep"},
    // The noun's own complements.
    {L"the capital of the country.", "[n [dt the] capital [p of [n [dt the] country]]]",
     "ndet | - | nobj | nobj/objprep/ndet | nobj/objprep"},
    {L"the fact that he arrived.", "[n [dt the] fact [thatc that [v [n he] arrive]]]",
     "ndet | - | nobj | nobj/thatcomp/subj | nobj/thatcomp"},
    // Adjectives after the noun.
    {L"the people present.", "[n [dt the] person [aj present]]", "ndet | - | nadjp"},
    {L"something new.", "[n something [aj new]]", "- | nadjp"},
    {L"the only person available.", "[n [dt the] [aj only] person [aj available]]", "ndet | nadj | - | nadjp"},
    // Sentences of the parse benchmark.
    {L"the man who I saw in the car bought a book.",
     "[v [n [dt the] man [v [n who] [n I] see [p in [n [dt the] car]]]] buy [n [dt a] book]]",
     "subj/ndet | subj | subj/nrel/obj | subj/nrel/subj | subj/nrel | subj/nrel/vprep | "
     "subj/nrel/vprep/objprep/ndet | subj/nrel/vprep/objprep | - | obj/ndet | obj"},
    {L"the students read the books that the old teacher wrote.",
     "[v [n [dt the] student] read [n [dt the] book [v [n that] [n [dt the] [aj old] teacher] write]]]",
     "subj/ndet | subj | - | obj/ndet | obj | obj/nrel/obj | obj/nrel/subj/ndet | obj/nrel/subj/nadj | "
     "obj/nrel/subj | obj/nrel"},
    {L"a woman living in the new house drinks water here.",
     "[v [n [dt a] woman [v live [p in [n [dt the] [aj new] house]]]] drink [n water] [av here]]",
     "subj/ndet | subj | subj/nnfvp | subj/nnfvp/vprep | subj/nnfvp/vprep/objprep/ndet | "
     "subj/nnfvp/vprep/objprep/nadj | subj/nnfvp/vprep/objprep | - | obj | vadv"},
    {L"the people in the city love the security council meeting.",
     "[v [n [dt the] person [p in [n [dt the] city]]] love [n [dt the] [n security] [n council] meeting]]",
     "subj/ndet | subj | subj/nprep | subj/nprep/objprep/ndet | subj/nprep/objprep | - | obj/ndet | obj/nnoun | "
     "obj/nnoun | obj"},
};

TEST_F(NpSession, ModifiersBeforeAndAfterTheNoun) {
  for (const NpCase& c : kCases) {
    phrase* p = best(c.text);
    ASSERT_NE(p, nullptr) << N(c.text);
    std::string b = bracketed(p);
    EXPECT_TRUE(complete()) << N(c.text) << "\n  parse: " << b;
    EXPECT_EQ(b, c.bracketed) << N(c.text);
    EXPECT_EQ(paths(p), c.slots) << N(c.text) << "\n  parse: " << b;
  }
}

TEST_F(NpSession, RefusalsAndCostsOfWholePhrases) {
  // An adjective after the noun needs post, "the only" before it, or a
  // compound citation form: a person available stays in pieces.
  best(L"a person available.");
  EXPECT_FALSE(complete());
  // The relative subject's number against the noun's costs 5.0 more; the
  // parse stands.
  phrase* ok = best(L"the men who live here.");
  ASSERT_TRUE(ok && complete());
  double agree = ok->cost;
  phrase* bad = best(L"the men who lives here.");
  ASSERT_TRUE(bad && complete());
  EXPECT_DOUBLE_EQ(bad->cost - agree, 5.0) << bracketed(bad);
}

}  // namespace
}  // namespace qx::entest
