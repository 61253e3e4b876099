// Modifier accessors over one hand-made noun phrase: which end of which
// list each looks at, what it hands back, and that a miss leaves the
// out-value alone.
#include <gtest/gtest.h>

#include <functional>

#include "parser/modacc.h"
#include "phfixture.h"

using namespace qx;
using namespace qx::phtest;

namespace {

// todas las gran casa roja de-madera: left list (todas, las, gran), right
// list (de, roja) -- each list outermost first.
struct NounPh {
  // Word ids follow the text: todas 1, las 2, gran 3, casa 4, roja 5, de 6. Both bare and casa
  // stand for word 4; bare has no modifiers and is the base from which other tests build smaller
  // phrases.
  phrase *todas, *las, *gran, *roja, *de, *casa, *bare;
  // The mod records are kept beside their fillers so that a test can hang the same record on
  // another phrase, or check that an accessor handed back that very record.
  mod *mtodas, *mlas, *mgran, *mroja, *mde;
};

// Outermost first means that the left list runs in text order (1, 2, 3) while the right list runs
// against it (6, 5). An accessor named for the first or last modifier goes by the text, so the
// first right modifier, roja, is at the tail of its list and the last one, de, at its front.
NounPh make(PhSession& s) {
  NounPh n{};
  // The word, citation and sense texts differ on purpose: the citation rows find las under "el",
  // while asking for "roja" fails because that filler's citation form is "rojo".
  n.todas = wordph(s, {.wid = 1, .word = L"todas", .cit = L"todo", .sense = L"all1", .pos = a_det, .feas = {a_pl}});
  n.las = wordph(s, {.wid = 2, .word = L"las", .cit = L"el", .pos = a_det, .feas = {a_pl, a_f}});
  n.gran = wordph(s, {.wid = 3, .word = L"gran", .cit = L"grande", .pos = a_adj, .feas = {a_sg}});
  n.roja = wordph(s, {.wid = 5, .word = L"roja", .cit = L"rojo", .sense = L"red1", .pos = a_adj, .feas = {a_f}});
  n.de = wordph(s, {.wid = 6, .word = L"de", .pos = a_prep});
  // No other noun stands among the fillers, and this one is never a modifier itself, which lets
  // the case table use it as a marker value.
  n.bare = wordph(s, {.wid = 4, .word = L"casa", .feas = {a_sg, a_f}});
  n.mtodas = M(s, a_ndet, a_dt, n.todas);
  n.mlas = M(s, a_ndet, a_dt, n.las);
  n.mgran = M(s, a_nadj, a_a, n.gran);
  n.mroja = M(s, a_nadj, a_a, n.roja);
  n.mde = M(s, a_nprep, a_p, n.de);
  // The phrase with modifiers must be distinct from bare: the test without modifiers calls make
  // too and still expects bare to have none.
  n.casa = withmods(s, n.bare, {n.mtodas, n.mlas, n.mgran}, {n.mde, n.mroja});
  return n;
}

// One signature serves accessors with different argument lists: each lambda fixes the slot, option
// or feature and passes on only what its accessor takes. Those with no out-value leave the phrase
// pointer unnamed.
struct Row {
  const char* name;
  std::function<int(sgh*, const NounPh&, phrase**)> fn;
  int want;
  // A member pointer names the expected filler without tying the row to one NounPh; the loop
  // resolves it against n. With null, the loop expects the out-value to be unchanged.
  phrase* NounPh::*out;  // expected out-value (null member: not checked)
};

// The rows pair this with a part-of-speech atom to test a filler's part of speech, as in firstf,
// which accepts a_det for todas and refuses a_adj.
const uint32_t kPos = 0xF;

TEST(Modacc, CaseTable) {
  PhSession s;
  NounPh n = make(s);
  // End tests look at one modifier, searches at the whole list. The last left modifier is gran, so
  // lastsllmod refuses ndet although todas and las fill it. Lmodfea with ndet and a_f succeeds
  // through las, since todas, the outermost ndet, lacks a_f: a search goes on past a filler of the
  // right slot. Both conditions must hold for the same modifier, so haslmodpos refuses ndet with
  // a_adj even though each occurs on the left.
  const Row rows[] = {
      // One end of one list.
      {"firstlmod", [](sgh*, const NounPh& n, phrase** x) { return firstlmod(n.casa, x); }, 1, &NounPh::todas},
      {"firstf det", [](sgh*, const NounPh& n, phrase**) { return firstf(n.casa, kPos, a_det); }, 1, nullptr},
      {"firstf adj", [](sgh*, const NounPh& n, phrase**) { return firstf(n.casa, kPos, a_adj); }, 0, nullptr},
      {"has1lmod ndet", [](sgh*, const NounPh& n, phrase**) { return has1lmod(n.casa, a_ndet); }, 1, nullptr},
      {"firstmod nadj", [](sgh*, const NounPh& n, phrase** x) { return firstmod(n.casa, a_nadj, x); }, 0, nullptr},
      {"firstsllmod", [](sgh*, const NounPh& n, phrase** x) { return firstsllmod(n.casa, a_ndet, x); }, 1,
       &NounPh::todas},
      {"firstsolmod", [](sgh*, const NounPh& n, phrase** x) { return firstsolmod(n.casa, a_ndet, a_dt, x); }, 1,
       &NounPh::todas},
      {"l1slopt wrong opt", [](sgh*, const NounPh& n, phrase** x) { return l1slopt(n.casa, a_ndet, a_a, x); }, 0,
       nullptr},
      {"lmod1slotopt", [](sgh*, const NounPh& n, phrase**) { return lmod1slotopt(n.casa, a_ndet, a_dt); }, 1,
       nullptr},
      {"lastsllmod ndet", [](sgh*, const NounPh& n, phrase** x) { return lastsllmod(n.casa, a_ndet, x); }, 0,
       nullptr},
      {"lastsllmod nadj", [](sgh*, const NounPh& n, phrase** x) { return lastsllmod(n.casa, a_nadj, x); }, 1,
       &NounPh::gran},
      {"lstsloplmod", [](sgh*, const NounPh& n, phrase** x) { return lstsloplmod(n.casa, a_nadj, a_a, x); }, 1,
       &NounPh::gran},
      {"lastrmod", [](sgh*, const NounPh& n, phrase** x) { return lastrmod(n.casa, x); }, 1, &NounPh::de},
      {"has1rmod nprep", [](sgh*, const NounPh& n, phrase**) { return has1rmod(n.casa, a_nprep); }, 1, nullptr},
      {"lastslrmod nadj", [](sgh*, const NounPh& n, phrase** x) { return lastslrmod(n.casa, a_nadj, x); }, 0,
       nullptr},
      {"r1slopt", [](sgh*, const NounPh& n, phrase** x) { return r1slopt(n.casa, a_nprep, a_p, x); }, 1,
       &NounPh::de},
      {"lstsloprmod", [](sgh*, const NounPh& n, phrase** x) { return lstsloprmod(n.casa, a_nprep, a_n, x); }, 0,
       nullptr},
      {"firstrmod", [](sgh*, const NounPh& n, phrase** x) { return firstrmod(n.casa, x); }, 1, &NounPh::roja},
      {"firstslrmod nadj", [](sgh*, const NounPh& n, phrase** x) { return firstslrmod(n.casa, a_nadj, x); }, 1,
       &NounPh::roja},
      {"firstsormod", [](sgh*, const NounPh& n, phrase** x) { return firstsormod(n.casa, a_nadj, a_a, x); }, 1,
       &NounPh::roja},
      {"rmod1slotopt", [](sgh*, const NounPh& n, phrase**) { return rmod1slotopt(n.casa, a_nprep, a_p); }, 0,
       nullptr},
      // Only modifiers: two of each here.
      {"onelmod", [](sgh*, const NounPh& n, phrase** x) { return onelmod(n.casa, x); }, 0, nullptr},
      {"onlylmod", [](sgh*, const NounPh& n, phrase** x) { return onlylmod(n.casa, a_ndet, x); }, 0, nullptr},
      {"onermod", [](sgh*, const NounPh& n, phrase** x) { return onermod(n.casa, x); }, 0, nullptr},
      // Searches: the outermost match.
      {"haslmod nadj", [](sgh*, const NounPh& n, phrase**) { return haslmod(n.casa, a_nadj); }, 1, nullptr},
      {"hasrmod ndet", [](sgh*, const NounPh& n, phrase**) { return hasrmod(n.casa, a_ndet); }, 0, nullptr},
      {"lmodph ndet", [](sgh*, const NounPh& n, phrase** x) { return lmodph(n.casa, a_ndet, x); }, 1,
       &NounPh::todas},
      {"rmodph nadj", [](sgh*, const NounPh& n, phrase** x) { return rmodph(n.casa, a_nadj, x); }, 1,
       &NounPh::roja},
      {"haslmodopt", [](sgh*, const NounPh& n, phrase**) { return haslmodopt(n.casa, a_nadj, a_a); }, 1, nullptr},
      {"rmodslotopt", [](sgh*, const NounPh& n, phrase**) { return rmodslotopt(n.casa, a_nadj, a_dt); }, 0,
       nullptr},
      {"lmodoptph", [](sgh*, const NounPh& n, phrase** x) { return lmodoptph(n.casa, a_ndet, a_dt, x); }, 1,
       &NounPh::todas},
      {"rmodoptph", [](sgh*, const NounPh& n, phrase** x) { return rmodoptph(n.casa, a_nprep, a_p, x); }, 1,
       &NounPh::de},
      {"haslmodpos", [](sgh*, const NounPh& n, phrase**) { return haslmodpos(n.casa, a_ndet, a_adj); }, 0, nullptr},
      {"hasrmodpos", [](sgh*, const NounPh& n, phrase**) { return hasrmodpos(n.casa, a_nadj, a_adj); }, 1, nullptr},
      {"lmodpos adj", [](sgh*, const NounPh& n, phrase**) { return lmodpos(n.casa, a_adj); }, 1, nullptr},
      {"rmodpos det", [](sgh*, const NounPh& n, phrase**) { return rmodpos(n.casa, a_det); }, 0, nullptr},
      {"lmodf", [](sgh*, const NounPh& n, phrase**) { return lmodf(n.casa, a_nadj, kPos, a_adj); }, 1, nullptr},
      {"rmodf", [](sgh*, const NounPh& n, phrase**) { return rmodf(n.casa, a_nprep, kPos, a_adj); }, 0, nullptr},
      {"lmodff", [](sgh*, const NounPh& n, phrase**) { return lmodff(n.casa, kPos, a_adj); }, 1, nullptr},
      {"rmodff", [](sgh*, const NounPh& n, phrase**) { return rmodff(n.casa, kPos, a_prep); }, 1, nullptr},
      {"Lmodfea f", [](sgh* g, const NounPh& n, phrase**) { return Lmodfea(g, n.casa, a_ndet, a_f); }, 1, nullptr},
      {"Rmodfea sg", [](sgh* g, const NounPh& n, phrase**) { return Rmodfea(g, n.casa, a_nadj, a_sg); }, 0, nullptr},
      {"Lmodoptf", [](sgh* g, const NounPh& n, phrase**) { return Lmodoptf(g, n.casa, a_nadj, a_a, a_sg); }, 1,
       nullptr},
      {"Rmodoptf", [](sgh* g, const NounPh& n, phrase**) { return Rmodoptf(g, n.casa, a_nadj, a_dt, a_f); }, 0,
       nullptr},
      {"Lmodposfea", [](sgh* g, const NounPh& n, phrase**) { return Lmodposfea(g, n.casa, a_ndet, a_det, a_f); }, 1,
       nullptr},
      {"Rmodposfea", [](sgh* g, const NounPh& n, phrase**) { return Rmodposfea(g, n.casa, a_nadj, a_det, a_f); }, 0,
       nullptr},
      {"lmodcite", [](sgh*, const NounPh& n, phrase**) { return lmodcite(n.casa, a_ndet, L"el"); }, 1, nullptr},
      {"rmodcite", [](sgh*, const NounPh& n, phrase**) { return rmodcite(n.casa, a_nadj, L"roja"); }, 0, nullptr},
      {"lmodoptcite", [](sgh*, const NounPh& n, phrase**) { return lmodoptcite(n.casa, a_nadj, a_a, L"grande"); }, 1,
       nullptr},
      {"rmodoptcite", [](sgh*, const NounPh& n, phrase**) { return rmodoptcite(n.casa, a_nadj, a_p, L"rojo"); }, 0,
       nullptr},
      {"lmodsense", [](sgh*, const NounPh& n, phrase**) { return lmodsense(n.casa, a_ndet, L"all1"); }, 1, nullptr},
      {"rmodsense", [](sgh*, const NounPh& n, phrase**) { return rmodsense(n.casa, a_nadj, L"red1"); }, 1, nullptr},
      // Complements: none here.
      {"hascomp", [](sgh* g, const NounPh& n, phrase**) { return hascomp(g, n.casa); }, 0, nullptr},
  };
  for (const Row& r : rows) {
    phrase* keep = n.bare;
    // Starting from bare rather than null exposes a write of null as well as of a wrong filler,
    // since no modifier here has bare as its filler.
    phrase* x = keep;
    EXPECT_EQ(r.fn(s.g, n, &x), r.want) << r.name;
    if (r.out)
      EXPECT_EQ(x, n.*r.out) << r.name;
    else
      EXPECT_EQ(x, keep) << r.name << ": out-value written on a miss";
  }
}

// Without modifiers everything answers 0 and writes nothing.
TEST(Modacc, NoModifiers) {
  PhSession s;
  NounPh n = make(s);
  // Every out-value starts with a recognizable content, so that the checks at the end can tell
  // whether a call wrote to it.
  phrase* x = n.roja;
  mod* m = n.mroja;
  int sl = 7, op = 9;
  phrase* p = n.bare;
  EXPECT_EQ(firstlmod(p, &x) + lastrmod(p, &x) + firstrmod(p, &x) + onelmod(p, &x) + onermod(p, &x), 0);
  EXPECT_EQ(mfirstlmod(p, &m, &x) + rslotopt(p, &sl, &op, &x) + lmodoptmd(p, a_ndet, a_dt, &m), 0);
  // Even with zero for both of its numbers firstf must answer 0, because there is no first
  // modifier whose features could be compared.
  EXPECT_EQ(lmodph(p, a_ndet, &x) + rmodph(p, a_nadj, &x) + lowrmod(p, a_nadj, &x) + firstf(p, 0, 0), 0);
  EXPECT_EQ(x, n.roja);
  EXPECT_EQ(m, n.mroja);
  // The starting values 7 and 9 add up to 16.
  EXPECT_EQ(sl + op, 16);
}

TEST(Modacc, OnlyAndBothEndsAgreeForOne) {
  PhSession s;
  NounPh n = make(s);
  // With a single modifier on each side, the first and the last of a list are the same record.
  phrase* one = withmods(s, n.bare, {n.mlas}, {n.mroja});
  phrase *a = nullptr, *b = nullptr;
  EXPECT_EQ(onlylmod(one, a_ndet, &a), 1);
  EXPECT_EQ(a, n.las);
  // The slot matches but the option does not: las was attached with a_dt.
  EXPECT_EQ(onlyolmod(one, a_ndet, a_a, &a), 0);
  EXPECT_EQ(onlyormod(one, a_nadj, a_a, &b), 1);
  EXPECT_EQ(b, n.roja);
  // Until this call a still holds las, so its equality with b below shows that it was overwritten
  // with roja.
  EXPECT_EQ(firstslrmod(one, a_nadj, &a), 1);
  EXPECT_EQ(lastslrmod(one, a_nadj, &b), 1);
  EXPECT_EQ(a, b);
  // The only-tests refuse two modifiers even when one fills the slot.
  EXPECT_EQ(onlylmod(n.casa, a_nadj, &a), 0);
  // This accessor hands back the mod record itself, not its filler phrase.
  mod* md = nullptr;
  EXPECT_EQ(rmodoptmd(one, a_nadj, a_a, &md), 1);
  EXPECT_EQ(md, n.mroja);
  int sl = 0, op = 0;
  // The slot and option come from the last right modifier, de; reading the other end would give
  // nadj and a_a from roja.
  EXPECT_EQ(rslotopt(n.casa, &sl, &op, &a), 1);
  EXPECT_EQ(sl, a_nprep);
  EXPECT_EQ(op, a_p);
}

// Features are read from the filler phrase, not from the mod record's copy.
TEST(Modacc, FillerFeaturesNotTheCopy) {
  // The copy says verb and plural while the filler gran is an adjective and singular, so each
  // answer shows which of the two was read.
  PhSession s;
  NounPh n = make(s);
  feaset copy = s.F(a_verb, {a_pl});
  // Built with mkmod directly because the feature copy has to be given separately from the filler.
  mod* m = mkmod(s.g, a_nadj, nullptr, a_a, &copy, n.gran);  // gran: adj sg
  // One record on both sides puts the left and the right accessors before the same conflict.
  phrase* p = withmods(s, n.bare, {m}, {m});
  EXPECT_EQ(lmodff(p, kPos, a_adj), 1);
  EXPECT_EQ(rmodff(p, kPos, a_verb), 0);
  EXPECT_EQ(Lmodfea(s.g, p, a_nadj, a_sg), 1);
  EXPECT_EQ(Rmodfea(s.g, p, a_nadj, a_pl), 0);
}

TEST(Modacc, ComplementsAndDescent) {
  PhSession s;
  NounPh n = make(s);
  phrase* v = wordph(s, {.wid = 2, .word = L"dice", .pos = a_verb});
  // The base verb v is used again below for top and other, each with its own modifiers.
  phrase* subj = withmods(s, v, {M(s, a_subj, a_n, n.las)}, {});
  EXPECT_EQ(hascomp(s.g, subj), 0);  // subj does not count
  // Unlike hascomp, the one-sided test does count a subj modifier.
  EXPECT_EQ(hascomplmod(subj), 1);
  EXPECT_EQ(hascomprmod(subj), 0);
  // que ... que ... : a chain of rightmost thatcomp right modifiers.
  phrase* low = wordph(s, {.wid = 6, .word = L"llueve", .pos = a_verb, .feas = {a_sg}});
  phrase* mid = withmods(s, wordph(s, {.wid = 4, .word = L"cree", .pos = a_verb}), {},
                         {M(s, a_thatcomp, a_thatc, low)});
  // The chain is top, mid, low, each the right modifier of the one before.
  phrase* top = withmods(s, v, {}, {M(s, a_thatcomp, a_thatc, mid)});
  EXPECT_EQ(hascomp(s.g, top), 1);
  EXPECT_EQ(hascomprmod(top), 1);
  phrase* x = nullptr;
  // The descent goes on as long as the slot matches and hands back the deepest filler, low, not
  // the nearer mid.
  EXPECT_EQ(lowrmod(top, a_thatcomp, &x), 1);
  EXPECT_EQ(x, low);
  EXPECT_EQ(lowrmod(top, a_obj, &x), 0);
  // Only low carries a_sg, so the answer comes from two steps down.
  EXPECT_EQ(lowrmodf(s.g, top, a_thatcomp, a_sg), 1);  // found on the way down
  // The feature alone is not enough: low is singular but fills thatcomp, not obj.
  EXPECT_EQ(lowrmodf(s.g, top, a_obj, a_sg), 0);
  // lowrmodf follows the rightmost filler whatever its slot.
  phrase* other = withmods(s, v, {}, {M(s, a_vadv, a_av, mid)});
  // Here the first step leads through a vadv modifier to mid, and the match is low in mid's
  // thatcomp slot.
  EXPECT_EQ(lowrmodf(s.g, other, a_thatcomp, a_sg), 1);
  // The same phrase stops lowrmod at once, since its own rightmost modifier fills vadv.
  EXPECT_EQ(lowrmod(other, a_thatcomp, &x), 0);
}

#ifdef QX_SRC_ES
TEST(Modacc, QuotationSlot) {
  PhSession s;
  NounPh n = make(s);
  phrase* q = wordph(s, {.wid = 3, .word = L"hola", .feas = {a_quoted, a_sg}});
  // The quotation stands outermost on the right, with roja as a second modifier inside it; the
  // answers below must come from the quotation, a noun, and not from the adjective.
  phrase* p = withmods(s, n.bare, {}, {M(s, a_qtsl, a_n, q), n.mroja});
  EXPECT_EQ(qtnpos(p, a_noun), 1);
  EXPECT_EQ(qtnpos(p, a_adj), 0);
  EXPECT_EQ(Qtnfea(s.g, p, a_quoted), 1);
  EXPECT_EQ(Qtnfea(s.g, p, a_pl), 0);
  EXPECT_EQ(Qtnposfea(s.g, p, a_noun, a_sg), 1);
  // This phrase has no qtsl modifier, so there is no filler to test.
  EXPECT_EQ(Qtnposfea(s.g, n.casa, a_noun, a_sg), 0);
}
#endif

TEST(Modacc, OrigphMatchesAHeadWordIdInTheTerms) {
  PhSession s;
  NounPh n = make(s);
  // The ids are the third elements of the listed terms, 5 and 3; the plain x is no list and
  // matches nothing.
  phrase* p = wordph(s, {.wid = 4, .word = L"casa"}, s.TL(L"x (a b 5) (a b 3)"));
  phrase* x = nullptr;
  // The left fillers are words 1, 2 and 3, so only the second listed term finds one, after the 5
  // has matched nothing on this side.
  EXPECT_EQ(origph(s.g, p, n.casa->lmods, &x), 1);  // gran is word 3
  EXPECT_EQ(x, n.gran);
  EXPECT_EQ(origph(s.g, p, n.casa->rmods, &x), 1);  // de is word 6, roja word 5
  EXPECT_EQ(x, n.roja);
  // Without terms on the phrase there is no id to look for, whatever the modifier list holds.
  EXPECT_EQ(origph(s.g, n.bare, n.casa->lmods, &x), 0);
}

}  // namespace
