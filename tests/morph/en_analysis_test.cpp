// English word analysis: the candidates of one stripping step with their
// masks, and whole analyses over a small fixture lexicon that follows
// data/en/LEXICON.md (irregular forms come from the inflection tables).
#ifdef QX_SRC_EN
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/sgflags.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/enmorph.h"
#include "morphtest.h"
#include "session/qx.h"
#include "session/token.h"

namespace {

using namespace qx;
using qx::test::U8;

// "stem: a1, a2 0xMASK" for every candidate of one step.
std::vector<std::string> strip(sgh* g, const wchar_t* word, int mask) {
  std::vector<std::string> out;
  wordstruct* w = mkwordstruct(g, Mkst(SR(g), word), nullptr, mask);
  for (list* l = stripaffix(g, 1, w); l; l = l->next) {
    auto* c = static_cast<wordstruct*>(l->p);
    std::string s = U8(c->stem) + ":";
    for (list* a = c->affixes; a; a = a->next)
      s += std::string(a == c->affixes ? " " : ", ") + U8(static_cast<const affix*>(a->p)->text);
    char m[16];
    std::snprintf(m, sizeof m, " 0x%x", c->state);
    out.push_back(s + m);
  }
  return out;
}

using Strings = std::vector<std::string>;

class EnStrip : public qx::test::MorphTest {};

TEST_F(EnStrip, CandidatesAndMasks) {
  struct Case {
    const wchar_t* word;
    int mask;
    Strings want;
  };
  const Case cases[] = {
      {L"a", -1, {}},
      {L"is", -1, {"i: s 0x24"}},
      {L"cat", -1, {}},  // three letters: only the final-s rules
      {L"bus", -1, {"bu: s 0x24"}},
      {L"boxes", -1, {"boxe: s 0x24", "box: s 0x24"}},
      {L"boxes", 0x4, {}},  // a verb stem takes no plural
      {L"flies", -1, {"flie: s 0x24", "fly: s 0x24"}},
      {L"buses", -1, {"buse: s 0x24", "bus: s 0x24"}},
      {L"stopped", -1, {"stopp: ed 0x4", "stoppe: ed 0x4", "stop: ed 0x4"}},
      {L"tried", -1, {"tri: ed 0x4", "trie: ed 0x4", "try: ed 0x4"}},
      {L"dyed", -1, {"dy: ed 0x4", "dye: ed 0x4", "die: ed 0x4"}},
      {L"seed", -1, {"se: ed 0x4", "see: ed 0x4"}},  // a doubled vowel is no doubled consonant
      // A stem of one syllable that doubles has no undoubled form: hoped is
      // no past of hop, finer no comparative of fin; offered keeps offer.
      {L"hoped", -1, {"hope: ed 0x4"}},
      {L"hoping", -1, {"hope: ing 0x4"}},
      {L"finer", -1, {"fine: er 0x2204"}},
      {L"finest", -1, {"fine: est 0x2200"}},
      {L"offered", -1, {"offer: ed 0x4", "offere: ed 0x4"}},
      {L"running", -1, {"runn: ing 0x4", "runne: ing 0x4", "run: ing 0x4"}},
      {L"lying", -1, {"ly: ing 0x4", "lye: ing 0x4", "lie: ing 0x4"}},
      {L"bigger", -1, {"bigg: er 0x2204", "bigge: er 0x2204", "big: er 0x4"}},
      {L"happier", -1, {"happi: er 0x2204", "happie: er 0x2204", "happy: er 0x4"}},
      {L"biggest", -1, {"bigg: est 0x2200", "bigge: est 0x2200", "big: est 0x4"}},
      {L"happiest", -1, {"happi: est 0x2200", "happie: est 0x2200", "happy: est 0x4"}},
      {L"hopelessness", -1, {"hopeless: ness 0x200"}},
      {L"hopeless", 0x200, {"hope: less 0x20"}},
      {L"hopeless", -1, {"hope: less 0x20"}},
      {L"penniless", -1, {"penni: less 0x20", "penny: less 0x20"}},
      {L"care-less", -1, {"care: less 0x20"}},
      {L"happiness", -1, {"happi: ness 0x200", "happy: ness 0x200"}},
      {L"lovable", -1, {"lov: able 0x4", "love: able 0x4"}},
      {L"happily", -1, {"happi: ly 0x200", "happy: ly 0x200"}},
      {L"basically", -1, {"basical: ly 0x200", "basic: ly 0x200"}},
      {L"probably", -1, {"probab: ly 0x200", "probable: ly 0x200"}},
      {L"simply", -1, {"simp: ly 0x200", "simple: ly 0x200"}},
      {L"truly", -1, {"tru: ly 0x200", "true: ly 0x200"}},
      {L"fully", -1, {"ful: ly 0x200", "full: ly 0x200", "fule: ly 0x200"}},
      {L"wholly", -1, {"whol: ly 0x200", "wholl: ly 0x200", "whole: ly 0x200"}},
      {L"lately", -1, {"late: ly 0x200"}},  // a vowel before -ly: no -le
      {L"child-like", -1, {"child: like 0x20"}},
      {L"probability", -1, {"probable: ity 0x200"}},
      {L"unhappy", -1, {"happy: un 0x202"}},
      {L"happy", 0x202, {}},
      {L"e-mail", -1, {"mail: e 0x20"}},
      {L"re-enter", -1, {"re-ent: er 0x2204", "re-ente: er 0x2204", "enter: re 0x48"}},
      {L"enter", 0x48, {}},  // after re nothing more comes off
      {L"overt", -1, {}},    // too short for over
      {L"overdo", -1, {"do: over 0x4"}},
      {L"undo", -1, {"do: un 0x202"}},  // too short for under, long enough for un
      {L"rerun", 0x200, {}},  // re needs a verb or noun stem
      {L"rerun", 0x20, {"run: re 0x48"}},
      {L"counterattack", -1, {"attack: counter 0x24"}},  // not co + unterattack
      {L"cooperate", -1, {"operate: co 0x24"}},
      {L"co-operate", -1, {"operate: co 0x24"}},
  };
  for (const Case& c : cases) EXPECT_EQ(strip(g, c.word, c.mask), c.want) << U8(c.word) << " mask " << c.mask;
}

TEST_F(EnStrip, AffixRowsAndTests) {
  EXPECT_EQ(U8(affst(g, en::affixspec(en::kS))), "s");
  EXPECT_EQ(U8(affst(g, en::affixspec(en::kMega))), "mega");
  EXPECT_EQ(U8(affst(g, en::affixspec(en::kSuperl))), "superl");
  EXPECT_EQ(en::affixspec(en::kAffixRows), nullptr);
  EXPECT_EQ(affst(g, nullptr), nullptr);
  list* none = nullptr;
  EXPECT_EQ(allderiv(none), 1);
  EXPECT_EQ(allinfl(none), 1);
  list* mixed = Mklist(PR(g), const_cast<affix*>(en::affixspec(en::kUn)),
                       Mklist(PR(g), const_cast<affix*>(en::affixspec(en::kS)), nullptr));
  EXPECT_EQ(allderiv(mixed), 0);
  EXPECT_EQ(allinfl(mixed), 0);
  EXPECT_EQ(isderiv(en::affixspec(en::kAble)), 1);
  EXPECT_EQ(isderiv(en::affixspec(en::kEst)), 0);
  EXPECT_EQ(isderiv(en::affixspec(en::kVed)), 0);
  EXPECT_EQ(isprefix(L"counter"), 1);
  EXPECT_EQ(isprefix(L"Counter"), 0);
  EXPECT_EQ(isprefix(L"counters"), 0);
  EXPECT_EQ(issuffix(L"ness"), 1);
  EXPECT_EQ(issuffix(L"ity"), 0);
  EXPECT_EQ(consonant(L'y'), 0);
  EXPECT_EQ(consonant(L'A'), 1);  // capital vowels count as consonants
  EXPECT_EQ(consonant(L'3'), 0);
  EXPECT_EQ(sgorplnoun(Mklist(PR(g), const_cast<affix*>(en::affixspec(en::kS)), nullptr)), 1);
  EXPECT_EQ(sgorplnoun(mixed), 0);
}

// A session whose main lexicon list is one fixture lexicon.
class EnAnalysis : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon* lx = nullptr;
  list node{};
  list* keep = nullptr;
  list* keepa = nullptr;
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr);
    g = static_cast<sgh*>(s);
    mkzerolex(g, L"enfix", 64, &lx);
    const wchar_t* const entries[][2] = {
        {L"fly", L"n (sn fly1) < v (sn fly2)"},
        {L"go", L"v (sn go1) (comp lo)"},
        {L"child", L"n h (sn child1)"},
        {L"good", L"adj (sn good1)"},
        {L"well", L"adv (sn well1)"},
        {L"bet", L"v (sn bet1) (obj n)"},
        {L"happy", L"adj (sn happy1)"},
        {L"elect", L"v (sn elect1) (obj n)"},
        {L"do", L"v (sn do1) (obj n) < v (sn do2) (auxcomp binf)"},
        {L"not", L"adv (sn not1)"},
        {L"love", L"v (sn love1) (obj n)"},
        {L"sleep", L"v (sn sleep1)"},
        {L"open", L"v (sn open1) (obj n) < adj (sn open2)"},
        {L"can", L"modal (sn can1) < n (sn can2)"},
        {L"sheep", L"n (sn sheep1)"},
        {L"is", L"(vsg be)"},
        {L"be", L"v (sn be1) (pred a)"},
        {L"government", L"n (sn government1)"},
        {L"dog", L"sup hound n (sn hound1) < n (sn dog1)"},
        {L"life", L"n (sn life1)"},
        {L"live", L"v (sn live1) (comp lo)"},
        {L"read", L"v (sn read1) (obj n)"},
        {L"reading", L"n (sn reading1)"},
        {L"see", L"v (sn see1) (obj n)"},
        {L"seed", L"n (sn seed1)"},
        {L"hop", L"v (sn hop1)"},
        {L"hope", L"v (sn hope1) (obj n)"},
        {L"star", L"v (sn star1) (p in)"},
        {L"stare", L"v (sn stare1) (p at)"},
        {L"plan", L"v (sn plan1) (obj n)"},
        {L"plane", L"v (sn plane1) (obj n)"},
        {L"travel", L"v (sn travel1)"},
        {L"visit", L"v (sn visit1) (obj n)"},
    };
    for (auto& e : entries) addentry(g, e[0], e[1], lx, 0);
    lexsort(g, lx);
    node.p = lx;
    LexSession* ls = lexsession(g);
    keep = ls->mlexes;
    keepa = ls->alexes;
    ls->mlexes = &node;
    ls->alexes = nullptr;  // the fixture alone: no addenda of the data folder
  }
  void TearDown() override {
    lexsession(g)->mlexes = keep;
    lexsession(g)->alexes = keepa;
    freelex(lx);
    qxEndTranslation(s);
  }
  Strings readings(const wchar_t* word) {
    Strings v;
    for (list* a = cmorph(g, 1, word); a && a->next; a = a->next->next)
      v.push_back(U8(a->s) + "  " + U8(Term_st(g, SR(g), static_cast<term*>(a->next->p))));
    return v;
  }
};

TEST_F(EnAnalysis, ReadingsOverTheFixture) {
  struct Case {
    const wchar_t* word;
    Strings want;
  };
  const Case cases[] = {
      {L"flies", {"fly  (n (sn fly1) pl)", "fly  (v (sn fly2) vsg)"}},
      {L"went", {"go  (v (sn go1) (comp lo) ved)"}},
      {L"children", {"child  (n h (sn child1) pl)"}},
      // The whole word reads, so bet + er is never tried.
      {L"better", {"good  (adj (sn good1) compar)", "well  (adv (sn well1) compar)"}},
      {L"best", {"good  (adj (sn good1) superl)", "well  (adv (sn well1) superl)"}},
      {L"unhappiness", {"un+happy+ness  (n (sn (sfx (pfx un happy1) ness)) st_property)"}},
      {L"happily", {"happy+ly  (adv (sn (sfx happy1 ly)) manner)"}},
      {L"re-elected", {"re+elect  (v (sn (pfx re elect1)) (obj n) ed)"}},
      {L"unopened", {"un+open  (adj (sn (pfx un open1 ven)))"}},
      {L"lovable", {"love+able  (adj (sn (sfx love1 able)) st_property)"}},
      {L"sleepable", {}},  // able needs a transitive verb
      // A whole word that reads only as a noun is also a verb's regular form,
      // unless the tables give that verb an irregular form there.
      {L"lives", {"life  (n (sn life1) pl)", "live  (v (sn live1) (comp lo) vsg)"}},
      {L"reading", {"reading  (n (sn reading1))", "read  (v (sn read1) (obj n) ving)"}},
      {L"seed", {"seed  (n (sn seed1))"}},
      // Consonant doubling tells the verb apart: a stem of one syllable
      // doubles before -ed and -ing; one of more keeps both spellings of l.
      {L"hoped", {"hope  (v (sn hope1) (obj n) ed)"}},
      {L"hopped", {"hop  (v (sn hop1) ed)"}},
      {L"hoping", {"hope  (v (sn hope1) (obj n) ving)"}},
      {L"hopping", {"hop  (v (sn hop1) ving)"}},
      {L"stared", {"stare  (v (sn stare1) (p at) ed)"}},
      {L"starred", {"star  (v (sn star1) (p in) ed)"}},
      {L"planned", {"plan  (v (sn plan1) (obj n) ed)"}},
      {L"planed", {"plane  (v (sn plane1) (obj n) ed)"}},
      {L"visited", {"visit  (v (sn visit1) (obj n) ed)"}},
      {L"traveled", {"travel  (v (sn travel1) ed)"}},
      {L"travelled", {"travel  (v (sn travel1) ed)"}},
      {L"simply", {}},
      {L"childly", {}},    // ly needs an adjective
      {L"regovernment", {"re+government  (n (sn (pfx re government1)))"}},
      // don't reaches the analysis as its two words.
      {L"do", {"do  (v (sn do1) (obj n))", "do  (v (sn do2) (auxcomp binf))"}},
      {L"not", {"not  (adv (sn not1))"}},
      {L"could", {"can  (modal (sn can1) ved)"}},
      {L"cans", {"can  (n (sn can2) pl)"}},  // a modal takes no s
      {L"sheep", {"sheep  (n (sn sheep1))", "sheep  (n (sn sheep1) pl)"}},
      {L"is", {"be  (v (sn be1) (pred a) vsg)"}},
      // An irregular form takes no further inflection.
      {L"wents", {}},
      {L"Went", {"go  (v (sn go1) (comp lo) ved)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(readings(c.word), c.want) << U8(c.word);
}

// A sup sense defines a word of the segment, whatever the switches say,
// but only when the form lost inflections alone; the supplement pass reads
// such words the same way.
TEST_F(EnAnalysis, SupplementaryWords) {
  MorphSt* m = morphst(g);
  ASSERT_NE(m, nullptr);
  sgflag(g, SG_dosupwords) = 0;
  EXPECT_EQ(readings(L"dogs"), (Strings{"dog  (n (sn dog1) pl)"}));
  ASSERT_NE(suplook(g, L"hound"), nullptr);
  EXPECT_EQ(U8(Term_st(g, SR(g), suplook(g, L"hound"))), "((n (sn hound1) (rwd 1.000000)))");
  list* a = supmorph(g, 1, L"hounds");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(U8(Term_st(g, SR(g), static_cast<term*>(a->next->p))), "(n (sn hound1) (rwd 1.000000) pl)");
  EXPECT_EQ(supmorph(g, 1, L"nonhound"), nullptr);
  m->suplex = nullptr;
  EXPECT_EQ(readings(L"nondog"), (Strings{"non+dog  (n (sn (pfx non dog1)))"}));
  EXPECT_EQ(suplook(g, L"hound"), nullptr);
}

// The session's substitution table is the morphology's: b4 reads before.
TEST_F(EnAnalysis, SessionSubstitutions) {
  TokSt* t = tokst(g);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->nsubst, 1);
  EXPECT_EQ(U8(t->subst[0].a), "b4");
  EXPECT_EQ(U8(t->subst[0].b), "before");
}

TEST_F(EnAnalysis, IrregularFormsComeFromTheInflectionTables) {
  auto senses = [&](const wchar_t* w) { return U8(Term_st(g, SR(g), en::irregsenses(g, w))); };
  EXPECT_EQ(senses(L"went"), "(((ved go)))");
  EXPECT_EQ(senses(L"gone"), "(((ven go)))");
  EXPECT_EQ(senses(L"bent"), "(((veden bend)))");
  EXPECT_EQ(senses(L"children"), "(((npl child)))");
  EXPECT_EQ(senses(L"worst"), "(((superl bad)) ((superl badly)))");
  EXPECT_EQ(senses(L"walked"), "()");
}

}  // namespace
#endif  // QX_SRC_EN
