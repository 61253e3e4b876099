// The verb generator behind the entry record: the conjugated form and the
// result's fields, the classes' endings the driver chooses by, the clitic
// count of a feature list and the accent it writes.
#ifdef QX_SRC_EN
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/atname.h"
#include "base/sgh.h"
#include "base/term.h"
#include "gen_es/sentry.h"
#include "gentest.h"
#include "session/qx.h"
#include "transfer/tfatoms.h"
#include "transfer/tfeas.h"

namespace {

using namespace qx;
using namespace qx::sgen;
using qx::test::latin1;
using qx::test::utf8;

// Runs the verb generator on hand-built entry records, with a fresh session for each test. gen_v
// conjugates a source entry into a result entry; stress_clitic later edits the form of such a
// result, going by its tense, the pronoun count and the mood in a feature list. prep_clitics reads
// that count from the same kind of list.
class VerbEntry : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr);
    g = static_cast<sgh*>(s);
  }
  void TearDown() override { qxEndTranslation(s); }
  static entry source(const char* lemma, const char* tense, char person, char number) {
    // The zeroed entry matters: strncpy writes no terminator after a two-letter tense, and an
    // empty tense must stay empty.
    entry e{};
    set_text(e.lemma, latin1(lemma).c_str());
    e.pos = 'v';
    std::strncpy(e.tense, tense, 2);
    e.person = person, e.number = number, e.gender = 'm';
    return e;
  }
};

TEST_F(VerbEntry, GenVFillsTheResult) {
  entry src = source("cantar", "is", '1', 'p'), r{};
  // The class is passed as an argument, since source leaves the entry's classes zero; gen_v
  // records it in the result's classes[0].
  gen_v(g, 1, &r, &src);
  EXPECT_EQ(utf8(r.form), "cantáramos");
  EXPECT_STREQ(r.lemma, "cantar");
  EXPECT_EQ(r.pos, 'v');
  EXPECT_STREQ(r.tense, "is");
  EXPECT_EQ(r.classes[0], 1);
  EXPECT_EQ(r.person, '1');
  EXPECT_EQ(r.number, 'p');
  // A form the class lacks: the infinitive, no lemma.
  entry none = source("lloviznar", "fu", '1', 's'), rn{};
  gen_v(g, 83, &rn, &none);
  EXPECT_STREQ(rn.form, "lloviznar");
  EXPECT_STREQ(rn.lemma, "");
  // No tense: the infinitive.
  entry inf = source("hacer", "", '3', 's'), ri{};
  gen_v(g, 37, &ri, &inf);
  EXPECT_STREQ(ri.form, "hacer");
  // The result names the infinitive "in" although the source tense was empty, and person and
  // number have no effect on the form.
  EXPECT_STREQ(ri.tense, "in");
  entry pt = source("abrir", "pt", '3', 'p'), rp{};
  // source always sets 'm', so the feminine is set afterwards; with number 'p' it selects
  // "abiertas" from the irregular participle.
  pt.gender = 'f';
  gen_v(g, 21, &rp, &pt);
  EXPECT_STREQ(rp.form, "abiertas");
  EXPECT_EQ(rp.gender, 'f');
}

TEST_F(VerbEntry, ClassEndings) {
  EXPECT_STREQ(verb_class_ending(1), "ar");
  EXPECT_STREQ(verb_class_ending(30), "er");
  EXPECT_STREQ(verb_class_ending(31), "ir");
  // Classes 19 and 36 (oír, reír) have an accented ending, compared here as Latin-1 text.
  EXPECT_EQ(verb_class_ending(19), latin1("ír"));
  EXPECT_EQ(verb_class_ending(36), latin1("ír"));
  // Numbers outside the class table give null, so a caller must test the result before using it as
  // text.
  for (int c : {0, 108, 501, -3}) EXPECT_EQ(verb_class_ending(c), nullptr) << c;
}

TEST_F(VerbEntry, CliticCountAndStress) {
  auto feas = [&](term* clitic, bool imperative) {
    term* l = nullptr;
    if (clitic) l = Cons(PR(g), create_fea(g, tf_Clitic, clitic), l);
    if (imperative) l = Cons(PR(g), create_fea(g, tf_Mood, A_t(PR(g), a_vimpr)), l);
    return l;
  };
  EXPECT_EQ(prep_clitics(g, feas(Int_t(PR(g), 2), false)), 2);
  // Only an integer value counts as a number of pronouns; an atom, a missing Clitic pair and a
  // null list each give 0.
  EXPECT_EQ(prep_clitics(g, feas(A_t(PR(g), a_T), false)), 0);
  EXPECT_EQ(prep_clitics(g, feas(nullptr, true)), 0);
  EXPECT_EQ(prep_clitics(g, nullptr), 0);
  // Here want is the verb alone, since stress_clitic does not append the pronouns. The "cambie"
  // rows differ only in mood: the subjunctive form is accented only when the feature list says
  // imperative.
  struct C { const char* form; const char* tense; bool imperative; int count; const char* want; } cases[] = {
      {"cambie", "su", true, 1, "cámbie"},   // usted, imperative mood
      {"cambie", "su", false, 1, "cambie"},  // a subjunctive takes no pronoun after it
      {"canta", "ip", false, 1, "cánta"},
      {"cantando", "ge", false, 1, "cantándo"},
      {"dar", "in", false, 2, "dár"},
      {"dar", "in", false, 1, "dar"},
      {"canto", "pr", false, 1, "canto"},
      {"esté", "su", true, 1, "esté"},
      {"cante", "su", true, 0, "cante"},
  };
  for (const C& c : cases) {
    entry r{};
    set_text(r.form, latin1(c.form).c_str());
    std::strncpy(r.tense, c.tense, 2);
    // The count goes in twice, as the argument and as the Clitic value, so the two agree in each
    // row.
    stress_clitic(g, &r, c.count, feas(Int_t(PR(g), c.count), c.imperative));
    EXPECT_EQ(utf8(r.form), c.want) << c.form << " " << c.tense << " " << c.count;
  }
  // A null entry must be tolerated; the check is simply that the call returns.
  stress_clitic(g, nullptr, 1, nullptr);
}

}  // namespace
#endif  // QX_SRC_EN
