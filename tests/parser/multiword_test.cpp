// The multiword builder over small segments: longest match, proper-noun
// joins, the proper-noun conversion, mid-sentence capitals and the two
// corpus-statistics count modes.
#include <cstdio>
#include <fstream>
#include <map>

#include "base/hash.h"
#include "lexicon/lexicon.h"
#include "parser/multiword.h"
#include "pwords_fixture.h"
#include "tests/tmpdir.h"

namespace pwtest {
namespace {

struct Multiwords : WordSession {
  // Words with one reading each: a proper noun for a capitalised word, a
  // common noun (a verb for "es") otherwise.
  void words(std::initializer_list<cst> ws) {
    for (cst w : ws) {
      // word() returns the position it filled, and the same index then reaches both the stored
      // token and its reading list. The test on the first letter looks at the token, so "Sr."
      // counts as capitalised while "&" falls through to the common noun.
      int n = word(w);
      if (Lizupper(c()->wtok[n]->word[0])) add(n, {a_noun, {a_propn, a_sg}});
      else if (weqs(c()->wtok[n]->word, "es")) add(n, {a_verb});
      else add(n, {a_noun, {a_cn, a_sg}});
    }
  }
};

TEST_F(Multiwords, LongestMatchHidesTheWordsInside) {
  for (cst w : {L"la", L"casa", L"de", L"campo", L"vieja"}) word(w);
  // An empty spec takes the defaults: the citation is the word itself and the reading starts one
  // position back, so position 1 shows as "la/0".
  for (int n = 1; n <= 5; ++n) add(n, {});
  add(4, {a_noun, {a_cn}, L"casa de campo", L"", 1});  // words 2..4
  add(5, {a_adj, {}, L"campo vieja", L"", 3});          // starts inside: dropped
  add(5, {a_adj, {}, L"vieja2", L"", 4});               // starts at boundary 4: stays
  // The reading at position 4 with left boundary 1 wins over words 2 to 4, so lists 2 and 3 end up
  // empty and "campo" goes from list 4. At position 5 a left boundary of 3 falls inside that
  // stretch, while 4 only touches its end.
  mwlongest(g, 0);
  // show() prints the citation and left boundary of each reading at a position, separated by
  // blanks; an emptied list prints as "".
  EXPECT_EQ(show(1), "la/0");
  EXPECT_EQ(show(2), "");
  EXPECT_EQ(show(3), "");
  EXPECT_EQ(show(4), "casa de campo/1");
  EXPECT_EQ(show(5), "vieja/4 vieja2/4");
}

TEST_F(Multiwords, SeparableMultiwordKeepsTheSingleWords) {
  for (cst w : {L"echa", L"de", L"menos"}) word(w);
  for (int n = 1; n <= 3; ++n) add(n, {});
  add(3, {a_verb, {}, L"echar de menos", L"sepmw", 0});
  // With 1 as second argument the sepmw reading leaves the words it covers in place. The next
  // call, with 0, runs on the same chart and removes them, so the order matters: after the call
  // with 0 there would be no single words left to keep.
  mwlongest(g, 1);
  EXPECT_EQ(show(1), "echa/0");
  EXPECT_EQ(show(3), "menos/2 echar de menos/0");
  mwlongest(g, 0);
  EXPECT_EQ(show(1), "");
  EXPECT_EQ(show(3), "echar de menos/0");
}

TEST_F(Multiwords, AdjacentProperNounsJoinIntoOneName) {
  words({L"vive", L"en", L"Puerto", L"Rico"});
  EXPECT_EQ(buildmw(g), 1);
  // "vive" and "en" make this a mixed-case segment. The flag stays off in the all-capital test
  // further down, where joining is stricter.
  EXPECT_TRUE(c()->lcseg);
  EXPECT_EQ(show(3), "");
  // The name is stored where it ends, position 4, with the left boundary of its first piece:
  // "Puerto" is word 3, so the boundary is 2. List 3 is emptied because the join has absorbed it.
  ASSERT_EQ(show(4), "Puerto Rico/2");
  phrase* p = cw_first(g, 4);
  EXPECT_EQ(N(p->head->word), "Puerto Rico");
  EXPECT_TRUE(has(p, a_glom));
  EXPECT_TRUE(has(p, a_propn));
  EXPECT_FALSE(has(p, a_cn));
}

TEST_F(Multiwords, CommaStopsTheJoinUnlessCompanyTitle) {
  // The two rounds differ only in the extra term of "Inc". The comma sits after position 3,
  // between the two names: without ctitle "Inc" stays alone from boundary 3, with it the name
  // reaches back to boundary 2.
  for (const wchar_t* extra : {L"", L"ctitle"}) {
    clear_chart(g);
    words({L"vive", L"en", L"Acme"});
    int n = word(L"Inc");
    add(n, {a_noun, {a_propn, a_sg}, nullptr, extra});
    punct(3, stok::comma, L",");
    buildmw(g);
    EXPECT_EQ(show(4), extra[0] ? "Acme Inc/2" : "Inc/3") << N(extra);
  }
}

TEST_F(Multiwords, AmpersandJoinsOnlyUnderCaptoprop) {
  struct Case {
    int captoprop;
    std::vector<cst> ws;
    const char* last;
  } cases[] = {
      {1, {L"es", L"Smith", L"&", L"Jones"}, "Smith & Jones/1"},
      {0, {L"es", L"Smith", L"&", L"Jones"}, "Jones/3"},
      {1, {L"Smith", L"&", L"Jones", L"es"}, "Jones/2"},  // "&" at position 2
  };
  for (const Case& k : cases) {
    clear_chart(g);
    // The flag is set anew for each case, since the cases share one session and the second one
    // switches it off.
    sgflag(g, SG_captoprop) = k.captoprop;
    for (cst w : k.ws) {
      int n = word(w);
      if (weqs(w, "&")) add(n, {a_conj});
      else if (weqs(w, "es")) add(n, {a_verb});
      else add(n, {a_noun, {a_propn, a_sg}});
    }
    buildmw(g);
    // Picks the position of "Jones", where a joined name would be stored: 3 when "es" closes the
    // segment, otherwise 4. In the third case "Jones/2" shows that no join took place although the
    // flag is on.
    int last = weqs(k.ws.back(), "es") ? 3 : 4;
    EXPECT_EQ(show(last), k.last) << k.captoprop;
  }
}

TEST_F(Multiwords, GivenNameDecidesTheGender) {
  words({L"es"});
  int n = word(L"Ana");
  add(n, {a_noun, {a_propn, a_sg}, nullptr, L"gname f"});
  n = word(L"Ruiz");
  // The pointer is kept because the last assertion looks at this very reading: the anchor of a
  // join is itself marked with a_glom.
  phrase* anchor = add(n, {a_noun, {a_propn, a_sg}, nullptr, L"m sname"});
  buildmw(g);
  ASSERT_EQ(show(3), "Ana Ruiz/1");
  // The joined name carries "h", which neither piece had, and takes "f" from the given name in
  // place of the "m" on the surname.
  term* t = cw_first(g, 3)->extra;
  EXPECT_TRUE(Sttmember(g, L"h", t));
  EXPECT_TRUE(Sttmember(g, L"f", t));
  EXPECT_FALSE(Sttmember(g, L"m", t));
  EXPECT_TRUE(has(anchor, a_glom));
}

TEST_F(Multiwords, PersonalTitleIsNeverPieceOrAnchor) {
  // words() gives "Sr." the same singular proper-noun reading as "Rico" or "Ana", because it
  // starts with a capital. Its features would therefore allow a join, and the exclusion has to
  // come from its being a title.
  words({L"vive", L"Sr.", L"Rico", L"y", L"Ana", L"Sr."});
  buildmw(g);
  EXPECT_EQ(show(3), "Rico/2");  // "Sr." is no piece
  EXPECT_EQ(show(6), "Sr./5");   // nor an anchor
  EXPECT_EQ(show(5), "Ana/4");
}

TEST_F(Multiwords, AllCapitalSegmentJoinsOnlySingleReadings) {
  words({L"Puerto", L"Rico", L"Hoy"});
  // "Hoy" now has a proper-noun and an adverb reading, both from boundary 2, and keeps both.
  // "Puerto" and "Rico" have one reading each and still join from boundary 0.
  add(3, {a_adv});  // two readings: no anchor without the mixed-case flag
  buildmw(g);
  EXPECT_FALSE(c()->lcseg);
  EXPECT_EQ(show(2), "Puerto Rico/0");
  EXPECT_EQ(show(3), "Hoy/2 Hoy/2");
}

TEST_F(Multiwords, ProperNounConversionUnderCaptoprop) {
  sgflag(g, SG_captoprop) = 1;
  sgflag(g, SG_capprop) = 0;
  for (cst w : {L"el", L"Banco", L"cierra"}) word(w);
  add(1, {a_det});
  // Both readings of "Banco" give way to a single proper noun, cited with the capital of the text
  // instead of "banco" or "bancar". The extra term "inst" lets the test see that the terms of the
  // noun are carried over.
  add(2, {a_noun, {a_cn}, L"banco", L"inst"});
  add(2, {a_verb, {}, L"bancar"});
  add(3, {a_verb});
  add(3, {a_noun, {a_cn}});
  buildmw(g);
  ASSERT_EQ(show(2), "Banco/1");
  phrase* p = cw_first(g, 2);
  EXPECT_TRUE(has(p, a_propn));
  EXPECT_TRUE(Sttmember(g, L"inst", p->extra));  // the common noun's extra terms
}

TEST_F(Multiwords, MidSentenceCapitalsWithoutDecaplook) {
  sgflag(g, SG_decaplook) = 0;
  for (cst w : {L"vino", L"Ayer", L"tarde"}) word(w);
  add(1, {a_verb});
  // The lower-case citation "ayer" makes the change visible: after the conversion the reading is
  // cited as "Ayer".
  add(2, {a_adv, {}, L"ayer"});
  add(3, {a_noun, {a_cn}});
  buildmw(g);
  ASSERT_EQ(show(2), "Ayer/1");
  EXPECT_TRUE(has(cw_first(g, 2), a_propn));
}

// Copies the table into a sorted map, so that comparisons don't depend on bucket order and the
// result outlives the table.
std::map<std::string, int> counts(ihashtab* t) {
  std::map<std::string, int> m;
  for (int b = 0; b < t->n; ++b)
    for (ihnode* k = t->buckets[b]; k; k = k->next) m[N(k->key)] = k->val;
  return m;
}

TEST_F(Multiwords, CountModes) {
  // Keys of the statistics lexicon are not counted (also in lower case).
  std::string path = qx_tmpdir() + "pwords_stat.lx";
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before filetolex reads it.
  std::ofstream(path) << "central < adj\njuan < propn\n";
  std::wstring wpath(path.begin(), path.end());
  lexicon* lex = nullptr;
  ASSERT_EQ(filetolex(g, wpath.c_str(), &lex), 1);
  std::remove(path.c_str());
  struct Case {
    const char* what;
    // capseq is the least number of words in a counted sequence: 1 admits "Juan", 2 leaves only
    // "Banco-Central". With unknown, 1 counts the citations of analysed words and 2 leaves out
    // proper nouns. The lexicon then removes "central" and "juan", the latter also matching
    // "Juan".
    int capseq, unknown;
    bool lexicon;
    std::map<std::string, int> want;
  } cases[] = {
      {"sequences", 1, 0, false, {{"Banco-Central", 1}, {"Juan", 1}}},
      {"sequences of two words or more", 2, 0, false, {{"Banco-Central", 1}}},
      {"sequences not in the lexicon", 1, 0, true, {{"Banco-Central", 1}}},
      {"analysed words", 0, 1, false, {{"banco", 1}, {"central", 1}, {"dice", 1}, {"mr", 1}, {"Juan", 1}}},
      {"analysed words but proper nouns", 0, 2, false, {{"banco", 1}, {"central", 1}, {"dice", 1}, {"mr", 1}}},
      {"analysed words not in the lexicon", 0, 1, true, {{"banco", 1}, {"dice", 1}, {"mr", 1}}},
  };
  for (const Case& k : cases) {
    clear_chart(g);
    // "Mr." never starts a sequence; the hyphen is glued on both sides.
    for (cst w : {L"dice", L"Mr.", L"Banco", L"^Central", L"y", L"Juan", L"zxq"}) word(w);
    // Joins words 3 and 4 into one sequence with the key "Banco-Central"; the caret of the fourth
    // word doesn't appear in the key.
    punct(3, stok::hyphen, L"-");
    punct(4, stok::semicolon, L";");
    punct(6, stok::comma, L",");
    add(1, {a_verb, {}, L"dice"});
    add(2, {a_noun, {a_cn}, L"mr"});
    add(3, {a_noun, {a_cn}, L"banco"});
    add(4, {a_adj, {}, L"central"});
    // The notfnd term keeps "y" out of the analysed words, just as it does for "zxq" below, so
    // neither appears in an expected map.
    add(5, {a_conj, {}, L"y", L"notfnd"});
    add(6, {a_noun, {a_propn}, L"Juan"});
    add(7, {a_noun, {a_propn}, nullptr, L"notfnd"});  // an unknown word
    CorpusStats cs{};
    cs.on = 1;
    cs.capseq = k.capseq;
    cs.unknown = k.unknown;
    if (k.lexicon) cs.lexes = Mklist(PR(g), lex, nullptr);
    // Each case gets a table of its own, so counts don't add up from one case to the next; it is
    // freed at the end of the round.
    ASSERT_EQ(mkihashtab(g, 31, 8, &cs.counts), 1);
    g->corpus = &cs;
    // In the count modes buildmw returns 0, unlike the 1 of a segment where it joined a name.
    EXPECT_EQ(buildmw(g), 0) << k.what;
    EXPECT_EQ(counts(cs.counts), k.want) << k.what;
    // cs lives on the stack of this round, so the session must let go of it before the round ends.
    g->corpus = nullptr;
    freeihashtab(cs.counts);
  }
  // One lexicon serves all the cases, so it may be freed only after the loop.
  freelex(lex);
}

}  // namespace
}  // namespace pwtest

namespace pwtest {
namespace {

struct Compounds : WordSession {
  // Appends one analysis to morl[n], a flat list in which a stem cell is followed by a cell
  // holding the list of its sense terms. Each call thus adds two cells at the tail.
  void compound(int n, cst stem, cst sense) {
    list* pair = Mklist(PR(g), S(stem), Mklist(PR(g), St_term(g, PR(g), SR(g), sense), nullptr));
    // Walking the address of the link, not the cell, lets an empty list and a filled one take the
    // same path.
    list** at = &c()->morl[n];
    while (*at) at = &(*at)->next;
    *at = pair;
  }
};

TEST_F(Compounds, CompoundAnalysesBecomeMultiwords) {
  struct Case {
    const char* what;
    const wchar_t* sense;
    const char* one;
    const char* two;
  } cases[] = {
      {"a compound hides its words", L"((n (casa)) sg f)", "", "casa blanca/0"},
      {"a separable one keeps them", L"((n (casa)) sg f sepmw)", "casa/0", "blanca/1 casa blanca/0"},
  };
  for (const Case& k : cases) {
    clear_chart(g);
    for (cst w : {L"casa", L"blanca", L"es"}) word(w);
    add(1, {a_noun, {a_cn, a_sg}});
    add(2, {a_adj, {a_sg}});
    add(3, {a_verb});
    // The analysis is attached to the second word, where the compound ends, while its sense names
    // the first word as the base. The result reads "casa blanca/0", covering both words; with
    // sepmw in the sense, "casa/0" and "blanca/1" survive beside it.
    compound(2, L"blanca", k.sense);
    buildmw(g);
    EXPECT_EQ(show(1), k.one) << k.what;
    EXPECT_EQ(show(2), k.two) << k.what;
  }
}

}  // namespace
}  // namespace pwtest
