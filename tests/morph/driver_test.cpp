// The analysis driver's own rules: which lexicons give senses, the
// derivational switch, the supplementary lexicon of a segment, and the
// candidate printer.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/chart.h"
#include "base/list.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/sgflags.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/esmorph.h"
#include "morph/wordcache.h"
#include "morphtest.h"
#include "session/qx.h"

namespace {

using namespace qx;
using qx::test::U8;

// A session whose main list is two small lexicons and whose addenda list
// is a third.
class Driver : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon *m1 = nullptr, *m2 = nullptr, *ad = nullptr;
  list n1{}, n2{}, na{};
  list *keepm = nullptr, *keepa = nullptr;
  lexicon* lex(const wchar_t* name, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> es) {
    lexicon* l = nullptr;
    mkzerolex(g, name, 16, &l);
    for (auto& e : es) addentry(g, e.first, e.second, l, 0);
    lexsort(g, l);
    return l;
  }
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr);
    g = static_cast<sgh*>(s);
    m1 = lex(L"m1", {{L"casa", L"n (mor_code 910) (sn casa1)"},
                     {L"rápido", L"adj (mor_code 501) (sn rápido1)"},
                     {L"fue", L"(vpers3 ser) (mor vpast vind sg)"},
                     {L"gato", L"sup perro n (sn perro9) < sup1 lobo n < n (mor_code 952) (sn gato1)"}});
    m2 = lex(L"m2", {{L"casa", L"n (mor_code 910) (sn casa2)"}, {L"ser", L"v (mor_code 30) (sn ser1)"}});
    ad = lex(L"ad", {{L"casa", L"n (mor_code 910) (sn casa3)"}, {L"ser", L"v (mor_code 30) (sn ser2)"}});
    n1.p = m1, n1.next = &n2, n2.p = m2, na.p = ad;
    LexSession* ls = lexsession(g);
    keepm = ls->mlexes, keepa = ls->alexes;
    ls->mlexes = &n1;
    ls->alexes = &na;
  }
  void TearDown() override {
    LexSession* ls = lexsession(g);
    ls->mlexes = keepm, ls->alexes = keepa;
    freelex(m1), freelex(m2), freelex(ad);
    qxEndTranslation(s);
  }
  list* pair_of(const wchar_t* stem, term* senses) {
    return Mklist(PR(g), Mkst(SR(g), stem), Mklist(PR(g), senses, nullptr));
  }
  std::vector<std::string> readings(list* a) {
    std::vector<std::string> v;
    for (; a && a->next; a = a->next->next)
      v.push_back(U8(a->s) + "  " + U8(Term_st(g, SR(g), static_cast<term*>(a->next->p))));
    return v;
  }
};

TEST_F(Driver, FirstMainLexiconThenEveryAddenda) {
  auto r = readings(cmorph(g, 1, L"casas"));
  EXPECT_EQ(r, (std::vector<std::string>{"casa  (n (mor_code 910) (sn casa1) f pl)", "casa  (n (mor_code 910) (sn casa3) f pl)"}));
  sgflag(g, SG_usealex) = 0;
  EXPECT_EQ(readings(cmorph(g, 1, L"casas")).size(), 1u);
  // An inflection element reaches its base in the main list only.
  auto f = readings(cmorph(g, 1, L"fue"));
  EXPECT_EQ(f, (std::vector<std::string>{"ser  (v (mor_code 30) (sn ser1) (mor vpast vind sg) vfin vpers3 20408)"}));
}

TEST_F(Driver, DerivationalSwitch) {
  auto on = readings(cmorph(g, 1, L"rápidamente"));
  ASSERT_EQ(on.size(), 1u);
  sgflag(g, SG_derivmorph) = 0;
  EXPECT_TRUE(readings(cmorph(g, 1, L"rápidamente")).empty());
}

TEST_F(Driver, SupplementaryWords) {
  MorphSt* m = morphst(g);
  // Position 0 records nothing.
  cmorph(g, 0, L"gato");
  cmorph(g, 0, L"fue");
  EXPECT_EQ(m->suplex, nullptr);
  EXPECT_EQ(m->supflag, 0);
  auto r = readings(cmorph(g, 2, L"gato"));
  EXPECT_EQ(r, (std::vector<std::string>{"gato  (n (mor_code 952) (sn gato1) m sg)"}));
  EXPECT_EQ(m->supflag, 1);
  term* perro = suplook(g, L"perro");
  ASSERT_NE(perro, nullptr);
  // A definition with its own (sn ...) gets no second one; rvk keeps the
  // reward only.
  EXPECT_EQ(U8(Term_st(g, SR(g), perro)), "((n (sn perro9) (rwd 1.000000)))");
  term* lobo = suplook(g, L"lobo");
  ASSERT_NE(lobo, nullptr);
  // The same sense added twice stays one copy.
  cmorph(g, 3, L"gato");
  EXPECT_EQ(tlength(suplook(g, L"perro")), 1);
  EXPECT_EQ(tlength(suplook(g, L"lobo")), 1);
  // The supplement pass reads only the suplex.
  auto sp = readings(supmorph(g, 4, L"perro"));
  ASSERT_EQ(sp.size(), 1u);
  EXPECT_EQ(sp[0].rfind("perro  (n (sn perro9)", 0), 0u) << sp[0];
  EXPECT_TRUE(readings(supmorph(g, 4, L"casa")).empty());
  // An inflected form at a position is recorded for the supplement pass.
  cmorph(g, 5, L"fue");
  EXPECT_NE(suplook(g, L"fue"), nullptr);
}

// The supplement pass over a word peeled before reads the kept candidates:
// it answers what the pass over the word peeled afresh answered and takes
// as much of the segment's storage, for candidates that meet the
// supplementary words as written and in small letters, and for none.
TEST_F(Driver, SupplementPassOverAWordPeeledBefore) {
  MorphSt* m = morphst(g);
  cmorph(g, 2, L"gato");
  ASSERT_NE(suplook(g, L"perro"), nullptr);
  auto pass = [&](cst w, long* pt, long* st) {
    // The same alignment each time: the kept candidates are found by it.
    if (long pad = static_cast<long>(reinterpret_cast<uintptr_t>(PR(g)->free) & 7)) balloc(PR(g), 8 - pad, 1);
    char* p0 = PR(g)->free;
    wchar_t* s0 = SR(g)->free;
    auto r = readings(supmorph(g, 4, w));
    *pt = PR(g)->free - p0, *st = SR(g)->free - s0;
    return r;
  };
  for (cst w : {L"perro", L"Perro", L"perros", L"Lobos", L"casas"}) {
    long pt = 0, st = 0;
    auto fresh = pass(w, &pt, &st);
    if (std::wstring(w) == L"perro") EXPECT_EQ(fresh.size(), 1u);
    for (int again = 0; again < 2; ++again) {
      long pt2 = 0, st2 = 0;
      EXPECT_EQ(pass(w, &pt2, &st2), fresh) << U8(w);
      EXPECT_EQ(pt2, pt) << U8(w);
      EXPECT_EQ(st2, st) << U8(w);
    }
  }
}

// A form met again in a later segment comes from the session's table of
// analysed forms: it must give what a fresh analysis gives, to the
// readings, the supplementary entries pushed in front of the segment's
// own, the plain-reading mark and what it takes of the segment's storage.
TEST_F(Driver, AFormMetAgainIsAnalysedAsAfresh) {
  struct Seen {
    std::vector<std::string> readings, sup;
    long pt = 0, st = 0;
    int found = 0;
    bool operator==(const Seen&) const = default;
  };
  MorphSt* m = morphst(g);
  token tok{};
  auto analyse = [&](list* (*f)(sgh*, int, cst), int pos, const wchar_t* w) {
    clear_storage(g);
    m->stop = 0;
    m->suplex = pair_of(L"older", nullptr);
    tok.word = Mkst(SR(g), w);
    g->chart.wtok[1] = &tok;
    char* p0 = PR(g)->free;
    wchar_t* s0 = SR(g)->free;
    list* r = f(g, pos, tok.word);
    Seen s;
    s.pt = PR(g)->free - p0, s.st = SR(g)->free - s0, s.found = m->found;
    s.readings = readings(r);
    s.sup = readings(m->suplex);
    return s;
  };
  const struct {
    const wchar_t* word;
    int pos;
  } cases[] = {
      {L"casas", 0}, {L"casas", 1}, {L"Casas", 1},  // plain, and through its lower case
      {L"fue", 1},                                  // an inflection element pushes its form
      {L"fue", 0},                                  // ... but not at no position
      {L"rápidamente", 1},                          // a derivation
      {L"gato", 1},                                 // sup senses add words: never kept
      {L"xqzw", 1},                                 // no reading at all
  };
  for (const auto& c : cases) {
    Seen fresh = analyse(analyse_form, c.pos, c.word);
    for (int again = 0; again < 3; ++again)
      EXPECT_EQ(analyse(cmorph, c.pos, c.word), fresh) << U8(c.word) << " at " << c.pos << ", time " << again;
  }
  auto pushed = analyse(cmorph, 1, L"fue").sup;  // fue, then the older entry
  ASSERT_EQ(pushed.size(), 2u);
  EXPECT_EQ(pushed[0].rfind("fue  ", 0), 0u) << pushed[0];
  g->chart.wtok[1] = nullptr;
}

// What the table holds is read from the lexicons: an entry added since
// shows at once.
TEST_F(Driver, AFormAnalysedAgainSeesALexiconChange) {
  EXPECT_EQ(readings(cmorph(g, 0, L"casas")).size(), 2u);
  EXPECT_EQ(readings(cmorph(g, 0, L"casas")).size(), 2u);
  addentry(g, L"casas", L"n (sn casas7)", m2, 0);
  auto r = readings(cmorph(g, 0, L"casas"));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], "casas  (n (sn casas7) m sg)");
}

TEST_F(Driver, PrintsCandidates) {
  FILE* out = std::tmpfile();
  FILE* keep = g->out;
  int keepmode = g->rsmode;
  g->out = out;
  g->rsmode = 0;
  list* c = nullptr;
  list** t = &c;
  peelaffixes(g, 1, L"dámelo", &t);
  prmorf(g, static_cast<wordstruct*>(c->p));
  prmorf(g, static_cast<wordstruct*>(c->next->p));
  prmorf(g, nullptr);
  list two{{c->p}, nullptr};
  prmorfl(g, &two);
  list* deeper = nullptr;
  for (list* l = c; l; l = l->next)
    if (length(static_cast<wordstruct*>(l->p)->affixes) == 2) {
      deeper = l;
      break;
    }
  ASSERT_NE(deeper, nullptr);
  prmorf(g, static_cast<wordstruct*>(deeper->p));
  std::fflush(out);
  std::rewind(out);
  std::string text;
  for (int ch; (ch = std::fgetc(out)) != EOF;) text.push_back(static_cast<char>(ch));
  g->out = keep;
  g->rsmode = keepmode;
  std::fclose(out);
  std::wstring w;
  for (unsigned char ch : text) w.push_back(ch);
  EXPECT_EQ(U8(w.c_str()).substr(0, U8(L"dámelo:\ndá: melo\nnil\ndámelo:\n\n").size()),
            U8(L"dámelo:\ndá: melo\nnil\ndámelo:\n\n"));
  EXPECT_NE(text.find(", melo\n"), std::string::npos) << text;
}

}  // namespace
#endif  // QX_SRC_ES
