// English coordination over hand-built conjuncts: the coordinated phrase's
// features and cost, the slots the conjuncts share, the words around it.
#include <deque>
#include <vector>

#include "base/slotopt.h"
#include "base/tokrec.h"
#include "grammar_en/ensyn.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {
namespace {

// Checks how two conjuncts combine: coordfeas for the verdict, cost and features, coordslots for
// the open slots they share, and a few small functions that test or pair words around a
// coordination. Nothing is parsed; the fixture's helpers build phrases, tokens and slots by hand,
// and coord passes two phrases to coordfeas and gathers what it returns in an Out. Positions
// matter as much as features, because some rules ask how many words a conjunct has or whether it
// ends the segment. Each test gets a fresh fixture, whose deques and handle keep the hand-built
// parts alive until the test ends.
struct CoordFix : ::testing::Test {
  EnHandle h;
  // The slots' option lists point at these elements, and push_back on a deque does not move them;
  // with a vector a later call could leave earlier lists dangling. The same holds for toks, whose
  // addresses T returns.
  std::deque<slotopt> opts;
  std::deque<token> toks;
  // Sets the length of the segment to six words, so a phrase with rb 6 stands at its end and one
  // with rb 3 has words after it. The rows on pronouns after a comma depend on this.
  void SetUp() override { h.g->chart.nwords = 6; }
  // A phrase over words lb+1..rb with its head word at hw.
  phrase* X(int lb, int rb, int hw, cst cit, const feaset& f) {
    // P is given only the head word, so the bounds are set afterwards. A head in the middle is
    // possible: X(2, 4, 3, ...) covers words 3 and 4 with word 3 as its head.
    phrase* p = h.P(hw, cit, f);
    p->lb = lb;
    p->rb = rb;
    return p;
  }
  // Stores sp as both spword and word, including a leading blank, which is how a test says that
  // the mark was written apart from the word before. The other fields stay zero from token{}.
  token* T(int type, int id, cst sp) {
    toks.push_back(token{});
    toks.back().type = type;
    toks.back().id = id;
    toks.back().spword = h.S(sp);
    toks.back().word = h.S(sp);
    return &toks.back();
  }
  // Appends through a tail pointer, so the options stand in the order of the call. The test on the
  // order of shared options relies on that; building the list from the front would reverse it.
  slot* S(int slotat, int owner, int oblig, std::initializer_list<int> os) {
    list* ol = nullptr;
    list** tail = &ol;
    for (int o : os) {
      opts.push_back(slotopt{});
      opts.back().optat = o;
      *tail = Mklist(PR(h.g), &opts.back(), nullptr);
      tail = &(*tail)->next;
    }
    return mkslot(h.g, slotat, owner, nullptr, oblig, ol, nullptr);
  }
  // Replaces the slots of p with the given ones, first to last. It changes the phrase in place, so
  // it has to run before the phrase goes to coordslots.
  void open(phrase* p, std::initializer_list<slot*> ss) {
    list** tail = &p->slots;
    for (slot* s : ss) {
      *tail = Mklist(PR(h.g), s, nullptr);
      tail = &(*tail)->next;
    }
  }
  struct Out {
    int ok;
    double cost;
    // k is the feature set of the whole coordination; lf and rf are the conjuncts' own sets as
    // coordfeas leaves them, which is where a changed reading of one conjunct shows.
    feaset k, lf, rf;
  };
  Out coord(cst w, token* t, phrase* l, phrase* r) {
    // Gives coordfeas copies of the two feature sets to work on through lf and rf. k starts as the
    // left conjunct's set only to hold a defined value, so it says nothing about the result when
    // ok is 0.
    Out o{0, 0.0, l->fea, l->fea, r->fea};
    o.ok = coordfeas(h.g, w, t, &o.lf, &o.rf, l, r, &o.k, &o.cost);
    return o;
  }
  bool has(const feaset& f, int a) { return Hasffea(h.g, &f, a); }
};

TEST_F(CoordFix, FeaturesAndCost) {
  token* comma = T(pntok, stok::comma, L",");
  token* bang = T(pntok, stok::exmark, L"!");
  token* colon = T(pntok, stok::colon, L":");
  phrase* statement = X(0, 2, 2, L"leave", h.F(a_verb, {a_vfin, a_vsubj, a_vpast}));
  // "..., did he": a finite auxiliary with its subject only.
  phrase* tag = X(2, 4, 3, L"do", h.F(a_verb, {a_vfin, a_vsubj, a_vpast, a_q}));
  // The subject is word 4, to the right of the auxiliary at word 3, and nothing else is attached.
  // The tag row expects this shape to join a statement after a comma at no cost.
  h.right(tag, h.M(a_subj, a_n, X(3, 4, 4, L"he", h.F(a_noun, {a_pron}))));
  // Has the same features, span and subject as the tag and differs in its verb, leave instead of
  // do. The refusal of this row therefore shows that the verb decides, not the question form.
  phrase* question = X(2, 4, 3, L"leave", h.F(a_verb, {a_vfin, a_vsubj, a_vpast, a_q}));
  h.right(question, h.M(a_subj, a_n, X(3, 4, 4, L"he", h.F(a_noun, {a_pron}))));
  // An adverb whose code holds the verb's bits, with the bit of ving.
  feaset adv = h.F(a_adv, {});
  // Adds the bits by hand to the adverb's feature word. If coordfeas tested the bits without
  // looking at the part of speech, this adverb would pass for a gerund and its row would succeed
  // like "quick and running", at cost 1.0.
  adv.w[0] |= ftestmask(h.g, a_ving)->w[0];
  // One pair of conjuncts with the joining word w and its token t, which is null where the
  // conjunction is a plain word. For example dog and cat, both a_sg, give a_pl without a_sg at
  // cost 0.0 with "and", the same at -2.0 with "&", and keep a_sg with "or".
  struct Case {
    const char* what;
    cst w;
    token* t;
    phrase *l, *r;
    int ok;
    double cost;
    // The part of speech expected of the result. It need not be that of the first conjunct: "tired
    // and happy" starts with a verb and ends up as a_adj. Refused rows hold 0 here, which is not
    // compared.
    int kpos;
    // Features the result must have and must not have. Empty lists leave the features unchecked;
    // they do not claim that the result has none.
    std::vector<int> kwith, kwithout;
  } cases[] = {
      {"adjective and gerund take the adjective's",
       L"and",
       nullptr,
       X(0, 1, 1, L"quick", h.F(a_adj, {})),
       X(2, 3, 3, L"running", h.F(a_verb, {a_ving})),
       1,
       1.0,
       a_adj,
       {},
       {}},
      {"participle and adjective take the adjective's",
       L"and",
       nullptr,
       X(0, 1, 1, L"tired", h.F(a_verb, {a_ven, a_vfin})),
       X(2, 3, 3, L"happy", h.F(a_adj, {})),
       1,
       1.0,
       a_adj,
       {},
       {}},
      {"an adverb is no gerund",
       L"and",
       nullptr,
       X(0, 1, 1, L"so", adv),
       X(2, 3, 3, L"happy", h.F(a_adj, {})),
       0,
       0.0,
       0,
       {},
       {}},
      {"two singular nouns with and are plural",
       L"and",
       nullptr,
       X(0, 1, 1, L"dog", h.F(a_noun, {a_cn, a_sg})),
       X(2, 3, 3, L"cat", h.F(a_noun, {a_cn, a_sg})),
       1,
       0.0,
       a_noun,
       {a_pl},
       {a_sg}},
      {"with & too, and cheaper",
       L"&",
       nullptr,
       X(0, 1, 1, L"dog", h.F(a_noun, {a_cn, a_sg})),
       X(2, 3, 3, L"cat", h.F(a_noun, {a_cn, a_sg})),
       1,
       -2.0,
       a_noun,
       {a_pl},
       {a_sg}},
      {"with or the number stays",
       L"or",
       nullptr,
       X(0, 1, 1, L"dog", h.F(a_noun, {a_cn, a_sg})),
       X(2, 3, 3, L"cat", h.F(a_noun, {a_cn, a_sg})),
       1,
       0.0,
       a_noun,
       {a_sg},
       {}},
      {"nouns with but",
       L"but",
       nullptr,
       X(0, 1, 1, L"dog", h.F(a_noun, {a_cn})),
       X(2, 3, 3, L"cat", h.F(a_noun, {a_cn})),
       1,
       3.0,
       a_noun,
       {},
       {}},
      {"one wh noun only",
       L"and",
       nullptr,
       X(0, 1, 1, L"who", h.F(a_noun, {a_pron, a_wh})),
       X(2, 3, 3, L"cat", h.F(a_noun, {a_pron})),
       0,
       0.0,
       0,
       {},
       {}},
      {"common noun and name",
       L"and",
       nullptr,
       X(0, 1, 1, L"dog", h.F(a_noun, {a_cn})),
       X(2, 3, 3, L"John", h.F(a_noun, {a_propn})),
       1,
       2.0,
       a_noun,
       {a_cn},
       {a_propn}},
      {"tag question after a statement", L",", comma, statement, tag, 1, 0.0, a_verb, {}, {}},
      {"plain question after a statement", L",", comma, statement, question, 0, 0.0, 0, {}, {}},
      {"runs and jump, no subjects",
       L"and",
       nullptr,
       X(0, 1, 1, L"run", h.F(a_verb, {a_vfin, a_vpres, a_sg})),
       X(2, 3, 3, L"jump", h.F(a_verb, {a_vfin, a_vpres, a_pl})),
       0,
       0.0,
       0,
       {},
       {}},
      {"run and jump, no subjects",
       L"and",
       nullptr,
       X(0, 1, 1, L"run", h.F(a_verb, {a_vfin, a_vpres, a_pl})),
       X(2, 3, 3, L"jump", h.F(a_verb, {a_vfin, a_vpres, a_pl})),
       1,
       0.0,
       a_verb,
       {a_vfin},
       {}},
      {"verbs across an exclamation mark",
       L"!",
       bang,
       X(0, 1, 1, L"run", h.F(a_verb, {a_vfin, a_pl})),
       X(2, 3, 3, L"jump", h.F(a_verb, {a_vfin, a_pl})),
       0,
       0.0,
       0,
       {},
       {}},
      {"adjective before a bare noun",
       L"and",
       nullptr,
       X(0, 1, 1, L"red", h.F(a_adj, {})),
       X(2, 3, 3, L"wine", h.F(a_noun, {a_cn})),
       1,
       3.0,
       a_adj,
       {a_nopred, a_nocompa},
       {}},
      {"adjective before a number",
       L"and",
       nullptr,
       X(0, 1, 1, L"red", h.F(a_adj, {})),
       X(2, 3, 3, L"two", h.F(a_noun, {a_num})),
       0,
       0.0,
       0,
       {},
       {}},
      {"colon after a noun",
       L":",
       colon,
       X(0, 1, 1, L"dog", h.F(a_noun, {})),
       X(2, 3, 3, L"red", h.F(a_adj, {})),
       1,
       0.0,
       a_noun,
       {},
       {}},
      {"colon after an adjective",
       L":",
       colon,
       X(0, 1, 1, L"red", h.F(a_adj, {})),
       X(2, 3, 3, L"red", h.F(a_adj, {})),
       0,
       0.0,
       0,
       {},
       {}},
  };
  for (const Case& c : cases) {
    Out o = coord(c.w, c.t, c.l, c.r);
    EXPECT_EQ(o.ok, c.ok) << c.what;
    // A refused coordination has no cost or features to compare. If only one side of the
    // comparison says refused, the line above has already reported it.
    if (!o.ok || !c.ok) continue;
    EXPECT_DOUBLE_EQ(o.cost, c.cost) << c.what;
    // For a colon just the verdict and the cost are checked; the part of speech and the feature
    // lists in that row are passed over.
    if (c.t && c.t->id == stok::colon) continue;
    EXPECT_EQ(feapos(&o.k), c.kpos) << c.what;
    for (int a : c.kwith) EXPECT_TRUE(has(o.k, a)) << c.what << " " << N(atint_st(h.g, a));
    for (int a : c.kwithout) EXPECT_FALSE(has(o.k, a)) << c.what << " " << N(atint_st(h.g, a));
  }
}

// The rules of coordfeas the table above leaves out, one row each, in the
// order they apply: mixed parts of speech, then nouns, verbs and the steps
// that follow every coordination.
TEST_F(CoordFix, MoreRules) {
  token* comma = T(pntok, stok::comma, L",");
  token* slash = T(pntok, stok::slash, L"/");
  token* hyphen = T(pntok, stok::hyphen, L"-");
  token* semi = T(pntok, stok::semicolon, L";");
  // The leading blank marks the bracket as written apart from the word before it, and its type is
  // lbrktok, unlike the pntok marks above.
  token* paren = T(lbrktok, stok::lparen, L" (");
  // Shorthand for a one-word phrase: W(3, ...) is X(2, 3, 3, ...). Conjuncts at words 1 and 3
  // leave word 2 free for the conjunction.
  auto W = [&](int w, cst cit, int pos, std::initializer_list<int> f) { return X(w - 1, w, w, cit, h.F(pos, f)); };
  // "be" with a passive participle predicate and no subject.
  phrase* was = W(1, L"be", a_verb, {a_vfin, a_vpast, a_sg});
  // Hangs the participle seen at word 2 on the verb as its predicate. With "leave" on the right,
  // which could be past tense or participle, the row expects cost 2.0 and a result without a_ven.
  h.right(was, h.M(a_pred, a_en, W(2, L"seen", a_verb, {a_ven})));
  // W made a phrase that ends at word 1, so the end is moved by hand to take in the predicate at
  // word 2.
  was->rb = 2;
  phrase* lastwas = W(1, L"be", a_verb, {a_vfin, a_vpast, a_sg});
  // Sets the written form of the head to "was" while its citation form stays "be". In the row "was
  // and are" both heads are forms of be, and the pair costs 3.0, where come and went, also present
  // and past, cost 1.0.
  lastwas->head->lcword = h.S(L"was");
  // A pronoun after a comma, with words after it and no token between.
  phrase* him = W(3, L"him", a_noun, {a_pron});
  // The same pronoun as him, but at word 6, the last of the segment. After a comma him is refused
  // and this one is accepted at cost 2.0, so the position alone decides.
  phrase* ends = W(6, L"him", a_noun, {a_pron});
  // An infinitive of "see" at the end, after a comma.
  phrase* see_end = W(6, L"see", a_verb, {a_vinf});
  // A bare name, to be followed after a comma by the clause told. The expected result is a verb
  // with a_vsubj at cost -2.0, so the clause and not the name gives the whole its part of speech.
  phrase* opening = W(1, L"John", a_noun, {a_propn});
  // Carries a_ven beside its finite features on purpose: the row checks that the right conjunct
  // comes back without it, so that a full clause is no longer open to reading as a participle.
  phrase* told = X(2, 6, 4, L"tell", h.F(a_verb, {a_vfin, a_vsubj, a_vpast, a_ven}));
  phrase* then = X(2, 4, 4, L"go", h.F(a_verb, {a_vfin, a_vsubj, a_vpast}));
  // Puts then before the verb as an adverb inside the clause. Joined to a past-tense clause by a
  // comma, it is expected to earn a credit of 2.0.
  h.left(then, h.M(a_vadv, a_av, W(3, L"then", a_adv, {})));
  // As in the first table, with two more lists for the right conjunct. Rows that stop early leave
  // the remaining lists empty, since aggregate initialization fills them with default values.
  struct Case {
    const char* what;
    cst w;
    token* t;
    phrase *l, *r;
    int ok;
    double cost;
    int kpos;
    // rwith and rwithout are checked against the right conjunct's own features, not the result's.
    // In "page (see" the infinitive see must come back with a_vimpr and without a_vinf, while the
    // whole stays a noun.
    std::vector<int> kwith, kwithout, rwith, rwithout;
  } cases[] = {
      // Mixed parts of speech (each pays 1.0 for the mix at the end).
      {"adverb and preposition", L"and", nullptr, W(1, L"here", a_adv, {}), W(3, L"in", a_prep, {}), 1, 1.0, a_adv},
      {"wh adverb and preposition", L"and", nullptr, W(1, L"where", a_adv, {a_wh}), W(3, L"in", a_prep, {}), 0, 0, 0},
      {"particle and participle",
       L"and",
       nullptr,
       W(1, L"up", a_prep, {a_partf}),
       W(3, L"gone", a_verb, {a_ven}),
       1,
       1.0,
       a_verb,
       {a_ven}},
      {"adjective and preposition", L"or", nullptr, W(1, L"ready", a_adj, {}), W(3, L"in", a_prep, {}), 1, 1.0, a_prep},
      {"preposition and adverb", L"or", nullptr, W(1, L"in", a_prep, {}), W(3, L"out", a_adv, {}), 1, 1.0, a_adv},
      {"time pronoun and preposition become an adverb",
       L"or",
       nullptr,
       W(1, L"now", a_noun, {a_pron, a_tm}),
       W(3, L"after", a_prep, {}),
       1,
       1.0,
       a_adv,
       {},
       {a_tm}},
      {"preposition and subordinate conjunction", L"or", nullptr, W(1, L"after", a_prep, {}),
       W(3, L"when", a_subconj, {}), 1, 3.0, a_subconj},
      {"noun and gerund",
       L"and",
       nullptr,
       W(1, L"food", a_noun, {a_cn, a_sg}),
       W(3, L"eating", a_verb, {a_ving}),
       1,
       2.0,
       a_noun,
       {a_pl},
       {a_sg}},
      {"gerund and noun",
       L"or",
       nullptr,
       W(1, L"eating", a_verb, {a_ving}),
       W(3, L"food", a_noun, {a_cn}),
       1,
       2.0,
       a_verb,
       {a_ving}},
      {"gerund and adjective", L"or", nullptr, W(1, L"running", a_verb, {a_ving}), W(3, L"quick", a_adj, {}), 1, 1.0,
       a_adj},
      {"a name, then a clause", L",", comma, opening, told, 1, -2.0, a_verb, {a_vsubj}, {}, {}, {a_ven}},
      {"a noun and a wh clause",
       L"and",
       nullptr,
       W(1, L"food", a_noun, {a_cn}),
       X(2, 4, 4, L"eat", h.F(a_verb, {a_vfin, a_vsubj, a_wh, a_ven})),
       1,
       3.0,
       a_noun,
       {},
       {},
       {},
       {a_ven}},
      {"a wh noun and a wh clause", L"and", nullptr, W(1, L"what", a_noun, {a_pron, a_wh}),
       X(2, 4, 4, L"eat", h.F(a_verb, {a_vfin, a_vsubj, a_wh})), 1, 1.0, a_noun},
      {"a clause and a that clause", L"and", nullptr, X(0, 2, 2, L"know", h.F(a_verb, {a_vfin, a_vsubj})),
       W(3, L"that", a_thatconj, {}), 1, 1.0, a_thatconj},
      {"a wh clause and whether", L"or", nullptr, X(0, 2, 2, L"go", h.F(a_verb, {a_vfin, a_wh})),
       W(3, L"whether", a_subconj, {a_whsc}), 1, 1.0, a_verb},
      {"a wh clause and a wh adverb", L"and", nullptr, X(0, 2, 2, L"go", h.F(a_verb, {a_vfin, a_wh})),
       W(3, L"why", a_adv, {a_wh}), 1, 1.0, a_verb},
      {"a modified wh adverb and a wh clause", L"and", nullptr, W(1, L"when", a_adv, {a_wh, a_ri1}),
       X(2, 4, 4, L"go", h.F(a_verb, {a_vfin, a_wh})), 1, 1.0, a_verb},
      {"a noun and a bracketed infinitive",
       L"(",
       paren,
       W(1, L"page", a_noun, {a_cn}),
       W(3, L"see", a_verb, {a_vinf}),
       1,
       1.0,
       a_noun,
       {},
       {},
       {a_vimpr},
       {a_vinf}},
      {"a noun and see at the end",
       L",",
       comma,
       W(1, L"page", a_noun, {a_cn}),
       see_end,
       1,
       0.0,
       a_noun,
       {},
       {},
       {a_vimpr},
       {a_vinf}},
      {"an infinitive or not", L"or", nullptr, W(1, L"go", a_verb, {a_vinf}), W(3, L"not", a_adv, {}), 1, 1.0, a_verb},
      {"a time adverb and a time noun", L"and", nullptr, W(1, L"now", a_adv, {a_tmadv}), W(3, L"today", a_noun, {a_tm}),
       1, 1.0, a_adv},
      {"a time noun and a time adverb", L"or", nullptr, W(1, L"today", a_noun, {a_tm}), W(3, L"now", a_adv, {a_tmadv}),
       1, 1.0, a_adv},
      {"a noun and an adjective with a determiner", L"or", nullptr, W(1, L"food", a_noun, {a_cn}),
       W(3, L"best", a_adj, {a_le3}), 1, 1.0, a_noun},
      {"a time noun and a later-than adjective", L"or", nullptr, W(1, L"today", a_noun, {a_tm}),
       X(2, 4, 3, L"late", h.F(a_adj, {a_tmadj, a_compar, a_ri1})), 1, 0.0, a_noun},
      {"an adjective with a determiner and a noun", L"or", nullptr, W(1, L"best", a_adj, {a_le3}),
       W(3, L"food", a_noun, {a_cn}), 1, 1.0, a_noun},
      {"an adjective and a pronoun", L"and", nullptr, W(1, L"red", a_adj, {}), W(3, L"it", a_noun, {a_pron}), 0, 0, 0},
      // Nouns.
      {"numbers across a slash",
       L"/",
       slash,
       W(1, L"24", a_noun, {a_num}),
       W(2, L"7", a_noun, {a_num}),
       1,
       0.0,
       a_noun,
       {a_num}},
      {"a time noun and a number take the time noun's",
       L"and",
       nullptr,
       W(1, L"May", a_noun, {a_tm}),
       W(3, L"5", a_noun, {a_num}),
       1,
       5.0,
       a_noun,
       {a_tm},
       {a_num}},
      {"a genitive and a plain noun", L"and", nullptr, W(1, L"John's", a_noun, {a_propn, a_gen}),
       W(3, L"Mary", a_noun, {a_propn}), 1, 4.0, a_noun},
      {"a number and a noun", L"or", nullptr, W(1, L"two", a_noun, {a_num}), W(3, L"dog", a_noun, {a_cn}), 1, 5.0,
       a_noun},
      {"a noun and a number",
       L"or",
       nullptr,
       W(1, L"dog", a_noun, {a_cn}),
       W(3, L"two", a_noun, {a_num, a_pl}),
       1,
       7.0,
       a_noun,
       {a_cn},
       {a_num, a_pl}},
      {"a noun and then", L"and", nullptr, W(1, L"dog", a_noun, {a_cn}), W(3, L"then", a_noun, {a_tm}), 0, 0, 0},
      {"a person and a time",
       L"and",
       nullptr,
       W(1, L"man", a_noun, {a_cn, a_h}),
       W(3, L"day", a_noun, {a_cn, a_tm}),
       1,
       4.0,
       a_noun,
       {},
       {a_tm}},
      {"a common noun and a name take cn",
       L"or",
       nullptr,
       W(1, L"dog", a_noun, {a_cn}),
       W(3, L"Rex", a_noun, {a_propn}),
       1,
       2.0,
       a_noun,
       {a_cn},
       {a_propn}},
      {"a compound beside a noun of another level", L"or", nullptr, W(1, L"ice cream", a_noun, {a_cn}),
       X(2, 4, 4, L"cake", h.F(a_noun, {a_cn, a_le2})), 1, -1.0, a_noun},
      // Verbs.
      {"a bracketed imperative",
       L"(",
       paren,
       W(1, L"go", a_verb, {a_vfin, a_vpres, a_sg}),
       see_end,
       1,
       0.0,
       a_verb,
       {},
       {},
       {a_vimpr},
       {a_vinf}},
      {"an infinitive and a clause",
       L",",
       comma,
       W(1, L"go", a_verb, {a_vinf, a_vfin}),
       X(2, 4, 4, L"see", h.F(a_verb, {a_vfin, a_vsubj})),
       1,
       1.0,
       a_verb,
       {a_vimpr}},
      {"an infinitive and a wh clause", L"and", nullptr, W(1, L"go", a_verb, {a_vinf}),
       X(2, 4, 4, L"see", h.F(a_verb, {a_vfin, a_vsubj, a_wh})), 0, 0, 0},
      {"a past tense and a participle", L"and", nullptr, W(1, L"went", a_verb, {a_vfin, a_vpast}),
       W(3, L"gone", a_verb, {a_ven}), 0, 0, 0},
      {"was seen and left",
       L"and",
       nullptr,
       was,
       W(3, L"leave", a_verb, {a_vfin, a_vpast, a_ven}),
       1,
       2.0,
       a_verb,
       {},
       {a_ven}},
      {"was and are", L"and", nullptr, lastwas, W(3, L"be", a_verb, {a_vfin, a_vpres, a_pl}), 1, 3.0, a_verb},
      {"present and past", L"and", nullptr, W(1, L"come", a_verb, {a_vfin, a_vpres, a_pl}),
       W(3, L"went", a_verb, {a_vfin, a_vpast, a_pl}), 1, 1.0, a_verb},
      {"then after a comma", L",", comma, X(0, 2, 2, L"come", h.F(a_verb, {a_vfin, a_vsubj, a_vpast})), then, 1, -2.0,
       a_verb},
      // After every coordination.
      {"rather than after a verb", L"rather than", nullptr, W(1, L"go", a_verb, {a_vinf}),
       W(3, L"stay", a_verb, {a_vinf}), 1, 1.0, a_verb},
      {"an adjective and more", L"and", nullptr, W(1, L"red", a_adj, {}), W(3, L"more", a_adj, {}), 0, 0, 0},
      {"and other", L"and", nullptr, W(1, L"dog", a_noun, {a_cn}), W(3, L"other", a_noun, {a_cn, a_sg}), 1, 3.0,
       a_noun},
      {"a hyphen", L"-", hyphen, W(1, L"dog", a_noun, {a_cn}), W(3, L"cat", a_noun, {a_cn}), 1, 1.0, a_noun},
      {"a semicolon between nouns", L";", semi, W(1, L"dog", a_noun, {a_cn}), W(3, L"cat", a_noun, {a_cn}), 1, 1.0,
       a_noun},
      {"a pronoun after a comma inside the segment", L",", comma, W(1, L"dog", a_noun, {a_cn}), him, 0, 0, 0},
      {"a pronoun after a comma at the end", L",", comma, W(1, L"dog", a_noun, {a_cn}), ends, 1, 2.0, a_noun},
      {"verbs across a bracket", L"(", paren, W(1, L"go", a_verb, {a_vfin, a_pl}),
       W(3, L"come", a_verb, {a_vfin, a_pl}), 1, 0.0, a_verb},
      {"an adverb before a bracket", L"(", paren, W(1, L"now", a_adv, {}), W(3, L"then", a_adv, {}), 1, 2.0, a_adv},
      {"lower case on both sides",
       L"and",
       nullptr,
       W(1, L"dog", a_noun, {a_cn, a_lcase}),
       W(3, L"cat", a_noun, {a_cn, a_lcase}),
       1,
       0.0,
       a_noun,
       {a_lcase}},
  };
  for (const Case& c : cases) {
    Out o = coord(c.w, c.t, c.l, c.r);
    EXPECT_EQ(o.ok, c.ok) << c.what;
    // As above, features and cost are compared only for a coordination that was both expected and
    // made, which is why refused rows can leave them at 0 or out.
    if (!o.ok || !c.ok) continue;
    EXPECT_DOUBLE_EQ(o.cost, c.cost) << c.what;
    EXPECT_EQ(feapos(&o.k), c.kpos) << c.what;
    for (int a : c.kwith) EXPECT_TRUE(has(o.k, a)) << c.what << " " << N(atint_st(h.g, a));
    for (int a : c.kwithout) EXPECT_FALSE(has(o.k, a)) << c.what << " " << N(atint_st(h.g, a));
    // These two loops read o.rf, the copy that coordfeas may have changed. The word "right" in the
    // message tells such a failure from one in the result's features.
    for (int a : c.rwith) EXPECT_TRUE(has(o.rf, a)) << c.what << " right " << N(atint_st(h.g, a));
    for (int a : c.rwithout) EXPECT_FALSE(has(o.rf, a)) << c.what << " right " << N(atint_st(h.g, a));
  }
}

// A participle joined to an adjective stops being finite.
TEST_F(CoordFix, ParticipleLosesFiniteness) {
  // The participle stands on the right here, and its changes are looked for in rf; the first table
  // has it on the left and checks the result alone.
  Out o = coord(L"and", nullptr, X(0, 1, 1, L"happy", h.F(a_adj, {})),
                X(2, 3, 3, L"tired", h.F(a_verb, {a_ven, a_vfin, a_vpast})));
  // Stops on a refusal, since the features below mean something only once the conjuncts have been
  // joined.
  ASSERT_EQ(o.ok, 1);
  EXPECT_FALSE(has(o.rf, a_vfin));
  EXPECT_FALSE(has(o.rf, a_vpast));
  // The participle reading itself has to survive: taking away all verb-form features would also
  // satisfy the two checks above.
  EXPECT_TRUE(has(o.rf, a_ven));
}

// Without a blank before it, a slash joins modified conjuncts only when
// both are single words.
TEST_F(CoordFix, Slash) {
  // The two tokens have the same type and id and differ just in the leading blank of their text,
  // so a different verdict for the same spans must come from the spacing.
  token* tight = T(pntok, stok::slash, L"/");
  token* spaced = T(pntok, stok::slash, L" /");
  // Makes a noun over words lb+1 to rb with its last word as head. With modified set, an adjective
  // over the first word is hung to its left.
  auto noun = [&](int lb, int rb, bool modified) {
    phrase* p = X(lb, rb, rb, L"box", h.F(a_noun, {a_cn}));
    // For noun(0, 1, true) the adjective covers the same word as the noun, so the phrase has a
    // modifier and is still one word long. This is what the first row needs.
    if (modified) h.left(p, h.M(a_nadj, a_a, X(lb, lb + 1, lb + 1, L"big", h.F(a_adj, {}))));
    return p;
  };
  struct Case {
    const char* what;
    token* t;
    phrase *l, *r;
    int ok;
  } cases[] = {
      {"single words", tight, noun(0, 1, true), noun(1, 2, false), 1},
      {"longer conjuncts with modifiers", tight, noun(0, 2, true), noun(2, 4, true), 0},
      {"longer conjuncts after a blank", spaced, noun(0, 2, true), noun(2, 4, true), 1},
      {"longer conjuncts without modifiers", tight, noun(0, 2, false), noun(2, 4, false), 1},
  };
  // Over words 1-2 and 3-4 with modifiers, the tight slash is refused and the spaced one accepted.
  // Without modifiers the tight slash joins the same spans, so length alone is no bar.
  for (const Case& c : cases) EXPECT_EQ(coord(L"/", c.t, c.l, c.r).ok, c.ok) << c.what;
}

TEST_F(CoordFix, SharedSlots) {
  auto verb = [&](int w, std::initializer_list<int> f) { return X(w - 1, w, w, L"see", h.F(a_verb, f)); };
  struct Case {
    const char* what;
    phrase *l, *r;
    int ok;
    std::vector<int> slots;  // slot atom of each new slot, in order
    // Whether coordslots reports an obligatory slot for the whole coordination. It is compared
    // only for cases with ok 1.
    int oblig;
  };
  // Filled block by block, because the slots have to be opened on the phrases before each pair is
  // stored. The phrases belong to the handle and outlive the blocks.
  std::vector<Case> cases;
  {
    phrase *l = verb(1, {}), *r = verb(3, {});
    // The left object takes a_n or a_fin and the right one a_fin or a_inf. They have a_fin in
    // common, so one shared object slot comes out, obligatory as both were.
    open(l, {S(a_obj, 1, 1, {a_n, a_fin})});
    open(r, {S(a_obj, 3, 1, {a_fin, a_inf})});
    cases.push_back({"both objects", l, r, 1, {a_obj}, 1});
  }
  {
    phrase *l = verb(1, {}), *r = verb(3, {});
    // Two different slots that both take a_n can be shared. The new slot is named after the
    // indirect object, here the one on the right.
    open(l, {S(a_obj, 1, 0, {a_n})});
    open(r, {S(a_iobj, 3, 0, {a_n})});
    cases.push_back({"object and indirect object", l, r, 1, {a_iobj}, 0});
  }
  {
    phrase *l = verb(1, {a_transalt}), *r = X(2, 3, 3, L"on", h.F(a_prep, {}));
    // A verb with a_transalt can do without its object, so the two conjuncts are joined without a
    // shared slot: the coordination succeeds with an empty list.
    open(l, {S(a_obj, 1, 0, {a_n})});
    open(r, {S(a_objprep, 3, 0, {a_n})});
    cases.push_back({"optional object of a transalt verb and objprep", l, r, 1, {}, 0});
  }
  {
    phrase *l = X(0, 1, 1, L"on", h.F(a_prep, {})), *r = verb(3, {a_transalt});
    // The same two slots with the conjuncts swapped. Now one shared slot comes out, named a_obj,
    // so the rule is not symmetric and both orders need a case.
    open(l, {S(a_objprep, 1, 0, {a_n})});
    open(r, {S(a_obj, 3, 0, {a_n})});
    cases.push_back({"objprep and the object of a transalt verb", l, r, 1, {a_obj}, 0});
  }
  {
    phrase *l = verb(1, {}), *r = verb(3, {});
    // Both objects are obligatory, but one takes only a_n and the other only a_fin. No filler
    // could serve both, so the coordination is refused.
    open(l, {S(a_obj, 1, 1, {a_n})});
    open(r, {S(a_obj, 3, 1, {a_fin})});
    cases.push_back({"no shared option", l, r, 0, {}, 0});
  }
  {
    phrase *l = verb(1, {a_ven}), *r = X(2, 3, 3, L"happy", h.F(a_adj, {}));
    // The open object of a participle has no partner on the adjective, yet it neither blocks the
    // coordination nor passes into the result, although it is obligatory.
    open(l, {S(a_obj, 1, 1, {a_n})});
    cases.push_back({"participle and adjective", l, r, 1, {}, 0});
  }
  {
    phrase *l = verb(1, {}), *r = verb(3, {});
    // Here an obligatory slot stands on one side without a partner and the conjuncts are two plain
    // verbs, so it cannot be filled for both and the pair is refused.
    open(r, {S(a_comp, 3, 1, {a_n})});
    cases.push_back({"an obligatory slot of the right conjunct alone", l, r, 0, {}, 0});
  }
  for (const Case& c : cases) {
    // Both outputs start empty for each case, so an untouched list counts as no shared slots and
    // nothing is carried over from the case before.
    list* out = nullptr;
    int oblig = 0;
    EXPECT_EQ(coordslots(h.g, c.l, 102, c.r, &out, &oblig), c.ok) << c.what;
    // After a refusal the list and the flag are not read; only the verdict counts.
    if (!c.ok) continue;
    std::vector<int> got;
    for (list* l = out; l; l = l->next) {
      slot* s = static_cast<slot*>(l->p);
      got.push_back(s->slotat);
      // 102 is the owner number passed to coordslots. It differs from the conjuncts' own numbers 1
      // and 3, so a slot taken over with its old owner would be noticed.
      EXPECT_EQ(s->owner, 102) << c.what;
    }
    EXPECT_EQ(got, c.slots) << c.what;
    EXPECT_EQ(oblig, c.oblig) << c.what;
  }
}

TEST_F(CoordFix, SharedOptionsKeepTheLeftOrder) {
  phrase* l = X(0, 1, 1, L"see", h.F(a_verb, {}));
  phrase* r = X(2, 3, 3, L"hear", h.F(a_verb, {}));
  open(l, {S(a_obj, 1, 1, {a_n, a_fin, a_inf})});
  // a_wh stands only here and a_fin only on the left, so both must drop out. The common options
  // a_inf and a_n come in the opposite order to the left list, which makes the source of the order
  // visible.
  open(r, {S(a_obj, 3, 0, {a_inf, a_wh, a_n})});
  list* out = nullptr;
  int oblig = 0;
  // The list is read below, so a refusal or an empty result has to end the test here.
  ASSERT_EQ(coordslots(h.g, l, 102, r, &out, &oblig), 1);
  ASSERT_NE(out, nullptr);
  std::vector<int> got;
  for (list* o = static_cast<slot*>(out->p)->opts; o; o = o->next) got.push_back(static_cast<slotopt*>(o->p)->optat);
  // Walking the left list a_n, a_fin, a_inf and keeping what the right one also has gives a_n,
  // a_inf. Following the right list would give a_inf, a_n.
  EXPECT_EQ(got, (std::vector<int>{a_n, a_inf}));
}

TEST_F(CoordFix, WordsAroundACoordination) {
  phrase* together = h.P(4, L"together", h.F(a_adv, {}));
  phrase* either = h.P(4, L"either one", h.F(a_noun, {}));
  // These two stand for coordinations: their head carries the conjunction itself, which is what
  // postcord has to match against the word after them.
  phrase* andq = h.P(2, L"and", h.F(a_noun, {}));
  phrase* orq = h.P(2, L"or", h.F(a_noun, {}));
  EXPECT_EQ(ispostconj(h.g, together), 1);
  EXPECT_EQ(ispostconj(h.g, either), 1);
  EXPECT_EQ(ispostconj(h.g, andq), 0);
  // together goes with "and", and "either one" goes with "or". The crossed pairs are tested too,
  // so accepting either word after any conjunction would fail.
  EXPECT_EQ(postcord(h.g, andq, 0, together), 1);
  EXPECT_EQ(postcord(h.g, orq, 0, together), 0);
  EXPECT_EQ(postcord(h.g, orq, 0, either), 1);
  EXPECT_EQ(postcord(h.g, andq, 0, either), 0);
  for (cst w : {L"and", L"or", L"but", L"&", L",", L";", L"&amp;"}) EXPECT_EQ(isconj(w), 1);
  // The comparison respects case, so "And" does not count. Neither does "nor", although preconj
  // below still knows a partner for it; an empty or null string gives 0.
  for (cst w : {L"nor", L"yet", L"And", L""}) EXPECT_EQ(isconj(w), 0);
  EXPECT_EQ(isconj(nullptr), 0);
  struct Pre {
    cst conj, pre;
  } pres[] = {{L"and", L"both"}, {L"&", L"both"}, {L"&amp;", L"both"}, {L"or", L"either"}, {L"nor", L"neither"}};
  // preconj gives the word that opens a paired coordination, so the contents are compared here,
  // not the pointers. All three spellings of and lead to "both".
  for (const Pre& p : pres) EXPECT_STREQ(preconj(p.conj), p.pre);
  // A conjunction without such a partner gives null, and so does a null argument, so callers must
  // test the result before using it as a string.
  EXPECT_EQ(preconj(L"but"), nullptr);
  EXPECT_EQ(preconj(nullptr), nullptr);
}

}  // namespace
}  // namespace qx::entest
