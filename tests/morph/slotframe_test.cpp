// Complement slot frames over the fixture's default option table, whose
// entries show their own numbers and leave the Spanish grammar's empty
// entries empty.
#include <initializer_list>

#include "base/atname.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/slotopt.h"
#include "base/tokrec.h"
#include "morph/slotframe.h"
#include "tests/morph/wptest.h"

namespace qx::wptest {

namespace {

// Entry 112 follows the Spanish "que" prepositions, a list of the Spanish
// grammar only.
#ifdef QX_SRC_ES
#define QUE112 " 112"
#else
// The other grammars get an empty literal rather than no macro, so an expected text such as "115
// 117" QUE112 still compiles by literal concatenation and ends at 117.
#define QUE112 ""
#endif

// The tests reach the slot code by two paths: element() turns one lexicon element into one slot,
// while frame() also runs the completion that adds the slots a reading leaves out.
class SlotFrame : public WpSession {
 protected:
  // The base SetUp comes first because the lines after it work on the session g. The three
  // features get distinct single bits, so a row can switch on one of them without the others.
  void SetUp() override {
    WpSession::SetUp();
    with_option_table();
    code(a_ven, 0, 0x10);
    code(a_pobjp, 0, 0x20);
    code(a_thansc, 0, 0x40);
    // This is the language behind all expectations that do not set their own. It decides arguments
    // too: under 21 the element (obj fin) shows 89[de], under 13 it shows 89[di].
    g->srclang = 21;
  }
  // The head of the list names the slot and the rest are its options. The marks are made anew for
  // each call and without a sense, so one element cannot influence the next. The 3 is the owner
  // number stored in the slot.
  std::string element(int p, cst stem, cst text) {
    term* e = T(text);
    FrameMarks m = initmarks(g, p, 0, stem, nullptr);
    return show(slotelem(g, car(e)->n, cdr(e), stem, 3, &m));
  }
  // The whole frame of a reading with these elements and features.
  std::string frame(int p, int modal, cst stem, cst elements, std::initializer_list<int> feas = {}) {
    // The text here is a run of elements without outer parentheses, such as "(subj n) (auxcomp
    // binf)", unlike the single list that element() reads.
    term* sense = St_lterm(g, PR(g), SR(g), elements);
    feaset f{};
    // The part of speech must go in before the features, since this plain assignment would wipe
    // out any bit Addffea had already set in the same word.
    f.w[0] = static_cast<uint32_t>(p);
    for (int a : feas) Addffea(g, &f, a);
    // One set of marks serves all elements of the reading and then the completion. That is how
    // compframe can know what slotelem met, for example that an object was given.
    FrameMarks m = initmarks(g, p, modal, stem, sense);
    list* slots = nullptr;
    list** tail = &slots;
    for (term* l = sense; l; l = cdr(l)) {
      if (!isslotatom(t_a(caar(l)))) continue;
      // A null result means no option of the element had a table entry, as with (comp av), and the
      // element then leaves no trace in the list. Appending through tail keeps the order of the
      // lexicon.
      if (slot* s = slotelem(g, caar(l)->n, cdar(l), stem, 3, &m)) {
        *tail = Mklist(PR(g), s, nullptr);
        tail = &(*tail)->next;
      }
    }
    std::string r;
    // The returned list must be used instead of slots, because completion can put a slot in front:
    // (obj n) of ver comes back with the subject first.
    for (list* l = compframe(g, slots, stem, &f, 3, &m); l; l = l->next)
      r += (r.empty() ? "" : " | ") + show(static_cast<slot*>(l->p));
    return r;
  }
};

TEST_F(SlotFrame, ElementsToSlots) {
  const struct {
    int pos;
    cst text;
    // The text is the slot name, a ! if the slot is marked so, then the entry numbers in order.
    // Brackets hold an entry's arguments and braces its semantic test, as in 87[de]{(st h)}.
    // Repeated numbers are kept: (comp para) gives 87[para] twice.
    const char* want;
  } rows[] = {
      {a_verb, L"(obj n)", "obj: 25 26 28 40 29"},
      {a_noun, L"(obj n)", "nobj: 54"},
      {a_adj, L"(obj n)", "aobj: 61"},
      {a_prep, L"(obj n)", "pobj: 64"},
      {a_adv, L"(obj n)", "avobj: 62"},
      {a_verb, L"(obj1 inf)", "obj!: 66"},
      {a_verb, L"(obj)", "obj: 25 26 28 40 29"},  // no options: n
      {a_verb, L"(obj na n)", "obj: 25 26 28 40 29"},  // entry 119 is empty
      {a_verb, L"(obj fin)", "obj: 89[de] 71"},
      {a_verb, L"(obj (finv x))", "obj: 89[de] 72[x] 71[x]"},
      {a_verb, L"(obj wh)", "obj: 75 76 30 79 80"},
      {a_verb, L"(obj rflx ing ger it so finq)", "obj: 39 34 35 36 37 32"},
      {a_verb, L"(subj wh v binf thatc fin it whsc)", "subj: 75 76 9 10 79 80 4 5 6 9 10 7 5 6 6 14 11"},
      {a_verb, L"(iobj)", "iobj: 42 47[a] 87[a]"},
      {a_verb, L"(iobj1 para rflx)", "iobj!: 47[para] 87[para] 46"},
      {a_verb, L"(comp para)", "comp: 87[para] 87[para]"},
      {a_verb, L"(comp n fin so)", "comp: 65 77 71 72 103"},
      {a_noun, L"(comp fin thatc finv)", "comp: 59 72 59 60 59"},
      {a_verb, L"(comp1 wh lo)", "comp!: 75 76 78 79 80 99 101 100"},
      {a_verb, L"(pred)", "pred: 49 50 68 52 67 66 71 75 76 78 79 80 51 100 81"},
      {a_verb, L"(pred1 a en)", "pred!: 50 52"},
      {a_verb, L"(comp a)", "comp: 85"},
      {a_verb, L"(auxcomp binf)", "auxcomp: 48"},
      {a_verb, L"(p de)", "comp: 87[de]"},
      {a_noun, L"(p1 de)", "nobj!: 87[de]"},
      {a_adv, L"(p)", "avobj: 87"},
      {a_verb, L"(pt)", "comp: 98"},
      {a_verb, L"(pt1 up)", "comp!: 98[up]"},
      {a_verb, L"(ppt arriba)", "comp: 87[ppt]"},
      {a_verb, L"(lo)", "comp: 99 101 100"},
      {a_adv, L"(lo)", "avobj: 99 101 100"},
      {a_det, L"(lo1)", "lo!: 99 101 100"},
      {a_noun, L"(nid1)", "nid!: 63"},
      {a_noun, L"(nid)", "nid: 63"},
      {a_prep, L"(objprep1)", "objprep!: 106 108 109 111 115 117"},
      {a_prep, L"(objprep a)", "objprep: 85 69 68"},
      {a_subconj, L"(sccomp)", "sccomp!: 64"},
      {a_verb, L"(thatcomp thatc)", "thatcomp!: 71"},
      {a_verb, L"(comp (sc que))", "comp: 81"},  // sc keeps the entry itself
      {a_verb, L"(comp (p de (st h)))", "comp: 87[de]{(st h)}"},
      {a_verb, L"(comp (p de (st h) (st anim)))", "comp: 87[de]{(| (st h) (st anim))}"},
      {a_verb, L"(comp (p de ((x) (y) (z))))", "comp: 87[de]{(ph (z) ((y) (x)))}"},
      {a_verb, L"(comp (n 2 de))", "comp: 65[2,de] 77[2,de]"},
      {a_verb, L"(comp notfnd)", "comp: 87[notfnd]"},  // an atom without a row
      {a_verb, L"(comp meas nummeas bfin ena io ft prop qt prflx pinf pinfd pthatc)",
       "comp: 104 82 70 84 83 66 71 83 102 88 89 90 91"},  // 105 is empty
      {a_verb, L"(comp it)", "none"},
      {a_verb, L"(comp av)", "none"},  // entry 86 is empty
      {a_verb, L"(comp v nmeas ger)", "none"},
      {a_verb, L"(comp 3)", "none"},
      {a_verb, L"(comp ((n)))", "none"},
  };
  for (auto& r : rows) EXPECT_EQ(element(r.pos, L"x", r.text), r.want) << N(r.text);
}

TEST_F(SlotFrame, QuestionAndPrepositionStems) {
  // A question mark as last punctuation appends entry 78 to the options of n; the same element
  // without it stops at 29.
  g->chart.lastpunct = stok::qmark;
  EXPECT_EQ(element(a_verb, L"x", L"(obj n)"), "obj: 25 26 28 40 29 78");
  // The mark is put back so that the preposition cases do not depend on the question case.
  g->chart.lastpunct = stok::dot;
  EXPECT_EQ(element(a_prep, L"de", L"(objprep)"), "objprep: 106 108 109 111 115 117" QUE112);
  EXPECT_EQ(element(a_prep, L"sobre", L"(objprep)"), "objprep: 106 108 109 111 115 117");
}

TEST_F(SlotFrame, SlotRecordFields) {
  // Restarting the numbering makes the two serials exactly 1 and 2, whatever slots were made
  // before.
  clear_slotno(g);
  term* e = T(L"(obj1 n)");
  FrameMarks m = initmarks(g, a_verb, 0, L"ver", nullptr);
  slot* a = slotelem(g, car(e)->n, cdr(e), L"ver", 4, &m);
  slot* b = slotelem(g, car(e)->n, cdr(e), L"ver", 4, &m);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->serial, 1);
  EXPECT_EQ(b->serial, 2);
  EXPECT_EQ(a->owner, 4);
  EXPECT_EQ(a->datum, nullptr);
  EXPECT_EQ(a->ftest, nullptr);
  // Two objects went through the same marks, yet the value is 1: it is a flag and not a count.
  EXPECT_EQ(m.objgiven, 1);
  EXPECT_EQ(m.subjgiven, 0);
}

// Completion depends on what is already there. A missing subject of ver becomes 0 1 2 12 5, while
// a given (subj n) has no 5. With a_ven, entry 24 joins the subject beside (obj n) but not beside
// (comp n). A modal gets auxcomp 48 unless an object is given.
TEST_F(SlotFrame, FrameCompletion) {
  const struct {
    int pos, modal;
    cst stem, elements;
    std::initializer_list<int> feas;
    const char* want;
  } rows[] = {
      {a_verb, 0, L"ver", L"", {}, "subj: 0 1 2 12 5"},
      {a_verb, 0, L"be", L"", {}, "subj: 16 17 18 19"},
      {a_verb, 0, L"ser", L"(auxcomp1 binf) (subj n)", {}, "auxcomp!: 48 | subj: 16 17 18 19"},
      {a_verb, 0, L"ser", L"(subj n) (auxcomp binf)", {}, "subj: 16 17 18 19 | auxcomp: 48"},
      {a_verb, 0, L"ver", L"(subj n)", {}, "subj: 0 1 2 12"},
      {a_verb, 0, L"ver", L"v sg (obj n)", {a_ven}, "subj: 0 1 2 12 5 24 | obj: 25 26 28 40 29"},
      {a_verb, 0, L"ver", L"(obj n)", {}, "subj: 0 1 2 12 5 | obj: 25 26 28 40 29"},
      {a_verb, 0, L"ver", L"(comp n)", {a_ven}, "subj: 0 1 2 12 5 | comp: 65 77"},
      {a_verb, 1, L"poder", L"", {}, "subj: 20 21 22 19 | auxcomp: 48"},
      {a_verb, 1, L"poder", L"(obj n)", {}, "subj: 20 21 22 19 | obj: 25 26 28 40 29"},
      {a_prep, 0, L"de", L"", {}, "objprep!: 106 108 109 110 111 115 117" QUE112},
      {a_prep, 0, L"sobre", L"(obj n)", {a_pobjp}, "objprep!: 106 108 109 110 111 115 118 117"},
      {a_prep, 0, L"de", L"(objprep n)", {}, "objprep: 106 108 109 111 115 117" QUE112},
      {a_subconj, 0, L"que", L"", {}, "sccomp!: 120 121 122 123 124 125 126 128 127"},
      {a_subconj, 0, L"si", L"", {a_thansc}, "sccomp!: 120 121 122 123 124 125 126 127 77"},
      {a_subconj, 0, L"si", L"(sccomp fin)", {}, "sccomp!: 59"},
      {a_subinf, 0, L"para", L"", {}, "subinfcomp!: 129"},
      {a_noun, 0, L"casa", L"", {}, ""},
      {a_adj, 0, L"capaz", L"(obj n)", {}, "aobj: 61"},
      {a_verb, 0, L"ver", L"(comp av)", {}, "subj: 0 1 2 12 5"},  // the empty entry makes no slot
  };
  for (auto& r : rows)
    EXPECT_EQ(frame(r.pos, r.modal, r.stem, r.elements, r.feas), r.want) << N(r.stem) << " " << N(r.elements);
}

// What changes with the source language code.
TEST_F(SlotFrame, SourceLanguages) {
  // Under 5 the noun object lacks entry 40, and under 1 a finite one starts with 67. In the row
  // for 7, \xe0 is the Latin-1 byte of à, and the bracket after it ends the hex escape.
  const struct {
    int lang, pos;
    cst stem, text;
    const char* want;
  } elements[] = {
      {13, a_verb, L"x", L"(subj v)", "subj: 4 5 15[di] 6 9 10 7"},
      {13, a_verb, L"x", L"(obj fin)", "obj: 89[di] 71"},
      {1, a_verb, L"x", L"(obj fin)", "obj: 67 89[de] 71"},
      {7, a_verb, L"x", L"(iobj)", "iobj: 42 87[\xe0] 87[\xe0]"},
      {5, a_verb, L"x", L"(obj n)", "obj: 25 26 28 29"},
      {5, a_prep, L"de", L"(objprep)", "objprep: 106 108 109 111 115 117"},
      {13, a_prep, L"di", L"(objprep)", "objprep: 106 108 109 111 115 117 114"},
  };
  for (auto& r : elements) {
    g->srclang = r.lang;
    EXPECT_EQ(element(r.pos, r.stem, r.text), r.want) << r.lang << " " << N(r.text);
  }
  // Set again explicitly, so the frames below do not rely on which row came last in the table.
  g->srclang = 13;
  // The completed frame has 114 before 117, while the plain objprep element of the same stem has
  // it after 117.
  EXPECT_EQ(frame(a_prep, 0, L"di", L""), "objprep!: 106 108 109 110 111 115 114 117");
  EXPECT_EQ(frame(a_subconj, 0, L"che", L""), "sccomp!: 120 121 122 123 124 125 126 128 127");
  g->srclang = 5;
  EXPECT_EQ(frame(a_prep, 0, L"de", L""), "objprep!: 106 108 109 110 111 115 117");
}

// Without any option table (a grammar that fills nothing) no slot is made.
TEST_F(SlotFrame, EmptyTableMakesNoSlots) {
  // The entries are cleared after SetUp has filled them, so the table is the one thing that
  // differs from the other frames. The empty result shows that even the default subject needs
  // entries.
  for (int i = 0; i < kDefOpts; ++i) g->gtabs->defopts[i] = nullptr;
  EXPECT_EQ(frame(a_verb, 0, L"ver", L"(obj n) (p de)"), "");
}

}  // namespace

}  // namespace qx::wptest
