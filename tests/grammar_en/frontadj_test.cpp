// Fronted wh adjuncts, the phrases that join a clause that has a fronted
// phrase, and the parser's question whether a slot tries its next option,
// over hand-made English segments.
#include <deque>
#include <functional>
#include <vector>

#include "base/tokrec.h"
#include "grammar_en/ensyn.h"
#include "morph/semtype.h"
#include "tests/grammar_en/fillfix.h"

namespace qx::entest {
namespace {

// One call of an adjunct hook, with the fill cost at 1.0 and the option
// at n as the parser starts them.
struct Adjout {
  int ok;
  double cost;
  int slotat, optat;
  // Working copies of the features of F and H; the hook's changes show up here and not in the
  // phrases.
  feaset ff, hf;
};
Adjout adj(sgh* g, AdjFn fn, int punct, phrase* f, phrase* hd) {
  // Expected costs are read against this start: 1.0 means no net change, 0.0 one less, -1.0 two
  // less and 3.0 two more.
  Adjout o{0, 1.0, 0, a_n, f->fea, hd->fea};
  double credit = 0.0;
  o.ok = fn(g, punct, f, hd, &o.ff, &o.hf, &o.slotat, &o.optat, &o.cost, &credit);
  return o;
}

// Slot options and slots that live as long as the test.
struct Opts {
  EnHandle& h;
  // A deque, because O hands out pointers into it and adding at the end of a deque leaves earlier
  // elements where they are. A vector could move them and leave the slots pointing at freed
  // memory.
  std::deque<slotopt> store;
  explicit Opts(EnHandle& eh) : h(eh) {}
  slotopt* O(int optat, std::initializer_list<cst> preps = {}) {
    store.push_back(slotopt{});
    // The new option starts with its fields zeroed, so only the option atom and the prepositions
    // are set.
    store.back().optat = optat;
    list* l = nullptr;
    // Lists are built from the back because Mklist puts its item in front; the result has the
    // order of the call.
    for (auto it = std::rbegin(preps); it != std::rend(preps); ++it) l = Mklist(PR(h.g), h.S(*it), l);
    store.back().preps = l;
    return &store.back();
  }
  list* L(std::initializer_list<void*> xs) {
    list* l = nullptr;
    for (auto it = std::rbegin(xs); it != std::rend(xs); ++it) l = Mklist(PR(h.g), *it, l);
    return l;
  }
  // In the calls below, owner is the word id of the phrase that gets the slot.
  slot* S(int slotat, int owner, int oblig, std::initializer_list<void*> opts) {
    return mkslot(h.g, slotat, owner, nullptr, oblig, L(opts), nullptr);
  }
};

// Seg makes a punctuation token of this and never reads the part of speech. It takes no word id,
// so in "when , comes" the verb is word 2.
const Wd kComma{L",", nullptr, 0, {}};
const Wd kComes{L"comes", L"come", a_verb, {a_vfin, a_vpres, a_sg}};

// The wh adjunct in front of "he comes" (or the clause the row builds).
TEST(Xadjfun, FrontedWhAdjuncts) {
  // When ok is 0 the cost, slot and option of a row are fillers, since the checks stop after the
  // answer.
  struct Row {
    const char* what;
    std::vector<Wd> words;  // the filler first, the clause's verb last
    // Builds F and H over the segment; null: the one-word phrases.
    std::function<void(Seg&, Opts&, phrase*&, phrase*&)> build;
    int punct;
    int ok;
    double cost;
    int slotat, optat;
    // These must be present in the head's working features after the fill. Others may be there
    // too, and an empty list checks none.
    std::vector<int> hwith;
  };
  const Wd when{L"when", nullptr, a_adv, {a_wh}};
  // Neighbouring rows mostly differ in one point, so a pair shows what that point costs: "when"
  // ends at 0.0 before finite "comes" and at 2.0 before "coming".
  const std::vector<Row> rows = {
      {"when", {when, kComes}, nullptr, 0, 1, 0.0, a_whadv, a_av, {a_wh, a_xtra}},
      {"when before an -ing form",
       {when, {L"coming", L"come", a_verb, {a_ving}}},
       nullptr,
       0,
       1,
       2.0,
       a_whadv,
       a_av,
       {a_wh, a_xtra}},
      {"where", {{L"where", nullptr, a_adv, {a_wh}}, kComes}, nullptr, 0, 1, 0.0, a_whadv, a_av, {}},
      {"how", {{L"how", nullptr, a_adv, {a_wh}}, kComes}, nullptr, 0, 1, 0.0, a_whadv, a_av, {}},
      {"why is he",
       {{L"why", nullptr, a_adv, {a_wh}},
        {L"is", L"be", a_verb, {a_vfin, a_vsubj}},
        {L"he", nullptr, a_noun, {a_pron}}},
       [](Seg& s, Opts&, phrase*& f, phrase*& hd) {
         f = s.w[1];
         // The clause covers words 2 and 3, so it starts right where the filler ends. With nothing
         // but the subject after "is" the cost ends at 2.0.
         hd = s.over(1, 3, 2, {}, {s.M(a_subj, a_n, s.w[3])});
       },
       0,
       1,
       2.0,
       a_whadv,
       a_av,
       {}},
      {"why is he happy",
       {{L"why", nullptr, a_adv, {a_wh}},
        {L"is", L"be", a_verb, {a_vfin, a_vsubj}},
        {L"he", nullptr, a_noun, {a_pron}},
        {L"happy", nullptr, a_adj, {}}},
       [](Seg& s, Opts&, phrase*& f, phrase*& hd) {
         f = s.w[1];
         // Right modifiers go in rightmost first, so the predicate at word 4 precedes the subject
         // at word 3. With the predicate there the cost is 1.0, against 2.0 in the row before.
         hd = s.over(1, 4, 2, {}, {s.M(a_pred, a_a, s.w[4]), s.M(a_subj, a_n, s.w[3])});
       },
       0,
       1,
       1.0,
       a_whadv,
       a_av,
       {}},
      {"however marks the clause",
       {{L"however", nullptr, a_adv, {a_wh}}, kComes},
       nullptr,
       0,
       1,
       1.0,
       a_whadv,
       a_av,
       {a_whever}},
      {"an adverb that is no wh word", {{L"then", nullptr, a_adv, {}}, kComes}, nullptr, 0, 0, 0, 0, 0, {}},
      {"a modified adverb", {{L"when", nullptr, a_adv, {a_wh, a_ri1}}, kComes}, nullptr, 0, 0, 0, 0, 0, {}},
      {"after a comma", {when, kComma, kComes}, nullptr, stok::comma, 0, 0, 0, 0, {}},
      {"a clause that already has a fronted phrase",
       {when, {L"comes", L"come", a_verb, {a_vfin, a_le4}}},
       nullptr,
       0,
       0,
       0,
       0,
       0,
       {}},
      {"a clause led by a participle phrase",
       {when, {L"leaving", L"leave", a_verb, {a_ving}}, kComes},
       [](Seg& s, Opts&, phrase*& f, phrase*& hd) {
         f = s.w[1];
         // The participle is a left modifier inside the clause, so the filler would stand before
         // it and not directly before "comes". That is enough for a refusal.
         hd = s.over(1, 3, 3, {s.M(a_vnfvp, a_ing, s.w[2])});
       },
       0,
       0,
       0,
       0,
       0,
       {}},
      {"a clause with an infinitive subject",
       {when, {L"to", nullptr, a_infto, {}}, kComes},
       [](Seg& s, Opts&, phrase*& f, phrase*& hd) {
         f = s.w[1];
         // The head is the same finite verb that "when" joins in the first row; the subject filled
         // with the option a_inf is what turns the answer to 0.
         hd = s.over(1, 3, 3, {s.M(a_subj, a_inf, s.w[2])});
       },
       0,
       0,
       0,
       0,
       0,
       {}},
      {"in which room a bare singular noun",
       {{L"in", nullptr, a_prep, {a_wh}},
        {L"dog", nullptr, a_noun, {a_cn, a_sg}},
        {L"sleeps", L"sleep", a_verb, {a_vfin}}},
       [](Seg& s, Opts&, phrase*& f, phrase*& hd) {
         f = s.w[1];
         // The subject is a singular count noun with none of the le features, and the cost goes up
         // from 1.0 to 3.0.
         hd = s.over(1, 3, 3, {s.M(a_subj, a_n, s.w[2])});
       },
       0,
       1,
       3.0,
       a_whprep,
       a_p,
       {a_wh, a_xtra}},
      {"in which room bare plural nouns",
       {{L"in", nullptr, a_prep, {a_wh}},
        {L"dogs", L"dog", a_noun, {a_cn, a_pl}},
        {L"sleep", nullptr, a_verb, {a_vfin}}},
       [](Seg& s, Opts&, phrase*& f, phrase*& hd) {
         f = s.w[1];
         // The same shape with a plural subject leaves the cost at 1.0.
         hd = s.over(1, 3, 3, {s.M(a_subj, a_n, s.w[2])});
       },
       0,
       1,
       1.0,
       a_whprep,
       a_p,
       {}},
      {"in which room the dog",
       {{L"in", nullptr, a_prep, {a_wh}},
        {L"dog", nullptr, a_noun, {a_cn, a_sg, a_le2}},
        {L"sleeps", L"sleep", a_verb, {a_vfin}}},
       [](Seg& s, Opts&, phrase*& f, phrase*& hd) {
         f = s.w[1];
         // Singular again, but a_le2 also sets a_le1, and the cost stays at 1.0 where the bare
         // noun made it 3.0.
         hd = s.over(1, 3, 3, {s.M(a_subj, a_n, s.w[2])});
       },
       0,
       1,
       1.0,
       a_whprep,
       a_p,
       {}},
      {"what time with no object slot",
       {{L"what", nullptr, a_det, {a_wh}}, {L"time", nullptr, a_noun, {a_wh, a_tm}}, kComes},
       [](Seg& s, Opts&, phrase*& f, phrase*& hd) {
         // The filler is headed by "time" and keeps that word's a_wh and a_tm, with "what" as its
         // determiner on the left.
         f = s.over(0, 2, 2, {s.M(a_ndet, a_dt, s.w[1])});
         hd = s.w[3];
       },
       0,
       1,
       -1.0,
       a_whadv,
       a_n,
       {a_wh, a_xtra}},
      {"what time where an object is still open",
       {{L"what", nullptr, a_det, {a_wh}},
        {L"time", nullptr, a_noun, {a_wh, a_tm}},
        {L"needs", L"need", a_verb, {a_vfin}}},
       [](Seg& s, Opts& o, phrase*& f, phrase*& hd) {
         f = s.over(0, 2, 2, {s.M(a_ndet, a_dt, s.w[1])});
         hd = s.over(2, 3, 3);
         // The open object slot could take the noun phrase itself. The adverbial reading then
         // costs 1.0, where without such a slot it costs -1.0.
         hd->slots = o.L({o.S(a_obj, 3, 1, {o.O(a_n)})});
       },
       0,
       1,
       1.0,
       a_whadv,
       a_n,
       {}},
      {"a noun of no adverbial kind", {{L"what", nullptr, a_noun, {a_wh, a_pron}}, kComes}, nullptr, 0, 0, 0, 0, 0, {}},
      {"a time determiner without its own determiner",
       {{L"which", nullptr, a_noun, {a_wh, a_tm, a_tmdetr}}, kComes},
       nullptr,
       0,
       0,
       0,
       0,
       0,
       {}},
      // The parts of speech are compared: a conjunction or a special word
      // holds the bits of an adverb and a preposition, and is neither.
      {"a wh conjunction", {{L"whether", nullptr, a_conj, {a_wh}}, kComes}, nullptr, 0, 0, 0, 0, 0, {}},
      {"a wh special word", {{L"'s", nullptr, a_special, {a_wh}}, kComes}, nullptr, 0, 0, 0, 0, 0, {}},
  };
  for (const Row& r : rows) {
    // A new handle for each row, because Seg clears and refills the chart of the handle it is
    // given.
    EnHandle h;
    Opts op(h);
    Seg s(h, r.words);
    // The defaults suit rows of a filler and a verb. Where other words follow the verb, as in "why
    // is he", the last phrase is not the head and build has to set it.
    phrase *f = s.w[1], *hd = s.w.back();
    if (r.build) r.build(s, op, f, hd);
    Adjout o = adj(h.g, xadjfun, r.punct, f, hd);
    EXPECT_EQ(o.ok, r.ok) << r.what;
    // A refused fill has no result worth comparing, and a wrong answer has been reported already.
    if (!r.ok || !o.ok) continue;
    EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.what;
    EXPECT_EQ(o.slotat, r.slotat) << r.what;
    EXPECT_EQ(o.optat, r.optat) << r.what;
    // Looked up in the working copy, since the head phrase itself is not changed by the call.
    for (int a : r.hwith) EXPECT_TRUE(Hasffea(h.g, &o.hf, a)) << r.what << " " << N(atint_st(h.g, a));
  }
}

// A fronted adjunct must itself be complete.
TEST(Xadjfun, UnsatisfiedFillerRefused) {
  EnHandle h;
  Opts o(h);
  Seg s(h, {{L"in", nullptr, a_prep, {a_wh}}, kComes});
  phrase* in = s.over(0, 1, 1);
  // An obligatory slot left open is what makes this preposition incomplete.
  in->slots = o.L({o.S(a_objprep, 1, 1, {o.O(a_n)})});
  EXPECT_EQ(adj(h.g, xadjfun, 0, in, s.w[2]).ok, 0);
  // The plain reading of the same word, which was given no slot, is accepted before the same verb.
  EXPECT_EQ(adj(h.g, xadjfun, 0, s.w[1], s.w[2]).ok, 1);
}

// When "when" heads a clause of two finite conjuncts joined by a comma,
// the fill costs more.
TEST(Xadjfun, WhenBeforeCommaCoordinatedClauses) {
  EnHandle h;
  Seg s(h, {{L"when", nullptr, a_adv, {a_wh}},
            {L"came", L"come", a_verb, {a_vfin, a_vpast}},
            kComma,
            {L"saw", L"see", a_verb, {a_vfin, a_vpast}}});
  // The two passes differ only in the second conjunct: finite "saw" keeps the cost at 1.0, while
  // an -ing form lets it fall to 0.0 as with a simple clause.
  for (bool finite : {true, false}) {
    phrase* l = s.w[2];
    phrase* r = finite ? s.w[3] : h.P(3, L"see", h.F(a_verb, {a_ving}));
    // A coordination that a conjunction word heads has a real conjunction.
    feaset cf = h.F(a_verb, {a_vfin, a_comcord});
    // The phrase uses the frame of "came", a word of the text, as its head. It spans words 2 and
    // 3, with one conjunct on each side as lconj and rconj.
    phrase* cc = mkphrase(h.g, s.w[2]->head, &cf, nullptr, nullptr, Mklist(PR(h.g), s.M(a_lconj, a_nop, l), nullptr),
                          Mklist(PR(h.g), s.M(a_rconj, a_nop, r), nullptr), 0, 0, 0, 1, 3);
    Adjout o = adj(h.g, xadjfun, 0, s.w[1], cc);
    // Stops the test at a refusal, as the cost would then mean nothing.
    ASSERT_EQ(o.ok, 1) << finite;
    EXPECT_DOUBLE_EQ(o.cost, finite ? 1.0 : 0.0) << finite;
  }
}

// A comma-joined finite clause without a real conjunction takes no wh
// adverb in front.
TEST(Xadjfun, NoAdverbBeforeACommaSplice) {
  EnHandle h;
  Seg s(h, {{L"when", nullptr, a_adv, {a_wh}},
            {L"came", L"come", a_verb, {a_vfin, a_vpast}},
            kComma,
            {L"saw", L"see", a_verb, {a_vfin, a_vpast}}});
  // Setting a_comcord also sets a_cord, which its set code takes in.
  feaset cf = h.F(a_verb, {a_vfin, a_comcord});
  // The comma's own frame, outside the text's word ids.
  phrase* sep = h.P(100, L",", cf);
  // Same conjuncts and features as a joined clause headed by a real word; only the head differs,
  // with word id 100 where the text has three words.
  phrase* cc = mkphrase(h.g, sep->head, &cf, nullptr, nullptr, Mklist(PR(h.g), s.M(a_lconj, a_nop, s.w[2]), nullptr),
                        Mklist(PR(h.g), s.M(a_rconj, a_nop, s.w[3]), nullptr), 0, 0, 0, 1, 3);
  EXPECT_EQ(adj(h.g, xadjfun, 0, s.w[1], cc).ok, 0);
  // A prepositional phrase is not held to it.
  Seg p(h, {{L"in", nullptr, a_prep, {a_wh}},
            {L"came", L"come", a_verb, {a_vfin, a_vpast}},
            kComma,
            {L"saw", L"see", a_verb, {a_vfin, a_vpast}}});
  // The coordination is the one refused above. The new segment has the same word ids, so the
  // filler again ends just before it.
  EXPECT_EQ(adj(h.g, xadjfun, 0, p.w[1], cc).ok, 1);
}

// Before a finite clause that has a fronted phrase, after a comma.
TEST(Lxadjfun, CommaPhrasesBeforeAFrontedClause) {
  struct Row {
    const char* what;
    Wd f;
    // objprep wraps the filler and "room" into one phrase, objri1 puts a_ri1 on that object, and
    // chat switches the subject area on.
    bool objprep, objri1, chat;
    int punct;
    int ok, slotat;
  };
  // The type "h" matters: Paris has the same features without it and is refused in the same
  // setting.
  const Wd john{L"John", nullptr, a_noun, {a_propn, a_sg}, L"h"};
  // The refused name rows each take one thing from the accepted one: the chat setting, the absence
  // of a_le1, the type, or a_propn.
  const std::vector<Row> rows = {
      {"an adverb", {L"now", nullptr, a_adv, {}}, false, false, false, stok::comma, 1, a_vadv},
      {"an adverb without the comma", {L"now", nullptr, a_adv, {}}, false, false, false, 0, 0, 0},
      {"a prepositional phrase", {L"in", nullptr, a_prep, {}}, true, false, false, stok::comma, 1, a_vprep},
      {"a preposition without object", {L"in", nullptr, a_prep, {}}, false, false, false, stok::comma, 0, 0},
      {"a preposition whose object is modified", {L"in", nullptr, a_prep, {}}, true, true, false, stok::comma, 0, 0},
      {"a name in chat", john, false, false, true, stok::comma, 1, a_vvoc},
      {"a name outside chat", john, false, false, false, stok::comma, 0, 0},
      {"a name with a determiner",
       {L"John", nullptr, a_noun, {a_propn, a_sg, a_le1}, L"h"},
       false,
       false,
       true,
       stok::comma,
       0,
       0},
      {"a name of no person", {L"Paris", nullptr, a_noun, {a_propn, a_sg}}, false, false, true, stok::comma, 0, 0},
      {"a common noun in chat", {L"man", nullptr, a_noun, {a_cn, a_sg}, L"h"}, false, false, true, stok::comma, 0, 0},
      {"a conjunction is no adverb", {L"so", nullptr, a_conj, {}}, false, false, false, stok::comma, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    // Done before the hook runs and only on this row's own handle, so the setting cannot reach a
    // row that expects no chat.
    if (r.chat) ASSERT_TRUE(addsa(h.g, L"chat"));
    // "room" stands in each row, used or not, so that "what" is word 3 and "saw" word 4
    // throughout.
    Seg s(h, {r.f,
              {L"room", nullptr, a_noun, {a_cn, a_sg}},
              kComma,
              {L"what", nullptr, a_noun, {a_wh, a_pron}},
              {L"saw", L"see", a_verb, {a_vfin, a_vpast, a_xtra, a_wh}}});
    phrase* f = s.w[1];
    if (r.objprep) {
      phrase* obj = r.objri1 ? s.over(1, 2, 2, {}, {}, {a_ri1}) : s.w[2];
      // The preposition heads words 1 and 2. Without this wrapping it has no object and the row
      // expects a refusal.
      f = s.over(0, 2, 1, {}, {s.M(a_objprep, a_n, obj)});
    }
    // The clause starts after word 2 and has "what" as its object on the left, which is the
    // fronted phrase.
    Adjout o = adj(h.g, lxadjfun, r.punct, f, s.over(2, 4, 4, {s.M(a_obj, a_n, s.w[3])}));
    EXPECT_EQ(o.ok, r.ok) << r.what;
    if (!r.ok || !o.ok) continue;
    EXPECT_EQ(o.slotat, r.slotat) << r.what;
    EXPECT_DOUBLE_EQ(o.cost, 1.0) << r.what;
    // The mark has a later effect: xadjfun refuses a clause whose verb carries a_le4, as a row of
    // its own test shows.
    EXPECT_TRUE(Hasffea(h.g, &o.hf, a_le4)) << r.what;
  }
  // Only before a finite verb.
  EnHandle h;
  // An adverb and a comma as in the first accepted row, so the refusal comes from the -ing form.
  Seg s(h, {{L"now", nullptr, a_adv, {}}, kComma, {L"seeing", L"see", a_verb, {a_ving, a_xtra}}});
  EXPECT_EQ(adj(h.g, lxadjfun, stok::comma, s.w[1], s.w[2]).ok, 0);
}

// After a clause with a fronted adjective predicate: what the adjective's
// open slot takes; otherwise a noun at the end after a comma.
TEST(Rxadjfun, WhatAFrontedAdjectiveLeaves) {
  struct Row {
    const char* what;
    // The order counts as list order. The row with a_inf before a_thatc shows that the search goes
    // past the first option.
    std::vector<int> aobjopts;  // options of the adjective's open aobj slot
    Wd f;
    bool open;  // F has an obligatory open slot
    int ok, optat;
  };
  const Wd to{L"to", nullptr, a_infto, {}};
  const Wd that{L"that", nullptr, a_thatconj, {}};
  const Wd forp{L"for", nullptr, a_prep, {}};
  const std::vector<Row> rows = {
      {"an infinitive", {a_inf}, to, false, 1, a_inf},
      {"an open infinitive", {a_inf}, to, true, 0, 0},
      {"an infinitive the adjective does not take", {a_thatc}, to, false, 0, 0},
      {"a that clause", {a_thatc}, that, false, 1, a_thatc},
      {"a that clause after an infinitive option", {a_inf, a_thatc}, that, false, 1, a_thatc},
      {"a prepositional phrase the slot names", {a_p}, forp, false, 1, a_p},
      {"a preposition the slot does not name", {a_p}, {L"with", nullptr, a_prep, {}}, false, 0, 0},
      // A for-to phrase holds the infinitive's bits, a special word the
      // that-conjunction's: neither is that part of speech.
      {"a for-to phrase is no infinitive", {a_inf}, {L"for", nullptr, a_forto, {}}, false, 0, 0},
      {"a special word is no that clause", {a_thatc}, {L"'s", nullptr, a_special, {}}, false, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Opts o(h);
    // Word ids are fixed for all rows: "easy" 1, "it" 2, "is" 3 and the filler 4.
    Seg s(h, {{L"easy", nullptr, a_adj, {}},
              {L"it", nullptr, a_noun, {a_pron}},
              {L"is", L"be", a_verb, {a_vfin, a_vsubj, a_xtra}},
              r.f});
    phrase* easy = s.over(0, 1, 1);
    list* opts = nullptr;
    // An option a_p gets the words "for" and "of", which is why "for" is taken and "with" is not.
    for (auto it = r.aobjopts.rbegin(); it != r.aobjopts.rend(); ++it)
      opts = Mklist(PR(h.g), *it == a_p ? o.O(a_p, {L"for", L"of"}) : o.O(*it), opts);
    // The slot is optional, so the adjective counts as complete although the slot is still open.
    easy->slots = Mklist(PR(h.g), mkslot(h.g, a_aobj, 1, nullptr, 0, opts, nullptr), nullptr);
    // "easy" is a left modifier in the predicate slot. The hook has to go from the verb to this
    // modifier to find the open slot.
    phrase* hd = s.over(0, 3, 3, {s.M(a_pred, a_a, easy), s.M(a_subj, a_n, s.w[2])});
    phrase* f = s.w[4];
    if (r.open) {
      f = s.over(3, 4, 4);
      // An obligatory slot on the filler makes it incomplete; the same "to" without the slot is
      // accepted.
      f->slots = o.L({o.S(a_tocomp, 4, 1, {o.O(a_binf)})});
    }
    // No punctuation is passed: a phrase that fills the adjective's slot needs no comma, unlike
    // the noun tested below.
    Adjout out = adj(h.g, rxadjfun, 0, f, hd);
    EXPECT_EQ(out.ok, r.ok) << r.what;
    if (!r.ok || !out.ok) continue;
    EXPECT_EQ(out.slotat, a_vextra) << r.what;
    // The option reported is the one matched in the adjective's slot, while the slot is a_vextra
    // for each kind of filler.
    EXPECT_EQ(out.optat, r.optat) << r.what;
    EXPECT_DOUBLE_EQ(out.cost, -1.0) << r.what;
  }
}

TEST(Rxadjfun, NounAfterACommaAtTheEnd) {
  struct Row {
    const char* what;
    // objslot and objopt are the slot and option under which "what" stands in front of the verb.
    int punct, objslot, objopt;
    bool wh, last;
    int ok;
  };
  // Each row after the first changes one condition of the accepted sentence.
  const std::vector<Row> rows = {
      {"what did you see, John", stok::comma, a_obj, a_n, true, true, 1},
      {"without the comma", 0, a_obj, a_n, true, true, 0},
      {"not at the end", stok::comma, a_obj, a_n, true, false, 0},
      {"a fronted object without wh", stok::comma, a_obj, a_n, false, true, 0},
      {"a fronted subject", stok::comma, a_subj, a_n, true, true, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::vector<Wd> words = {{L"what", nullptr, a_noun, {a_pron}},
                             {L"saw", L"see", a_verb, {a_vfin, a_xtra}},
                             kComma,
                             {L"John", nullptr, a_noun, {a_propn, a_sg}}};
    if (r.wh) words[0].feas.push_back(a_wh);
    // One more word makes "John" word 3 of 4, so the noun no longer ends the segment.
    if (!r.last) words.push_back({L"now", nullptr, a_adv, {}});
    Seg s(h, words);
    // The clause covers words 1 and 2, and the filler at word 3 follows it directly because the
    // comma has no id.
    phrase* hd = s.over(0, 2, 2, {s.M(r.objslot, r.objopt, s.w[1])});
    Adjout o = adj(h.g, rxadjfun, r.punct, s.w[3], hd);
    EXPECT_EQ(o.ok, r.ok) << r.what;
    if (!o.ok) continue;
    EXPECT_EQ(o.slotat, a_vextra) << r.what;
    EXPECT_DOUBLE_EQ(o.cost, 1.0) << r.what;
  }
  // Only after a finite verb.
  EnHandle h;
  Seg s(h, {{L"what", nullptr, a_noun, {a_wh}},
            {L"seeing", L"see", a_verb, {a_ving, a_xtra}},
            kComma,
            {L"John", nullptr, a_noun, {a_propn}}});
  // The fronted wh object and the comma are as in the accepted row; the verb alone has changed.
  EXPECT_EQ(adj(h.g, rxadjfun, stok::comma, s.w[3], s.over(0, 2, 2, {s.M(a_obj, a_n, s.w[1])})).ok, 0);
}

TEST(Moreopts, WhenASlotTriesItsNextOption) {
  struct Row {
    const char* what;
    int slotat;
    std::vector<int> opts;  // the slot's options; the first is the one filled
    int filled;             // index of the filled option
    cst cite;
    std::vector<int> feas;  // F's own features
    int go;
  };
  // For a verb form the participle option must come right after the filled one: a_binf, a_en goes
  // on, but a_binf, a_ing, a_en does not. For "it" a later a_it may stand further along, as the
  // object row with a_thatc in between shows.
  const std::vector<Row> rows = {
      {"past and participle after binf", a_comp, {a_binf, a_en}, 0, L"leave", {a_vfin, a_vpast, a_ven}, 1},
      {"a past tense alone", a_comp, {a_binf, a_en}, 0, L"leave", {a_vfin, a_vpast}, 0},
      {"the next option is no participle", a_comp, {a_binf, a_ing, a_en}, 0, L"leave", {a_ven}, 0},
      {"binf is the last option", a_comp, {a_binf}, 0, L"leave", {a_ven}, 0},
      {"a finite clause complement", a_sccomp, {a_bfin, a_en}, 0, L"leave", {a_vfin, a_ven}, 1},
      {"sccomp with binf", a_sccomp, {a_binf, a_en}, 0, L"leave", {a_ven}, 0},
      {"it as a subject, it later", a_subj, {a_n, a_it}, 0, L"it", {a_pron}, 1},
      {"it as an object, it later", a_obj, {a_wh, a_n, a_thatc, a_it}, 1, L"it", {a_pron}, 1},
      {"the it option before the filled one", a_obj, {a_it, a_n}, 1, L"it", {a_pron}, 0},
      {"another pronoun", a_subj, {a_n, a_it}, 0, L"he", {a_pron}, 0},
      {"it as an indirect object", a_iobj, {a_n, a_it}, 0, L"it", {a_pron}, 0},
      {"it filled with another option", a_obj, {a_thatc, a_it}, 0, L"it", {a_pron}, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Opts o(h);
    list* opts = nullptr;
    for (auto it = r.opts.rbegin(); it != r.opts.rend(); ++it) opts = Mklist(PR(h.g), o.O(*it), opts);
    slot* sl = mkslot(h.g, r.slotat, 1, nullptr, 1, opts, nullptr);
    list* node = opts;
    // Steps to the list node of the filled option. moreopts gets the node as well as the option,
    // so it can look at what follows; an a_it before the node does not count.
    for (int i = 0; i < r.filled; ++i) node = node->next;
    // The complement slots are filled by verb phrases and the others by nouns, so the part of
    // speech of F follows the slot.
    feaset ff = h.F(r.slotat == a_comp || r.slotat == a_sccomp ? a_verb : a_noun, {});
    for (int a : r.feas) Addffea(h.g, &ff, a);
    phrase* f = h.P(2, r.cite, ff);
    phrase* hd = h.P(1, L"see", h.F(a_verb, {a_vfin}));
    // Both sides are reduced to yes or no, as any nonzero answer means that the next option is
    // tried.
    EXPECT_EQ(moreopts(h.g, sl, static_cast<slotopt*>(node->p), node, f, hd, &f->fea, &hd->fea) != 0, r.go != 0)
        << r.what;
  }
}

TEST(Hasprepslot, OpenSlotsThatTakeTheWord) {
  EnHandle h;
  Opts o(h);
  phrase* p = h.P(1, L"fond", h.F(a_adj, {}));
  struct Row {
    const char* what;
    list* slots;
    cst word;
    int ok;
  };
  // The prepositional option comes second, so a search that stopped at the first option would miss
  // "with".
  list* pslot = o.L({o.S(a_aobj, 1, 0, {o.O(a_inf), o.O(a_p, {L"of", L"with"})})});
  // This option lists no words. It answers for "to" alone: "into" is refused.
  list* loslot = o.L({o.S(a_comp, 1, 0, {o.O(a_lo)})});
  list* toslot = o.L({o.S(a_aobj, 1, 0, {o.O(a_p, {L"to"})})});
  // The match lies in the second option of the second slot, so both lists have to be walked to the
  // end.
  list* second = o.L({o.S(a_aobj, 1, 0, {o.O(a_inf)}), o.S(a_comp, 1, 0, {o.O(a_n), o.O(a_p, {L"about"})})});
  const std::vector<Row> rows = {
      {"a listed preposition", pslot, L"with", 1},
      {"one not listed", pslot, L"to", 0},
      {"to and a locative option", loslot, L"to", 1},
      {"another preposition and a locative option", loslot, L"into", 0},
      {"to listed", toslot, L"to", 1},
      {"the second slot's second option", second, L"about", 1},
      {"no open slot", nullptr, L"of", 0},
  };
  for (const Row& r : rows) {
    // One phrase serves all rows, with only its slot list exchanged.
    p->slots = r.slots;
    EXPECT_EQ(hasprepslot(p, r.word), r.ok) << r.what;
  }
  EXPECT_EQ(hasprepslot(p, nullptr), 0);
}

// Where the feature test of a part-of-speech atom and the part of speech
// part ways: the test of noun (code 0) never holds, while the codes of
// conj, forto and special hold every bit of adv and prep, infto and
// thatconj. Each hook goes by the part of speech.
TEST(FrontedHooks, PartsOfSpeechAreComparedNotFeatureTested) {
  struct Row {
    const char* what;
    AdjFn fn;
    int fpos;   // the filler's part of speech
    // A row expects acceptance exactly where this equals fpos.
    int asked;  // the part of speech the hook asks for
    int ok;
  };
  const std::vector<Row> rows = {
      {"a wh time noun in front", xadjfun, a_noun, a_noun, 1},
      {"a conjunction where a wh adverb may stand", xadjfun, a_conj, a_adv, 0},
      {"a conjunction where a wh preposition may stand", xadjfun, a_conj, a_prep, 0},
      {"a name before a fronted clause in chat", lxadjfun, a_noun, a_noun, 1},
      {"a conjunction where an adverb may stand before it", lxadjfun, a_conj, a_adv, 0},
      {"a noun after the comma at the end", rxadjfun, a_noun, a_noun, 1},
      {"a for-to phrase where the infinitive may follow", rxadjfun, a_forto, a_infto, 0},
      {"a special word where the that clause may follow", rxadjfun, a_special, a_thatconj, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Opts o(h);
    sgh* g = h.g;
    // Switched on for all rows, since the name row of lxadjfun needs it.
    ASSERT_TRUE(addsa(g, L"chat"));
    feaset f = h.F(r.fpos, {});
    // The two tests disagree on every row.
    EXPECT_NE(Hasffea(g, &f, r.asked) != 0, r.fpos == r.asked) << r.what;
    std::vector<int> feas;
    // The filler gets what the hook would otherwise miss, a_wh and a_tm here, so that the part of
    // speech is left to decide.
    if (r.fn == xadjfun) feas = {a_wh, a_tm};
    if (r.fn == lxadjfun) feas = {a_propn, a_sg};
    // The tested part of speech stands at both ends, as word 1 for the two hooks that look left of
    // the clause and as word 4 for rxadjfun.
    Seg s(h, {{L"word", nullptr, r.fpos, feas, L"h"}, kComma, {L"what", nullptr, a_noun, {a_wh, a_pron}},
              {L"is", L"be", a_verb, {a_vfin, a_vsubj, a_xtra}}, kComma, {L"end", nullptr, r.fpos, feas, L"h"}});
    phrase* hd = s.w[3];
    phrase* f1 = s.w[1];
    int punct = stok::comma;
    if (r.fn == xadjfun) {
      // xadjfun refuses a filler followed by a comma, so the comma must not be passed or each row
      // would fail for that reason.
      punct = 0;
    } else if (r.fn == rxadjfun) {
      f1 = s.w[4];
      if (r.asked == a_noun) {
        // The noun needs a clause with a fronted wh object, and the comma set above stays in
        // force.
        hd = s.over(1, 3, 3, {s.M(a_obj, a_n, s.w[2])});
      } else {
        phrase* a = s.over(1, 2, 2);
        // The new phrase over "what" is turned into an adjective by replacing all its features,
        // which also drops a_wh and a_pron.
        a->fea = h.F(a_adj, {});
        // The slot offers just the option that the asked part of speech would fill, so a hook that
        // used the feature test would accept the filler here.
        a->slots = o.L({o.S(a_aobj, 2, 0, {o.O(r.asked == a_infto ? a_inf : a_thatc)})});
        hd = s.over(1, 3, 3, {s.M(a_pred, a_a, a)});
        punct = 0;
      }
    }
    EXPECT_EQ(adj(g, r.fn, punct, f1, hd).ok, r.ok) << r.what;
  }
}

}  // namespace
}  // namespace qx::entest
