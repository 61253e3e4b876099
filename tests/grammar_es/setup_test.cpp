// The Spanish grammar's set-up: the tables a session starts with, the
// option texts, the feature codes and the small parser hooks.
#include <cstring>
#include <set>

#include "base/slotopt.h"
#include "session/qx.h"
#include "tests/grammar_es/estest.h"

namespace qx::estest {
namespace {

TEST(EsSetup, SessionStartsWithTheGrammarTablesAndNoErrors) {
  EsHandle h;
  sgh* g = h.g;
  EXPECT_EQ(h.errors.find("***"), std::string::npos) << h.errors;
  EXPECT_TRUE(grammar_present(g));
  EXPECT_EQ(grammar(g)->srccode, 21);
  EXPECT_EQ(g->srclang, 21);
  // 63 filler functions; every other slot up to whprep is left to satisopt.
  int fillers = 0;
  for (int s = a_subj; s <= a_whprep; ++s) fillers += gramfun(g, s) != nullptr;
  EXPECT_EQ(fillers, 63);
  for (int s : {a_obj1, a_iobj1, a_p, a_pt, a_lo, a_pobj, a_lconj, a_rconj, a_top, a_nloc, a_nappos, a_enclitic,
                a_dadv, a_pvapp, a_whadv, a_whprep})
    EXPECT_EQ(gramfun(g, s), nullptr) << N(atint_st(g, s));
  for (int s : {a_subj, a_nrela, a_scadv, a_toadv, a_proclitic, a_advinf}) EXPECT_NE(gramfun(g, s), nullptr);
  // The 15 adjunct slot lists, by their lengths and ends.
  const int lens[kAdjPos] = {13, 18, 6, 5, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0};
  for (int pos = 0; pos < kAdjPos; ++pos) {
    const int* l = adjslots(g, pos);
    int n = 0;
    while (l[n] >= 0) ++n;
    EXPECT_EQ(n, lens[pos]) << pos;
  }
  EXPECT_EQ(adjslots(g, a_noun)[0], a_nadv);
  EXPECT_EQ(adjslots(g, a_noun)[12], a_ncompar);
  EXPECT_EQ(adjslots(g, a_verb)[17], a_proclitic);
  EXPECT_EQ(adjslots(g, a_det)[0], a_dadv);
  // 108 default options (the others empty) and 83 adjunct options in 46
  // slots: all 191 texts compiled.
  const std::set<int> empty = {8, 27, 33, 38, 41, 43, 44, 45, 55, 56, 57, 58, 86, 92, 93, 94, 95, 96, 105, 107, 113, 119};
  int defs = 0;
  for (int i = 0; i < kDefOpts; ++i) {
    defs += defopt(g, i) != nullptr;
    EXPECT_EQ(defopt(g, i) == nullptr, empty.count(i) == 1) << i;
  }
  EXPECT_EQ(defs, 108);
  int slots = 0, opts = 0;
  for (int s = a_nadv; s < a_nadv + kAdjOptSlots; ++s) {
    int n = length(adjopts(g, s));
    slots += n > 0;
    opts += n;
  }
  EXPECT_EQ(slots, 46);
  EXPECT_EQ(opts, 83);
  EXPECT_EQ(adjopts(g, a_nrela), nullptr);
}

TEST(EsSetup, ApiSessionHasTheGrammarAndTranslates) {
  ::testing::internal::CaptureStderr();
  void* s = qxBeginTranslation(nullptr);
  std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(err.find("*** Error in slot option"), std::string::npos) << err;
  EXPECT_TRUE(grammar_present(static_cast<sgh*>(s)));
  // The grammar's parse reaches transfer: the text comes back in English.
  const std::string text = "Mi amigo habla con el ni\xf1o del vecino.";  // ISO-8859-1
  char* r = nullptr;
  int n = 0;
  ASSERT_EQ(qxTranslate(s, text.data(), static_cast<int>(text.size()), &r, &n), 0);
  const std::string out(r, static_cast<size_t>(n));
  EXPECT_EQ(out.rfind("My friend ", 0), 0u) << out;
  EXPECT_NE(out.find("neighbour."), std::string::npos) << out;
  qxEndTranslation(s);
}

TEST(EsSetup, OptionTextsCompileAsWritten) {
  EsHandle h;
  sgh* g = h.g;
  // The stray parenthesis of nadj's first option ends the text: an
  // adjective without le3, soadjp and noattrib, changing nothing.
  auto* a = static_cast<slotopt*>(adjopts(g, a_nadj)->p);
  EXPECT_EQ(a->optat, a_a);
  feaset forbid = h.F(0, {});
  for (int f : {a_le3, a_soadjp, a_noattrib})
    for (int w = 0; w < kFeaWords; ++w) forbid.w[w] |= ftestmask(g, f)->w[w];
  for (int w = 0; w < kFeaWords; ++w) {
    EXPECT_EQ(a->fmask.w[w], forbid.w[w] | (w == 0 ? kPosMask : 0)) << w;
    EXPECT_EQ(a->fadd.w[w], 0u);
    EXPECT_EQ(a->hmask.w[w], 0u);
  }
  EXPECT_EQ(a->fval.w[0], static_cast<uint32_t>(a_adj));
  // 98 and 102 place no condition on the filler.
  for (int i : {98, 102})
    for (int w = 0; w < kFeaWords; ++w) EXPECT_EQ(defopt(g, i)->fmask.w[w], 0u) << i;
  // 54 needs a preposition headed by "de", though its atom is n.
  slotopt* de = defopt(g, 54);
  EXPECT_EQ(de->optat, a_n);
  ASSERT_NE(de->preps, nullptr);
  EXPECT_EQ(N(de->preps->s), "de");
  // padv tries av, pt, n in that order.
  std::vector<int> order;
  for (list* l = adjopts(g, a_padv); l; l = l->next) order.push_back(static_cast<slotopt*>(l->p)->optat);
  EXPECT_EQ(order, (std::vector<int>{a_av, a_pt, a_n}));
  // Shared texts are compiled into copies of their own.
  EXPECT_NE(defopt(g, 0), defopt(g, 16));
  EXPECT_EQ(std::memcmp(&defopt(g, 0)->fmask, &defopt(g, 16)->fmask, sizeof(feaset)), 0);
}

// Feature arithmetic on exact words.
TEST(EsFeatures, AddAndRemoveFollowTheImplications) {
  EsHandle h;
  sgh* g = h.g;
  feaset f{};
  Addffea(g, &f, a_le3);
  EXPECT_EQ(f.w[0], 0x70000000u);
  for (int a : {a_le1, a_le2, a_le3}) EXPECT_TRUE(Hasffea(g, &f, a));
  EXPECT_FALSE(Hasffea(g, &f, a_le4));
  Delffea(g, &f, a_le2);
  EXPECT_EQ(f.w[0], 0x10000000u);
  EXPECT_TRUE(Hasffea(g, &f, a_le3));
  EXPECT_FALSE(Hasffea(g, &f, a_le1));

  feaset v{};
  Addffea(g, &v, a_vlast);
  EXPECT_EQ(v.w[0], 0x03800000u);
  EXPECT_EQ(v.w[1], 0x80000000u);
  for (int a : {a_ri1, a_ri2, a_ri3}) EXPECT_TRUE(Hasffea(g, &v, a));
  Delffea(g, &v, a_vlast);
  EXPECT_EQ(v.w[0], 0u);
  EXPECT_EQ(v.w[1], 0u);

  struct {
    std::initializer_list<int> add;
    int test;
    bool holds;
  } rows[] = {
      {{a_sg}, a_sgpl, false},          {{a_pl}, a_sgpl, false},         {{a_sg, a_pl}, a_sgpl, true},
      {{a_pl}, a_npl, true},            {{a_npl}, a_pl, true},           {{a_sg, a_pl, a_ven}, a_ed, false},
      {{a_sg, a_pl, a_ven, a_vfin}, a_ed, true}, {{a_cn}, a_vfin, true}, {{a_le1}, a_le, false},
      {{a_mo}, a_tma, true},            {{a_mo}, a_advnoun, true},       {{a_vimperf1}, a_vimperf, true},
      {{a_assc}, a_comparsc, true},     {{a_misspell}, a_misspell, true}, {{a_modal}, a_modal, false},
  };
  for (auto& r : rows) {
    feaset s = h.F(a_noun, r.add);
    EXPECT_EQ(Hasffea(g, &s, r.test) == 1, r.holds) << N(atint_st(g, r.test));
  }
  // Parts of speech test their code bits: verb (1) holds for every odd code.
  feaset adv = h.F(a_adv, {});
  EXPECT_EQ(a_adv & 1, 1);
  EXPECT_TRUE(Hasffea(g, &adv, a_verb));
  feaset noun = h.F(a_noun, {});
  EXPECT_FALSE(Hasffea(g, &noun, a_noun));
  EXPECT_EQ(ftestmask(g, a_n)->w[0], 0xFu);
  EXPECT_EQ(ftestmask(g, a_misspell)->w[2], 0x80000000u);
}

TEST(EsFeatures, PositionMasks) {
  EsHandle h;
  Grammar* gr = grammar(h.g);
  EXPECT_EQ(gr->posmask[0].w[0], 0x78000000u);
  EXPECT_EQ(gr->posmask[1].w[0], 0x03800000u);
  EXPECT_EQ(gr->posmask[2].w[0], 0x00400000u);
  EXPECT_EQ(gr->posmask[3].w[0], 0x00600000u);
}

TEST(EsHooks, VerbPruningClasses) {
  EsHandle h;
  sgh* g = h.g;
  struct {
    std::initializer_list<int> feas;
    int cls;
  } rows[] = {{{a_vfin}, 0x001}, {{a_vpass}, 0x401}, {{a_vsubj}, 0x801}, {{a_vpass, a_vsubj, a_le3}, 0xC01}};
  for (auto& r : rows) {
    feaset f = h.F(a_verb, r.feas);
    EXPECT_EQ(evalfeature(g, &f), r.cls);
  }
  feaset n1 = h.F(a_noun, {a_cn, a_pl}), n2 = h.F(a_noun, {a_propn});
  EXPECT_EQ(evalfeature(g, &n1), evalfeature(g, &n2));
  feaset adj = h.F(a_adj, {a_le3});
  EXPECT_EQ(evalfeature(g, &adj), a_adj);
}

TEST(EsHooks, ExtslotMoreoptsSatixception) {
  EsHandle h;
  sgh* g = h.g;
  for (int s : {a_subj, a_obj, a_iobj, a_comp, a_pred, a_objprep}) {
    slot* sl = mkslot(g, s, 1, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(extslot(sl, nullptr), 1);
  }
  for (int s : {a_auxcomp, a_nobj, a_nadv, a_vadv}) {
    slot* sl = mkslot(g, s, 1, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(extslot(sl, nullptr), 0);
  }
  // comp filled by binf with ven, the next option en: go on.
  slotopt* binf = Slotopt(g, L"binf ==> verb vinf");
  slotopt* en = Slotopt(g, L"en ==> verb ven");
  list* opts = Mklist(PR(g), binf, Mklist(PR(g), en, nullptr));
  slot* comp = mkslot(g, a_comp, 1, nullptr, 0, opts, nullptr);
  slot* obj = mkslot(g, a_obj, 1, nullptr, 0, opts, nullptr);
  feaset ven = h.F(a_verb, {a_ven}), inf = h.F(a_verb, {a_vinf});
  EXPECT_EQ(moreopts(g, comp, binf, opts, nullptr, nullptr, &ven, &inf), 1);
  EXPECT_EQ(moreopts(g, comp, binf, opts, nullptr, nullptr, &inf, &inf), 0);
  EXPECT_EQ(moreopts(g, obj, binf, opts, nullptr, nullptr, &ven, &inf), 0);
  EXPECT_EQ(moreopts(g, comp, en, opts->next, nullptr, nullptr, &ven, &inf), 0);
  // A particle preposition keeps its open slot under lo and pt; en
  // excuses an open obj.
  phrase* part = h.P(1, L"up", L"up", h.F(a_prep, {a_partf}));
  phrase* plain = h.P(1, L"de", L"de", h.F(a_prep, {}));
  phrase* adv = h.P(1, L"up", L"up", h.F(a_adv, {a_partf}));
  EXPECT_EQ(satixception(g, part, comp, a_lo), 1);
  EXPECT_EQ(satixception(g, part, comp, a_pt), 1);
  EXPECT_EQ(satixception(g, part, comp, a_p), 0);
  EXPECT_EQ(satixception(g, plain, comp, a_pt), 0);
  EXPECT_EQ(satixception(g, adv, comp, a_pt), 0);
  EXPECT_EQ(satixception(g, plain, obj, a_en), 1);
  EXPECT_EQ(satixception(g, plain, comp, a_en), 0);
}

}  // namespace
}  // namespace qx::estest
