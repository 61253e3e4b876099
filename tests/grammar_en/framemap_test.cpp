// The English slot frames: which default options each complement option of
// a sense brings in (prepositional complements, clauses and infinitives
// among them), and the slots a frame gets by part of speech.
#include <cstring>
#include <initializer_list>

#include "base/sexpr.h"
#include "base/slotopt.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "morph/slotframe.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {
namespace {

// Prints slots as text so that a row can state a whole frame in one string. Options appear as
// their numbers in the default table, so the expected strings follow that table: renumbering its
// entries changes them even when the frames stay the same.
class Frames : public testing::Test {
 protected:
  EnHandle h;
  // Must stay after h: members are initialised in the order they are declared, and this one reads
  // h.
  sgh* g = h.g;
  // The default entry an option is, or a copy of (with its words).
  std::string entry(const slotopt* o) {
    // Identity is tried over the whole table first, so an option taken straight from it gets its
    // own number even if a lower entry has equal leading fields.
    for (int i = 0; i < kDefOpts; ++i)
      if (defopt(g, i) == o) return std::to_string(i);
    for (int i = 0; i < kDefOpts; ++i) {
      const slotopt* d = defopt(g, i);
      // A copy is matched on the raw bytes in front of preps, so its word list and whatever
      // follows may differ. The lowest matching entry wins, and empty entries are skipped.
      if (d && !std::memcmp(d, o, offsetof(slotopt, preps))) {
        std::string s = std::to_string(i);
        // Only the first word of the list is printed, and only if the list is not the default's
        // own: (comp (p to)) gives 83[to].
        if (o->preps && o->preps != d->preps) s += "[" + N(o->preps->s) + "]";
        return s;
      }
    }
    // An option that matches no entry still prints, so the row fails with a visible mark in its
    // string.
    return "?";
  }
  // An exclamation mark after the name stands for an obligatory slot: (obj1 inf) on a verb prints
  // as "obj!: 62".
  std::string show(const slot* s) {
    if (!s) return "none";
    std::string r = N(atint_st(g, s->slotat)) + (s->oblig ? "!" : "") + ":";
    for (const list* l = s->opts; l; l = l->next) r += " " + entry(static_cast<const slotopt*>(l->p));
    return r;
  }
  // Builds one slot in isolation. The marks are new for each call and made without a sense, so
  // nothing carries over from another element.
  std::string element(int pos, cst stem, cst text) {
    term* e = St_term(g, PR(g), SR(g), text);
    FrameMarks m = initmarks(g, pos, 0, stem, nullptr);
    return show(slotelem(g, car(e)->n, cdr(e), stem, 3, &m));
  }
  // The whole frame of a reading with these elements and features.
  std::string frame(int pos, int modal, cst stem, cst elements, std::initializer_list<int> feas = {}) {
    // The text may hold several elements side by side, as in "(subj n) (obj fin)", and the result
    // is walked as a list of them.
    term* sense = St_lterm(g, PR(g), SR(g), elements);
    feaset f = h.F(pos, feas);
    // One set of marks serves the whole reading: each slotelem call and then compframe get this
    // same object, so it must not be made anew inside the loop.
    FrameMarks m = initmarks(g, pos, modal, stem, sense);
    list* slots = nullptr;
    list** tail = &slots;
    for (term* l = sense; l; l = cdr(l)) {
      // Only elements headed by a slot atom are passed on; anything else in the sense is stepped
      // over.
      if (!isslotatom(t_a(caar(l)))) continue;
      if (slot* s = slotelem(g, caar(l)->n, cdar(l), stem, 3, &m)) {
        *tail = Mklist(PR(g), s, nullptr);
        // Appending at the tail hands the slots to compframe in the order of the text.
        tail = &(*tail)->next;
      }
    }
    std::string r;
    for (list* l = compframe(g, slots, stem, &f, 3, &m); l; l = l->next)
      r += (r.empty() ? "" : " | ") + show(static_cast<slot*>(l->p));
    // An empty frame gives the empty string, which is what the noun "dog" expects.
    return r;
  }
};

// The part of speech decides the slot as well as the options: obj comes out as obj, nobj, aobj or
// avobj, and thatc is entry 67 for a verb but 55 for a noun or an adjective. A final 1 on the
// element makes the slot obligatory.
TEST_F(Frames, ElementsToSlots) {
  const struct {
    int pos;
    cst text;
    const char* want;
  } rows[] = {
      {a_verb, L"(obj n)", "obj: 24 25 27"},
      {a_verb, L"(obj)", "obj: 24 25 27"},
      {a_verb, L"(obj1 inf)", "obj!: 62"},
      {a_verb, L"(obj fin)", "obj: 67 68"},  // that-clause or bare: I think (that) he left
      {a_verb, L"(obj thatc)", "obj: 67"},
      {a_verb, L"(obj wh)", "obj: 71 28 75 76"},
      {a_verb, L"(obj finq)", "obj: 30"},
      {a_verb, L"(obj ing ger)", "obj: 32 33"},
      {a_verb, L"(obj it so rflx)", "obj: 34 35 37"},
      {a_verb, L"(obj qt)", "obj: 39 98"},
      {a_verb, L"(iobj)", "iobj: 40"},  // a bare noun phrase: give him a book
      {a_verb, L"(iobj rflx)", "iobj: 43"},
      {a_verb, L"(comp (p to))", "comp: 83[to]"},
      {a_verb, L"(comp with)", "comp: 83[with]"},  // an atom of no option is its preposition
      {a_verb, L"(comp inf ing en binf)", "comp: 62 64 65 63"},
      {a_verb, L"(comp fin wh)", "comp: 67 68 71 74 75 76"},
      {a_verb, L"(comp io)", "comp: 80"},
      {a_verb, L"(pt up)", "comp: 93[up] 94[up]"},
      {a_verb, L"(p1 about)", "comp!: 83[about]"},
      {a_verb, L"(lo)", "comp: 95 97 96"},
      {a_verb, L"(pred)", "pred: 46 47 50 49 63 62 67 71 74 75 76 48 96 77"},
      {a_verb, L"(auxcomp binf)", "auxcomp: 45"},
      {a_verb, L"(auxcomp1 en ing)", "auxcomp!: 65 64"},
      {a_verb, L"(subj v)", "subj: 4 6 3 8 9 7"},
      {a_verb, L"(subj it)", "subj: 13"},
      {a_noun, L"(obj n)", "nobj: 51"},
      {a_noun, L"(obj inf thatc)", "nobj: 62 55"},
      {a_noun, L"(nid1)", "nid!: 59"},
      {a_adj, L"(obj n)", "aobj: 57"},
      {a_adj, L"(obj inf thatc (p of))", "aobj: 62 55 83[of]"},
      {a_adv, L"(obj n)", "avobj: 58"},
      {a_prep, L"(objprep n a)", "objprep: 102 104 107 110 81 65 64"},
      {a_subconj, L"(sccomp sc)", "sccomp!: 77"},
  };
  for (const auto& r : rows) EXPECT_EQ(element(r.pos, L"take", r.text), r.want) << N(r.text);
}

TEST_F(Frames, AQuestionAddsTheFrontedObject) {
  // Has to be set before the slot is built. The same (obj n) gives 24 25 27 without it and gains
  // 74 at the end with it.
  g->chart.lastpunct = stok::qmark;
  EXPECT_EQ(element(a_verb, L"see", L"(obj n)"), "obj: 24 25 27 74");
}

// Shows what compframe adds to the written elements. A verb without a subj element gets a subject,
// and a modal also gets auxcomp. Single features extend a list: a_ven adds 23 to the subject,
// a_pobjp adds 113 and a_thansc adds 73.
TEST_F(Frames, CompletionByPartOfSpeech) {
  const struct {
    int pos, modal;
    cst stem, elements;
    std::initializer_list<int> feas;
    const char* want;
  } rows[] = {
      {a_verb, 0, L"sleep", L"", {}, "subj: 0 1 12 3"},
      {a_verb, 0, L"be", L"(pred)", {}, "subj: 15 16 18 | pred: 46 47 50 49 63 62 67 71 74 75 76 48 96 77"},
      {a_verb, 0, L"have", L"(auxcomp en)", {}, "subj: 15 16 18 | auxcomp: 65"},
      {a_verb, 0, L"see", L"(obj n)", {a_ven}, "subj: 0 1 12 3 23 | obj: 24 25 27"},
      {a_verb, 0, L"say", L"(subj n) (obj fin)", {}, "subj: 0 1 12 | obj: 67 68"},
      {a_verb, 1, L"can", L"", {}, "subj: 19 20 22 18 | auxcomp: 45"},
      {a_prep, 0, L"in", L"", {}, "objprep!: 102 104 106 107 110 111"},
      {a_prep, 0, L"from", L"", {a_pobjp}, "objprep!: 102 104 106 107 110 111 113"},
      {a_subconj, 0, L"because", L"", {}, "sccomp!: 114 115 116 117 122 118 119 121"},
      {a_subconj, 0, L"than", L"", {a_thansc}, "sccomp!: 114 115 116 117 122 118 119 121 73"},
      {a_subinf, 0, L"so as", L"", {}, "subinfcomp!: 123"},
      {a_noun, 0, L"dog", L"", {}, ""},
  };
  for (const auto& r : rows)
    EXPECT_EQ(frame(r.pos, r.modal, r.stem, r.elements, r.feas), r.want) << N(r.stem) << " " << N(r.elements);
}

// No row of the English choice points at an entry the table leaves empty.
TEST_F(Frames, EveryChosenEntryIsAnOption) {
  const FrameMap* fm = gramtabs(g)->framemap;
  ASSERT_NE(fm, nullptr);
  int rows = 0;
  // A row with a negative optat ends the table, and a negative index ends a row early. The bound
  // on i is tested first, so a full row needs no end mark.
  for (const FrameSel* r = fm->sels; r->optat >= 0; ++r, ++rows)
    for (int i = 0; i < kFrameIdx && r->idx[i] >= 0; ++i)
      EXPECT_NE(defopt(g, r->idx[i]), nullptr) << "row " << rows << " entry " << r->idx[i];
  // Without this an empty table would pass, since the loop above would check nothing.
  EXPECT_GT(rows, 0);
  EXPECT_NE(defopt(g, fm->prep), nullptr);
  EXPECT_NE(defopt(g, fm->agent), nullptr);
  // These lists carry no length; a negative number ends each one.
  for (const int* l : {fm->subj, fm->auxsubj, fm->modalsubj, fm->modalaux, fm->objprep, fm->pobjp, fm->sccomp,
                       fm->thansc, fm->subinfcomp})
    for (; *l >= 0; ++l) EXPECT_NE(defopt(g, *l), nullptr) << *l;
}

}  // namespace
}  // namespace qx::entest
