// English inflection: the form table through direct calls, the irregular
// tables, a/an, British spellings, and morph_tr from a node's features.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "base/output.h"
#include "tests/transfer/entest.h"
#include "morph/entables.h"
#include "transfer/tfeas.h"

namespace qx {
namespace {

using entest::EnHandle;
using entest::form;

// A row names the base word, the short form name that entest::form turns into a part of speech and
// a feature mask, the spelling mode and the text emorph must return.
struct Case {
  const wchar_t* word;
  const char* form;
  bool british;
  const wchar_t* want;
};

// Neighbouring rows hold a rule against its limit. "prefer" doubles its last letter and gives
// "preferred", while "offer" gives "offered"; "organize" takes the British s, while "size" keeps
// its z. "lie1" and "lie" are different entries to emorph, so the number in the word decides
// between "lied" and "lay".
TEST(EnglishInflect, FormTable) {
  EnHandle h;
  const Case cases[] = {
      {L"go", "ved", false, L"went"},
      {L"go", "ven", false, L"gone"},
      {L"go", "vs", false, L"goes"},
      {L"go", "ving", false, L"going"},
      {L"get", "ven", false, L"gotten"},
      {L"get", "ven", true, L"got"},
      {L"get", "ved", false, L"got"},
      {L"learn", "ved", false, L"learned"},
      {L"learn", "ved", true, L"learnt"},
      {L"child", "npl", false, L"children"},
      {L"index", "npl", false, L"indices"},
      {L"festschrift", "npl", false, L"festschriften"},
      {L"analysis", "npl", false, L"analyses"},
      {L"box", "npl", false, L"boxes"},
      {L"church", "npl", false, L"churches"},
      {L"city", "npl", false, L"cities"},
      {L"day", "npl", false, L"days"},
      {L"quiz", "npl", false, L"quizzes"},
      {L"stomach", "npl", false, L"stomachs"},
      {L"big", "ajer", false, L"bigger"},
      {L"big", "ajest", false, L"biggest"},
      {L"happy", "ajer", false, L"happier"},
      {L"free", "ajer", false, L"freer"},
      {L"important", "ajer", false, L"more important"},
      {L"important", "ajest", false, L"most important"},
      {L"good", "ajer", false, L"better"},
      {L"well", "aver", false, L"better"},
      {L"fast", "avest", false, L"fastest"},
      {L"quickly", "aver", false, L"more quickly"},
      {L"prefer", "ved", false, L"preferred"},
      {L"travel", "ved", false, L"traveled"},
      {L"travel", "ved", true, L"travelled"},
      {L"stop", "ved", false, L"stopped"},
      {L"visit", "ved", false, L"visited"},
      {L"offer", "ved", false, L"offered"},
      {L"market", "ved", false, L"marketed"},
      {L"up", "ving", false, L"upping"},
      {L"make", "ving", false, L"making"},
      {L"die", "ving", false, L"dying"},
      {L"argue", "ving", false, L"arguing"},
      {L"see", "ving", false, L"seeing"},
      {L"agree", "ved", false, L"agreed"},
      {L"study", "ved", false, L"studied"},
      {L"study", "ving", false, L"studying"},
      {L"play", "ved", false, L"played"},
      {L"watch", "vs", false, L"watches"},
      {L"lie1", "ved", false, L"lied"},
      {L"lie", "ved", false, L"lay"},
      {L"can", "ved", false, L"could"},
      {L"can", "vs", false, L"can"},
      {L"may", "ven", false, L"may"},
      {L"write", "ven", false, L"written"},
      {L"organize", "vs", true, L"organises"},
      {L"size", "ved", true, L"sized"},
      // A prefixed verb inflects as its base; relay is no prefixed lay.
      {L"rewrite", "ved", false, L"rewrote"},
      {L"resell", "ven", false, L"resold"},
      {L"overthrow", "ved", false, L"overthrew"},
      {L"undertake", "ven", false, L"undertaken"},
      {L"self-destruct", "ved", false, L"self-destructed"},
      {L"reheat", "ved", false, L"reheated"},
      {L"relay", "ved", false, L"relayed"},
  };
  for (const Case& c : cases) {
    // The handle is shared by all rows and keeps its spelling mode between calls, so the mode is
    // set again for each row. Otherwise the American rows after "learn" with British "learnt"
    // would run in British mode.
    h.british(c.british);
    // The form name is resolved to a pos and mask pair here, so a row such as {"go", "ved"} runs
    // as emorph("go", f.pos, f.mask) and must come back as "went".
    auto f = form(c.form);
    EXPECT_STREQ(emorph(h.g, c.word, f.pos, f.mask, L""), c.want) << c.form << (c.british ? " british" : "");
  }
}

// The adverb in -ly of an adjective, as a derived Spanish adverb in -mente
// is written.
TEST(EnglishInflect, AdverbsInLy) {
  // The rows cover what happens to the end of the adjective before "ly": y becomes i (happily),
  // -le loses its e and shares the l (capably), -ll takes just y (fully), and -ic takes -ally
  // (economically). "public" is the exception to the last, and "free" keeps the e that "true" and
  // "due" lose.
  EnHandle h;
  const struct {
    const wchar_t* adj;
    const wchar_t* want;
  } cases[] = {
      {L"quick", L"quickly"},     {L"happy", L"happily"},   {L"capable", L"capably"},
      {L"simple", L"simply"},     {L"terrible", L"terribly"}, {L"true", L"truly"},
      {L"full", L"fully"},        {L"economic", L"economically"}, {L"public", L"publicly"},
      {L"free", L"freely"},       {L"due", L"duly"},        {L"idle", L"idly"},
  };
  for (const auto& c : cases) EXPECT_STREQ(addsuffix(h.g, c.adj, L"ly"), c.want) << "adjective " << c.adj;
}

// The calls pass the numeric part of speech and the mask themselves, with no form name between.
// The genitive is built on the finished number form: "child" goes to "children" and then
// "children's", while "bosses" already ends in a plural s and takes the bare apostrophe. Singular
// "boss" still gets the full "'s".
TEST(EnglishInflect, NounCasesAndBe) {
  EnHandle h;
  struct {
    const wchar_t* word;
    // 0 goes with the nouns and pronouns here and 1 with the verbs; the article calls further down
    // pass 4.
    int pos;
    // The bits are combined: noun class, number and case for pos 0, and finiteness, tense, number
    // and person, or a single non-finite form, for pos 1.
    unsigned mask;
    const wchar_t* want;
  } cases[] = {
      {L"child", 0, EM_CN | EM_PL | EM_GEN, L"children's"},
      {L"boss", 0, EM_CN | EM_PL | EM_GEN, L"bosses'"},
      {L"boss", 0, EM_CN | EM_SG | EM_GEN, L"boss's"},
      {L"James", 0, EM_PROPN | EM_SG | EM_GEN, L"James's"},
      {L"Smith", 0, EM_PROPN | EM_PL, L"Smiths"},
      {L"man", 0, EM_PROPN | EM_PL, L"mans"},  // proper nouns skip the plural table
      {L"they", 0, EM_PRON | EM_ACC, L"them"},
      {L"I", 0, EM_PRON | EM_DAT, L"me"},
      {L"it", 0, EM_PRON | EM_ACC, L"it"},
      {L"be", 1, EM_FIN | EM_PRES | EM_SG | EM_P1, L"am"},
      {L"be", 1, EM_FIN | EM_PRES | EM_SG | EM_P3, L"is"},
      {L"be", 1, EM_FIN | EM_PRES | EM_PL | EM_P3, L"are"},
      {L"be", 1, EM_FIN | EM_PAST | EM_SG | EM_P2, L"were"},
      {L"be", 1, EM_FIN | EM_PAST | EM_SG | EM_P3, L"was"},
      {L"be", 1, EM_ING, L"being"},
      {L"be", 1, EM_EN, L"been"},
      {L"be", 1, EM_INF, L"be"},
      {L"walk", 1, EM_FIN | EM_PRES | EM_PL | EM_P3, L"walk"},
  };
  // The mask is printed on failure because the "be" rows share their word and differ in the mask.
  for (auto& c : cases) EXPECT_STREQ(emorph(h.g, c.word, c.pos, c.mask, L""), c.want) << c.mask;
}

// The article by the sound of the next word.
TEST(EnglishInflect, IndefiniteArticle) {
  // Spelling alone can't decide these rows. "university" and "unimportant" share their first three
  // letters but not their sound, and "FBI" is said letter by letter while "NASA" is said as a
  // word. Numbers go by how they are read: 11000 is "eleven thousand" and takes "an", but 1100 and
  // 110 take "a".
  EnHandle h;
  struct {
    const wchar_t* next;
    const wchar_t* want;
  } cases[] = {
      {L"hour", L"an"},      {L"honest", L"an"},    {L"heir", L"an"},        {L"house", L"a"},
      {L"university", L"a"}, {L"unimportant", L"an"}, {L"umbrella", L"an"},  {L"use", L"a"},
      {L"one", L"a"},        {L"orange", L"an"},    {L"European", L"a"},     {L"ewe", L"a"},
      {L"egg", L"an"},       {L"apple", L"an"},     {L"FBI", L"an"},         {L"NHL", L"an"},
      {L"UN", L"a"},         {L"NASA", L"a"},       {L"HTML", L"an"},        {L"book", L"a"},
      {L"", L"a"},           {L"yttrium", L"an"},   {L"year", L"a"},         {L"8", L"an"},
      {L"80", L"an"},        {L"11", L"an"},        {L"18,000", L"an"},      {L"11000", L"an"},
      {L"110", L"a"},        {L"1100", L"a"},       {L"1", L"a"},            {L"%", L"a"},
  };
  for (auto& c : cases) EXPECT_STREQ(emorph(h.g, L"a", 4, EM_SG, c.next), c.want) << "before " << c.next;
  // The next word changes the indefinite article but not "the", even before a vowel sound.
  EXPECT_STREQ(emorph(h.g, L"the", 4, EM_SG, L"hour"), L"the");
}

// Besides words that change, the test holds words that must not: "seize" ends in the letters -ize
// without having the suffix, and "argument" is spelled alike in both modes. The plural "colours"
// shows that the British stem and the ending combine.
TEST(EnglishInflect, BritishSpellings) {
  EnHandle h;
  h.british(true);
  EXPECT_STREQ(emorph(h.g, L"color", 0, EM_CN | EM_SG, L""), L"colour");
  EXPECT_STREQ(emorph(h.g, L"color", 0, EM_CN | EM_PL, L""), L"colours");
  EXPECT_STREQ(emorph(h.g, L"organization", 0, EM_CN | EM_SG, L""), L"organisation");
  EXPECT_STREQ(emorph(h.g, L"argument", 0, EM_CN | EM_SG, L""), L"argument");
  EXPECT_STREQ(emorph(h.g, L"seize", 1, EM_INF, L""), L"seize");
  EXPECT_STREQ(emorph(h.g, L"frieze", 1, EM_INF, L""), L"frieze");
  // The same handle must answer in American spelling as soon as the mode is switched back, so a
  // result from the British calls must not be reused.
  h.british(false);
  EXPECT_STREQ(emorph(h.g, L"color", 0, EM_CN | EM_SG, L""), L"color");
}

// The verbs of the irregular table: each has its past and participle, and
// the table is sorted for the binary search.
TEST(EnglishInflect, EveryIrregularVerb) {
  // The expected verbs are written out in table order, so adding, removing or moving a table row
  // means changing this list and both counts of 181 along with the loop bound.
  EnHandle h;
  const wchar_t* const keys[] = {
      L"abandon", L"abide", L"arise", L"awake", L"bear", L"beat", L"become", L"beget", L"bend", L"bereave",
      L"beseech", L"bestride", L"bet", L"bid", L"bind", L"bite", L"bleed", L"blow", L"break", L"breed",
      L"bring", L"broadcast", L"build", L"burn", L"burst", L"buy", L"cast", L"catch", L"choose", L"cleave",
      L"cling", L"come", L"cost", L"creep", L"cut", L"deal", L"dig", L"draw", L"dream", L"drink", L"drive",
      L"dwell", L"eat", L"fall", L"feed", L"feel", L"fight", L"find", L"flee", L"fling", L"fly", L"forbid",
      L"foresee", L"forget", L"forgive", L"format", L"forsake", L"freeze", L"get", L"give", L"grind", L"grow",
      L"hang", L"hear", L"hide", L"hit", L"hold", L"hurt", L"interweave", L"keep", L"kneel", L"know", L"lay",
      L"lead", L"lean", L"leap", L"leave", L"lend", L"let", L"lie", L"light", L"lose", L"make", L"maroon",
      L"may", L"mean", L"meet", L"mistake", L"misunderstand", L"output", L"overcome", L"overspend",
      L"overtake", L"pay", L"permit", L"put", L"quit", L"read", L"rebuild", L"recast", L"rely", L"rend",
      L"repay", L"reset", L"rewind", L"rid", L"ride", L"ring", L"rise", L"rot", L"run", L"say", L"see",
      L"seek", L"sell", L"send", L"set", L"sew", L"shake", L"shear", L"shed", L"shine", L"shoot", L"show",
      L"shrink", L"shut", L"sing", L"sink", L"sit", L"slay", L"sleep", L"slide", L"sling", L"slink", L"slip",
      L"slit", L"speak", L"speed", L"spend", L"spin", L"spit", L"split", L"spread", L"stand", L"steal",
      L"stick", L"sting", L"stink", L"stride", L"strike", L"string", L"strive", L"swear", L"sweep", L"swim",
      L"swing", L"take", L"teach", L"tear", L"tell", L"think", L"threaten", L"throw", L"thrust", L"tread",
      L"undercut", L"underspend", L"understand", L"unwind", L"upset", L"wake", L"wear", L"weave", L"weep",
      L"win", L"wind", L"withdraw", L"withhold", L"withstand", L"wring", L"write"};
  // This is an ASSERT because the loop below indexes keys up to 180; a shorter list would be read
  // past its end.
  ASSERT_EQ(sizeof keys / sizeof *keys, 181u);
  // With 0 as its second argument virreg answers the number of rows, and the word and result
  // pointers may be null.
  EXPECT_EQ(virreg(h.g, 0, nullptr, 0, nullptr), 181);
  for (int i = 0; i < 181; ++i) {
    ASSERT_STREQ(en::irregular_verbs[i][0], keys[i]);
    // The first row has no predecessor. The comparison is strict, so a verb entered twice fails as
    // well as one out of order.
    if (i) {
      EXPECT_LT(std::wcscmp(en::irregular_verbs[i - 1][0], keys[i]), 0);
    }
  }
  // This pass goes through the lookup instead of reading the rows directly, so a verb that is
  // present but can't be found by the search fails here. "may" is compared as a std::wstring,
  // which compares the text; two plain pointers would compare addresses.
  for (const wchar_t* k : keys) {
    cst past = nullptr, part = nullptr;
    // The return value is asserted first, because past and part are dereferenced below and stay
    // null if the verb isn't found.
    ASSERT_EQ(virreg(h.g, 1, k, EM_FIN | EM_PAST | EM_SG | EM_P3, &past), 1) << k;
    ASSERT_EQ(virreg(h.g, 1, k, EM_EN, &part), 1) << k;
    // Neither form may be an empty string. The emorph check that follows expects the table's past
    // for each verb except "may", whose finite past must be "might".
    EXPECT_TRUE(*past && *part) << k;
    // The finite forms go through the same rows.
    EXPECT_STREQ(emorph(h.g, k, 1, 160, L""), k == std::wstring(L"may") ? L"might" : past);
  }
  // The loop above proves that forms exist, not that they are right; these rows pin the text.
  // "lie" and "swim" have a past and participle that differ, so swapped columns would show.
  const struct {
    const wchar_t *verb, *past, *part;
  } rows[] = {{L"bear", L"bore", L"born"},       {L"burn", L"burnt", L"burnt"},   {L"lie", L"lay", L"lain"},
              {L"rely", L"relied", L"relied"}, {L"swim", L"swam", L"swum"},
              {L"format", L"formatted", L"formatted"}, {L"output", L"output", L"output"}};
  for (auto& r : rows) {
    // p and q hold nothing until virreg fills them, so a verb added to rows must also be one of
    // the keys already checked above.
    cst p, q;
    virreg(h.g, 1, r.verb, 160, &p);
    virreg(h.g, 1, r.verb, EM_EN, &q);
    EXPECT_STREQ(p, r.past);
    EXPECT_STREQ(q, r.part);
  }
  cst x;
  // A regular verb has no row, and the answer is 0 instead of a form.
  EXPECT_EQ(virreg(h.g, 1, L"walk", 160, &x), 0);
  EXPECT_EQ(virreg(h.g, 1, L"swim", EM_ING, &x), 0);  // only past and participle are listed
}

// One row per kind of irregular plural, and the -sis rule the table leaves alone.
TEST(EnglishInflect, IrregularPluralKinds) {
  // The words go through emorph, not straight to the table, so rows answered by a table entry and
  // rows answered by a rule are checked alike. "talisman" and "human" guard the -man to -men
  // change against words that merely end in those letters.
  EnHandle h;
  const struct {
    const wchar_t* sg;
    const wchar_t* pl;
  } cases[] = {
      {L"epithelium", L"epithelia"},    // -um/-a
      {L"thrombus", L"thrombi"},        // -us/-i
      {L"incus", L"incudes"},           // -us/-udes
      {L"epididymis", L"epididymides"},  // -is/-ides
      {L"apsis", L"apsides"},           // -sis that does not take -ses
      {L"pubis", L"pubes"},             // -is/-es
      {L"crisis", L"crises"},           // -sis/-ses by rule
      {L"pollex", L"pollices"},         // -ex/-ices
      {L"fornix", L"fornices"},         // -ix/-ices
      {L"meninx", L"meninges"},         // -nx/-nges
      {L"spermatozoon", L"spermatozoa"},  // -on/-a
      {L"foramen", L"foramina"},        // -en/-ina
      {L"stroma", L"stromata"},         // -ma/-mata
      {L"topos", L"topoi"},             // -os/-oi
      {L"vibrissa", L"vibrissae"},      // -a/-ae
      {L"harvestman", L"harvestmen"},   // -man/-men
      {L"manservant", L"menservants"},  // inner -man
      {L"talisman", L"talismans"},      // not a compound of man
      {L"human", L"humans"},
      {L"great-grandchild", L"great-grandchildren"},
      {L"clubfoot", L"clubfeet"},
      {L"deermouse", L"deermice"},
      {L"salesperson", L"salespeople"},
      {L"meatloaf", L"meatloaves"},     // -f/-ves
      {L"alewife", L"alewives"},        // -fe/-ves
      {L"hobo", L"hoboes"},             // -o/-oes
      {L"zebrafish", L"zebrafish"},     // unchanged
      {L"megahertz", L"megahertz"},
      {L"news", L"news"},              // a plural form that is its own plural
      {L"biceps", L"biceps"},
      {L"Portuguese", L"Portuguese"},
      {L"gâteau", L"gâteaux"},          // French
      {L"madame", L"mesdames"},
      {L"cognoscente", L"cognoscenti"}, // Italian
      {L"moshav", L"moshavim"},         // Hebrew
      {L"lied", L"lieder"},             // German
      {L"aide-de-camp", L"aides-de-camp"},  // inner plural
      {L"secretary-general", L"secretaries-general"},
      {L"pied-à-terre", L"pieds-à-terre"},
      {L"Inuk", L"Inuit"},
      {L"diptych", L"diptychs"},        // -ch said as k
      {L"obsequy", L"obsequies"},       // -quy
  };
  for (auto& c : cases) EXPECT_STREQ(emorph(h.g, c.sg, 0, EM_CN | EM_PL, L""), c.pl) << c.sg;
}

TEST(EnglishInflect, PluralTableIsSortedAndFound) {
  EnHandle h;
  int n = nirregpl(h.g, 0, nullptr, nullptr);
  // The lower bound matters because the loop runs n times: a count of 0 would let it pass without
  // checking a single row.
  EXPECT_GT(n, 400);
  for (int i = 0; i < n; ++i) {
    if (i) {
      // Strict order rules out duplicate singulars too, which would leave it open which of two
      // plurals a search returns.
      ASSERT_LT(std::wcscmp(en::irregular_plurals[i - 1][0], en::irregular_plurals[i][0]), 0) << i;
    }
    cst pl = nullptr;
    ASSERT_EQ(nirregpl(h.g, 1, en::irregular_plurals[i][0], &pl), 1);
    // This compares pointers, not text: the lookup must hand out the table's own string, not a
    // copy.
    EXPECT_EQ(pl, en::irregular_plurals[i][1]);
  }
  cst pl;
  EXPECT_EQ(nirregpl(h.g, 1, L"dog", &pl), 0);
  EXPECT_EQ(nirregpl(h.g, 1, L"", &pl), 0);
}

// morph_tr reads the node's features: (TName . word) first, then POS,
// Number, Case, NType, VInfl, Tense, PCS, Person.
TEST(EnglishInflect, MorphTrFromFeatures) {
  EnHandle h;
  // Builds a feature list in the order written. Cons adds at the front, so the pairs are taken
  // from last to first: for {POS, VInfl, Tense}, Tense goes in first and POS last, and TName is
  // then put before them all. The iterator is stepped back before it is read, since end() itself
  // can't be dereferenced.
  auto feas = [&](cst word, std::initializer_list<std::pair<int, int>> fs) {
    term* l = nullptr;
    for (auto it = fs.end(); it != fs.begin();) {
      --it;
      l = Cons(PR(h.g), create_fea(h.g, it->first, h.A(it->second)), l);
    }
    return Cons(PR(h.g), create_fea(h.g, tf_TName, S_t(PR(h.g), SR(h.g), word)), l);
  };
  // morph_tr returns a feature list, and the inflected word is read back from its TName, the same
  // feature that carried the base word in.
  auto name = [&](term* f) { return std::wstring(t_s(fea_val(f, tf_TName))); };
  EXPECT_EQ(name(morph_tr(h.g, feas(L"go", {{tf_POS, a_verb}, {tf_VInfl, a_vfin}, {tf_Tense, a_vpast}}), 1, nullptr)),
            L"went");
  // Present tense needs number and person as well: third person singular is what turns "go" into
  // "goes".
  EXPECT_EQ(name(morph_tr(h.g,
                          feas(L"go", {{tf_POS, a_verb}, {tf_VInfl, a_vfin}, {tf_Tense, a_vpres},
                                       {tf_Number, a_sg}, {tf_Person, a_pers3}}),
                          1, nullptr)),
            L"goes");
  EXPECT_EQ(name(morph_tr(h.g, feas(L"go", {{tf_POS, a_verb}, {tf_VInfl, a_ven}}), 1, nullptr)), L"gone");
  EXPECT_EQ(name(morph_tr(h.g, feas(L"child", {{tf_POS, a_noun}, {tf_NType, a_cn}, {tf_Number, a_pl}}), 1, nullptr)),
            L"children");
  // A pronoun has the part of speech of a noun and is told apart by its NType, so the case feature
  // can select "them".
  EXPECT_EQ(name(morph_tr(h.g, feas(L"they", {{tf_POS, a_noun}, {tf_NType, a_pron}, {tf_Case, a_acc}}), 1, nullptr)),
            L"them");
  EXPECT_EQ(name(morph_tr(h.g, feas(L"big", {{tf_POS, a_adj}, {tf_PCS, a_compar}}), 1, nullptr)), L"bigger");

  // The article looks at the next written node of the surface list,
  // past a deleted one.
  tnode* art = h.N(1, a_ndet);
  tnode* gone = h.N(2, a_nadj);
  tnode* noun = h.N(3, a_top);
  gone->term = S_t(PR(h.g), SR(h.g), L"big");
  // IsZero marks the node as deleted while leaving it in the surface list with its term in place.
  gone->features = Cons(PR(h.g), create_fea(h.g, tf_IsZero, h.A(a_T)), nullptr);
  noun->term = S_t(PR(h.g), SR(h.g), L"hour");
  list* surface = h.L({art, gone, noun});
  // The search starts after position 1. Stopping at the deleted "big" would give "a"; passing it
  // reaches "hour" and gives "an".
  EXPECT_EQ(name(morph_tr(h.g, feas(L"a", {{tf_POS, a_det}}), 1, surface)), L"an");
  // Position 3 is the last node, so nothing follows it and the article stays "a". Looking at the
  // node itself would find "hour" and wrongly give "an".
  EXPECT_EQ(name(morph_tr(h.g, feas(L"a", {{tf_POS, a_det}}), 3, surface)), L"a");
  // A finished word (ui X) is read as X, not as its marker.
  for (auto [word, article] : {std::pair{L"20-year-old", L"a"}, {L"hour", L"an"}}) {
    // The surface list points to this same node, so replacing its term changes what the next call
    // sees. The two words need different articles, so an answer based on the shared marker
    // couldn't satisfy both.
    noun->term = Cons(PR(h.g), h.A(tf_ui), Cons(PR(h.g), S_t(PR(h.g), SR(h.g), word), nullptr));
    EXPECT_EQ(name(morph_tr(h.g, feas(L"a", {{tf_POS, a_det}}), 1, surface)), article);
  }

  // The article looks at the form a compared adjective will take: "a more important",
  // "an older".
  struct {
    cst adj;
    int pcs;
    cst art;
  } const compared[] = {{L"important", a_compar, L"a"}, {L"important", tf_posi, L"an"}, {L"old", a_compar, L"an"},
                        {L"important", a_superl, L"a"}};
  // The adjective's term stays the base form, and its PCS feature tells what will be written.
  // "important" gives "an" as a positive, but "a" as a comparative or superlative, because "more"
  // or "most" will come first. "old" becomes "older" and keeps "an", so a comparative doesn't by
  // itself mean "a".
  for (const auto& c : compared) {
    tnode* a2 = h.N(4, a_ndet);
    tnode* adj = h.N(5, a_nadj);
    adj->term = S_t(PR(h.g), SR(h.g), c.adj);
    adj->features = Cons(PR(h.g), create_fea(h.g, tf_POS, h.A(a_adj)),
                         Cons(PR(h.g), create_fea(h.g, tf_PCS, h.A(c.pcs)), nullptr));
    // The position passed, 4, is that of a2, so the search goes on to the adjective at 5.
    EXPECT_EQ(name(morph_tr(h.g, feas(L"a", {{tf_POS, a_det}}), 4, h.L({a2, adj}))), c.art) << c.adj;
  }
}

TEST(EnglishInflect, MortestCommand) {
  EnHandle h;
  h.g->rsmode = 1;
  // The text runs from rsbase up to rsfree, and a buffer that doesn't exist yet reads as empty.
  auto out = [&]() { return h.g->rsbase ? std::wstring(h.g->rsbase, h.g->rsfree) : std::wstring(); };
  cst good[] = {L"qx", L"-lacmd", L"travel", L"ved"};
  // This call goes through the handle's lacmd pointer, which shows that the command is hooked up;
  // the failing calls below use mortest directly.
  EXPECT_EQ(h.g->lacmd(h.g, 4, good), 1);
  EXPECT_EQ(out(), L"traveled\n");
  cst bad[] = {L"qx", L"-lacmd", L"travel", L"vxx"};
  EXPECT_EQ(mortest(h.g, 4, bad), 0);
  // An unknown form name adds nothing to the buffer, so it still holds just the line from the good
  // call.
  EXPECT_EQ(out(), L"traveled\n");
  ::testing::internal::CaptureStdout();
  // The array is the good one, but a count of 3 leaves out the form name. The usage text goes to
  // standard output and not to the result buffer, hence the capture around the call.
  EXPECT_EQ(mortest(h.g, 3, good), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "*** mortest usage: qx -lacmd BaseWord Feature\n");
}

}  // namespace
}  // namespace qx
#endif
