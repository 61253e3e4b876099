// Penn Treebank tags as a table: feature sets and citation forms against
// the tags lpenntags gives, and the number-string test.
#include <gtest/gtest.h>

#include "parser/penn.h"
#include "ptfixture.h"

using namespace pttest;

namespace {

// Checks the tagging functions on hand-set input, with no parse built. Each test opens its own
// PtSession, whose constructor registers the feature bits that F() sets by atom. The table test
// sends a feature set and a citation form through tags() to lpenntags; the last one asks
// getpenntag for nodes that were never filled. Without QX_SRC_ES just the number-string test is
// built.
TEST(Penn, NumberStrings) {
  PtSession s;
  struct {
    cst text;
    int want;
  } cases[] = {{L"12", 1}, {L"1.234,5", 1}, {L"3.", 1}, {L".,", 0}, {L"", 0}, {L"12a", 0}, {L"$5", 0}, {L"-1", 0}};
  // At least one digit is needed besides periods and commas: "3." passes, but ".," has no digit,
  // and a letter, sign or currency mark fails the string.
  for (auto& c : cases) EXPECT_EQ(isPnumst(s.g, c.text), c.want) << narrow(c.text);
}

#ifdef QX_SRC_ES
// Joins the tags with single blanks in list order, so a want string checks their order too; an
// empty list gives an empty string.
std::string tags(PtSession& s, int pos, std::initializer_list<int> feas, cst cit) {
  feaset f = s.F(pos, feas);
  std::string o;
  for (list* l = lpenntags(s.g, &f, cit); l; l = l->next) {
    if (!o.empty()) o += " ";
    for (cst c = l->s; *c; ++c) o += static_cast<char>(*c);
  }
  return o;
}

// Rows sharing a part of speech show which features add up and which win: singular with plural
// gives "NN NNS", but comparative with superlative gives JJR alone.
TEST(Penn, TagsOfWordPhrases) {
  struct Case {
    int pos;
    std::initializer_list<int> feas;
    cst cit;
    const char* want;
  } cases[] = {
      {a_noun, {a_cn, a_sg}, L"perro", "NN"},
      {a_noun, {a_cn, a_pl}, L"perros", "NNS"},
      {a_noun, {a_cn, a_sg, a_pl}, L"crisis", "NN NNS"},
      {a_noun, {a_cn}, L"gente", "NN"},
      {a_noun, {a_propn, a_pl}, L"Andes", "NNPS"},
      {a_noun, {a_propn}, L"Juan", "NNP"},
      {a_noun, {}, L"x", "NNP"},
      {a_noun, {a_pron, a_perspron}, L"él", "PRP"},
      {a_noun, {a_pron, a_wh}, L"quién", "WP"},
      {a_noun, {a_pron}, L"that", "DT WDT"},
      {a_noun, {a_pron}, L"there", "RB EX"},
      {a_noun, {a_pron}, L"today", "NN"},
      {a_noun, {a_pron, a_advnoun}, L"aquí", "RB"},
      {a_noun, {a_pron}, L"esto", "DT"},
      {a_verb, {a_vfin}, L"will", "MD"},
      {a_verb, {a_vfin, a_vpres, a_vpast, a_pl}, L"ver", "VBP VBD"},
      {a_verb, {a_vfin, a_vpres}, L"ver", "VBZ"},
      {a_verb, {a_vinf, a_ving, a_ven}, L"ver", "VB VBG VBN"},
      {a_verb, {}, L"ver", "VB"},
      {a_adj, {a_compar, a_superl}, L"mejor", "JJR"},
      {a_adj, {a_superl}, L"óptimo", "JJS"},
      {a_adj, {}, L"rojo", "JJ"},
      {a_adv, {a_wh, a_interj}, L"dónde", "WRB"},
      {a_adv, {a_interj}, L"ay", "UH"},
      {a_adv, {a_compar}, L"más", "RBR"},
      {a_adv, {a_superl}, L"muy", "RBS"},
      {a_adv, {}, L"hoy", "RB"},
      {a_det, {a_wh}, L"whose", "WP$"},
      {a_det, {a_wh}, L"qué", "WDT"},
      {a_det, {a_possdet}, L"su", "PRP$"},
      {a_det, {}, L"el", "DT"},
      {a_prep, {}, L"to", "TO"},
      {a_prep, {}, L"a", "IN"},  // no particles in the Spanish lists
      {a_subconj, {}, L"si", "IN"},
      {a_forto, {}, L"for", "IN"},
      {a_thatconj, {}, L"que", "IN"},
      {a_conj, {}, L"y", "CC"},
      {a_qual, {}, L"tan", "RB"},
      {a_subinf, {}, L"para", "TO"},
      {a_infto, {}, L"to", "TO"},
      {a_special, {}, L"'s", "POS"},
      {a_incomplete, {}, L"x", "X"},
      {kNoPos, {}, L"x", "NNP"},
  };
  PtSession s;
  for (const Case& c : cases) EXPECT_EQ(tags(s, c.pos, c.feas, c.cit), c.want) << "pos " << c.pos << " " << narrow(c.cit);
}

// No build() is called, so even id 2, a word of the fixture parse, has no tag. The result must be
// an empty string, as EXPECT_STREQ would reject null.
TEST(Penn, NoNodeNoTag) {
  PtSession s;
  EXPECT_STREQ(getpenntag(s.g, 300, 1), L"");
  EXPECT_STREQ(getpenntag(s.g, 2, 0), L"");
  EXPECT_STREQ(getpenntag(s.g, -1, 0), L"");
}
#endif

}  // namespace
