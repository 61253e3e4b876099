// Word phrases from analyses over a small chart: readings, duplicates,
// multiword stretches across punctuation, number kinds, agreement and the
// special builders. Analyses are written as the driver gives them: a flat
// list stem, sense, stem, sense ...
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/list.h"
#include "base/region.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "morph/morph.h"
#include "morph/semtype.h"
#include "morph/wordphrase.h"
#include "tests/morph/wptest.h"

namespace qx::wptest {

namespace {

// Features shown by desc(), with their bits (word, bit).
const struct {
  int atom, word;
  uint32_t bit;
} kFeas[] = {
    {a_cn, 0, 0x10},       {a_propn, 0, 0x20},     {a_num, 0, 0x40},     {a_pron, 0, 0x80},
    {a_sg, 0, 0x100},      {a_pl, 0, 0x200},       {a_vinf, 0, 0x400},   {a_ving, 0, 0x800},
    {a_ven, 0, 0x1000},    {a_compar, 0, 0x2000},  {a_superl, 0, 0x4000}, {a_nocompare, 0, 0x8000},
    {a_partf, 0, 0x10000}, {a_lcase, 0, 0x20000},  {a_unitph, 0, 0x40000}, {a_m, 1, 0x100},
    {a_f, 1, 0x200},       {a_tm, 1, 0x400},       {a_h, 1, 0x800},
};

class WordPhrase : public WpSession {
 protected:
  int col = 0;
  void SetUp() override {
    WpSession::SetUp();
    with_option_table();
    for (auto& f : kFeas) code(f.atom, f.word, f.bit);
    g->srclang = 21;
  }

  // Word n of the chart, its span following the previous word's.
  token* word(int n, cst text) {
    auto* t = rnew<token>(PR(g));
    t->type = wordtok;
    t->word = Mkst(SR(g), text);
    t->lcword = Mdecap(SR(g), text);
    int len = static_cast<int>(std::wcslen(text));
    t->sp = rnew<span>(PR(g));
    *t->sp = {1, col, 1, col + len};
    col += len + 1;
    g->chart.wtok[n] = t;
    g->chart.nwords = std::max(g->chart.nwords, n);
    return t;
  }
  // A punctuation token after word b.
  void punct(int b, cst text, int id, int type = septok) {
    auto* t = rnew<token>(PR(g));
    t->type = type;
    t->id = id;
    t->word = Mkst(SR(g), text);
    t->lcword = t->word;
    list** l = &g->chart.after[b];
    while (*l) l = &(*l)->next;
    *l = Mklist(PR(g), t, nullptr);
  }
  phrase* add(phrase* p) {
    if (!p) return p;
    list** l = &g->chart.wphs[p->rb];
    while (*l) l = &(*l)->next;
    *l = Mklist(PR(g), p, nullptr);
    return p;
  }
  phrase* reading(int n, cst stem, term* sense, int readno = 0, term** clitics = nullptr) {
    term* cl = nullptr;
    return wordphrase(g, 0, n, n - 1, n, readno, g->chart.wtok[n], stem, sense, clitics ? clitics : &cl, 1);
  }
  phrase* reading(int n, cst stem, cst sense, int readno = 0) { return reading(n, stem, T(sense), readno); }
  // The parser's loop over an analysis: single-word readings numbered from
  // 1, each phrase made filed in the chart.
  std::vector<phrase*> analyse(int n, const std::vector<std::pair<cst, cst>>& pairs) {
    list* an = nullptr;
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
      an = Mklist(PR(g), T(it->second), an);
      an = Mklist(PR(g), Mkst(SR(g), it->first), an);
    }
    std::vector<phrase*> made;
    int readno = 0;
    for (list* l = an; l && l->next; l = l->next->next) {
      auto* sense = static_cast<term*>(l->next->p);
      if (ispair(car(sense))) continue;  // left for the multiword stage
      made.push_back(add(reading(n, l->s, sense, ++readno)));
    }
    return made;
  }

  // "text/citation sense pos: features e=.. c=.. [lb,rb] | slots".
  std::string desc(const phrase* p) {
    if (!p) return "refused";
    const wordframe* f = p->head;
    std::string r = N(f->word) + "/" + N(f->cit) + " " + N(f->sense) + " " + N(atint_st(g, feapos(&p->fea))) + ":";
    for (auto& x : kFeas)
      if (Hasffea(g, &p->fea, x.atom)) r += " " + N(atint_st(g, x.atom));
    char num[64];
    if (p->eval != 0.0) std::snprintf(num, sizeof num, " e=%g", p->eval), r += num;
    if (p->cost != 0.0) std::snprintf(num, sizeof num, " c=%g", p->cost), r += num;
    if (p->lb != f->wid - 1 || p->rb != f->wid) r += " [" + std::to_string(p->lb) + "," + std::to_string(p->rb) + "]";
    for (const list* l = p->slots; l; l = l->next) r += " | " + show(static_cast<const slot*>(l->p));
    return r;
  }
};

TEST_F(WordPhrase, ReadingsTable) {
  setsa(g, L"law");
  const struct {
    cst text, stem, sense;
    int readno;
    const char* want;
  } rows[] = {
      {L"casa", L"casa", L"(n f)", 0, "casa/casa casa noun: cn sg lcase unitph f"},
      {L"casas", L"casa", L"(n f pl)", 0, "casas/casa casa noun: cn pl lcase unitph f"},
      {L"Casa", L"casa", L"(n f)", 1, "Casa/casa casa1 noun: cn sg unitph f"},
      {L"casa", L"casa", L"(n (sn house1))", 2, "casa/casa house1 noun: cn sg lcase unitph"},
#ifdef QX_SRC_ES
      {L"es", L"ser", L"(v vpres vsg vpers3)", 0, "es/ser ser verb: lcase unitph | subj: 0 1 2 12 5"},
#else
      // English: a sense that names two inflections is refused.
      {L"es", L"ser", L"(v vpres vsg vpers3)", 0, "refused"},
#endif
      {L"visto", L"ver", L"(v ven (obj n))", 0,
       "visto/ver ver verb: ven lcase unitph | subj: 0 1 2 12 5 24 | obj: 25 26 28 40 29"},
#ifdef QX_SRC_ES
      {L"puede", L"poder", L"(modal)", 0, "puede/poder poder verb: lcase unitph | subj: 20 21 22 19 | auxcomp: 48"},
#else
      // English: a bare modal is finite present of either number.
      {L"puede", L"poder", L"(modal)", 0, "puede/poder poder verb: sg pl lcase unitph | subj: 20 21 22 19 | auxcomp: 48"},
#endif
      {L"de", L"de", L"(prep)", 0, "de/de de prep: lcase unitph | objprep!: 106 108 109 110 111 115 117"
#ifdef QX_SRC_ES
                                                                       " 112"
#endif
      },
      {L"ellos", L"ellos", L"(pron pl m)", 0, "ellos/ellos ellos noun: pron pl lcase unitph m"},
      {L"tres", L"tres", L"(num)", 0, "tres/tres tres noun: num sg lcase unitph"},
      {L"rojo", L"rojo", L"(adj)", 0, "rojo/rojo rojo adj: lcase unitph"},
      {L"mejor", L"bueno", L"(adj compar)", 0, "mejor/bueno bueno adj: compar lcase unitph"},
      {L"mejor", L"bueno", L"(adj nocompare compar)", 0, "refused"},
      {L"casa", L"casa", L"(n (rwd 2))", 0, "casa/casa casa noun: cn sg lcase unitph e=2"},
      {L"casa", L"casa", L"(n (sa law 2.5))", 0, "casa/casa casa noun: cn sg lcase unitph c=2.5"},
      {L"casa", L"casa", L"(n (sa sport))", 0, "refused"},
      {L"casa", L"casa", L"(n (ev sport 1 -0.5))", 0, "casa/casa casa noun: cn sg lcase unitph c=-0.5"},
      {L"Smith", L"Smith", L"(propn pl)", 0, "Smith/Smith Smith noun: propn pl unitph c=-1"},
      {L"Smith", L"Smiths", L"(propn pl)", 0, "Smith/Smiths Smiths noun: propn pl unitph c=1"},
      {L"smith", L"smiths", L"(propn pl)", 0, "smith/smiths smiths noun: propn pl lcase unitph c=1"},
      {L"foo", L"foo", L"(foo)", 0, "refused"},       // no part of speech
      {L"foo", L"foo", L"((n x))", 0, "refused"},     // a multiword head whose left parts are no list
      {L"foo", L"foo", L"(\"n\")", 0, "refused"},     // head not an atom
  };
  for (auto& r : rows) {
    clear_storage(g);
    word(1, r.text);
    EXPECT_EQ(desc(reading(1, r.stem, r.sense, r.readno)), r.want) << N(r.sense);
  }
}

TEST_F(WordPhrase, SenseElements) {
  word(1, L"casa");
  phrase* p = reading(1, L"casa", L"(n (= gender f) h (tsup x) (ssn (lnum 3)) (other 1) 0x5)");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(N(Term_st(g, SR(g), p->extra)), "((= gender f) h)");
  EXPECT_EQ(p->extra, p->head->extra);
  EXPECT_EQ(N(Term_st(g, SR(g), p->head->senseterm)), "(lnum 3)");
#ifdef QX_SRC_ES
  EXPECT_EQ(p->fea.w[2], 5u);
#endif
  // Without an (sn ...) or (ssn ...) the sense term is the sense name.
  phrase* q = reading(1, L"casa", L"(n)", 3);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(isstring(q->head->senseterm));
  EXPECT_EQ(N(q->head->senseterm->s), "casa3");
  // With dosenses off the readings keep the stem as sense name.
  sgflag(g, SG_dosenses) = 0;
  EXPECT_EQ(N(reading(1, L"casa", L"(n)", 3)->head->sense), "casa");
}

TEST_F(WordPhrase, WordFrameAndSlots) {
  word(1, L"el");
  token* t = word(2, L"ve");
  g->chart.omarkup[2] = Mklist(PR(g), t, nullptr);
  phrase* p = reading(2, L"ver", L"(v (obj n))", 1);
  ASSERT_NE(p, nullptr);
  wordframe* f = p->head;
  EXPECT_EQ(f->wid, 2);
  EXPECT_EQ(f->toktype, wordtok);
  EXPECT_EQ(N(f->hcit), "ver");
  ASSERT_NE(f->cits, nullptr);
  EXPECT_EQ(N(f->cits->s), "ver");
  EXPECT_EQ(f->sp, t->sp);
  EXPECT_EQ(f->omarkup, g->chart.omarkup[2]);
  EXPECT_EQ(f->lb, 1);
  EXPECT_EQ(f->rb, 2);
  ASSERT_EQ(length(p->slots), 2);
  ASSERT_EQ(length(f->frame), 2);
  for (list* l = p->slots, *e = f->frame; l; l = l->next, e = e->next) {
    auto* s = static_cast<slot*>(l->p);
    EXPECT_EQ(s->owner, 2);
    EXPECT_EQ(s->w3, reinterpret_cast<intptr_t>(p));
    ASSERT_NE(s->datum, nullptr);
    EXPECT_EQ(s->datum->p, s);
    EXPECT_EQ(static_cast<slotph*>(e->p)->sl, s);
    EXPECT_EQ(static_cast<slotph*>(e->p)->ph, nullptr);
  }
}

TEST_F(WordPhrase, CliticsAndSenseFeatures) {
  word(1, L"verlo");
  term* cl = nullptr;
  phrase* p = reading(1, L"ver", T(L"(v vinf (enclitic lo (pron acc)) proclitic)"), 0, &cl);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(N(Term_st(g, SR(g), cl)), "((enclitic lo (pron acc)) proclitic)");
  // A reading with clitics is never a duplicate.
  add(p);
  EXPECT_NE(reading(1, L"ver", T(L"(v vinf (enclitic lo (pron acc)))"), 0, &cl), nullptr);
  // With rvk on, plain features other than the inflection atoms are
  // pushed as (sense name, feature) pairs, newest first.
  sgflag(g, SG_rvk) = 1;
  g->chart.senfeas = nullptr;
  reading(1, L"casa", L"(n sg h (sn casa1) f)");
  std::string pairs;
  for (list* l = g->chart.senfeas; l; l = l->next) pairs += N(l->s) + " ";
  EXPECT_EQ(pairs, "casa1 f casa h ");
}

#ifdef QX_SRC_ES
// The analysis driver's readings of a word found only in lower case, made
// into word phrases as the parser does: the duplicate sense is dropped.
TEST_F(WordPhrase, ReadingsFromTheAnalysisDriver) {
  lexicon* lex = nullptr;
  ASSERT_EQ(mkzerolex(g, L"wp", 4, &lex), 1);
  cst senses = L"n f (sn casa1) < n f (sn casa2) < v vpres vsg vpers3 (obj n) (sn casar1)";
  ASSERT_EQ(addentry(g, L"casa", senses, lex, 0), 1);
  ASSERT_EQ(lexsort(g, lex), 1);
  LexSession* ls = lexsession(g);
  ls->mlexes = Mklist(PR(g), lex, nullptr);
  word(1, L"Casa");
  list* an = cmorph(g, 1, L"Casa");
  std::vector<std::string> got;
  int readno = 0;
  for (list* l = an; l && l->next; l = l->next->next) {
    term* cl = nullptr;
    auto* sense = static_cast<term*>(l->next->p);
    got.push_back(desc(add(wordphrase(g, 0, 1, 0, 1, ++readno, g->chart.wtok[1], l->s, sense, &cl, 1))));
  }
  ls->mlexes = nullptr;
  freelex(lex);
  // (The features morphology adds to the base senses are its own.)
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].rfind("Casa/casa casa1 noun: cn sg", 0), 0u) << got[0];
  EXPECT_EQ(got[1], "refused");
  EXPECT_EQ(got[2], "Casa/casa casar1 verb: unitph | subj: 0 1 2 12 5 | obj: 25 26 28 40 29");
}
#endif

// Readings from an analysis: the second of two senses that differ only in
// their name is dropped; a different slot frame or stretch is kept.
TEST_F(WordPhrase, DuplicatesDropped) {
  word(1, L"casa");
  auto made = analyse(1, {{L"casa", L"(n f (sn casa1))"}, {L"casa", L"(n f (sn casa2))"}, {L"casa", L"(n m)"}});
  ASSERT_EQ(made.size(), 3u);
  EXPECT_NE(made[0], nullptr);
  EXPECT_EQ(made[1], nullptr);
  EXPECT_EQ(desc(made[2]), "casa/casa casa3 noun: cn sg lcase unitph m");
  EXPECT_EQ(length(g->chart.wphs[1]), 2);
  // The special builders skip the test.
  EXPECT_NE(specwph(g, 1, L"(n f (sn casa9))"), nullptr);

  word(2, L"ve");
  auto verbs = analyse(2, {{L"ver", L"(v (obj n))"}, {L"ver", L"(v (obj inf))"}, {L"ver", L"(v (obj n) (sn x))"}});
  EXPECT_NE(verbs[0], nullptr);
  EXPECT_NE(verbs[1], nullptr);  // options differ
  EXPECT_EQ(verbs[2], nullptr);
  // Equal features and slots over another stretch are no duplicate.
  term* cl = nullptr;
  EXPECT_NE(wordphrase(g, 0, 2, 0, 2, 0, g->chart.wtok[2], L"ver", T(L"(v (obj n))"), &cl, 1), nullptr);
}

TEST_F(WordPhrase, DupwphraseComparesOptions) {
  word(1, L"ve");
  phrase* a = reading(1, L"ver", L"(v (comp (p de)))");
  phrase* b = reading(1, L"ver", L"(v (comp (p de)))");
  phrase* c = reading(1, L"ver", L"(v (comp (p en)))");
  phrase* d = reading(1, L"ver", L"(v (comp1 (p de)))");
  ASSERT_TRUE(a && b && c && d);
  EXPECT_EQ(dupwphrase(a, &b->fea, b->slots), 1);  // private copies, equal words
  EXPECT_EQ(dupwphrase(a, &c->fea, c->slots), 0);
  EXPECT_EQ(dupwphrase(a, &d->fea, d->slots), 0);
  EXPECT_EQ(dupwphrase(a, &a->fea, nullptr), 0);
  feaset other = a->fea;
  Addffea(g, &other, a_h);
  EXPECT_EQ(dupwphrase(a, &other, a->slots), 0);
  a->lmods = Mklist(PR(g), nullptr, nullptr);
  EXPECT_EQ(dupwphrase(a, &a->fea, a->slots), 0);
}

// "e-mail": the left part "e" before a hyphen; a comma refuses it.
TEST_F(WordPhrase, MultiwordAcrossHyphen) {
  const struct {
    cst sep;
    int id;
    int hyphflag;
    const char* want;
  } rows[] = {
      {L"-", stok::hyphen, 0, "e mail/e mail email noun: cn sg lcase unitph [0,2]"},
      {L"-", stok::hyphen, 1, "e-mail/e mail email noun: cn sg lcase unitph [0,2]"},
      {L",", stok::comma, 0, "refused"},
      {nullptr, 0, 0, "e mail/e mail email noun: cn sg lcase unitph [0,2]"},
  };
  for (auto& r : rows) {
    clear_storage(g);
    col = 0;
    sgflag(g, SG_mwwordhyph) = r.hyphflag;
    word(1, L"e");
    word(2, L"mail");
    if (r.sep) punct(1, r.sep, r.id);
    add(specwph(g, 1, L"(n)"));
    phrase* p = reading(2, L"mail", L"((n (e)) (sn email))");
    EXPECT_EQ(desc(p), r.want) << r.hyphflag << " " << N(r.sep);
    if (p) {
      EXPECT_EQ(p->head->sp->scol, 0);
      EXPECT_EQ(p->head->sp->ecol, 6);
      // The parts' senses, in text order; (sn ...) names the reading only.
      EXPECT_EQ(N(Term_st(g, SR(g), p->head->senseterm)), "(e mail)");
    }
  }
}

TEST_F(WordPhrase, MultiwordPartsAndPunctuation) {
  // "Estados Unidos ( EEUU": right parts, a matched "(" and a skipped
  // position without word phrases.
  word(1, L"Estados");
  word(2, L"Unidos");
  word(3, L"ya");
  word(4, L"EEUU");
  punct(2, L"(", stok::lparen, lbrktok);
  add(specwph(g, 2, L"(propn (sn unidos1))"));
  add(specwph(g, 4, L"(propn)"));
  term* paren = S_t(PR(g), SR(g), L"(");
  term* head = tlist(g, 3, A_t(PR(g), a_propn), nullptr, tlist(g, 3, S_t(PR(g), SR(g), L"unidos"), paren,
                                                                 S_t(PR(g), SR(g), L"EEUU")));
  phrase* p = reading(1, L"Estados", Cons(PR(g), head, nullptr));
  EXPECT_EQ(desc(p), "Estados Unidos(EEUU/Estados unidos(EEUU Estados unidos(EEUU noun: propn sg unitph [0,4]");
  ASSERT_NE(p, nullptr);
  term* senses = p->head->senseterm;
  ASSERT_EQ(tlength(senses), 4);
  EXPECT_EQ(N(t_s(car(senses))), "Estados");
  EXPECT_EQ(N(t_s(cadr(senses))), "unidos1");
  EXPECT_EQ(car(cddr(senses)), paren);  // a punctuation part is its element
  // Running past the last word refuses.
  term* far = tlist(g, 3, A_t(PR(g), a_propn), nullptr,
                    tlist(g, 4, S_t(PR(g), SR(g), L"unidos"), paren, S_t(PR(g), SR(g), L"EEUU"),
                          S_t(PR(g), SR(g), L"zzz")));
  EXPECT_EQ(reading(1, L"Estados", Cons(PR(g), far, nullptr)), nullptr);
}

// The citation takes an element's own text, but the matched word's form
// for number and list parts: its citation for a singular proper noun,
// else its lower-case text.
TEST_F(WordPhrase, MultiwordCitationForms) {
  with_ontology();
  const struct {
    cst word, stem, sense, head;
    const char* want;
  } rows[] = {
      {L"E", L"e", L"(n)", L"((n (e)))", "E mail/e mail e mail"},
      {L"Perro", L"dog", L"(n)", L"((n ((st animal))))", "Perro mail/perro mail perro mail"},
      {L"Rex", L"dog", L"(propn)", L"((n ((st animal))))", "Rex mail/dog mail dog mail"},
      {L"Rex", L"dog", L"(propn pl)", L"((n ((st animal))))", "Rex mail/rex mail rex mail"},
      {L"12", L"12", L"(num)", L"((n (num)))", "12 mail/12 mail 12 mail"},
      {L"Perro", L"dog", L"(n)", L"((n ((st place))))", "refused"},
  };
  for (auto& r : rows) {
    clear_storage(g);
    col = 0;
    word(1, r.word);
    word(2, L"mail");
    term* cl = nullptr;
    add(wordphrase(g, 1, 1, 0, 1, 0, g->chart.wtok[1], r.stem, T(r.sense), &cl, 1));
    phrase* p = reading(2, L"mail", r.head);
    EXPECT_EQ(p ? N(p->head->word) + "/" + N(p->head->cit) + " " + N(p->head->sense) : "refused", r.want)
        << N(r.word) << " " << N(r.sense);
  }
}

// Number parts share one kind: money with money, percentages, times.
TEST_F(WordPhrase, NumberKinds) {
  const struct {
    cst first, second, sense;
    const char* want;
  } rows[] = {
      {L"$5", L"$10", L"((n () (num y num)))", "entre $5 y $10"},
      {L"$5", L"10", L"((n () (num y num)))", "refused"},
      {L"5%", L"10%", L"((n () (num y num)))", "entre 5% y 10%"},
      {L"5", L"10%", L"((n () (num y num)))", "refused"},
      {L"5", L"7", L"((n () (num y num)))", "entre 5 y 7"},
      {L"10:30", L"11:00", L"((n () (num y num)) tm)", "entre 10:30 y 11:00"},
      {L"10:30", L"11:00", L"((n () (num y num)))", "refused"},  // times need tm or tma
      {L"10:30", L"$5", L"((n () (num y num)) tm)", "refused"},
  };
  for (auto& r : rows) {
    clear_storage(g);
    col = 0;
    word(1, L"entre");
    word(2, r.first);
    word(3, L"y");
    word(4, r.second);
    // Times are plain nouns, the rest numbers.
    for (int n : {2, 4}) add(specwph(g, n, std::wcschr(g->chart.wtok[n]->word, L':') ? L"(n)" : L"(num)"));
    add(specwph(g, 3, L"(conj)"));
    phrase* p = reading(1, L"entre", r.sense);
    EXPECT_EQ(p ? N(p->head->word) : "refused", r.want) << N(r.first) << " " << N(r.second);
  }
}

TEST_F(WordPhrase, NumberAndOrdinalTests) {
  word(1, L"3");
  phrase* n3 = specwph(g, 1, L"(num)");
  phrase* ord = specwph(g, 1, L"(num (ssn (olnum 3)))");
  phrase* noun = specwph(g, 1, L"(adj num)");
  ASSERT_TRUE(n3 && ord && noun);
  feaset none{};
  int kind = 0;
  EXPECT_EQ(oknummatch(g, n3->head, &none, &kind), 1);
  EXPECT_EQ(kind, 1);
  kind = 0;
  EXPECT_EQ(oknummatch(g, ord->head, &none, &kind), 0);  // an ordinal is no number
  EXPECT_EQ(oknummatch(g, noun->head, &none, &kind), 0);  // not a noun
  EXPECT_EQ(isordnum(g, ord->head), 1);
  EXPECT_EQ(okonummatch(g, ord->head), 1);
  EXPECT_EQ(okonummatch(g, n3->head), 0);
  // With an English source a digit-initial "th" word is an ordinal, and a
  // plain number must be singular.
  g->srclang = 5;
  word(2, L"4th");
  phrase* fourth = specwph(g, 2, L"(num sg)");
  ASSERT_NE(fourth, nullptr);
  kind = 0;
  EXPECT_EQ(oknummatch(g, fourth->head, &none, &kind), 0);
  kind = 0;
  EXPECT_EQ(oknummatch(g, n3->head, &none, &kind), 1);  // the (num) reading got sg by default
  phrase* pl = specwph(g, 1, L"(num pl)");
  kind = 0;
  EXPECT_EQ(oknummatch(g, pl->head, &none, &kind), 0);
  g->srclang = 21;
  const struct {
    cst text;
    int want;
  } times[] = {{L"10:30", 1}, {L"7", 1}, {L"1:2:3", 1}, {L":30", 0}, {L"10h", 0}, {L"", 0}, {L"1 0", 0}};
  for (auto& t : times) EXPECT_EQ(istimenum(g, t.text), t.want) << N(t.text);
}

// (aj X) parts keep only the number and gender the reading shares.
TEST_F(WordPhrase, AgreementWithAdjectiveParts) {
  const struct {
    cst adjsense, headsense;
    const char* want;
  } rows[] = {
      {L"(adj m sg)", L"((n () ((aj tinto))) m sg)", "vino tinto/vino tinto vino tinto noun: cn sg lcase unitph m [0,2]"},
#ifdef QX_SRC_ES
      {L"(adj m f sg pl)", L"((n () ((aj tinto))) m sg pl)",
       "vino tinto/vino tinto vino tinto noun: cn pl lcase unitph m [0,2]"},
#else
      {L"(adj m f sg pl)", L"((n () ((aj tinto))) m sg pl)", "refused"},  // two numbers
#endif
      {L"(adj f sg)", L"((n () ((aj tinto))) m sg)", "refused"},
      {L"(adj m pl)", L"((n () ((aj tinto))) m sg)", "refused"},
      {L"(n m sg)", L"((n () ((aj tinto))) m sg)", "refused"},  // not an adjective
  };
  for (auto& r : rows) {
    clear_storage(g);
    col = 0;
    word(1, L"vino");
    word(2, L"tinto");
    term* cl = nullptr;
    add(wordphrase(g, 1, 2, 1, 2, 0, g->chart.wtok[2], L"tinto", T(r.adjsense), &cl, 1));
    EXPECT_EQ(desc(reading(1, L"vino", r.headsense)), r.want) << N(r.adjsense);
  }
}

TEST_F(WordPhrase, Propwph) {
  word(1, L"Sol");
  // An empty position: a (propn) phrase.
  phrase* p = propwph(g, 1);
  EXPECT_EQ(desc(p), "Sol/Sol Sol noun: propn sg unitph");
  // A position with phrases: the first one changed in place.
  add(specwph(g, 1, L"(n pl h (sn sun1))"));
  add(specwph(g, 1, L"(adj)"));
  phrase* first = static_cast<phrase*>(g->chart.wphs[1]->p);
  EXPECT_EQ(propwph(g, 1), first);
  EXPECT_EQ(desc(first), "Sol/Sol sun1 noun: propn sg");
  EXPECT_EQ(first->extra, nullptr);
  EXPECT_EQ(first->head->extra, nullptr);
  EXPECT_TRUE(feasteq(&first->fea, &first->head->fea));
}

TEST_F(WordPhrase, SpecialBuilders) {
  word(1, L"Xq");
  EXPECT_EQ(desc(specwph(g, 1, L"(propn notfnd)")), "Xq/Xq Xq noun: propn sg unitph");
  token* other = word(5, L"otra");
  EXPECT_EQ(desc(tspecwph(g, 1, other, L"(n)")), "otra/otra otra noun: cn sg lcase unitph");
  EXPECT_EQ(specwph(g, 7, L"(n)"), nullptr);  // no token there
}

}  // namespace

}  // namespace qx::wptest
