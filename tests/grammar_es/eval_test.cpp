// Phrase and parse evaluation: the cost deltas of a filler in its slot and
// of a complete parse as a sentence, the 1000 of a parse that is none,
// the markup-tag bonuses, the indirect-object adjustment, and the same
// parse for the same sentence twice in one session.
#include "tests/grammar_es/g2fixture.h"

#include <clocale>
#include <string>
#include <vector>

#include "base/sgflags.h"
#include "session/qx.h"

namespace qx::estest {
namespace {

double topdelta(G2& h, phrase* p) {
  double before = p->cost;
  int r = topeval(h.g, p);
  EXPECT_EQ(r, 1);
  return p->cost - before;
}

struct TopCase {
  const char* name;
  cst cite;
  std::initializer_list<int> feas;
  bool oblig;   // an unfilled obligatory object
  double delta;
};

// A verb parse of one word: 0 when it is a sentence, 1000 when it is not.
TEST(Topeval, ThousandForAParseThatIsNoSentence) {
  const TopCase cases[] = {
      {"finite, complete", L"comprar", {a_vfin, a_vind, a_vpers3, a_vsg, a_vpast}, false, 0.0},
      {"unfilled obligatory slot", L"comprar", {a_vfin, a_vind, a_vpers3, a_vsg, a_vpast}, true, 1000.0},
      {"third person subjunctive", L"comprar", {a_vfin, a_vsbjnc, a_vpers3, a_vsg, a_vpres}, false, 1000.0},
      {"third person imperative reading", L"comprar", {a_vfin, a_vsbjnc, a_vpers3, a_vsg, a_vimpr3sg}, false, 0.0},
      {"first person subjunctive", L"comprar", {a_vfin, a_vsbjnc, a_vpers1, a_vsg, a_vpres}, false, 0.0},
      {"crear escapes both", L"crear", {a_vfin, a_vsbjnc, a_vpers3, a_vsg}, true, 0.0},
  };
  for (const TopCase& c : cases) {
    G2 h;
    h.lastpunct(stok::dot);
    phrase* v = h.W(1, L"x", c.cite, a_verb, c.feas);
    if (c.oblig) v = h.X(v, {}, {}, h.SL({h.Sl(a_obj, 1, 1, {a_n})}));
    EXPECT_DOUBLE_EQ(topdelta(h, v), c.delta) << c.name;
  }
}

TEST(Topeval, ModalWithAClimbedObjectIsAnException) {
  G2 h;
  h.lastpunct(stok::dot);
  phrase* lo = h.W(1, L"lo", L"lo", a_noun, {a_pron, a_acc});
  phrase* ver = h.W(3, L"ver", L"ver", a_verb, {a_vinf});
  phrase* puede = h.W(2, L"pueda", L"poder", a_verb, {a_vfin, a_vsbjnc, a_vpers3, a_vsg});
  phrase* p = h.X(puede, {h.M(a_obj, a_n, lo)}, {h.M(a_auxcomp, a_binf, ver)});
  // Without the object the subjunctive main verb costs 1000 (plus the
  // rule of an open-object infinitive under an auxiliary: none here).
  phrase* bare = h.X(puede, {}, {h.M(a_auxcomp, a_binf, ver)});
  EXPECT_DOUBLE_EQ(topdelta(h, p), 0.0);
  EXPECT_DOUBLE_EQ(topdelta(h, bare), 1000.0);
}

// A vocative before a comma with an infinitive object accepts at once:
// no final step, so no 1000 for the open slot.
// "hace dos a\u00f1os que vive aqu\u00ed": a relative "que" after a preposition
// phrase of its own clause is no subject, and the parse is rejected;
// opening the clause it may be one.
TEST(Topeval, RelativeQueAfterAPrepositionPhraseIsNoSubject) {
  for (bool after : {true, false}) {
    G2 h;
    h.lastpunct(stok::dot);
    int q = after ? 3 : 1;
    phrase* hace = h.W(after ? 1 : 3, L"hace", L"hace", a_prep);
    phrase* anos = h.W(2, L"a\u00f1os", L"a\u00f1o", a_noun, {a_cn, a_pl});
    phrase* pp = h.X(hace, {}, {h.M(a_objprep, a_n, anos)});
    phrase* que = h.W(q, L"que", L"que", a_noun, {a_pron, a_relnp});
    phrase* vive = h.W(4, L"vive", L"vivir", a_verb, {a_vfin, a_vind, a_vpers3, a_vsg, a_vpres});
    phrase* p = after ? h.X(vive, {h.M(a_vprep, a_p, pp), h.M(a_subj, a_n, que)}, {})
                      : h.X(vive, {h.M(a_subj, a_n, que)}, {});
    if (after)
      EXPECT_EQ(topeval(h.g, p), 0) << "rejected";
    else
      EXPECT_DOUBLE_EQ(topdelta(h, p), 0.0) << "a sentence";
  }
}

TEST(Topeval, EarlyAcceptSkipsTheFinalStep) {
  G2 h;
  h.words(3);
  h.lastpunct(stok::dot);
  phrase* juan = h.W(1, L"Juan", L"Juan", a_noun, {a_propn, a_sg});
  h.after(1, stok::comma);
  phrase* v = h.W(2, L"quiere", L"querer", a_verb, {a_vfin, a_vind, a_vpers3, a_vsg, a_vpres});
  phrase* comer = h.W(3, L"comer", L"comer", a_verb, {a_vinf});
  phrase* p = h.X(v, {h.M(a_vvoc, a_n, juan)}, {h.M(a_obj, a_binf, comer)}, h.SL({h.Sl(a_iobj, 2, 1, {a_n})}));
  EXPECT_DOUBLE_EQ(topdelta(h, p), 0.0);
}

struct NounTop {
  const wchar_t* tag;
  int nwords;
  double delta;
};

TEST(Topeval, NounParseInsideANounTag) {
  const NounTop cases[] = {
      {L"title", 1, -1.2}, {L"title", 4, -0.6}, {L"li", 7, 0.0}, {L"title", 8, 0.5},
      {nullptr, 1, 0.5},   {L"p", 1, 0.5},
  };
  for (const NounTop& c : cases) {
    G2 h;
    h.words(c.nwords);
    h.lastpunct(stok::dot);
    h.segtag(c.tag);
    phrase* n = h.W(1, L"casa", L"casa", a_noun, {a_cn, a_sg});
    EXPECT_NEAR(topdelta(h, n), c.delta, 1e-12) << (c.tag ? N(c.tag) : "no tag") << " " << c.nwords;
  }
}

// "Trabajo para una empresa.": a bare noun whose word is also a finite verb
// is no sentence with a full stop (3 more than the 0.5 of a noun top); with
// an article, or as a heading without the stop, it may be one.
TEST(Topeval, BareNounThatIsAlsoAVerb) {
  struct Case {
    bool det, verb;
    int punct;
    double delta;
  };
  const Case cases[] = {
      {false, true, stok::dot, 3.5}, {true, true, stok::dot, 0.5}, {false, false, stok::dot, 0.5},
      {false, true, 0, 0.5},
  };
  for (const Case& c : cases) {
    G2 h;
    h.words(3);
    h.lastpunct(c.punct);
    int w = c.det ? 2 : 1;
    phrase* n = h.W(w, L"trabajo", L"trabajo", a_noun, {a_cn, a_sg});
    if (c.verb) h.W(w, L"trabajo", L"trabajar", a_verb, {a_vfin, a_vind, a_vpers1, a_vsg, a_vpres});
    if (c.det) n = h.X(n, {h.M(a_ndet, a_dt, h.W(1, L"el", L"el", a_det, {a_def}))}, {});
    EXPECT_NEAR(topdelta(h, n), c.delta, 1e-12) << c.det << c.verb << c.punct;
  }
}

TEST(Topeval, OtherPartsOfSpeech) {
  struct {
    int pos;
    int lastpunct;
    double delta;
  } cases[] = {
      {a_adv, stok::dot, 2.0}, {a_thatconj, stok::dot, 2.0}, {a_thatconj, stok::exmark, 1.0},
      {a_subconj, stok::dot, 2.0}, {a_adj, stok::dot, 2.0},
  };
  for (auto& c : cases) {
    G2 h;
    h.lastpunct(c.lastpunct);
    phrase* p = h.W(1, L"x", L"x", c.pos, {});
    EXPECT_DOUBLE_EQ(topdelta(h, p), c.delta) << c.pos;
  }
}

TEST(Topeval, QuestionMarksTheVerb) {
  G2 h;
  h.lastpunct(stok::qmark);
  phrase* v = h.W(1, L"x", L"comprar", a_verb, {a_vfin, a_vind, a_vpers3, a_vsg});
  topdelta(h, v);
  EXPECT_TRUE(h.has(v->fea, a_q));
}

TEST(Chkvimpr, ImperativeCoordinationLosesSubjunctiveAndParticiple) {
  G2 h;
  h.lastpunct(stok::dot);
  phrase* l = h.W(1, L"ven", L"venir", a_verb, {a_vimpr2sg, a_vsbjnc, a_ven});
  phrase* r = h.W(3, L"come", L"comer", a_verb, {a_vimpr2sg, a_vsbjnc, a_ven});
  phrase* y = h.X(h.W(2, L"y", L"y", a_verb, {a_cord, a_vimpr2sg, a_vsbjnc}), {h.M(a_lconj, a_nop, l)},
                  {h.M(a_rconj, a_nop, r)});
  chkvimpr(h.g, nullptr, y);
  mod* lm = static_cast<mod*>(y->lmods->p);
  mod* rm = static_cast<mod*>(y->rmods->p);
  EXPECT_FALSE(h.has(y->fea, a_vsbjnc));
  EXPECT_FALSE(h.has(lm->fea, a_vsbjnc));
  EXPECT_FALSE(h.has(lm->fea, a_ven));
  EXPECT_FALSE(h.has(rm->fea, a_vsbjnc));
  // In a question nothing changes.
  G2 q;
  q.lastpunct(stok::qmark);
  q.firstpunct(stok::iqmark);
  phrase* v = q.W(1, L"ven", L"venir", a_verb, {a_vimpr2sg, a_vsbjnc});
  chkvimpr(q.g, nullptr, v);
  EXPECT_TRUE(q.has(v->fea, a_vsbjnc));
}

// A verb with an indirect object (and more right modifiers) and an obj
// slot in its frame, filled or not.
phrase* iobjverb(G2& h, int wid, bool objfilled, std::initializer_list<mod*> more = {}) {
  phrase* v = h.W(wid, L"dio", L"dar", a_verb, {a_vfin});
  phrase* a = h.W(wid + 1, L"a", L"a", a_prep);
  slot* obj = h.Sl(a_obj, wid, 1, {a_n});
  v->head->frame = Mklist(PR(h.g), mkslotph(h.g, obj, objfilled ? a : nullptr), nullptr);
  phrase* p = h.X(v, {}, {h.M(a_iobj, a_n, a)});
  for (mod* m : more) p->rmods = Mklist(PR(h.g), m, p->rmods);
  return p;
}

TEST(Valadjust, HalfForEachVerbWithIndirectButNoDirectObject) {
  G2 h;
  EXPECT_DOUBLE_EQ(valadjust(nullptr), 0.0);
  EXPECT_DOUBLE_EQ(valadjust(iobjverb(h, 1, false)), 0.5);
  EXPECT_DOUBLE_EQ(valadjust(iobjverb(h, 1, true)), 0.0);
  phrase* outer = iobjverb(h, 1, false, {h.M(a_comp, a_p, iobjverb(h, 5, false))});
  EXPECT_DOUBLE_EQ(valadjust(outer), 1.0);
  EXPECT_DOUBLE_EQ(val1adjust(h.W(1, L"dio", L"dar", a_verb, {a_vfin})), 0.0);
  // topeval adds it to a sentence.
  h.lastpunct(stok::dot);
  phrase* p = iobjverb(h, 1, false);
  EXPECT_DOUBLE_EQ(topdelta(h, p), 0.5);
}

// evalphrase of filler f in slot s under head hd (null: at the top).
struct EvalOut {
  int accepted;
  double delta;
  double credit;
};
EvalOut evalp(G2& h, int slotat, int optat, phrase* f, phrase* hd, list* added = nullptr, int flag = 1) {
  feaset ff = f->fea;
  feaset hf = hd ? hd->fea : f->fea;
  double cost = 10.0, credit = -1.0, window = 0.0;
  term* extra = hd ? hd->extra : f->extra;
  int r = evalphrase(h.g, 1, slotat, nullptr, optat, f, &ff, hd, &hf, added, flag, &cost, &credit, &window, &extra);
  return {r, cost - 10.0, credit};
}

TEST(Evalphrase, CreditIsFoldedUnlessTheFillAddedSlots) {
  G2 h;
  phrase* adv = h.W(2, L"ayer", L"ayer", a_adv);
  adv->eval = 0.25;
  phrase* v = h.W(1, L"vino", L"venir", a_verb, {a_vfin});
  EvalOut plain = evalp(h, a_vadv, a_av, adv, v);
  EXPECT_DOUBLE_EQ(plain.delta, -0.25);
  EXPECT_DOUBLE_EQ(plain.credit, 0.0);
  EvalOut kept = evalp(h, a_vadv, a_av, adv, v, h.SL({h.Sl(a_obj, 1, 0, {a_n})}));
  EXPECT_DOUBLE_EQ(kept.delta, 0.0);
  EXPECT_DOUBLE_EQ(kept.credit, 0.25);
}

struct MarkCase {
  const wchar_t* open;
  const wchar_t* close;
  double delta;
};

TEST(Evalphrase, MarkupAroundANoun) {
  const MarkCase cases[] = {
      {L"term", L"/term", -2.0}, {L"title", L"/title", -1.0}, {L"term", L"/title", 0.0}, {nullptr, nullptr, 0.0},
  };
  for (const MarkCase& c : cases) {
    G2 h;
    h.words(2);
    phrase* v = h.W(1, L"vio", L"ver", a_verb, {a_vfin});
    phrase* n = h.W(2, L"casa", L"casa", a_noun, {a_cn, a_sg});
    if (c.open) {
      h.after(1, 0, c.open);
      h.after(2, 0, c.close);
    }
    EXPECT_DOUBLE_EQ(evalp(h, a_obj, a_n, n, v).delta, c.delta) << (c.open ? N(c.open) : "none");
    // Markup is judged only with the evaluation flag and no added slots.
    EXPECT_DOUBLE_EQ(evalp(h, a_obj, a_n, n, v, nullptr, 0).delta, 0.0);
  }
}

TEST(Evalphrase, CommonNounThatCouldBeAName) {
  G2 h;
  h.words(2);
  phrase* v = h.W(1, L"vio", L"ver", a_verb, {a_vfin});
  h.W(2, L"Rosa", L"Rosa", a_noun, {a_propn, a_sg});
  phrase* rosa = h.W(2, L"rosa", L"rosa", a_noun, {a_cn, a_sg});
  EXPECT_DOUBLE_EQ(evalp(h, a_obj, a_n, rosa, v).delta, 4.0);
  EXPECT_DOUBLE_EQ(evalp(h, a_nnoun, a_n, rosa, v).delta, 0.0);
}

// A name whose sense begins with a lower-case letter costs 4; an accented
// or Spanish letter counts as the ASCII ones do, whatever the locale.
TEST(Evalphrase, NameWithALowerCaseSenseUnderEveryLocale) {
  struct {
    cst sense;
    double delta;
  } cases[] = {{L"rosa", 4.0}, {L"\u00e1ngel", 4.0}, {L"\u00f1and\u00fa", 4.0},
               {L"Rosa", 0.0}, {L"\u00c1ngel", 0.0}, {L"\u00d1u\u00f1oa", 0.0}};
  std::string keep = std::setlocale(LC_ALL, nullptr);
  for (const char* loc : {"C", "C.UTF-8"}) {
    if (!std::setlocale(LC_ALL, loc)) continue;  // not installed here
    for (const auto& c : cases) {
      G2 h;
      h.words(2);
      phrase* v = h.W(1, L"vio", L"ver", a_verb, {a_vfin});
      phrase* n = h.W(2, c.sense, c.sense, a_noun, {a_propn, a_sg}, c.sense);
      EXPECT_DOUBLE_EQ(evalp(h, a_obj, a_n, n, v).delta, c.delta) << loc << " " << N(c.sense);
    }
  }
  std::setlocale(LC_ALL, keep.c_str());
}

struct VerbCase {
  const char* name;
  cst cite;
  std::initializer_list<int> feas;
  int accepted;
  double delta;
};

TEST(Evalphrase, VerbAndPrepositionFillers) {
  const VerbCase cases[] = {
      {"every verb", L"comprar", {a_vfin}, 1, 1.0},
      {"perfect haber without participle", L"haber", {a_vfin}, 0, 0.0},
  };
  for (const VerbCase& c : cases) {
    G2 k;
    phrase* f = k.W(2, L"x", c.cite, a_verb, c.feas, c.cite[0] == L'h' ? L"have_perf" : nullptr);
    phrase* hd = k.W(1, L"que", L"que", a_subconj);
    EvalOut o = evalp(k, a_sccomp, a_bfin, f, hd);
    EXPECT_EQ(o.accepted, c.accepted) << c.name;
    if (o.accepted) {
      EXPECT_DOUBLE_EQ(o.delta, c.delta) << c.name;
    }
  }
  // para with an infinitive keeps its large bonus.
  G2 v;
  phrase* para = v.X(v.W(1, L"para", L"para", a_prep), {}, {v.M(a_objprep, a_binf, v.W(2, L"ver", L"ver", a_verb))});
  EXPECT_DOUBLE_EQ(evalp(v, a_vprep, a_p, para, v.W(3, L"vino", L"venir", a_verb)).delta, -100.0);
}

TEST(Evalphrase, AtTheTopRulesThatNeedAHeadDoNotApply) {
  G2 h;
  h.lastpunct(stok::qmark);
  phrase* que = h.W(1, L"qué", L"qué", a_noun, {a_wh, a_sg});
  EvalOut o = evalp(h, a_top, a_nop, que, nullptr);
  EXPECT_EQ(o.accepted, 1);
  EXPECT_DOUBLE_EQ(o.delta, 0.0);
}

// Verb rules that decide an outcome: a comma after a right adverb (-10),
// "pesar" between "que ," and "a" (+9, the neighbours compared in their
// lower-case text), "vendar" (accepted or rejected at once, before the 1.0
// of every verb) and the two branches of rule 31, of which only one applies.
TEST(Evalphrase, VerbRulesThatDecideTheOutcome) {
  // A right adverb followed by a comma.
  for (bool comma : {false, true}) {
    G2 h;
    h.words(3);
    phrase* v = h.X(h.W(1, L"vino", L"venir", a_verb, {a_vfin}), {}, {h.M(a_vadv, a_av, h.W(2, L"ayer", L"ayer", a_adv))});
    if (comma) h.after(2, stok::comma);
    EXPECT_DOUBLE_EQ(evalp(h, a_top, a_nop, v, nullptr).delta, comma ? 1.0 - 10.0 : 1.0) << comma;
  }
  // "que , pesar a".
  const struct {
    cst before, before_lc;
    bool comma;
    cst after;
    double delta;
  } pesar[] = {
      {L"que", L"que", true, L"a", 10.0},   {L"Que", L"que", true, L"a", 10.0},  {L"que", L"que", false, L"a", 1.0},
      {L"quien", L"quien", true, L"a", 1.0}, {L"que", L"que", true, L"de", 1.0}, {L"que", L"que", true, L"A", 10.0},
  };
  for (const auto& c : pesar) {
    G2 h;
    h.words(3);
    h.W(1, c.before, c.before, a_noun, {}, nullptr, c.before_lc);
    if (c.comma) h.after(1, stok::comma);
    phrase* v = h.W(2, L"pesar", L"pesar", a_verb, {a_vfin});
    std::wstring lc = c.after;
    for (wchar_t& ch : lc) ch = static_cast<wchar_t>(qx_towlower(ch));
    h.W(3, c.after, c.after, a_prep, {}, nullptr, lc.c_str());
    EXPECT_DOUBLE_EQ(evalp(h, a_top, a_nop, v, nullptr).delta, c.delta) << N(c.before) << " " << c.comma << " " << N(c.after);
  }
  // "vendan el brazo" is accepted at once (no 1.0 for every verb); another
  // object rejects it.
  for (cst obj : {L"brazo", L"libro"}) {
    G2 h;
    h.words(2);
    phrase* v = h.X(h.W(1, L"venden", L"vendar", a_verb, {a_vfin, a_vimpr3pl}), {},
                    {h.M(a_obj, a_n, h.W(2, obj, obj, a_noun, {a_cn, a_sg}))});
    EvalOut o = evalp(h, a_top, a_nop, v, nullptr);
    bool body = obj[0] == L'b';
    EXPECT_EQ(o.accepted, body ? 1 : 0) << N(obj);
    if (body) EXPECT_DOUBLE_EQ(o.delta, 0.0);
  }
  // Rule 31: an open object with a nominal complement costs 0.2, and then
  // "ser" before an adjective does not add its own 1.5.
  for (bool open : {true, false}) {
    G2 h;
    h.words(3);
    phrase* ser = h.W(1, L"es", L"ser", a_verb, {a_vfin});
    h.W(3, L"alto", L"alto", a_adj);
    phrase* v = h.X(ser, {}, {h.M(a_comp, a_n, h.W(2, L"casa", L"casa", a_noun, {a_cn}))},
                    open ? h.SL({h.Sl(a_obj, 1, 0, {a_n})}) : nullptr);
    if (!open) Addffea(h.g, &v->fea, a_ri1);
    EXPECT_DOUBLE_EQ(evalp(h, a_top, a_nop, v, nullptr).delta, open ? 1.2 : 1.0) << open;
  }
  {
    G2 h;
    h.words(2);
    h.W(2, L"alto", L"alto", a_adj);
    EXPECT_DOUBLE_EQ(evalp(h, a_top, a_nop, h.W(1, L"es", L"ser", a_verb, {a_vfin}), nullptr).delta, 2.5);
  }
}

// What a parse is: cost, features, head and modifier counts.
struct Shape {
  double cost;
  uint32_t w0;
  int head, nl, nr;
  bool operator==(const Shape&) const = default;
};
std::vector<Shape> shapes(sgh* g, cst text) {
  std::vector<Shape> v;
  auto n = [](const list* l) {
    int k = 0;
    for (; l; l = l->next) ++k;
    return k;
  };
  for (list* l = sgparse(g, text); l; l = l->next) {
    auto* p = static_cast<phrase*>(l->p);
    v.push_back({p->cost, p->fea.w[0], p->head ? p->head->wid : -1, n(p->lmods), n(p->rmods)});
  }
  return v;
}

// The whole pipeline: one sentence parsed twice in one session, with
// another sentence between, gives the same parses.
TEST(Parse, SameSentenceTwiceGivesTheSameParse) {
  ::testing::internal::CaptureStderr();
  void* s = qxBeginTranslation(nullptr);
  std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(s, nullptr) << err;
  sgh* g = static_cast<sgh*>(s);
  sgflag(g, SG_colparses) = 1;
  sgflag(g, SG_dotopeval) = 1;
  std::vector<Shape> first = shapes(g, L"el gato come pan.");
  EXPECT_FALSE(shapes(g, L"la mesa es roja.").empty());
  std::vector<Shape> again = shapes(g, L"el gato come pan.");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, again);
  qxEndTranslation(s);
}

}  // namespace
}  // namespace qx::estest
