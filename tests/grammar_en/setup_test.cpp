// The English grammar's set-up: the tables a session starts with, the
// option texts as compiled, and the small parser hooks.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/slotopt.h"
#include "grammar_en/fillers.h"
#include "session/qx.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {
namespace {

TEST(EnSetup, SessionStartsWithTheGrammarTables) {
  EnHandle h;
  sgh* g = h.g;
  EXPECT_EQ(h.errors.find("***"), std::string::npos) << h.errors;
  ASSERT_TRUE(grammar_present(g));
  EXPECT_STREQ(grammar(g)->name, "English");
  EXPECT_EQ(grammar(g)->srccode, 5);
  EXPECT_EQ(g->srclang, 5);
  // The 101 filler entries run from subj to toadv.
  EXPECT_EQ(a_toadv - a_subj, 100);
  // 94 default options at exactly these indexes, the others empty.
  const std::set<int> present = {
      0,  1,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 18, 19,  20,  22,  23,  24,  25,  27,  28,  29,
      30, 31, 32, 33, 34, 35, 37, 39, 40, 43, 45, 46, 47, 48, 49, 50,  51,  55,  56,  57,  58,  59,  60,  61,
      62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 73, 74, 75, 76, 77, 78,  79,  80,  81,  82,  83,  93,  94,  95,
      96, 97, 98, 99, 100, 101, 102, 104, 106, 107, 110, 111, 113, 114, 115, 116, 117, 118, 119, 121, 122, 123};
  EXPECT_EQ(present.size(), 94u);
  for (int i = 0; i < kDefOpts; ++i) EXPECT_EQ(defopt(g, i) != nullptr, present.count(i) == 1) << i;
  // 46 adjunct slots with 91 options; the range nadv .. ing is 70 atoms.
  EXPECT_EQ(a_ing - a_nadv + 1, kAdjOptSlots);
  int slots = 0, opts = 0;
  for (int s = a_nadv; s < a_nadv + kAdjOptSlots; ++s) {
    int n = length(adjopts(g, s));
    slots += n > 0;
    opts += n;
  }
  EXPECT_EQ(slots, 46);
  EXPECT_EQ(opts, 91);
  for (int s : {a_ngen, a_npred, a_vpreinf, a_vcompar, a_vnp, a_vinfp, a_vdat, a_vacc, a_vnthatc, a_proclitic,
                a_enclitic, a_pvapp, a_whadv, a_whprep})
    EXPECT_EQ(adjopts(g, s), nullptr) << N(atint_st(g, s));
  std::map<int, int> lens = {{a_nadv, 5}, {a_nadj, 6}, {a_nadjp, 6}, {a_nrel, 4}, {a_padv, 4}, {a_advpre, 4},
                             {a_vprep, 1}, {a_dadv, 2}, {a_arel, 3}, {a_toadv, 1}};
  for (auto [s, n] : lens) EXPECT_EQ(length(adjopts(g, s)), n) << N(atint_st(g, s));
}

// The adjunct slots each part of speech offers, in trial order.
TEST(EnSetup, AdjunctSlotsByPartOfSpeech) {
  EnHandle h;
  const std::vector<int> want[kAdjPos] = {
      {a_nadv, a_ndet, a_nadj, a_nnoun, a_nposs, a_nadjp, a_nper, a_nprop, a_nprep, a_nrel, a_nrela, a_nnfvp,
       a_nsubconj, a_ncompar, a_nappos},
      {a_vadv, a_vprep, a_vsubconj, a_vnfvp, a_vfvp, a_vforto, a_vcomment, a_vsothat, a_vadjp, a_vadj, a_vdet,
       a_vnoun, a_vvoc, a_vrel, a_vextra},
      {a_adjpre, a_anoun, a_adjpost, a_asothat, a_acompar, a_aprep, a_arel},
      {a_advpre, a_advpost, a_advinf, a_avsothat, a_avcompar},
      {a_dadv},
      {a_padv},
      {a_scadv},
      {}, {}, {},  // conj, qual, subinf
      {a_toadv},
      {}, {}, {}, {},  // forto, thatconj, special, incomplete
  };
  for (int pos = 0; pos < kAdjPos; ++pos) {
    std::vector<int> got;
    for (const int* l = adjslots(h.g, pos); *l >= 0; ++l) got.push_back(*l);
    EXPECT_EQ(got, want[pos]) << N(atint_st(h.g, pos));
  }
}

// Every filler sits at its slot; the other slots take the parser's test.
TEST(EnSetup, FillersInTheirPlaces) {
  EnHandle h;
  sgh* g = h.g;
  const std::pair<int, FillFn> want[] = {
      {a_subj, subjfun},         {a_obj, objfun},           {a_iobj, iobjfun},       {a_comp, compfun},
      {a_pred, predfun},         {a_auxcomp, auxcompfun},   {a_objprep, objprepfun}, {a_sccomp, sccompfun},
      {a_tocomp, tocompfun},     {a_subinfcomp, subinfcompfun}, {a_forcomp, forcompfun}, {a_thatcomp, thatcompfun},
      {a_vextra, vextrafun},     {a_vadv, vadvfun},         {a_vprep, vprepfun},     {a_vsubconj, vsubconjfun},
      {a_vnfvp, vnfvpfun},       {a_vfvp, vfvpfun},         {a_vforto, vfortofun},   {a_vcomment, vcommentfun},
      {a_vsothat, vsothatfun},   {a_vadjp, vadjpfun},       {a_vvoc, vvocfun},       {a_vadj, vadjfun},
      {a_vdet, vdetfun},         {a_vnoun, vnounfun},       {a_vrel, vrelfun},       {a_advinf, advinffun},
      {a_nid, nidfun},           {a_nadv, nadvfun},         {a_ndet, ndetfun},       {a_nadj, nadjfun},
      {a_nnoun, nnounfun},       {a_nposs, npossfun},       {a_nper, nperfun},       {a_nprop, npropfun},
      {a_nappos, napposfun},     {a_nobj, nobjfun},         {a_nadjp, nadjpfun},     {a_nprep, nprepfun},
      {a_nrel, nrelfun},         {a_nrela, nrelafun},       {a_nnfvp, nnfvpfun},     {a_nsubconj, nsubconjfun},
      {a_ncompar, ncomparfun},   {a_aobj, aobjfun},         {a_avobj, avobjfun},     {a_forsubj, forsubjfun},
      {a_adjpre, adjprefun},     {a_anoun, anounfun},       {a_adjpost, adjpostfun}, {a_asothat, asothatfun},
      {a_acompar, acomparfun},   {a_aprep, aprepfun},       {a_arel, arelfun},       {a_advpre, advprefun},
      {a_advpost, advpostfun},   {a_avsothat, avsothatfun}, {a_avcompar, avcomparfun}, {a_padv, padvfun},
      {a_scadv, scadvfun},       {a_toadv, toadvfun},
  };
  std::set<FillFn> distinct;
  std::set<int> placed;
  for (auto [s, f] : want) {
    EXPECT_EQ(gramfun(g, s), f) << N(atint_st(g, s));
    distinct.insert(f);
    placed.insert(s);
  }
  EXPECT_EQ(placed.size(), 62u);
  EXPECT_EQ(distinct.size(), 62u);
  int fillers = 0;
  for (int s = a_subj; s <= a_whprep; ++s) {
    fillers += gramfun(g, s) != nullptr;
    if (!placed.count(s)) EXPECT_EQ(gramfun(g, s), nullptr) << N(atint_st(g, s));
  }
  EXPECT_EQ(fillers, 62);
}

TEST(EnSetup, OptionTextsCompileAsWritten) {
  EnHandle h;
  sgh* g = h.g;
  auto tm = [&](int a, int w) { return ftestmask(g, a)->w[w]; };
  // agent: a phrase headed by "by", losing partf, not le1.
  slotopt* agent = defopt(g, 23);
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->optat, a_agent);
  ASSERT_NE(agent->preps, nullptr);
  EXPECT_EQ(N(agent->preps->s), "by");
  EXPECT_EQ(agent->fmask.w[0] & tm(a_le1, 0), tm(a_le1, 0));
  EXPECT_EQ(agent->fval.w[0] & tm(a_le1, 0), 0u);
  EXPECT_EQ(agent->fkeep.w[0] & tm(a_partf, 0), 0u);
  // 51 is n by its atom, of by its preposition.
  ASSERT_NE(defopt(g, 51)->preps, nullptr);
  EXPECT_EQ(N(defopt(g, 51)->preps->s), "of");
  // The quotation option tests only the head: a sayv finite verb.
  slotopt* qt = defopt(g, 39);
  for (int w = 0; w < kFeaWords; ++w) EXPECT_EQ(qt->fmask.w[w], 0u);
  EXPECT_EQ(qt->hval.w[1] & tm(a_sayv, 1), tm(a_sayv, 1));
  EXPECT_EQ(qt->hval.w[0] & kPosMask, static_cast<uint32_t>(a_verb));
  // The it of 13: a singular definite personal pronoun, neither le1, ri1 nor wh.
  slotopt* it = defopt(g, 13);
  EXPECT_EQ(it->optat, a_it);
  EXPECT_EQ(it->fval.w[1], tm(a_perspron, 1));
  EXPECT_EQ(it->fval.w[0], tm(a_sg, 0) | tm(a_def, 0) | static_cast<uint32_t>(a_noun));
  EXPECT_EQ(it->fmask.w[0], kPosMask | tm(a_sg, 0) | tm(a_def, 0) | tm(a_le1, 0) | tm(a_ri1, 0) | tm(a_wh, 0));
  // Trial orders of two adjunct slots.
  auto order = [&](int s) {
    std::vector<int> o;
    for (list* l = adjopts(g, s); l; l = l->next) o.push_back(static_cast<slotopt*>(l->p)->optat);
    return o;
  };
  EXPECT_EQ(order(a_nadv), (std::vector<int>{a_av, a_n, a_a, a_wh, a_qual}));
  EXPECT_EQ(order(a_nrel), (std::vector<int>{a_fin, a_fin, a_bfin, a_thatc}));
  EXPECT_EQ(order(a_dadv), (std::vector<int>{a_av, a_dt}));
  // Repeated texts compile into copies of their own.
  EXPECT_NE(defopt(g, 15), defopt(g, 19));
  EXPECT_EQ(std::memcmp(defopt(g, 15), defopt(g, 19), offsetof(slotopt, preps)), 0);
}

std::string api_translate(void* s, const std::string& text) {
  char* r = nullptr;
  int n = 0;
  EXPECT_EQ(qxTranslate(s, text.data(), static_cast<int>(text.size()), &r, &n), 0) << text;
  return r ? std::string(r, static_cast<size_t>(n)) : std::string();
}

TEST(EnSetup, ApiSessionStartsCleanAndTranslates) {
  ::testing::internal::CaptureStderr();
  void* s = qxBeginTranslation(nullptr);
  std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(s, nullptr) << "run from the build's data directory";
  EXPECT_EQ(err.find("***"), std::string::npos) << err;
  EXPECT_TRUE(grammar_present(static_cast<sgh*>(s)));
  // Spanish out (ISO-8859-1 bytes), markup in place, the question opened.
  struct Case {
    std::string in, want;
  } cases[] = {
      {"The dog eats the bread.", "El perro come el pan."},
      {"<b>The dog</b> eats the bread.", "<b>El perro</b> come el pan."},
      {"The cat eats the bread?", "\xBF" "El gato come el pan?"},
      {"\xBFThe cat eats the bread?", "\xBF" "El gato come el pan?"},  // the source's own mark is not doubled
  };
  for (const Case& c : cases) EXPECT_EQ(api_translate(s, c.in), c.want);
  // A word the lexicon lacks comes out as written.
  EXPECT_EQ(api_translate(s, "The dog eats the zorble."), "El perro come el zorble.");
  qxEndTranslation(s);
}

}  // namespace
}  // namespace qx::entest
