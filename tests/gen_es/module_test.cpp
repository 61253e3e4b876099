// The Spanish target module in a started English-to-Spanish session: its
// code, letters and hooks, the gender it gives nouns before inflection,
// and a target tree inflected through the shared walk into agreeing words.
// The generator is linked into the English-to-Spanish library only.
#ifdef QX_SRC_EN
#include <gtest/gtest.h>

#include <string>

#include "base/atname.h"
#include "base/langblock.h"
#include "base/list.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "gen_es/spanish.h"
#include "session/qx.h"
#include "transfer/contract.h"
#include "transfer/tfeas.h"
#include "transfer/tgen.h"
#include "transfer/thooks.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"

namespace qx {
namespace {

struct Session {
  sgh* g = nullptr;
  Session() {
    g = static_cast<sgh*>(qxBeginTranslation(nullptr));
    EXPECT_NE(g, nullptr);
  }
  ~Session() { qxEndTranslation(g); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  term* A(int atom) { return A_t(PR(g), atom); }
  term* S(cst s) { return S_t(PR(g), SR(g), s); }
  term* T(cst text) { return Sdt_term(g, PR(g), SR(g), text, 0, 1, 0); }
  std::wstring text(term* t) {
    if (isstring(t)) return t->s;
    st s = Term_st(g, SR(g), t);
    return s ? s : L"";
  }
  // A feature list of fresh pairs; a value of -1 leaves the pair empty.
  term* feas(std::initializer_list<std::pair<int, int>> fs) {
    term* l = nullptr;
    for (auto it = fs.end(); it != fs.begin();) {
      --it;
      l = Cons(PR(g), create_fea(g, it->first, it->second < 0 ? nullptr : A(it->second)), l);
    }
    return l;
  }
};

TEST(SpanishModule, SessionStartsWithTheModuleInstalled) {
  Session s;
  ASSERT_NE(s.g, nullptr);
  EXPECT_EQ(s.g->tgtlang, 21);
  LangBlock* lb = langblock(s.g);
  ASSERT_NE(lb, nullptr);
  const wchar_t lower[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xF1, 0xFC, 0xE7, 0xE2, 0xEF};
  const wchar_t upper[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xD1, 0xDC, 0xC7, 0xC2, 0xCF};
  for (int i = 0; i < kExtraLetters; ++i) {
    EXPECT_EQ(lb->xlower[i], i < 10 ? lower[i] : 0) << i;
    EXPECT_EQ(lb->xupper[i], i < 10 ? upper[i] : 0) << i;
  }
  const TargetHooks& h = lb->hooks;
  EXPECT_EQ(h.lex_reflexive, s_lex_reflexive);
  EXPECT_STREQ(h.lex_reflexive(s.g), L"se");
  EXPECT_EQ(h.fix_fea_share, roman_fix_fea);
  EXPECT_EQ(h.lit_num, s_lit_num);
  EXPECT_EQ(h.ord_num, s_ord_num);
  EXPECT_EQ(h.ord_digit, s_ord_digit);
  EXPECT_EQ(h.make_date, s_make_date);
  EXPECT_EQ(h.end_language, s_end_language);
  EXPECT_EQ(h.do_ctxn, s_do_ctxn);
  // The rest keep the defaults.
  EXPECT_EQ(h.lang_features, x_lang_features);
  EXPECT_EQ(h.fea_default, x_fea_default);
  EXPECT_EQ(h.noun_compounds, x_noun_compounds);
  EXPECT_EQ(h.compoundable, x_compoundable);
  EXPECT_EQ(h.adjust_caps, x_adjust_caps);
  EXPECT_EQ(h.default_case, x_default_case);
  EXPECT_EQ(h.attach_fixes, x_attach_fixes);
  EXPECT_EQ(h.get_prefix, x_get_prefix);
  EXPECT_EQ(h.get_suffix, x_get_suffix);
  // The morphology lexicon is loaded once and read by every session.
  ASSERT_NE(lb->tsuplist, nullptr);
  Session t;
  EXPECT_EQ(langblock(t.g)->tsuplist, lb->tsuplist);
}

TEST(SpanishModule, GenderBeforeInflection) {
  Session s;
  const int E = -1;  // an empty value
  struct Case {
    cst term;
    std::initializer_list<std::pair<int, int>> feas;
    cst want_term;
    int want_gender;  // -1: stays empty
  };
  const Case kCases[] = {
      // A word marked with its gender loses the mark and keeps the gender.
      {L"(libro f)", {{tf_POS, a_noun}, {tf_Gender, E}}, L"libro", a_f},
      // The lexicon's gender, or m for a word it lacks.
      {L"casa", {{tf_POS, a_noun}, {tf_Gender, E}}, L"casa", a_f},
      {L"libro", {{tf_POS, a_noun}, {tf_Gender, E}}, L"libro", a_m},
      {L"zzzq", {{tf_POS, a_noun}, {tf_Gender, E}}, L"zzzq", a_m},
      // A gender already there stays.
      {L"casa", {{tf_POS, a_noun}, {tf_Gender, a_m}}, L"casa", a_m},
      // A compound takes the gender of its head under its paradigm.
      {L"(casa :: (ui de) campo)", {{tf_POS, a_noun}, {tf_Gender, a_m}, {tf_Paradigm, E}}, L"(casa :: (ui de) campo)", a_f},
      // Coordinated nodes and other parts of speech get none.
      {L"casa", {{tf_POS, a_noun}, {tf_IsCoord, a_T}, {tf_Gender, E}}, L"casa", E},
      {L"blanco", {{tf_POS, a_adj}, {tf_Gender, E}}, L"blanco", E},
  };
  for (auto& c : kCases) {
    term* f = s.feas(c.feas);
    term* out = mrphfeas(s.g, s.T(c.term), f);
    EXPECT_EQ(s.text(out), c.want_term) << c.term;
    term* gv = fea_val(f, tf_Gender);
    if (c.want_gender < 0) EXPECT_EQ(gv, nullptr) << c.term;
    else EXPECT_TRUE(ateq(gv, c.want_gender)) << c.term << " " << s.text(gv);
  }
  // A number word passes morph_tr untouched.
  term* f = Cons(PR(s.g), create_fea(s.g, tf_TName, s.T(L"(num 25)")), s.feas({{tf_NType, a_num}}));
  EXPECT_EQ(s.text(fea_val(morph_tr(s.g, f, 1, nullptr), tf_TName)), L"(num 25)");
}

// "the white houses" as transfer leaves it: the noun's Gender and Number
// pairs shared by the article and the adjective, the noun's gender not yet
// known. The shared walk inflects them in surface order.
TEST(SpanishModule, TargetTreeAgrees) {
  Session s;
  sgh* g = s.g;
  auto node = [&](int pos, cst word, int posatom) {
    auto* n = rnew<tnode>(PR(g));
    n->position = pos;
    n->slot = a_top;
    n->sense = emptyst();
    n->term = s.S(word);
    n->daughters = Mklist(PR(g), n, nullptr);
    n->features = Cons(PR(g), create_fea(g, tf_POS, s.A(posatom)), nullptr);
    return n;
  };
  struct Phrase {
    cst det, noun, adj;
    int number;
    const char* want;
  } kCases[] = {
      {L"el", L"casa", L"blanco", a_pl, "las casas blancas"},
      {L"un", L"casa", L"blanco", a_sg, "una casa blanca"},
      {L"el", L"libro", L"rojo", a_pl, "los libros rojos"},
      {L"el", L"avión", L"grande", a_pl, "los aviones grandes"},
  };
  for (auto& c : kCases) {
    tnode* det = node(1, c.det, a_det);
    tnode* noun = node(3, c.noun, a_noun);
    tnode* adj = node(2, c.adj, a_adj);
    term* gender = create_fea(g, tf_Gender, nullptr);
    term* number = create_fea(g, tf_Number, s.A(c.number));
    for (tnode* n : {det, noun, adj}) n->features = Cons(PR(g), gender, Cons(PR(g), number, n->features));
    list* surface = Mklist(PR(g), det, Mklist(PR(g), noun, Mklist(PR(g), adj, nullptr)));
    noun->daughters = surface;
    det->mother = adj->mother = noun;
    list* top = Mklist(PR(g), noun, nullptr);
    inflection(g, top, surface);
    std::string got;
    for (tnode* n : {det, noun, adj}) {
      if (!got.empty()) got += ' ';
      for (cst p = t_s(n->term); *p; ++p) got.push_back(static_cast<char>(*p));
    }
    EXPECT_EQ(got, c.want) << c.noun;
  }
}

// "de" and "a" take a following article "el" into one word, a longer
// preposition its last word; another article, a word that is no article
// and a preposition that ends otherwise stay apart.
TEST(SpanishModule, DeAndAJoinTheArticleEl) {
  Session s;
  sgh* g = s.g;
  auto node = [&](cst text, int posatom) {
    auto* n = rnew<tnode>(PR(g));
    n->sense = Mkst(SR(g), text);
    n->features = Cons(PR(g), create_fea(g, tf_POS, s.A(posatom)), nullptr);
    return n;
  };
  const struct {
    cst prep, next;
    int next_pos;
    cst want;  // null: no contraction
  } kCases[] = {
      {L"de", L"el", a_det, L"del"},
      {L"a", L"el", a_det, L"al"},
      {L"detr\u00E1s de", L"el", a_det, L"detr\u00E1s del"},
      {L"de", L"la", a_det, nullptr},
      {L"de", L"El", a_noun, nullptr},
      {L"hacia", L"el", a_det, nullptr},
      {L"desde", L"el", a_det, nullptr},
  };
  for (auto& c : kCases) {
    tnode* a = node(c.prep, a_prep);
    tnode* b = node(c.next, c.next_pos);
    EXPECT_EQ(s_do_ctxn(g, a, b), c.want ? 1 : 0) << c.prep << " " << c.next;
    EXPECT_EQ(std::wstring(b->sense), c.want ? c.want : c.next) << c.prep << " " << c.next;
    EXPECT_EQ(fea_is(a->features, tf_IsZero, a_T), c.want ? 1 : 0) << c.prep;
  }
}

// An enclitic joins its verb, the first word of a verb of several words;
// a verb of one word takes it at its end.
TEST(SpanishModule, EncliticsJoinTheVerbWord) {
  Session s;
  sgh* g = s.g;
  auto node = [&](cst text, bool ctxn) {
    auto* n = rnew<tnode>(PR(g));
    n->sense = Mkst(SR(g), text);
    n->features = ctxn ? Cons(PR(g), create_fea(g, tf_Ctxn, s.A(a_T)), nullptr) : nullptr;
    return n;
  };
  const struct {
    cst verb, pronoun, want;
  } kCases[] = {
      {L"neg\u00E1ndo a", L"se", L"neg\u00E1ndose a"},
      {L"teni\u00E9ndo en cuenta", L"lo", L"teni\u00E9ndolo en cuenta"},
      {L"verlo", L"", nullptr},
      {L"ver", L"lo", L"verlo"},
  };
  for (auto& c : kCases) {
    tnode* a = node(c.verb, true);
    tnode* b = node(c.pronoun, false);
    EXPECT_EQ(s_do_ctxn(g, a, b), c.want ? 1 : 0) << c.verb;
    EXPECT_EQ(std::wstring(b->sense), c.want ? c.want : c.pronoun) << c.verb;
  }
  // A pair: the verb takes the first pronoun, the first the second.
  tnode* v = node(L"d\u00E1ndo a", true);
  tnode* me = node(L"me", true);
  tnode* lo = node(L"lo", false);
  make_contrxns(g, Mklist(PR(g), v, Mklist(PR(g), me, Mklist(PR(g), lo, nullptr))));
  EXPECT_EQ(std::wstring(lo->sense), L"d\u00E1ndomelo a");
  // Without Ctxn nothing joins.
  tnode* plain = node(L"neg\u00E1ndo a", false);
  EXPECT_EQ(s_do_ctxn(g, plain, node(L"se", false)), 0);
}

}  // namespace
}  // namespace qx
#endif
