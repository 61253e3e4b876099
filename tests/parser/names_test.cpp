// Personal names: titles, given names, initials and surnames keep only
// their name readings; badpropnize guards the proper-noun conversion.
#include "pwords_fixture.h"

namespace pwtest {
namespace {

struct Names : WordSession {
  // Extra-term sets of the name readings.
  static constexpr const wchar_t* kTitle = L"h title";
  static constexpr const wchar_t* kGiven = L"h gname";
  static constexpr const wchar_t* kSurname = L"h sname";
};

// Each of the first two words has one name reading and one rival. The rivals "sr" and the
// adjective go; the verb "vino" after the name is left alone.
TEST_F(Names, TitleAndSurnameKeepTheirNameReadings) {
  for (cst w : {L"Sr.", L"Garc\u00EDa", L"vino"}) word(w);
  add(1, {a_noun, {a_cn}, L"Sr.", kTitle});
  add(1, {a_noun, {a_cn}, L"sr"});
  add(2, {a_adj});
  phrase* sur = add(2, {a_noun, {a_propn}, nullptr, kSurname});
  add(3, {a_verb});
  humnames(g);
  EXPECT_EQ(show(1), "Sr./0");
  ASSERT_EQ(show(2), N(L"Garc\u00EDa") + "/1");
  // Compares pointers: the surname reading that stays is the phrase that was added, not a copy.
  EXPECT_EQ(cw_first(g, 2), sur);
  EXPECT_EQ(show(3), "vino/2");
}

TEST_F(Names, TitleBeforeAnUnknownCapitalisedWordMakesItAProperNoun) {
  for (cst w : {L"Dr.", L"Zamenhof", L"Lo"}) word(w);
  add(1, {a_noun, {a_cn}, nullptr, kTitle});
  // "Zamenhof" has an adjective and a verb reading but no noun. Both are replaced by one new noun
  // reading with a_propn, cited as the word stands in the text.
  add(2, {a_adj});
  add(2, {a_verb});
  add(3, {a_noun, {a_pron}});
  humnames(g);
  ASSERT_EQ(show(2), "Zamenhof/1");
  phrase* p = cw_first(g, 2);
  EXPECT_EQ(feapos(&p->fea), a_noun);
  EXPECT_TRUE(has(p, a_propn));
}

TEST_F(Names, TitleBeforeAPronounOrVerbIsNotJoined) {
  for (cst w : {L"Dr.", L"Lo"}) word(w);
  add(1, {a_noun, {a_cn}, nullptr, kTitle});
  // A second reading for "Dr." shows that a failed join prunes nothing: both are still there
  // afterwards.
  add(1, {a_adj});
  add(2, {a_noun, {a_pron}});
  humnames(g);
  EXPECT_EQ(show(1), "Dr./0 Dr./0");
  EXPECT_EQ(show(2), "Lo/1");
}

TEST_F(Names, TitleCitationGetsCapitalsUnlessRvk) {
  for (int rvk : {0, 1}) {
    clear_chart(g);
    sgflag(g, SG_rvk) = rvk;
    for (cst w : {L"Sr.", L"L\u00F3pez"}) word(w);
    // The title is changed in place, so this pointer still shows the result. In the Spanish build
    // with rvk off the citation gains its capital and a_cn gives way to a_propn; with rvk on, both
    // stay as added.
    phrase* t = add(1, {a_noun, {a_cn}, L"se\u00F1or", kTitle});
    add(2, {a_noun, {a_propn}, nullptr, kSurname});
    humnames(g);
    SCOPED_TRACE(rvk);
    EXPECT_EQ(cw_first(g, 1), t);
#ifdef QX_SRC_ES
    EXPECT_EQ(N(t->head->cit), rvk ? N(L"se\u00F1or") : N(L"Se\u00F1or"));
    EXPECT_EQ(has(t, a_propn), !rvk);
    EXPECT_EQ(has(t, a_cn), rvk);
#else
    EXPECT_EQ(N(t->head->cit), N(L"se\u00F1or"));  // the English rule keeps the title
#endif
  }
}

TEST_F(Names, GivenNameInitialSurname) {
  for (cst w : {L"Juan", L"R.", L"Ruiz", L"llega"}) word(w);
  add(1, {a_noun, {a_propn}, nullptr, kGiven});
  add(1, {a_verb});
  // The order of these two adds matters: the Spanish rule keeps the first reading of the initial,
  // here the common noun "r", and drops the second one cited as "R.".
  add(2, {a_noun, {a_cn}, L"r"});
  add(2, {a_noun, {a_propn}, L"R."});
  add(3, {a_adj});
  add(3, {a_noun, {a_propn}, nullptr, kSurname});
  add(4, {a_verb});
  humnames(g);
#ifdef QX_SRC_ES
  EXPECT_EQ(show(1), "Juan/0");
  EXPECT_EQ(show(2), "r/1");  // the first reading of the initial (abbrevph reads the word)
  EXPECT_EQ(show(3), "Ruiz/2");
#else
  EXPECT_EQ(show(1), "Juan/0 Juan/0");  // no initials in the English rule
  EXPECT_EQ(show(2), "r/1 R./1");
#endif
}

TEST_F(Names, GivenNameThenCommaIsNotJoined) {
  // This test calls humnames without buildmw, so it sets the mixed-case flag itself.
  wchart(g)->lcseg = 1;
  for (cst w : {L"Ana", L"Madrid", L"es"}) word(w);
  add(1, {a_noun, {a_propn}, nullptr, kGiven});
  add(1, {a_adj});
  add(2, {a_noun, {a_cn}});
  add(2, {a_adj});
  add(3, {a_verb});
  punct(1, stok::comma, L",");
  humnames(g);
#ifdef QX_SRC_ES
  EXPECT_EQ(show(1), "Ana/0 Ana/0");
  EXPECT_EQ(show(2), "Madrid/1 Madrid/1");
#endif
  // Without the comma the capitalised noun becomes a name.
  c()->after[1] = nullptr;
  // Runs on the same chart. In the Spanish build the first call left both readings of each word,
  // so this one still has something to prune: "Ana" loses its adjective and "Madrid" ends with one
  // proper noun.
  humnames(g);
  EXPECT_EQ(show(1), "Ana/0");
  ASSERT_EQ(show(2), "Madrid/1");
  EXPECT_TRUE(has(cw_first(g, 2), a_propn));
}

TEST_F(Names, BadNameReadings) {
  for (cst w : {L"I", L"Ana", L"^Mar"}) word(w);
  phrase* i = add(1, {a_noun, {a_propn}, L"I", kGiven});
  phrase* ana = add(2, {a_noun, {a_propn}, nullptr, kGiven});
  phrase* mar = add(3, {a_noun, {a_cn}, nullptr, kSurname});
  punct(2, stok::hyphen, L"-");
  // The array is indexed by word position, so entry 2 holds the name reading already chosen for
  // "Ana" and entry 0 is unused.
  phrase* names[5] = {nullptr, nullptr, ana, nullptr, nullptr};
  EXPECT_EQ(badpropph(g, i, 1, names), 1);
  EXPECT_EQ(badpropph(g, ana, 2, names), 0);
  EXPECT_EQ(badpropph(g, mar, 3, names), 1);  // a common noun after a name and a hyphen
  names[2] = nullptr;
  // The hyphen is still there, but with no name recorded at position 2 the common noun is
  // accepted; it takes both to reject it.
  EXPECT_EQ(badpropph(g, mar, 3, names), 0);
  EXPECT_EQ(badpropph(g, nullptr, 3, names), 0);
}

TEST_F(Names, BadpropnizeAndTheCapitalsSwitch) {
  for (cst w : {L"casa", L"Casa", L"Se\u00F1or", L"Nueva", L"Roma"}) word(w);
  add(1, {a_noun, {a_cn}});
  add(2, {a_noun, {a_cn}, L"casa"});
  add(3, {a_noun, {a_cn}, L"se\u00F1or", kTitle});
  add(4, {a_adj, {}, L"nueva"});
  add(5, {a_noun, {a_cn}, L"nueva roma", L"", 3});  // a multiword over 4..5
  add(5, {a_noun, {a_cn}, L"roma"});
  struct Case {
    // bad = 1 means that the word must not become a proper noun. Position 1 is lower case,
    // position 3 is a title, and position 5 ends a multiword from boundary 3. Position 4 lies
    // inside that multiword too, but its own list holds just the adjective, so it gives 0.
    int p, bad;
  } cases[] = {{1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}};
  for (const Case& k : cases) EXPECT_EQ(badpropnize(g, k.p), k.bad) << k.p;
  // With the capitals switch on, the Spanish rule turns down only the lower-case "casa"; the title
  // and the multiword no longer count against a word. The English results don't change.
  c()->capsw = 1;
  for (const Case& k : cases) {
#ifdef QX_SRC_ES
    EXPECT_EQ(badpropnize(g, k.p), k.p == 1) << k.p;
#else
    EXPECT_EQ(badpropnize(g, k.p), k.bad) << k.p;
#endif
  }
}

}  // namespace
}  // namespace pwtest
