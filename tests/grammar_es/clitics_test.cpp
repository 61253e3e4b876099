// Clitics and slot raising: enclitics filling their verb's object slots,
// the raising of a complement's open slots, clitic climbing, and the
// completeness tests with one gap for an extracted object.
#include "tests/grammar_es/g2fixture.h"

#include "parser/modacc.h"

namespace qx::estest {
namespace {

// A null list counts as 0, which is how an empty slot list is checked below.
int count(const list* l) {
  int n = 0;
  for (; l; l = l->next) ++n;
  return n;
}
// The i-th slot counting from 0, or null past the end: for i = 1 on a one-slot list the loop steps
// to null and stops there.
const slot* sl(const list* l, int i) {
  for (; l && i > 0; --i) l = l->next;
  return l ? static_cast<const slot*>(l->p) : nullptr;
}

TEST(Clfill, EncliticFillsTheObjectSlotOrBecomesADative) {
  G2 h;
  phrase* v = h.W(1, L"verlo", L"ver", a_verb, {a_vinf});
  slot* obj = h.Sl(a_obj, 1, 1, {a_n});
  slot* comp = h.Sl(a_comp, 1, 0, {a_p});
  // X gives the phrase its left modifiers, right modifiers and open slots, in that order. The verb
  // now has two open slots, an obligatory obj and an optional comp.
  v = h.X(v, {}, {}, h.SL({obj, comp}));
  phrase* lo = h.W(101, L"lo", L"lo", a_noun, {a_pron, a_acc, a_sg, a_m});
  phrase* out = nullptr;
  int placed = 0;
  ASSERT_EQ(clfill(h.g, a_enclitic, v, lo, &out, &placed), 1);
  EXPECT_EQ(placed, 1);
  // The clitic used up obj, so of the two slots only comp is left, now at index 0.
  EXPECT_EQ(count(out->slots), 1);
  EXPECT_EQ(sl(out->slots, 0), comp);
  EXPECT_TRUE(rmodslotopt(out, a_obj, a_n));
  EXPECT_EQ(count(v->slots), 2) << "the verb phrase itself stays";

  // A dative clitic on a verb without iobj: a vdat modifier, unless an
  // earlier reading of the group placed it.
  phrase* le = h.W(102, L"le", L"le", a_noun, {a_pron, a_dat, a_sg});
  // placed is read as well as written, so it has to be reset before a new group of clitics.
  placed = 0;
  ASSERT_EQ(clfill(h.g, a_enclitic, v, le, &out, &placed), 1);
  EXPECT_TRUE(rmodslotopt(out, a_vdat, a_n));
  // Neither slot of the verb takes a dative here, so the vdat modifier is added without using one
  // up and both stay open.
  EXPECT_EQ(count(out->slots), 2);
  // With placed already 1 the same call is refused, which keeps one clitic from being attached
  // twice over the readings of a group.
  placed = 1;
  EXPECT_EQ(clfill(h.g, a_enclitic, v, le, &out, &placed), 0);
}

// lo quiero ver: the proclitic of "quiero" moves into the raised obj slot
// of "ver".
TEST(RaiseToClitic, ProcliticClimbsIntoTheRaisedObject) {
  G2 h;
  phrase* lo = h.W(1, L"lo", L"lo", a_noun, {a_pron, a_acc, a_sg, a_m});
  phrase* quiero = h.W(2, L"quiero", L"querer", a_verb, {a_vfin, a_vpers1, a_vsg});
  phrase* ver = h.W(3, L"ver", L"ver", a_verb, {a_vinf});
  slot* vobj = h.Sl(a_obj, 3, 1, {a_n});
  ver = h.X(ver, {}, {}, h.SL({vobj}));
  slot* aux = h.Sl(a_auxcomp, 2, 0, {a_binf});
  // The modifier lists go in by address because the call may rewrite them: the proclitic modifier
  // of "quiero" comes back as an obj modifier holding the same phrase.
  list* lmods = Mklist(PR(h.g), h.M(a_proclitic, a_n, lo), nullptr);
  list* rmods = nullptr;
  list* added = nullptr;
  ASSERT_EQ(raisetoclitic(h.g, aux, a_binf, ver, quiero, &lmods, &rmods, &added), 1);
  EXPECT_EQ(added, nullptr) << "the obj slot is filled by the clitic";
  ASSERT_EQ(count(lmods), 1);
  auto* m = static_cast<mod*>(lmods->p);
  EXPECT_EQ(m->slotat, a_obj);
  EXPECT_EQ(m->optat, a_n);
  EXPECT_EQ(m->ph, lo);

  // No raisable object: the complement cannot be taken.
  phrase* dormir = h.W(3, L"dormir", L"dormir", a_verb, {a_vinf});
  // The list is built anew because the first call turned its proclitic into an object.
  lmods = Mklist(PR(h.g), h.M(a_proclitic, a_n, lo), nullptr);
  // "dormir" has no open slots, so the clitic finds no place and the whole filling fails instead
  // of leaving it as a proclitic.
  EXPECT_EQ(raisetoclitic(h.g, aux, a_binf, dormir, quiero, &lmods, &rmods, &added), 0);
  // Without a clitic the raised slots pass through.
  list* none = nullptr;
  ASSERT_EQ(raisetoclitic(h.g, aux, a_binf, ver, quiero, &none, &rmods, &added), 1);
  // With no clitic to use it, the obj slot of "ver" is handed up in added for "quiero" to fill
  // later.
  EXPECT_EQ(count(added), 1);
}

struct RaiseCase {
  const char* name;
  int slotat, optat;  // the slot the complement fills
  std::initializer_list<int> open;   // the complement's open slots
  // Must be as long as open: the loop that builds the slots steps through both lists together and
  // tests only the end of open.
  std::initializer_list<int> oblig;  // which of them are obligatory (1) in order
  int answer;
  // Compared only when answer is 1; after a refusal added is not looked at.
  int raised;  // number of added slots
};

TEST(Raiseslots, WhichOpenSlotsOfTheComplementGoUp) {
  // Each open slot gets the options its raising rule looks for.
  auto opt = [](int s) { return s == a_comp ? a_p : s == a_obj || s == a_iobj || s == a_subj ? a_n : a_av; };
  // An open slot that no rule raises blocks the filling when it is obligatory and is dropped when
  // optional, as the two vadv rows show: answer 0, then answer 1 with only obj raised. The subject
  // rows use the same kind of slot and differ by what the complement fills: none goes up under
  // auxcomp with binf, one of two under thatcomp, both under auxcomp with agent.
  const RaiseCase cases[] = {
      {"object, iobj, comp and pred raised", a_auxcomp, a_binf, {a_obj, a_iobj, a_comp, a_pred}, {1, 0, 0, 1}, 1, 4},
      {"obligatory slot no rule raises", a_auxcomp, a_binf, {a_obj, a_vadv}, {0, 1}, 0, 0},
      {"optional slot dropped", a_auxcomp, a_binf, {a_obj, a_vadv}, {0, 0}, 1, 1},
      {"own subject not raised", a_auxcomp, a_binf, {a_subj}, {1}, 1, 0},
      {"thatcomp raises the subject", a_thatcomp, a_bfin, {a_subj, a_subj}, {1, 1}, 1, 1},
      {"agent under auxcomp raises every subject", a_auxcomp, a_agent, {a_subj, a_subj}, {1, 1}, 1, 2},
  };
  for (const RaiseCase& c : cases) {
    G2 h;
    phrase* head = h.W(1, L"quiero", L"querer", a_verb, {a_vfin});
    phrase* f = h.W(2, L"ver", L"ver", a_verb, {a_vinf});
    list* open = nullptr;
    // t points at the link to write next, so slots are appended and stay in the order of the row.
    list** t = &open;
    auto ob = c.oblig.begin();
    for (int s : c.open) {
      *t = Mklist(PR(h.g), h.Sl(s, 2, *ob++, {opt(s)}), nullptr);
      t = &(*t)->next;
    }
    f = h.X(f, {}, {}, open);
    // The filled slot belongs to the head, word 1, while the open slots belong to the complement,
    // word 2.
    slot* filled = h.Sl(c.slotat, 1, 0, {c.optat});
    list* added = nullptr;
    EXPECT_EQ(Raiseslots(h.g, filled, c.optat, f, head, &added), c.answer) << c.name;
    if (c.answer) {
      EXPECT_EQ(count(added), c.raised) << c.name;
    }
  }
}

TEST(Raiseslots, FiniteObjectClauseOfAThatcprefVerbFails) {
  G2 h;
  phrase* head = h.W(1, L"dice", L"decir", a_verb, {a_vfin, a_thatcpref});
  phrase* f = h.X(h.W(2, L"que", L"que", a_thatconj), {}, {}, h.SL({h.Sl(a_subj, 3, 0, {a_n})}));
  list* added = nullptr;
  EXPECT_EQ(Raiseslots(h.g, h.Sl(a_obj, 1, 1, {a_thatc}), a_thatc, f, head, &added), 0);
  // The same head without thatcpref: this one feature decides between refusal and raising the
  // clause's subject.
  phrase* head2 = h.W(1, L"dice", L"decir", a_verb, {a_vfin});
  EXPECT_EQ(Raiseslots(h.g, h.Sl(a_obj, 1, 1, {a_thatc}), a_thatc, f, head2, &added), 1);
  EXPECT_EQ(count(added), 1);
}

TEST(Eraiseslots, AComplementBeforeAFinalColonDropsItsSlots) {
  for (int lp : {int(stok::colon), int(stok::dot)}) {
    G2 h;
    // Two words put the complement "de" at the end of the segment, right before the final
    // punctuation set on the next line.
    h.words(2);
    h.lastpunct(lp);
    phrase* head = h.W(1, L"habla", L"hablar", a_verb, {a_vfin});
    phrase* f = h.X(h.W(2, L"de", L"de", a_prep), {}, {}, h.SL({h.Sl(a_objprep, 2, 1, {a_n})}));
    // A bad pointer on purpose: the call must set added in both cases, since count would follow
    // the pointer if it were left as it is.
    list* added = reinterpret_cast<list*>(1);
    int r = Eraiseslots(h.g, h.Sl(a_comp, 1, 0, {a_p}), a_p, f, head, &added);
    EXPECT_EQ(r, 1);
    // Before a colon even an obligatory objprep slot is dropped and the filling still succeeds;
    // before a dot it goes up.
    EXPECT_EQ(count(added), lp == stok::colon ? 0 : 1);
  }
}

struct GapCase {
  const char* name;
  std::initializer_list<int> slots;  // open slot atoms, options {n} (comp: {io})
  std::initializer_list<int> oblig;
  // satorfill accepts a phrase that is complete or lacks one extractable object; sat1isfill, here
  // called with option 0, wants the gap to be there. Hence 1 and 0 for a phrase without open
  // slots.
  int satorfill, sat1isfill0;
};

TEST(Gaps, SatorfillAndSat1isfillAllowOneExtractableGap) {
  // An obligatory pred fails both tests because it is no extractable object, and two obligatory
  // objects fail because only one gap is allowed. An optional obj can still serve as the gap,
  // while the optional vadv beside it does no harm.
  const GapCase cases[] = {
      {"no open slots", {}, {}, 1, 0},
      {"one obligatory object", {a_obj}, {1}, 1, 1},
      {"two obligatory objects", {a_obj, a_iobj}, {1, 1}, 0, 0},
      {"obligatory predicate", {a_pred}, {1}, 0, 0},
      {"optional slots only", {a_vadv, a_obj}, {0, 0}, 1, 1},
      {"comp with io", {a_comp}, {1}, 1, 1},
  };
  for (const GapCase& c : cases) {
    G2 h;
    phrase* f = h.W(1, L"compró", L"comprar", a_verb, {a_vfin});
    list* open = nullptr;
    list** t = &open;
    auto ob = c.oblig.begin();
    for (int s : c.slots) {
      slot* x = s == a_comp ? h.Sl(s, 1, *ob++, {a_io}) : h.Sl(s, 1, *ob++, {a_n});
      *t = Mklist(PR(h.g), x, nullptr);
      t = &(*t)->next;
    }
    f = h.X(f, {}, {}, open);
    slot* gap = nullptr;
    EXPECT_EQ(satorfill(f), c.satorfill) << c.name;
    EXPECT_EQ(sat1isfill(0, f, &gap), c.sat1isfill0) << c.name;
  }
}

TEST(Gaps, ExtobjslotWithEnExcludesObjectsAlreadyPresent) {
  G2 h;
  phrase* v = h.W(1, L"dado", L"dar", a_verb, {a_ven});
  phrase* a = h.W(2, L"a", L"a", a_prep);
  slot* obj = h.Sl(a_obj, 1, 1, {a_n});
  slot* objp = h.Sl(a_obj, 1, 1, {a_thatc});
  slot* op = h.Sl(a_objprep, 1, 1, {a_n});
  slot* pred = h.Sl(a_pred, 1, 1, {a_n});
  // The participle with an indirect object already on its right; only the en option minds this.
  phrase* withi = h.X(v, {}, {h.M(a_iobj, a_n, a)});
  struct {
    int opt;
    slot* s;
    phrase* p;
    int want;
  } cases[] = {
      {0, obj, v, 1},        {a_en, obj, v, 1}, {a_en, obj, withi, 0}, {0, obj, withi, 1}, {0, objp, v, 0},
      {a_en, op, withi, 0},  {0, op, withi, 1}, {0, pred, v, 0},
  };
  // Option en refuses obj and objprep once an iobj is present, while 0 accepts both. A slot that
  // takes only thatc, or a pred slot, is refused even without en.
  for (auto& c : cases) EXPECT_EQ(extobjslot(c.opt, c.s, c.p), c.want);
  // sat1isfill with en: an obj slot of another word is no candidate.
  slot* other = h.Sl(a_obj, 5, 1, {a_n});
  // The slot belongs to word 5 and the phrase's head is word 1, so en finds no gap; option 0 does
  // not compare the words and answers with this slot.
  phrase* f = h.X(v, {}, {}, h.SL({other}));
  slot* gap = nullptr;
  EXPECT_EQ(sat1isfill(a_en, f, &gap), 0);
  EXPECT_EQ(sat1isfill(0, f, &gap), 1);
  EXPECT_EQ(gap, other);
}

TEST(Satfillraise, TheOwnObjectGapIsNotRaised) {
  G2 h;
  phrase* f = h.W(2, L"comprado", L"comprar", a_verb, {a_ven});
  slot* obj = h.Sl(a_obj, 2, 1, {a_n});
  slot* subj = h.Sl(a_subj, 2, 0, {a_n, a_agent});
  f = h.X(f, {}, {}, h.SL({obj}));
  list* added = nullptr;
  double cost = 0.0;
  EXPECT_EQ(Satfillraise(h.g, f, &added, &cost), 1);
  // The obligatory obj counts as the one gap, so it neither blocks the answer nor shows up in
  // added.
  EXPECT_EQ(added, nullptr);
  // The agent subject goes up with the agent option alone.
  phrase* f2 = h.X(f, {}, {}, h.SL({subj, obj}));
  EXPECT_EQ(Satfillraise(h.g, f2, &added, &cost), 1);
  ASSERT_EQ(count(added), 1);
  EXPECT_EQ(sl(added, 0)->slotat, a_subj);
  // The slot was made with options n and agent; the raised one has agent alone, so a plain noun
  // cannot fill it higher up.
  EXPECT_EQ(count(sl(added, 0)->opts), 1);
  EXPECT_EQ(static_cast<slotopt*>(sl(added, 0)->opts->p)->optat, a_agent);
  // No gap at all; an obligatory slot no rule takes.
  phrase* f3 = h.X(f, {}, {}, h.SL({h.Sl(a_pred, 2, 1, {a_n})}));
  EXPECT_EQ(Satfillraise(h.g, f3, &added, &cost), 0);
  // One cost variable serves the three calls and must still be zero after them.
  EXPECT_EQ(cost, 0.0);
}

}  // namespace
}  // namespace qx::estest
