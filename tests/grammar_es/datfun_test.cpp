// The dative fillers over hand-made segments: dative clitics left and
// right, "que" and "a" phrases as indirect objects, "se" and "sí" as
// dative adjuncts, and proclitics.
#include "grammar_es/eslists.h"
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

const Wd kDa{L"da", L"dar", a_verb, {a_vfin, a_vsg, a_vpers3}};
const Wd kLe{L"le", nullptr, a_noun, {a_pron, a_perspron, a_dat, a_acc, a_nom, a_procprn, a_sg}};

TEST(Iobjfun, DativePronouns) {
  EsHandle h;
  sgh* g = h.g;
  {
    // "le da": proclitic dative; loses nom and acc; the verb gains le1.
    Seg s(h, {kLe, kDa});
    Fillout o = fill(g, iobjfun, 0, 0, a_n, s.w[1], s.w[2]);
    ASSERT_TRUE(o.ok);
    EXPECT_FALSE(Hasffea(g, &o.ff, a_nom));
    EXPECT_FALSE(Hasffea(g, &o.ff, a_acc));
    EXPECT_TRUE(Hasffea(g, &o.hf, a_le1));
    phrase* v = s.over(1, 2, 2);
    Addffea(g, &v->fea, a_vsubj);
    EXPECT_FALSE(fill(g, iobjfun, 0, 0, a_n, s.w[1], v).ok);  // the verb has its subject already
    phrase* nodat = s.over(0, 1, 1);
    Delffea(g, &nodat->fea, a_dat);
    EXPECT_FALSE(fill(g, iobjfun, 0, 0, a_n, nodat, s.w[2]).ok);
  }
  {
    // "da le": a right dative needs iobjprn; with it the verb gains ri2,
    // and a second right indirect object is refused.
    Seg s(h, {kDa, kLe});
    EXPECT_FALSE(fill(g, iobjfun, 1, 0, a_n, s.w[2], s.w[1]).ok);
    phrase* le = s.over(1, 2, 2);
    Addffea(g, &le->fea, a_iobjprn);
    Fillout o = fill(g, iobjfun, 1, 0, a_n, le, s.w[1]);
    ASSERT_TRUE(o.ok);
    EXPECT_DOUBLE_EQ(o.cost, 1.0);  // nom still read: +1.0
    EXPECT_TRUE(Hasffea(g, &o.hf, a_ri2));
    phrase* v = s.over(0, 1, 1);
    v->fea = o.hf;
    EXPECT_FALSE(fill(g, iobjfun, 1, 0, a_n, le, v).ok);
  }
}

TEST(Iobjfun, QueAndAPhrases) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kDa, {L"que", nullptr, a_noun, {a_pron}}, {L"a", nullptr, a_prep, {}},
            {L"Mar\u00eda", nullptr, a_noun, {a_propn, a_h, a_sg}}, {L"comer", nullptr, a_verb, {a_vinf}}});
  EXPECT_FALSE(fill(g, iobjfun, 1, 0, a_n, s.w[2], s.w[1]).ok);
  // "le di el libro a María": the "a" phrase, punctuation-free.
  phrase* amaria = s.over(2, 4, 3, {}, {s.M(a_objprep, a_n, s.w[4])});
  EXPECT_TRUE(fill(g, iobjfun, 1, 0, a_p, amaria, s.w[1]).ok);
  EXPECT_FALSE(fill(g, iobjfun, 1, stok::comma, a_p, amaria, s.w[1]).ok);
  phrase* acomer = s.over(2, 5, 3, {}, {s.M(a_objprep, a_binf, s.w[5])});
  EXPECT_FALSE(fill(g, iobjfun, 1, 0, a_p, acomer, s.w[1]).ok);
}

TEST(Vdatfun, SeAndSi) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"se", nullptr, a_noun, {a_pron, a_perspron, a_dat}}, kDa, {L"s\u00ed", nullptr, a_noun, {a_pron}}});
  Fillout o = fill(g, vdatfun, 0, 0, a_n, s.w[1], s.w[2], 1.0);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 0.0);  // the adjunct's 1.0, less 1.0
  EXPECT_FALSE(fill(g, vdatfun, 1, 0, a_n, s.w[3], s.w[2], 1.0).ok);
  EXPECT_FALSE(fill(g, vdatfun, 0, stok::comma, a_n, s.w[1], s.w[2], 1.0).ok);
}

TEST(Procliticfun, FiniteOrAllowedVerbs) {
  EsHandle h;
  sgh* g = h.g;
  const cst allowed = allowrclitic[0];
  Seg s(h, {kLe, {L"quiere", L"querer", a_verb, {a_vfin}, allowed}, {L"quiere", L"querer", a_verb, {a_vfin}},
            {L"querido", L"querer", a_verb, {a_ven}, allowed}, {L"no", nullptr, a_adv, {}}});
  phrase* F = s.w[1];
  Fillout o = fill(g, procliticfun, 0, 0, a_n, F, s.w[2], 1.0);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 0.0);
  EXPECT_FALSE(fill(g, procliticfun, 0, 0, a_n, F, s.w[3], 1.0).ok);  // sense not allowed, no open infinitive
  EXPECT_FALSE(fill(g, procliticfun, 0, 0, a_n, F, s.w[4], 1.0).ok);  // neither finite nor infinitive
  EXPECT_FALSE(fill(g, procliticfun, 0, stok::comma, a_n, F, s.w[2], 1.0).ok);
  // With le1, only one proclitic already to the left is allowed.
  phrase* one = s.over(0, 2, 2, {s.M(a_proclitic, 0, F)});
  Addffea(g, &one->fea, a_le1);
  EXPECT_TRUE(fill(g, procliticfun, 0, 0, a_n, F, one, 1.0).ok);
  phrase* other = s.over(0, 2, 2, {s.M(a_vadv, a_av, s.w[5])});
  Addffea(g, &other->fea, a_le1);
  EXPECT_FALSE(fill(g, procliticfun, 0, 0, a_n, F, other, 1.0).ok);
}

TEST(Datfun, FillerTableHoldsTheDativeFillers) {
  EsHandle h;
  EXPECT_EQ(gramfun(h.g, a_iobj), &iobjfun);
  EXPECT_EQ(gramfun(h.g, a_vdat), &vdatfun);
  EXPECT_EQ(gramfun(h.g, a_proclitic), &procliticfun);
}

}  // namespace
}  // namespace qx::estest
