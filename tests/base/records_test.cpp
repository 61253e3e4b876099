// Parser records: constructors keep their fields, and the deep equality
// tests see exactly the fields they compare on small fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "base/atname.h"
#include "base/atom.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/slotopt.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"

using namespace qx;

namespace {

// A session with the atom and grammar tables set up on top of its storage. The destructor frees
// the grammar tables first, since they are reached through g, which sghfree then takes away.
struct RecSession {
  sgh* g = getsgh();
  RecSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
    EXPECT_EQ(init_gramtabs(g), 1);
  }
  ~RecSession() {
    free_gramtabs(g);
    sghfree(g);
  }
  // Equal words in two fixtures therefore have different addresses, and an equality test has to
  // compare the characters.
  st S(const wchar_t* s) { return Mkst(SR(g), s); }  // a fresh copy each time
  list* SL(std::initializer_list<const wchar_t*> xs) {
    list* l = nullptr;
    for (auto it = std::rbegin(xs); it != std::rend(xs); ++it) l = Mklist(PR(g), S(*it), l);
    return l;
  }
  list* L(std::initializer_list<void*> xs) {
    list* l = nullptr;
    for (auto it = std::rbegin(xs); it != std::rend(xs); ++it) l = Mklist(PR(g), *it, l);
    return l;
  }
};

// Knobs of one fixture: a verb with a subject slot filled by a noun phrase.
struct Knobs {
  // The defaults describe the base phrase; a test case changes one field and leaves the rest
  // alone.
  const wchar_t* subjword = L"perro";
  const wchar_t* sense = L"dog1";
  const wchar_t* opt = L"n ==> noun";
  int oblig = 1;
  double cost = 1.5;
  double sizecost = 0.25;
  uint32_t modfea = a_noun;
};

// Builds the phrase from the inside out: the noun phrase first, then the slot it fills, then the
// verb's frame and modifier. The frame and the modifier both point to the same np, so a change to
// the subject word is seen through both.
phrase* fixture(RecSession& s, const Knobs& k) {
  sgh* g = s.g;
  feaset nf{}, vf{};
  nf.w[0] = a_noun;
  vf.w[0] = a_verb;
  wordframe* nw = mkwordframe(g, 1, 3, 0, s.S(k.subjword), s.S(k.subjword), s.S(L"perro"), s.SL({L"perro"}),
                              s.S(L"perro"), s.S(k.sense), nullptr, &nf, nullptr, nullptr, nullptr, 0, 1, nullptr,
                              nullptr, nullptr);
  phrase* np = mkphrase(g, nw, &nf, nullptr, nullptr, nullptr, nullptr, 0.5, 0.5, 0.1, 0, 1);
  // The option is built from its text form, so the opt knob can change the whole option.
  slotopt* o = Slotopt(g, k.opt);
  slot* subj = mkslot(g, a_subj, 2, nullptr, k.oblig, s.L({o}), nullptr);
  list* frame = s.L({mkslotph(g, subj, np)});
  term* extra = Cons(PR(g), A_t(PR(g), a_T), nullptr);
  wordframe* vw = mkwordframe(g, 2, 3, 0, s.S(L"ladra"), s.S(L"ladra"), s.S(L"ladrar"), s.SL({L"ladrar"}),
                              s.S(L"ladrar"), s.S(L"bark1"), nullptr, &vf, extra, nullptr, nullptr, 1, 2, nullptr,
                              nullptr, frame);
  feaset mf{};
  mf.w[0] = k.modfea;
  mod* m = mkmod(g, a_subj, nullptr, a_n, &mf, np);
  return mkphrase(g, vw, &vf, nullptr, nullptr, s.L({m}), nullptr, 2.0, k.cost, k.sizecost, 0, 2);
}

TEST(Records, ConstructorsKeepTheirFields) {
  RecSession s;
  phrase* p = fixture(s, Knobs{});
  EXPECT_EQ(p->head->wid, 2);
  EXPECT_EQ(std::wstring(p->head->hcit), L"ladrar");
  EXPECT_EQ(p->head->aux1, nullptr);
  EXPECT_EQ(p->head->tpart, nullptr);
  EXPECT_EQ(feapos(&p->fea), a_verb);
  EXPECT_EQ(p->lb, 0);
  EXPECT_EQ(p->rb, 2);
  EXPECT_EQ(p->cost, 1.5);
  auto* m = static_cast<mod*>(p->lmods->p);
  EXPECT_EQ(m->slotat, a_subj);
  EXPECT_EQ(m->optat, a_n);
  auto* e = static_cast<slotph*>(p->head->frame->p);
  // The filler of the slot and the modifier's phrase are one record, not two equal ones.
  EXPECT_EQ(e->ph, m->ph);
  EXPECT_EQ(e->sl->owner, 2);
  EXPECT_EQ(e->sl->w3, 0);

  sgph* n = mksgph(s.g, 2, 1, 2, nullptr, s.S(L"ladra"), s.S(L"ladra"), s.S(L"ladrar"), s.S(L"bark1"),
                   s.S(L"(bark1)"), nullptr, nullptr, s.SL({L"subj"}), 0, nullptr, nullptr, s.S(L"n"),
                   s.S(L"subj"), nullptr, 2.25, 0);
  EXPECT_EQ(std::wstring(n->optname), L"n");
  EXPECT_EQ(std::wstring(n->slotname), L"subj");
  EXPECT_EQ(n->score, 2.25);
  // The record must start on a multiple of eight bytes.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(n) % 8, 0u);
  peval* pe = mkpeval(s.g, 0, 2, 7, -3.5);
  EXPECT_EQ(pe->fclass, 7);
  EXPECT_EQ(pe->score, -3.5);
  tree* t = mktree(s.g, 2, s.S(L"subj"), s.S(L"ladra"), s.S(L"verb"), nullptr, nullptr);
  EXPECT_EQ(std::wstring(t->fealabel), L"verb");
  treeline* tl = mktreeline(s.g, 1, nullptr, 3, 4, s.S(L"subj"), s.S(L"w"), s.S(L"f"));
  EXPECT_EQ(tl->joint, 4);
  EXPECT_EQ(std::wstring(tl->wordlabel), L"w");
}

TEST(Records, SlotSerialsCountPerSegment) {
  RecSession s;
  EXPECT_EQ(mkslot(s.g, a_subj, 1, nullptr, 1, nullptr, nullptr)->serial, 1);
  EXPECT_EQ(mkslot(s.g, a_obj, 1, nullptr, 0, nullptr, nullptr)->serial, 2);
  // mksloto draws its serial from the same counter as mkslot.
  slot* copy = mksloto(s.g, a_obj, 1, 0, nullptr, 1, nullptr, nullptr);
  EXPECT_EQ(copy->serial, 3);
  clear_storage(s.g);
  // Numbering starts at 1 again after the two clearing calls. The slots made before them are not
  // used any more.
  clear_slotno(s.g);
  EXPECT_EQ(mkslot(s.g, a_subj, 1, nullptr, 1, nullptr, nullptr)->serial, 1);
}

TEST(Records, PhraseStartsOnAnEightByteBoundary) {
  RecSession s;
  // Takes four bytes so that the next free place is off the eight-byte boundary, and mkphrase has
  // to skip four more.
  char* before = static_cast<char*>(balloc(PR(s.g), 4, 1));
  feaset f{};
  phrase* p = mkphrase(s.g, nullptr, &f, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
  EXPECT_EQ(reinterpret_cast<char*>(p), before + 8);  // 4 bytes further on
}

TEST(Records, TempoptReplacesTheTestsAndPinsWordTwo) {
  RecSession s;
  slotopt* o = Slotopt(s.g, L"n ==> noun");
  ASSERT_NE(o, nullptr);
  list* preps = s.SL({L"de"});
  term* test = A_t(PR(s.g), a_T);
#ifdef QX_SRC_ES
  slotopt* same = tempopt(s.g, o, preps, test, 0);
  EXPECT_TRUE(feasteq(&same->fmask, &o->fmask));
  EXPECT_TRUE(feasteq(&same->fval, &o->fval));
  // A last argument of 5 sets every bit of the mask's word two and puts 5 in the value, so that
  // whole word is fixed. With 0, as above, the mask and value stay those of o.
  slotopt* five = tempopt(s.g, o, preps, test, 5);
  EXPECT_EQ(five->fmask.w[2], ~0u);
  EXPECT_EQ(five->fval.w[2], 5u);
  EXPECT_EQ(o->fmask.w[2], 0u);  // the original is untouched
#else
  slotopt* same = tempopt(s.g, o, preps, test);
  EXPECT_TRUE(feasteq(&same->fmask, &o->fmask));
#endif
  // The new option keeps the very pointers it was given, not copies of the list and the term.
  EXPECT_EQ(same->preps, preps);
  EXPECT_EQ(same->test, test);
  // The result must lie in the session's ptStorage block, from base up to but not including end.
  EXPECT_TRUE(same >= static_cast<void*>(s.g->ptStorage.base) && same < static_cast<void*>(s.g->ptStorage.end));
}

TEST(Records, DeepEqualitySeesTheComparedFields) {
  RecSession s;
  phrase* base = fixture(s, Knobs{});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    // A std::function, because the NaN case captures a value and a plain function pointer could
    // not hold it.
    std::function<void(Knobs&)> change;
    // The expected answer of phreq. It stays 1 for the size cost and for the sense of a filler,
    // which the comparison passes over.
    int equal;
  } cases[] = {
      {"identical copies", [](Knobs&) {}, 1},
      {"size cost differs", [](Knobs& k) { k.sizecost = 9; }, 1},
      {"sense of a filler differs", [](Knobs& k) { k.sense = L"dog2"; }, 1},
      {"filler word differs", [](Knobs& k) { k.subjword = L"gato"; }, 0},
      {"cost differs", [](Knobs& k) { k.cost = 1.25; }, 0},
      {"cost is NaN", [nan](Knobs& k) { k.cost = nan; }, 0},
      {"slot option differs", [](Knobs& k) { k.opt = L"n ==> verb"; }, 0},
      {"obligatory switch differs", [](Knobs& k) { k.oblig = 0; }, 0},
      {"modifier features differ", [](Knobs& k) { k.modfea = a_adj; }, 0},
  };
  for (auto& c : cases) {
    Knobs k;
    c.change(k);
    // Builds a whole second phrase in the same session, so a match has to come from the contents
    // and not from a shared phrase pointer.
    phrase* other = fixture(s, k);
    EXPECT_EQ(phreq(base, other), c.equal) << c.what;
  }
  Knobs n;
  n.cost = nan;
  phrase* p = fixture(s, n);
  // This also shows that phreq does not answer 1 just because both pointers are the same. Two
  // nulls, below, do count as equal.
  EXPECT_EQ(phreq(p, p), 0);  // NaN is never equal, not even to itself
  EXPECT_EQ(phreq(nullptr, nullptr), 1);
  EXPECT_EQ(phreq(base, nullptr), 0);
}

TEST(Records, StringListsAndSlotLists) {
  RecSession s;
  // A list that is only the beginning of the other is not equal to it.
  EXPECT_EQ(stleq(s.SL({L"a"}), s.SL({L"a", L"b"})), 0);
  EXPECT_EQ(stleq(s.SL({L"a", L"b"}), s.SL({L"a", L"b"})), 1);
  EXPECT_EQ(stleq(nullptr, nullptr), 1);
  EXPECT_EQ(stleq(nullptr, s.SL({L"a"})), 0);

  // Serial, fourth word and datum are not compared.
  slot* a = mksloto(s.g, a_obj, 3, 0, nullptr, 1, nullptr, nullptr);
  slot* b = mksloto(s.g, a_obj, 3, 77, s.SL({L"x"}), 1, nullptr, nullptr);
  slot* c = mksloto(s.g, a_obj, 4, 0, nullptr, 1, nullptr, nullptr);
  EXPECT_EQ(sloteq(a, b), 1);
  // Only the owner differs here, 3 against 4, and that is enough.
  EXPECT_EQ(sloteq(a, c), 0);
  // The lists match place by place because a and b are equal slots, so this does not show that
  // order is ignored.
  EXPECT_EQ(slotleq(s.L({a, b}), s.L({b, a})), 1);
  EXPECT_EQ(slotleq(s.L({a}), s.L({a, b})), 0);
}

}  // namespace
