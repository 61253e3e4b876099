// Finite verbs in an English-to-Spanish session: a target tree as transfer
// leaves it (a subject and its verb sharing the Person and Number pairs,
// the verb with its tense, mood and form) is inflected through the shared
// walk into a verb that agrees with its subject.
#ifdef QX_SRC_EN
#include <gtest/gtest.h>

#include <string>

#include "base/atname.h"
#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/term.h"
#include "gentest.h"
#include "session/qx.h"
#include "transfer/tfatoms.h"
#include "transfer/tfeas.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"

namespace qx {
namespace {

using qx::test::utf8;

struct Clause {
  cst subj;
  int person;  // atom, or -1 for the familiar second person
  int number;
  cst verb;
  int tense, mood, infl;  // atoms, -1 none
  const char* want;       // subject and verb, UTF-8
  int clitics = 0;        // pronouns joined after the verb
};

TEST(Agreement, FiniteVerbsAgreeWithTheirSubjects) {
  sgh* g = static_cast<sgh*>(qxBeginTranslation(nullptr));
  ASSERT_NE(g, nullptr);
  const int N = -1;
  const Clause kCases[] = {
      {L"yo", a_pers1, a_sg, L"tener", a_vpres, a_vind, a_vfin, "yo tengo"},
      {L"nosotros", a_pers1, a_pl, L"cantar", a_vpres, a_vind, a_vfin, "nosotros cantamos"},
      {L"tú", a_pers2, a_sg, L"hablar", a_vpast, a_vind, a_vfin, "tú hablaste"},
      {L"tú", N, a_sg, L"vivir", a_vfut, a_vind, a_vfin, "tú vivirás"},
      {L"él", a_pers3, a_sg, L"ser", a_vimperf, a_vind, a_vfin, "él era"},
      {L"ellos", a_pers3, a_pl, L"ir", a_vfut, a_vind, a_vfin, "ellos irán"},
      {L"ellos", a_pers3, a_pl, L"decir", a_vcond, a_vind, a_vfin, "ellos dirían"},
      {L"niño", a_pers3, a_sg, L"pedir", a_vpres, a_vind, a_vfin, "niño pide"},
      {L"niño", a_pers3, a_pl, L"pedir", a_vpres, a_vind, a_vfin, "niños piden"},
      {L"niño", a_pers3, a_pl, L"venir", a_vpast, a_vind, a_vfin, "niños vinieron"},
      {L"niño", a_pers3, a_sg, L"pensar", a_vpres, a_vsbjnc, N, "niño piense"},
      {L"niño", a_pers3, a_pl, L"tener", a_vimperf, a_vsbjnc, N, "niños tuvieran"},
      // Commands: tú and vosotros have forms of their own, usted takes
      // the subjunctive.
      {L"tú", a_pers2, a_sg, L"cantar", N, a_vimpr, N, "tú canta"},
      {L"tú", N, a_sg, L"tener", N, a_vimpr, N, "tú ten"},
      {L"vosotros", a_pers2, a_pl, L"venir", N, a_vimpr, N, "vosotros venid"},
      {L"usted", a_pers3, a_sg, L"decir", N, a_vimpr, N, "usted diga"},
      // With pronouns joined after it the verb keeps its stress: cámbie(le),
      // cantándo(lo), dár(melo); a finite verb takes none after it.
      {L"usted", a_pers3, a_sg, L"cambiar", N, a_vimpr, N, "usted cámbie", 1},
      {L"él", a_pers3, a_sg, L"cantar", N, a_vind, a_ving, "él cantándo", 1},
      {L"él", a_pers3, a_sg, L"dar", N, N, a_vinf, "él dár", 2},
      {L"él", a_pers3, a_sg, L"dar", N, N, a_vinf, "él dar", 1},
      {L"él", a_pers3, a_sg, L"cantar", a_vpres, a_vind, a_vfin, "él canta", 1},
      // A participle without tense or mood (the adjective of "the lost dog").
      {L"él", a_pers3, a_sg, L"perder", N, N, a_ven, "él perdido"},
      // The bare infinitive of the English reading, a present tense beside it.
      {L"él", a_pers3, a_sg, L"vender", a_vpres, a_vind, a_binf, "él vender"},
  };
  auto A = [&](int a) { return a < 0 ? nullptr : A_t(PR(g), a); };
  auto node = [&](int pos, cst word, term* feas) {
    auto* n = rnew<tnode>(PR(g));
    n->position = pos;
    n->slot = a_top;
    n->sense = emptyst();
    n->term = S_t(PR(g), SR(g), word);
    n->daughters = Mklist(PR(g), n, nullptr);
    n->features = feas;
    return n;
  };
  auto text = [](tnode* n) {
    std::string s;
    for (cst p = t_s(n->term); p && *p; ++p) s.push_back(static_cast<char>(*p));
    return utf8(s);
  };
  for (const Clause& c : kCases) {
    term* person = create_fea(g, tf_Person, A(c.person));
    term* number = create_fea(g, tf_Number, A(c.number));
    term* shared = Cons(PR(g), person, Cons(PR(g), number, nullptr));
    if (c.person < 0) shared = Cons(PR(g), create_fea(g, tf_Formality, A(tf_familiar)), shared);
    bool pron = c.subj[0] != L'n';
    term* sf = Cons(PR(g), create_fea(g, tf_POS, A(a_noun)), shared);
    if (pron) sf = Cons(PR(g), create_fea(g, tf_NType, A(a_pron)), Cons(PR(g), create_fea(g, tf_Case, A(a_nom)), sf));
    term* vf = Cons(PR(g), create_fea(g, tf_POS, A(a_verb)), shared);
    for (auto [attr, v] : {std::pair{tf_Tense, c.tense}, {tf_Mood, c.mood}, {tf_VInfl, c.infl}})
      if (v >= 0) vf = Cons(PR(g), create_fea(g, attr, A(v)), vf);
    if (c.clitics) vf = Cons(PR(g), create_fea(g, tf_Clitic, Int_t(PR(g), c.clitics)), vf);
    tnode* subj = node(1, c.subj, sf);
    tnode* verb = node(2, c.verb, vf);
    list* surface = Mklist(PR(g), subj, Mklist(PR(g), verb, nullptr));
    verb->daughters = surface;
    subj->mother = verb;
    inflection(g, Mklist(PR(g), verb, nullptr), surface);
    EXPECT_EQ(text(subj) + " " + text(verb), c.want) << utf8(std::string(c.verb, c.verb + std::wcslen(c.verb)));
  }
  qxEndTranslation(g);
}

}  // namespace
}  // namespace qx
#endif  // QX_SRC_EN
