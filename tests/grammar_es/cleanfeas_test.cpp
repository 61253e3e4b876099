// The feature clean-up on parses built by hand, a fresh session per case.
#include <functional>
#include <vector>

#include "tests/grammar_es/estest.h"

namespace qx::estest {
namespace {

// One rule check: build makes the parse, cleanfeas runs over it, then each feature in has must be
// on the checked phrase and each one in lacks must be gone. A feature in neither list is not
// tested, so a rule that wrongly drops something else passes unless the row names it.
struct Case {
  const char* name;
  // Builds the parse in h and answers the top phrase and the phrase whose
  // features are checked afterwards.
  std::function<void(EsHandle&, phrase** top, phrase** checked)> build;
  // An initializer_list does not own its elements. The arrays live as long as kCases because the
  // rows are aggregate-initialised in place; a Case that took its lists from a temporary would be
  // left dangling.
  std::initializer_list<int> has, lacks;
};

feaset verb(EsHandle& h, std::initializer_list<int> fs) { return h.F(a_verb, fs); }

// "<before> decía algo" with both person readings of the conditional.
void decia(EsHandle& h, cst before, phrase** top, phrase** chk) {
  // The word before "decía" goes into the segment only and gets no phrase or modifier. The two C10
  // rows differ in nothing else, so the rule has to look at the neighbouring word of the segment,
  // not at the parse.
  h.segment({before, L"decía", L"algo"});
  // Both persons are present at the start; "me" must leave them both, "te" must leave vpers3
  // alone.
  phrase* v = h.P(2, L"decía", L"decir", verb(h, {a_vfin, a_vperfcond, a_vcond, a_vpers1, a_vpers3}));
  h.right(v, h.M(a_obj, a_n, h.P(3, L"algo", L"algo", h.F(a_noun, {a_pron}))));
  *top = *chk = v;
}

// Word numbers in P count from 1 in the order given to segment. The checked phrase is read through
// the pointer kept from before the call, so the rules must change the features of the phrase
// itself and not those of a copy.
const Case kCases[] = {
    {"C8 an imperfect in -aba loses the first person",
     [](EsHandle& h, phrase** top, phrase** chk) {
       h.segment({L"él", L"cantaba"});
       phrase* v = h.P(2, L"cantaba", L"cantar", verb(h, {a_vfin, a_vind, a_vimperf, a_vpers1, a_vpers3}));
       h.left(v, h.M(a_subj, a_n, h.P(1, L"él", L"él", h.F(a_noun, {a_pron, a_pers3}))));
       *top = *chk = v;
     },
     {a_vpers3, a_vimperf},
     {a_vpers1}},
    {"C10 decía after me keeps the first person", [](EsHandle& h, phrase** top, phrase** chk) { decia(h, L"me", top, chk); },
     {a_vpers1, a_vpers3},
     {}},
    {"C10 decía after any other word loses it", [](EsHandle& h, phrase** top, phrase** chk) { decia(h, L"te", top, chk); },
     {a_vpers3},
     {a_vpers1}},
    {"C13 a first-person subject makes canto present first person",
     [](EsHandle& h, phrase** top, phrase** chk) {
       h.segment({L"yo", L"canto"});
       // The verb starts without vpers1, so this row needs the rule to add a feature as well as to
       // take off vpast and vpers3.
       phrase* v = h.P(2, L"canto", L"cantar", verb(h, {a_vfin, a_vind, a_vpast, a_vpers3, a_vsubj}));
       h.left(v, h.M(a_subj, a_n, h.P(1, L"yo", L"yo", h.F(a_noun, {a_pron, a_pers1}))));
       *top = *chk = v;
     },
     {a_vpers1},
     {a_vpast, a_vpers3}},
    {"C42 a reflexive indirect object becomes dative",
     [](EsHandle& h, phrase** top, phrase** chk) {
       h.segment({L"se", L"lava"});
       phrase* v = h.P(2, L"lava", L"lavar", verb(h, {a_vfin, a_vpers3}));
       // The pronoun starts with acc only; dat has to be put in, not merely left over.
       phrase* se = h.P(1, L"se", L"se", h.F(a_noun, {a_pron, a_reflprn, a_acc}));
       h.left(v, h.M(a_iobj, a_rflx, se));
       *top = v;
       *chk = se;
     },
     {a_dat},
     {a_acc}},
    {"C74 a number noun with both numbers loses sg",
     [](EsHandle& h, phrase** top, phrase** chk) {
       h.segment({L"tengo", L"tres"});
       phrase* v = h.P(1, L"tengo", L"tener", verb(h, {a_vfin, a_vpers1}));
       phrase* n = h.P(2, L"tres", L"tres", h.F(a_noun, {a_num, a_sg, a_pl}));
       h.right(v, h.M(a_obj, a_n, n));
       *top = v;
       *chk = n;
     },
     {a_pl},
     {a_sg}},
    {"C34 a plural number after el becomes singular",
     [](EsHandle& h, phrase** top, phrase** chk) {
       // "el" is word 2 of the segment but is no modifier of "dos", so the rule can find it only
       // through the word to the left.
       h.segment({L"vi", L"el", L"dos"});
       phrase* v = h.P(1, L"vi", L"ver", verb(h, {a_vfin, a_vpers1}));
       phrase* n = h.P(3, L"dos", L"dos", h.F(a_noun, {a_num, a_pl}));
       h.right(v, h.M(a_obj, a_n, n));
       *top = v;
       *chk = n;
     },
     {a_sg},
     {a_pl}},
    {"C57 a subject usted makes the subordinate verb second person",
     [](EsHandle& h, phrase** top, phrase** chk) {
       h.segment({L"usted", L"puede", L"ir", L"cuando", L"quiera"});
       phrase* v = h.P(2, L"puede", L"poder", verb(h, {a_vfin, a_vpers3}));
       h.left(v, h.M(a_subj, a_n, h.P(1, L"usted", L"usted", h.F(a_noun, {a_pron, a_pers3}))));
       phrase* inf = h.P(3, L"ir", L"ir", verb(h, {a_vinf}));
       h.right(v, h.M(a_auxcomp, a_binf, inf));
       phrase* sc = h.P(4, L"cuando", L"cuando", h.F(a_subconj, {}));
       // The checked verb hangs three modifiers below the top: auxcomp to "ir", vsubconj to
       // "cuando", sccomp to "quiera". "usted" is attached to "puede" alone, so the walk must
       // carry the subject's effect down that chain.
       h.right(inf, h.M(a_vsubconj, a_sc, sc));
       phrase* z = h.P(5, L"quiera", L"querer", verb(h, {a_vfin, a_vsbjnc, a_vpers1, a_vpers3}));
       h.right(sc, h.M(a_sccomp, a_bfin, z));
       *top = v;
       *chk = z;
     },
     {a_vpers2},
     {a_vpers1, a_vpers3}},
    {"the walk reaches modifiers of modifiers, right ones too",
     [](EsHandle& h, phrase** top, phrase** chk) {
       h.segment({L"vi", L"casas", L"de", L"tres"});
       phrase* v = h.P(1, L"vi", L"ver", verb(h, {a_vfin, a_vpers1}));
       phrase* n = h.P(2, L"casas", L"casa", h.F(a_noun, {a_cn, a_pl}));
       phrase* p = h.P(3, L"de", L"de", h.F(a_prep, {}));
       phrase* num = h.P(4, L"tres", L"tres", h.F(a_noun, {a_num, a_sg, a_pl}));
       h.right(v, h.M(a_obj, a_n, n));
       h.right(n, h.M(a_nprep, a_p, p));
       // The same outcome as in the C74 row, but the number noun sits below two other phrases,
       // "casas" and "de", each reached through a right modifier.
       h.right(p, h.M(a_objprep, a_n, num));
       *top = v;
       *chk = num;
     },
     {a_pl},
     {a_sg}},
};

TEST(EsCleanfeas, RulesOnHandBuiltParses) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EsHandle h;
    phrase *top = nullptr, *chk = nullptr;
    c.build(h, &top, &chk);
    // cleanfeas takes a modifier, not a phrase, so the top phrase is wrapped in one with slot top
    // and option nop.
    mod* m = h.M(a_top, a_nop, top);
    gops(h.g).cleanfeas(h.g, 0, m);
    // EXPECT rather than ASSERT lets one run report each wrong feature of the row, with its atom's
    // name.
    for (int f : c.has) EXPECT_TRUE(Hasffea(h.g, &chk->fea, f)) << N(atint_st(h.g, f));
    for (int f : c.lacks) EXPECT_FALSE(Hasffea(h.g, &chk->fea, f)) << N(atint_st(h.g, f));
  }
}

TEST(EsCleanfeas, TopIsOnlyWalked) {
  // The top phrase is no one's modifier: no rule looks at it as a head
  // until its modifiers are visited.
  EsHandle h;
  h.segment({L"cantaba"});
  // These are the features of the C8 row, where vpers1 is lost. There the verb has a subject to
  // visit; here it has no modifier, so the set must come out equal.
  phrase* v = h.P(1, L"cantaba", L"cantar", verb(h, {a_vfin, a_vind, a_vimperf, a_vpers1, a_vpers3}));
  feaset before = v->fea;
  gops(h.g).cleanfeas(h.g, 0, h.M(a_top, a_nop, v));
  EXPECT_TRUE(feasteq(&before, &v->fea));
  // A null modifier must be accepted; the test only needs the call to return.
  gops(h.g).cleanfeas(h.g, 0, nullptr);
}

// "le digo que venga" (with or without its indirect object "le") cleaned
// in h; the subjunctive clause under the verb of saying is returned.
phrase* clean_saying(EsHandle& h, bool iobj) {
  // The storage is cleared first because a test may call this twice on one session. Treat a phrase
  // returned by an earlier call on the same session as gone.
  clear_storage(h.g);
  h.segment({L"le", L"digo", L"que", L"venga"});
  phrase* v = h.P(2, L"digo", L"decir", verb(h, {a_vfin, a_vpers1}));
  // Only the modifier depends on iobj. "le" stays in the segment either way, so a difference in
  // the result comes from the iobj slot and not from the words.
  if (iobj) h.left(v, h.M(a_iobj, a_n, h.P(1, L"le", L"él", h.F(a_noun, {a_pron, a_perspron, a_pers3}))));
  phrase* que = h.P(3, L"que", L"que", h.F(a_thatconj, {}));
  phrase* y = h.P(4, L"venga", L"venir", verb(h, {a_vfin, a_vsbjnc, a_vimpr3sg, a_vpers1, a_vpers3}));
  h.left(y, h.M(a_obj, a_rflx, h.P(3, L"me", L"me", h.F(a_noun, {a_pron, a_pers1}))));
  h.right(que, h.M(a_thatcomp, a_bfin, y));
  h.right(v, h.M(a_obj, a_thatc, que));
  gops(h.g).cleanfeas(h.g, 0, h.M(a_top, a_nop, v));
  return y;
}

TEST(EsCleanfeas, IndirectObjectFlagStaysWithItsSession) {
  // Both sessions are alive at once, and each flag is read from its own session's grammar: 1 in a
  // after an indirect object, 0 in b without one.
  EsHandle a, b;
  phrase* ya = clean_saying(a, true);
  EXPECT_EQ(grammar(a.g)->foundiobj, 1);
  // C46 under the flag: the first-person and 3sg imperative readings go
  // (C44 has already taken the imperative).
  EXPECT_FALSE(Hasffea(a.g, &ya->fea, a_vpers1));
  EXPECT_FALSE(Hasffea(a.g, &ya->fea, a_vimpr3sg));
  phrase* yb = clean_saying(b, false);
  EXPECT_EQ(grammar(b.g)->foundiobj, 0);
  EXPECT_TRUE(Hasffea(b.g, &yb->fea, a_vpers3));
}

TEST(EsCleanfeas, IndirectObjectFlagLastsOneParse) {
  // The same sentence without an indirect object, cleaned after one with it
  // in the same session, keeps its readings as in a fresh session.
  EsHandle a;
  // This result is dropped on purpose, since the next call clears the storage it was built in.
  clean_saying(a, true);
  EXPECT_EQ(grammar(a.g)->foundiobj, 1);
  phrase* y = clean_saying(a, false);
  EXPECT_EQ(grammar(a.g)->foundiobj, 0);
  EXPECT_TRUE(Hasffea(a.g, &y->fea, a_vpers3));
  // This is the telling check: with the flag at 1 the first-person reading is removed, so its
  // survival shows that the rules did not see the flag of the previous sentence.
  EXPECT_TRUE(Hasffea(a.g, &y->fea, a_vpers1));
}

}  // namespace
}  // namespace qx::estest
