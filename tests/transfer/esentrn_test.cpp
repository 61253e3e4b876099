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

}  // namespace
}  // namespace qx::trntest
