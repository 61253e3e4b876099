// The Spanish-to-English transformations of data/esen/esen.trn on small
// target trees made by hand: the file loads without a check message, and
// each phenomenon's tree comes out in English order.
#include <fstream>
#include <string>

#include "tests/transfer/trntest.h"
#include "transfer/tfatoms.h"

namespace qx::trntest {
namespace {

struct EsenTrn : ::testing::Test, TrnHandle {
  void SetUp() override {
    std::string path = std::string(QX_TEST_DATA) + "/../../data/esen/esen.trn";
    std::wstring w(path.begin(), path.end());
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(read_tran(g, 0, w.c_str(), nullptr));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_GT(tab()->count, 10);
  }
  // A node with its target term, slot and features, these written as
  // dotted pairs ((POS . verb) ...).
  tnode* node(cst word, int pos, cst slot, cst feas) {
    tnode* n = N(word, pos, atom(slot));
    term* out = nullptr;
    term** tail = &out;
    for (term* l = T(feas); ispair(l); l = cdr(l)) {
      *tail = Cons(PR(g), iCons(PR(g), car(car(l))->n, cdr(car(l))), nullptr);
      tail = &(*tail)->cdr;
    }
    n->features = out;
    return n;
  }
  // The tree below root after the transformations, in surface order.
  std::wstring run_all(tnode* root, std::initializer_list<tnode*> all) {
    list* nodes = L(all);
    EXPECT_EQ(restructure(g, &nodes), 1);
    return dump(root);
  }
};

const wchar_t* const kNoun = L"((POS . noun) (Number . sg) (Person . pers3))";

TEST_F(EsenTrn, AdjectiveGoesBeforeItsNoun) {
  tnode* casa = node(L"house", 2, L"subj", kNoun);
  tnode* la = node(L"the", 1, L"ndet", L"((POS . det))");
  tnode* blanca = node(L"white", 3, L"nadj", L"((POS . adj))");
  tree(casa, {la}, {blanca});
  EXPECT_EQ(u8(run_all(casa, {casa, la, blanca})), "house[the white *]");
}

TEST_F(EsenTrn, DroppedSubjectComesBackFromThePerson) {
  tnode* vivo = node(L"live", 1, L"top", L"((POS . verb) (VInfl . vfin) (Tense . vpres) (Person . pers1) (Number . sg))");
  tnode* aqui = node(L"here", 2, L"vadv", L"((POS . adv))");
  tree(vivo, {}, {aqui});
  EXPECT_EQ(u8(run_all(vivo, {vivo, aqui})), "live[(ui I) * here]");
}

// A negated verb: its subject, "not" and one complement (or none), and the
// English order they come out in.
struct Negated {
  const wchar_t* verb;
  const wchar_t* tense;
  const wchar_t* comp;  // term, or null
  const wchar_t* slot;
  const wchar_t* compfeas;
  const char* want;
};
const Negated kNegated[] = {
    // "no tengo hambre": "do" takes the tense, the verb its base form.
    {L"have", L"vpres", L"hunger", L"obj", kNoun, "have[I do not * hunger]"},
    {L"be", L"vpres", L"big", L"pred", L"((POS . adj))", "be[I * not big]"},        // "no es grande"
    {L"come", L"vfut", nullptr, nullptr, nullptr, "come[I (ui will) not *]"},        // "no vendrá"
    {L"can", L"vpres", L"come", L"comp", L"((POS . verb) (VInfl . binf) (SSlotOpt . binf))",
     "(ui cannot)[I * come]"},  // "no puedo venir"
};

TEST_F(EsenTrn, NotTakesItsEnglishPlace) {
  for (const Negated& n : kNegated) {
    std::wstring feas = std::wstring(L"((POS . verb) (VInfl . vfin) (Tense . ") + n.tense + L") (Person . pers1) (Number . sg))";
    tnode* v = node(n.verb, 3, L"top", feas.c_str());
    tnode* no = node(L"not", 2, L"vadv", L"((POS . adv))");
    tnode* s = node(L"I", 1, L"subj", kNoun);
    tnode* c = n.comp ? node(n.comp, 4, n.slot, n.compfeas) : nullptr;
    if (c)
      tree(v, {s, no}, {c});
    else
      tree(v, {s, no}, {});
    std::wstring got = c ? run_all(v, {v, no, s, c}) : run_all(v, {v, no, s});
    EXPECT_EQ(u8(got), n.want);
    if (std::string(n.want).find(" do ") != std::string::npos) {
      EXPECT_EQ(icar(car(v->features)), tf_VInfl);  // the verb's own base form, not do's
      EXPECT_TRUE(ateq(icdr(car(v->features)), a_binf));
    }
  }
}

TEST_F(EsenTrn, CliticObjectFollowsTheVerb) {
  tnode* v = node(L"see", 2, L"top", L"((POS . verb) (VInfl . vfin) (Tense . vpres) (Person . pers1) (Number . sg))");
  tnode* lo = node(L"it", 1, L"obj", kNoun);
  tree(v, {lo}, {});
  EXPECT_EQ(u8(run_all(v, {v, lo})), "see[(ui I) * it]");
}

TEST_F(EsenTrn, LikeTakesTheDativeAsSubject) {
  tnode* v = node(L"like", 2, L"top", L"((POS . verb) (VInfl . vfin) (Tense . vpres) (Person . pers3) (Number . sg))");
  tnode* me = node(L"me", 1, L"iobj", L"((POS . noun) (Number . sg) (Person . pers1))");
  tnode* m = node(L"music", 3, L"subj", kNoun);
  tree(v, {me}, {m});
  EXPECT_EQ(u8(run_all(v, {v, me, m})), "like[(ui I) * music]");
}

TEST_F(EsenTrn, PluralSubjectOfAKindDropsTheArticle) {
  tnode* v = node(L"bark", 3, L"top", L"((POS . verb) (VInfl . vfin) (Tense . vpres) (Person . pers3) (Number . pl))");
  tnode* d = node(L"dog", 2, L"subj", L"((POS . noun) (Number . pl) (Person . pers3))");
  tnode* los = node(L"the", 1, L"ndet", L"((POS . det))");
  tree(d, {los}, {});
  tree(v, {d}, {});
  EXPECT_EQ(u8(run_all(v, {v, d, los})), "bark[dog *]");
}

TEST_F(EsenTrn, InfinitiveAfterAVerbTakesTo) {
  tnode* v = node(L"want", 2, L"top", L"((POS . verb) (VInfl . vfin) (Tense . vpres) (Person . pers1) (Number . sg))");
  tnode* s = node(L"I", 1, L"subj", kNoun);
  tnode* c = node(L"see", 3, L"comp", L"((POS . verb) (VInfl . binf) (SSlotOpt . binf))");
  tnode* m = node(L"can", 5, L"top", L"((POS . verb) (VInfl . vfin) (Tense . vpres) (Person . pers1) (Number . sg))");
  tnode* c2 = node(L"come", 6, L"comp", L"((POS . verb) (VInfl . binf) (SSlotOpt . binf))");
  tree(v, {s}, {c});
  tree(m, {}, {c2});
  EXPECT_EQ(u8(run_all(v, {v, s, c})), "want[I * see[(ui to) *]]");
  EXPECT_EQ(u8(run_all(m, {m, c2})), "can[(ui I) * come]");  // no "to" after a modal
}

// Articles: a noun that speaks of its kind loses "the", one that names
// something particular keeps it. Each case is one clause, the verb first.
struct ArticleCase {
  const wchar_t* verb;
  const wchar_t* verbfeas;
  const wchar_t* noun;
  const wchar_t* slot;
  const wchar_t* nounfeas;
  const wchar_t* xf;  // the English word's transfer features
  const wchar_t* after;  // a predicate adjective, or an adverb when null
  const char* want;
};
const ArticleCase kArticles[] = {
    // "la leche es buena": an uncountable subject of the simple present.
    {L"be", L"(Tense . vpres)", L"milk", L"subj", kNoun, L"(mass)", L"good", "be[milk * good]"},
    // "la leche subió": in the past it is particular milk.
    {L"rise", L"(Tense . vpast)", L"milk", L"subj", kNoun, L"(mass)", nullptr, "rise[milk[the *] * again]"},
    // "la inflación subió": an abstract uncountable noun in any tense.
    {L"rise", L"(Tense . vpast)", L"inflation", L"subj", kNoun, L"(absmass)", nullptr, "rise[inflation * again]"},
    // "los precios subieron": the plural of an amount.
    {L"rise", L"(Tense . vpast)", L"price", L"subj", L"((POS . noun) (Number . pl) (Person . pers3))", L"(genpl)",
     nullptr, "rise[price * again]"},
    // "la puerta se abrió": a countable noun keeps its article.
    {L"open", L"(Tense . vpast)", L"door", L"subj", kNoun, L"()", nullptr, "open[door[the *] * again]"},
};

TEST_F(EsenTrn, KindsAndUncountablesDropTheArticle) {
  for (const ArticleCase& c : kArticles) {
    std::wstring vf = std::wstring(L"((POS . verb) (VInfl . vfin) ") + c.verbfeas + L" (Person . pers3) (Number . sg))";
    tnode* v = node(c.verb, 3, L"top", vf.c_str());
    tnode* n = node(c.noun, 2, c.slot, c.nounfeas);
    n->xfeatures = T(c.xf);
    tnode* the = node(L"the", 1, L"ndet", L"((POS . det))");
    tnode* adj = c.after ? node(c.after, 4, L"pred", L"((POS . adj))") : node(L"again", 4, L"vadv", L"((POS . adv))");
    tree(n, {the}, {});
    tree(v, {n}, {adj});
    EXPECT_EQ(u8(run_all(v, {v, n, the, adj})), c.want) << u8(c.noun);
  }
}

TEST_F(EsenTrn, ObjectOfLikingIsAKind) {
  // "me gusta el café": "I like coffee"; "me gusta la casa" keeps "the".
  for (bool mass : {true, false}) {
    tnode* v = node(L"like", 2, L"top", L"((POS . verb) (VInfl . vfin) (Tense . vpres) (Person . pers1) (Number . sg))");
    tnode* s = node(L"I", 1, L"subj", kNoun);
    tnode* o = node(mass ? L"coffee" : L"house", 4, L"obj", kNoun);
    o->xfeatures = T(mass ? L"(mass)" : L"()");
    tnode* the = node(L"the", 3, L"ndet", L"((POS . det))");
    tree(o, {the}, {});
    tree(v, {s}, {o});
    EXPECT_EQ(u8(run_all(v, {v, s, o, the})), mass ? "like[I * coffee]" : "like[I * house[the *]]");
  }
}

TEST_F(EsenTrn, PredicateNounOfAPersonTakesA) {
  // "es profesor": "he is a teacher"; "es verdad" takes none.
  for (bool person : {true, false}) {
    tnode* v = node(L"be", 1, L"top", L"((POS . verb) (VInfl . vfin) (Tense . vpres) (Person . pers3) (Number . sg))");
    tnode* p = node(person ? L"teacher" : L"truth", 2, L"pred",
                    person ? L"((POS . noun) (Number . sg) (SSem h humind))" : L"((POS . noun) (Number . sg))");
    tree(v, {}, {p});
    std::wstring got = run_all(v, {v, p});
    EXPECT_EQ(u8(got), person ? "be[(ui he) * teacher[a *]]" : "be[(ui it) * truth]");
  }
}

TEST_F(EsenTrn, DeWithAPersonIsThePossessive) {
  // "el libro de mi padre": "my father's book"; "el libro de Francia" keeps "of".
  for (bool person : {true, false}) {
    tnode* libro = node(L"book", 2, L"subj", kNoun);
    tnode* el = node(L"the", 1, L"ndet", L"((POS . det))");
    tnode* de = node(L"of", 3, L"nprep", L"((POS . prep))");
    tnode* mi = node(L"my", 4, L"ndet", L"((POS . det))");
    tnode* padre = node(person ? L"father" : L"France", 5, L"objprep",
                        person ? L"((POS . noun) (Number . sg) (SSem h humind))"
                               : L"((POS . noun) (NType . propn) (Number . sg) (SSem locn))");
    if (person)
      tree(padre, {mi}, {});
    tree(de, {}, {padre});
    tree(libro, {el}, {de});
    std::wstring got = person ? run_all(libro, {libro, el, de, mi, padre}) : run_all(libro, {libro, el, de, padre});
    EXPECT_EQ(u8(got), person ? "book[father[my *] *]" : "book[the * of[* France]]");
    if (person) EXPECT_TRUE(ateq(icdr(car(padre->features)), a_gen));
  }
}

TEST_F(EsenTrn, TitleBeforeANameDropsItsArticle) {
  // "la señora García": "Mrs García".
  tnode* s = node(L"lady", 2, L"subj", L"((POS . noun) (Number . sg) (SSem h humind title))");
  tnode* la = node(L"the", 1, L"ndet", L"((POS . det))");
  tnode* g2 = node(L"Garcia", 3, L"nprop", L"((POS . noun) (NType . propn))");
  tree(s, {la}, {g2});
  EXPECT_EQ(u8(run_all(s, {s, la, g2})), "(ui Mrs)[* Garcia]");
}

TEST_F(EsenTrn, HundredAloneIsAHundred) {
  // "cien euros": "a hundred euros"; "los cien euros" keeps "the".
  for (bool alone : {true, false}) {
    tnode* e = node(L"euro", 3, L"obj", L"((POS . noun) (Number . pl))");
    tnode* c = node(L"hundred", 2, L"nadj", L"((POS . noun) (NType . num))");
    tnode* los = node(L"the", 1, L"ndet", L"((POS . det))");
    if (alone)
      tree(e, {c}, {});
    else
      tree(e, {los, c}, {});
    std::wstring got = alone ? run_all(e, {e, c}) : run_all(e, {e, los, c});
    EXPECT_EQ(u8(got), alone ? "euro[hundred[a *] *]" : "euro[the hundred *]");
  }
}

}  // namespace
}  // namespace qx::trntest
