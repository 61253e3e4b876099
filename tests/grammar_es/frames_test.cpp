// Complement slot frames over the Spanish grammar's own option table: each
// named entry holds an option of its name, and each frame element reaches
// the options it means (shown by option name and part of speech of the
// filler), so a renumbered table cannot change a frame unseen.
#include <string>

#include "base/defopt.h"
#include "base/slotopt.h"
#include "morph/slotframe.h"
#include "tests/grammar_es/estest.h"

namespace qx::estest {
namespace {

TEST(EsFrames, EveryNamedEntryHoldsAnOptionOfItsName) {
  EsHandle h;
  sgh* g = h.g;
  bool named[kDefOpts] = {};
  for (const DefOptName& d : kDefOptNames) {
    named[d.index] = true;
    const slotopt* o = defopt(g, d.index);
    // The Spanish grammar leaves three entries empty.
    bool empty = d.index == dopt::comp_av || d.index == dopt::comp_nummeas || d.index == dopt::comp_na;
    if (empty) {
      EXPECT_EQ(o, nullptr) << N(d.name);
      continue;
    }
    ASSERT_NE(o, nullptr) << N(d.name);
    EXPECT_STREQ(atint_st(g, o->optat), d.opt) << N(d.name);
  }
  for (int i = 0; i < kDefOpts; ++i)
    if (!named[i]) EXPECT_EQ(defopt(g, i), nullptr) << "entry " << i << " is filled but has no name";
}

// "obj: n/noun na/adj ...": the slot, then each option's name and the part
// of speech its filler must have ("-" when the option names none).
std::string show(sgh* g, const slot* s) {
  if (!s) return "none";
  std::string r = N(atint_st(g, s->slotat)) + (s->oblig ? "!" : "") + ":";
  for (const list* l = s->opts; l; l = l->next) {
    auto* o = static_cast<const slotopt*>(l->p);
    uint32_t pos = o->fmask.w[0] & 15;
    r += " " + N(atint_st(g, o->optat)) + "/" + (pos ? N(atint_st(g, static_cast<int>(o->fval.w[0] & 15))) : "-");
  }
  return r;
}

TEST(EsFrames, ElementsReachTheOptionsTheyMean) {
  EsHandle h;
  sgh* g = h.g;
  const struct {
    int pos;
    cst text;
    const char* want;
  } rows[] = {
      {a_verb, L"(obj n)", "obj: n/noun na/adj nen/verb a/prep wh/verb"},
      {a_verb, L"(obj rflx ing it so finq)", "obj: rflx/noun ing/verb it/noun so/adv finq/verb"},
      {a_verb, L"(obj fin)", "obj: pinf/prep thatc/thatconj"},
      {a_verb, L"(subj n wh)", "subj: n/noun na/adj nen/verb wh/verb wh/verb wh/verb wh/verb wh/adv wh/adv wh/subconj"},
      {a_verb, L"(iobj)", "iobj: n/noun p/prep p/prep"},
      {a_verb, L"(iobj1 rflx)", "iobj!: rflx/noun"},
      {a_verb, L"(comp n fin so)", "comp: n/noun wh/verb thatc/thatconj fin/verb so/adv"},
      {a_verb, L"(pred1 a en)", "pred!: a/adj en/verb"},
      {a_verb, L"(auxcomp binf)", "auxcomp: binf/verb"},
      {a_verb, L"(comp lo)", "comp: lo/prep lo/noun lo/adv"},
      {a_verb, L"(comp meas bfin ena io ft qt prflx pinf pthatc)",
       "comp: meas/noun bfin/verb ena/verb io/noun ft/forto qt/- p/prep pinf/prep pthatc/prep"},
      {a_noun, L"(obj n)", "nobj: n/prep"},  // "de" and its object
      {a_noun, L"(comp fin)", "comp: thatc/thatconj fin/verb"},
      {a_adj, L"(obj n)", "aobj: n/noun"},
      {a_adv, L"(obj n)", "avobj: n/noun"},
      {a_prep, L"(objprep1)", "objprep!: n/noun na/adj nen/verb wh/verb wh/adv binf/verb"},
      {a_prep, L"(objprep a)", "objprep: a/adj en/verb ing/verb"},
  };
  for (auto& r : rows) {
    term* e = St_term(g, PR(g), SR(g), r.text);
    FrameMarks m = initmarks(g, r.pos, 0, L"x", nullptr);
    EXPECT_EQ(show(g, slotelem(g, car(e)->n, cdr(e), L"x", 3, &m)), r.want) << N(r.text);
  }
}

// The slots every reading of a part of speech opens.
TEST(EsFrames, CompletionReachesTheOptionsItMeans) {
  EsHandle h;
  sgh* g = h.g;
  const struct {
    int pos, modal;
    cst stem;
    const char* want;
  } rows[] = {
      {a_verb, 0, L"x", "subj: n/noun na/adj nen/verb wh/verb binf/verb"},
      {a_verb, 1, L"x", "subj: n/noun na/adj nen/verb wh/verb | auxcomp: binf/verb"},
      {a_prep, 0, L"x", "objprep!: n/noun na/adj nen/verb ing/verb wh/verb wh/adv binf/verb"},
      {a_subconj, 0, L"x", "sccomp!: bfin/verb en/verb ing/verb a/adj n/noun inf/infto binf/verb p/prep"},
      {a_subconj, 0, L"que", "sccomp!: bfin/verb en/verb ing/verb a/adj n/noun inf/infto binf/verb av/adv p/prep"},
      {a_subinf, 0, L"x", "subinfcomp!: inf/infto"},
  };
  for (auto& r : rows) {
    feaset f{};
    f.w[0] = static_cast<uint32_t>(r.pos);
    FrameMarks m = initmarks(g, r.pos, r.modal, r.stem, nullptr);
    std::string got;
    for (list* l = compframe(g, nullptr, r.stem, &f, 3, &m); l; l = l->next)
      got += (got.empty() ? "" : " | ") + show(g, static_cast<slot*>(l->p));
    EXPECT_EQ(got, r.want) << N(atint_st(g, r.pos)) << " " << N(r.stem);
  }
}

}  // namespace
}  // namespace qx::estest
