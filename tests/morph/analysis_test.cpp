// The analysis of words: the candidates of one stripping step, and whole
// analyses over a small fixture lexicon that follows data/es/morph/LEXICON.md
// (readings, case variants, fallbacks, refusals, long and odd words).
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/atname.h"
#include "base/list.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/sgflags.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/esmorph.h"
#include "morphtest.h"
#include "session/qx.h"

namespace {

using namespace qx;
using qx::test::U8;

// Stems of the analyses below, one entry per line as in a text lexicon.
const wchar_t* const kFixture[][2] = {
    {L"abierto", L"(ven abrir)"},
    {L"abrir", L"v (mor_code 21) (sn abrir1) (obj n)"},
    {L"abastecer", L"v (mor_code 14) (sn abastecer1) (obj n)"},
    {L"alcalde", L"n (mor_code 957) (sn alcalde1) h"},
    {L"autoritario", L"adj (mor_code 501) (sn autoritario1)"},
    {L"calentar", L"v (mor_code 4) (sn calentar1) (obj n)"},
    {L"cantar", L"v (mor_code 1) (sn cantar1) (obj n)"},
    {L"canto", L"n (mor_code 909) (sn canto1)"},
    {L"casa", L"n (mor_code 910) (sn casa1)"},
    {L"comer", L"v (mor_code 2) (sn comer1) (obj n)"},
    {L"con", L"prep (sn con1) (objprep n)"},
    {L"dar", L"v (mor_code 1) (sn dar1) (obj n) (iobj n)"},
    {L"decir", L"v (mor_code 99) (sn decir1) (obj n) (iobj n)"},
    {L"diciendo", L"(ving decir)"},
    {L"el", L"det (mor_code 210) def (sn el1)"},
    {L"fácil", L"adj (mor_code 503) (sn fácil1)"},
    {L"hablar", L"v (mor_code 1) (sn hablar1) (obj n)"},
    {L"héroe", L"n (mor_code 909) (sn héroe1)"},
    {L"ir", L"v (mor_code 31) (sn ir1)"},
    {L"jefe", L"n (mor_code 965) (sn jefe1) h"},
    {L"libro", L"n (mor_code 909) (sn libro1)"},
    {L"limpiar", L"v (mor_code 1) (sn limpiar1) (obj n)"},
    {L"limpio", L"adj (mor_code 501) (sn limpio1)"},
    {L"Madrid", L"propn f (sn madrid1)"},
    {L"muy", L"adv (sn muy1)"},
    {L"nación", L"n (mor_code 922) (sn nación1)"},
    {L"niño", L"n (mor_code 952) (sn niño1)"},
    {L"orden", L"n (mor_code 936) (sn orden1)"},
    {L"pensar", L"v (mor_code 4) (sn pensar1) (obj n)"},
    {L"pintor", L"n (mor_code 955) (sn pintor1) h"},
    {L"poeta", L"n (mor_code 959) (sn poeta1) h"},
    {L"rápido", L"adj (mor_code 501) (sn rápido1) < n (mor_code 952) (sn rápido2)"},
    {L"ser", L"v (mor_code 30) (sn ser1)"},
    {L"soy", L"(vpers1 ser) (mor vpres vind sg)"},
    {L"tener", L"v (mor_code 103) (sn tener1) (obj n)"},
    {L"ti", L"pron perspron h objpprn pers2 sg m f (sn tú1)"},
    {L"venir", L"v (mor_code 100) (sn venir1)"},
    {L"vaciar", L"v (mor_code 93) (sn vaciar1) (obj n)"},
    {L"vacío", L"adj (mor_code 501) (sn vacío1) < n (mor_code 909) (sn vacío2)"},
    {L"vivir", L"v (mor_code 3) (sn vivir1)"},
};

// A real session whose main lexicon list is the fixture alone.
class Analysis : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon* fix = nullptr;
  list node{};
  list* keepm = nullptr;
  list* keepa = nullptr;
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr);
    g = static_cast<sgh*>(s);
    ASSERT_TRUE(mkzerolex(g, L"fixture", 64, &fix));
    for (auto& e : kFixture) addentry(g, e[0], e[1], fix, 0);
    lexsort(g, fix);
    LexSession* ls = lexsession(g);
    keepm = ls->mlexes;
    keepa = ls->alexes;
    node.p = fix;
    ls->mlexes = &node;
    ls->alexes = nullptr;
    g->ucseg = 0;
  }
  void TearDown() override {
    LexSession* ls = lexsession(g);
    ls->mlexes = keepm;
    ls->alexes = keepa;
    freelex(fix);
    qxEndTranslation(s);
  }
  // The analysis, one "stem  sense" line per reading.
  std::vector<std::string> readings(list* a) {
    std::vector<std::string> v;
    for (; a && a->next; a = a->next->next)
      v.push_back(U8(a->s) + "  " + U8(Term_st(g, SR(g), static_cast<term*>(a->next->p))));
    return v;
  }
  std::vector<std::string> analyse(cst w) { return readings(cmorph(g, 1, w)); }
  // The candidates of one stripping step as prmorf prints them.
  std::vector<std::string> strip(cst w, list* affixes = nullptr, int state = -1) {
    wordstruct* ws = mkwordstruct(g, Mkst(SR(g), w), affixes, state);
    std::vector<std::string> v;
    for (list* l = stripaffix(g, 0, ws); l; l = l->next) {
      auto* c = static_cast<wordstruct*>(l->p);
      std::string line = U8(c->stem) + ":";
      for (list* a = c->affixes; a; a = a->next)
        line += (a == c->affixes ? " " : ", ") + std::to_string(static_cast<const affix*>(a->p)->code);
      v.push_back(line + " #" + std::to_string(c->state));
    }
    return v;
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    for (auto& x : v)
      if (x == s) return true;
    return false;
  }
  static std::string join(const std::vector<std::string>& v) {
    std::string o;
    for (auto& x : v) o += x + "\n";
    return o;
  }
};

// A form read as two or three of noun, verb and adjective carries the mix
// on every reading; noun and adjective alone are no such mix.
TEST_F(Analysis, FormsOfSeveralPartsOfSpeechAreMarkedOnEachReading) {
  const struct {
    cst form;
    cst mark;  // null: none
  } cases[] = {
      {L"limpio", L"adjverb"},   {L"canto", L"nounverb"}, {L"vacío", L"adjnounverb"},
      {L"vacía", L"adjverb"},    {L"rápido", nullptr},    {L"casa", nullptr},
      {L"hablo", nullptr},
  };
  for (auto& c : cases) {
    list* a = cmorph(g, 1, c.form);
    ASSERT_TRUE(a) << U8(c.form);
    for (; a && a->next; a = a->next->next) {
      cst got = nullptr;
      for (const term* e = static_cast<term*>(a->next->p); ispair(e); e = cdr(e))
        for (cst m : {L"adjverb", L"nounverb", L"adjnounverb"})
          if (isstring(car(e)) && !std::wcscmp(car(e)->s, m)) got = m;
      EXPECT_EQ(U8(got ? got : L"-"), U8(c.mark ? c.mark : L"-"))
          << U8(c.form) << ": " << U8(Term_st(g, SR(g), static_cast<term*>(a->next->p)));
    }
  }
}

TEST_F(Analysis, CandidatesOfOneStep) {
  auto d = strip(L"dámelo");
  std::vector<std::string> first(d.begin(), d.begin() + std::min<size_t>(6, d.size()));
  EXPECT_EQ(first, (std::vector<std::string>{"dá: 1372 #816", "da: 1372 #816", "dáme: 1396 #816", "dame: 1396 #816",
                                             "dá: 1408 #816", "da: 1408 #816"}))
      << join(d);
  EXPECT_EQ(strip(L"vámonos"), (std::vector<std::string>{"ir: 1512 #1"}));
  EXPECT_EQ(strip(L"consigo").at(0), "con: 1511 #1");

  struct C { const wchar_t* word; std::vector<std::string> want; } cases[] = {
      {L"naciones", {"nación: 6 #1", "nacion: 1 #1"}},
      {L"rápidamente", {"rápido: 1510 #8448"}},
      {L"fácilmente", {"fácil: 1510 #1"}},
      {L"antiautoritario", {"autoritario: 1466 #544", "ritario: 1469 #544"}},
      {L"una", {"ún: 118 #1", "ún: 137 #1"}},
      {L"pienso", {"pensar: 1267 #1"}},
      {L"vino", {"venir: 1091 #1"}},
      {L"hablabamos", {"hablabar: 179 #4", "hablar: 189 #1"}},
  };
  for (auto& c : cases) {
    auto got = strip(c.word);
    for (auto& w : c.want) EXPECT_TRUE(has(got, w)) << U8(c.word) << " lacks " << w << "\n" << join(got);
  }
  for (auto& x : strip(L"prefiero")) EXPECT_EQ(x.find(": 1498 "), std::string::npos) << x;
  EXPECT_TRUE(strip(L"a").empty());
  // After an inflectional affix nothing more is peeled; after a clitic no
  // further clitic and no participle.
  list plural{{const_cast<affix*>(es::affixspec(0))}, nullptr};
  EXPECT_TRUE(strip(L"casa", &plural, 1).empty());
  list clitic{{const_cast<affix*>(es::affixspec(1396))}, nullptr};
  for (auto& x : strip(L"dado", &clitic, 1)) {
    int code = std::stoi(x.substr(x.find(": ") + 2));
    EXPECT_FALSE(es::isclitic(code) || (code >= 144 && code <= 159)) << x;
  }
  // A word ending in "z" reaches only classes 104 and 107 and the -ír endings.
  for (auto& x : strip(L"haz")) {
    int code = std::stoi(x.substr(x.find(": ") + 2));
    if (code < 176) continue;
    bool ok = (code >= 239 && code <= 286);
    for (int cls : {104, 107})
      for (const es::CodeRange& r : {es::vcode_idx[cls], es::vstem_idx[cls]}) ok = ok || (code >= r.first && code <= r.last);
    EXPECT_TRUE(ok) << x;
  }
  // One in "í" only the regular endings and those of class 101 (preví).
  for (auto& x : strip(L"viví")) {
    int code = std::stoi(x.substr(x.find(": ") + 2));
    const es::CodeRange& r = es::vcode_idx[101];
    if (code >= 176) {
      EXPECT_TRUE(code <= 286 || (code >= r.first && code <= r.last)) << x;
    }
  }
  // The stem a candidate carries after the rewrites of its own step.
  wordstruct* w = mkwordstruct(g, Mkst(SR(g), L"nacion"), nullptr, -1);
  stripaffix(g, 0, w);
  EXPECT_STREQ(w->stem, L"nación");
}

// The orthographic rewrites and the enclitic stems: what the driver looks
// up for the word itself, and candidates of the rewritten plural or of the
// verb part a clitic leaves.
TEST_F(Analysis, RewritesAndEncliticStems) {
  const struct {
    const wchar_t* word;
    const wchar_t* stem;  // the word's own candidate after the call
  } rewrites[] = {
      {L"ningun", L"ningún"},  {L"comun", L"común"},        {L"un", L"un"},  // shorter than four letters
      {L"actidud", L"actitud"}, {L"sentimeinto", L"sentimiento"}, {L"meinto", L"meinto"},
  };
  for (auto& r : rewrites) {
    wordstruct* w = mkwordstruct(g, Mkst(SR(g), r.word), nullptr, -1);
    stripaffix(g, 0, w);
    EXPECT_STREQ(w->stem, r.stem) << U8(r.word);
  }
  // A plural read through its rewritten ending; a verb part a clitic
  // leaves, with the "d", "s" or plural "s" the clitic took away.
  const struct {
    const wchar_t* word;
    std::string stem;
    bool clitic;  // the candidate's newest affix is a clitic
  } wants[] = {
      {L"naciónes", "nación", false},     {L"leónes", "león", false},       {L"comúnes", "común", false},
      {L"actidudes", "actitud", false},   {L"sentimeintos", "sentimiento", false},
      {L"sentaos", "sentad", true},       {L"démoselos", "demos", true},    {L"sentémonos", "sentemos", true},
      {L"sentémonos", "sentemo", true},
  };
  for (auto& c : wants) {
    auto got = strip(c.word);
    bool found = false;
    for (auto& x : got) {
      if (x.rfind(c.stem + ": ", 0) != 0) continue;
      int code = std::stoi(x.substr(c.stem.size() + 2));
      found = found || es::isclitic(code) == c.clitic;
    }
    EXPECT_TRUE(found) << U8(c.word) << " lacks " << c.stem << "\n" << join(got);
  }
  // "os" after a verb part ending in "d" is no clitic of it ("sentados"),
  // and "idos" is the exception.
  for (auto& x : strip(L"sentados")) EXPECT_NE(x.rfind("sentad: ", 0), 0u) << x;
}

TEST_F(Analysis, ReadingsOverTheFixture) {
  auto d = analyse(L"dámelo");
  ASSERT_EQ(d.size(), 1u) << join(d);
  EXPECT_EQ(d[0],
            "dar  (v (mor_code 1) (sn dar1) (obj n) (iobj n) (enclitic él (pron perspron h (sn él1) def acc pers3 sg "
            "m)) (enclitic yo (pron perspron h (sn yo1) def dat pers1 sg f m)) vfin 200000)")
      << join(d);
  auto dm = analyse(L"darme");
  EXPECT_EQ(dm.size(), 3u) << join(dm);
  EXPECT_TRUE(has(dm, "dar  (v (mor_code 1) (sn dar1) (obj n) (iobj n) vinf (enclitic yo (pron perspron h (sn yo1) "
                      "def acc pers1 sg f m)))"))
      << join(dm);
  EXPECT_TRUE(has(dm, "dar  (v (mor_code 1) (sn dar1) (obj n) (iobj n) vinf (enclitic me (pron perspron h (sn me1) "
                      "def reflprn rflx acc pers1 sg f m)))"))
      << join(dm);
  EXPECT_EQ(analyse(L"rápidamente"),
            (std::vector<std::string>{"rápido+  (adv (sn (sfx rápido1 mente)) st_manner)"}));
  EXPECT_EQ(analyse(L"naciones"), (std::vector<std::string>{"nación  (n (mor_code 922) (sn nación1) f pl)"}));
  // A plural ending that is the whole word (its stress moves to the start).
  EXPECT_EQ(analyse(L"órdenes"), (std::vector<std::string>{"orden  (n (mor_code 936) (sn orden1) f pl)"}));
  EXPECT_EQ(analyse(L"vámonos"),
            (std::vector<std::string>{"ir  (v (mor_code 31) (sn ir1) vfin vimpr1pl (enclitic nosotros (pron perspron h "
                                      "(sn nosotros1) def dat pers1 pl f m)))"}));
  EXPECT_EQ(analyse(L"pienso"), (std::vector<std::string>{"pensar  (v (mor_code 4) (sn pensar1) (obj n) vfin 20209)"}));
  EXPECT_EQ(analyse(L"tuvieron"),
            (std::vector<std::string>{"tener  (v (mor_code 103) (sn tener1) (obj n) vfin 20414)"}));
  auto ds = analyse(L"diciéndoselo");
  EXPECT_FALSE(ds.empty());
  for (auto& r : ds) {
    EXPECT_EQ(r.rfind("decir  (v (mor_code 99) (sn decir1) (obj n) (iobj n) ", 0), 0u) << r;
    EXPECT_NE(r.find("(enclitic él (pron perspron h (sn él1) def acc pers3 sg m)) (enclitic "), std::string::npos) << r;
    EXPECT_NE(r.find("dat pers3"), std::string::npos) << r;
    EXPECT_NE(r.find("ving"), std::string::npos) << r;
    EXPECT_EQ(r.find("vfin"), std::string::npos) << r;
  }
  EXPECT_EQ(analyse(L"soy"),
            (std::vector<std::string>{"ser  (v (mor_code 30) (sn ser1) (mor vpres vind sg) vfin vpers1 20208)"}));
  // The participle of a lexicon entry, then its plural agreement.
  auto ab = analyse(L"abiertas");
  ASSERT_EQ(ab.size(), 1u) << join(ab);
  EXPECT_EQ(ab[0].rfind("abrir  (v (mor_code 21) (sn abrir1) (obj n) ven ", 0), 0u) << ab[0];
  EXPECT_NE(ab[0].find("f pl ven 10)"), std::string::npos) << ab[0];
  // Two affixes are applied; a third is refused.
  EXPECT_EQ(analyse(L"superhéroes"),
            (std::vector<std::string>{"super+héroe  (n (super_prefixed) (ev 10) (mor_code 909) (sn (pfx super héroe1)) m pl)"}));
  // A reading carries at most two affixes.
  term* senses = slooklex(g, L"héroe", fix);
  list* three = Mklist(PR(g), const_cast<affix*>(es::affixspec(0)),
                       Mklist(PR(g), const_cast<affix*>(es::affixspec(1506)),
                              Mklist(PR(g), const_cast<affix*>(es::affixspec(1466)), nullptr)));
  list* two = Mklist(PR(g), three->p, Mklist(PR(g), three->next->p, nullptr));
  morphst(g)->found = 0;
  EXPECT_EQ(affixops(g, 1, three, Mkst(SR(g), L"héroe"), senses, 0), nullptr);
  EXPECT_NE(affixops(g, 1, two, Mkst(SR(g), L"héroe"), senses, 0), nullptr);
  EXPECT_TRUE(analyse(L"zzxq").empty());
}

// A person of either sex has four forms by one entry (pintor 955, jefe
// 965, alcalde 957, poeta 959), the classes the Spanish generator writes
// them by.
TEST_F(Analysis, PersonsHaveFourForms) {
  const struct {
    const wchar_t* word;
    const char* reading;
  } kCases[] = {
      {L"pintor", "pintor  (n (mor_code 955) (sn pintor1) h m sg)"},
      {L"pintora", "pintor  (n (mor_code 955) (sn pintor1) h sg f)"},
      {L"pintores", "pintor  (n (mor_code 955) (sn pintor1) h m pl)"},
      {L"pintoras", "pintor  (n (mor_code 955) (sn pintor1) h f pl)"},
      {L"jefa", "jefe  (n (mor_code 965) (sn jefe1) h sg f)"},
      {L"jefes", "jefe  (n (mor_code 965) (sn jefe1) h m pl)"},
      {L"jefas", "jefe  (n (mor_code 965) (sn jefe1) h f pl)"},
      {L"alcaldes", "alcalde  (n (mor_code 957) (sn alcalde1) h m pl)"},
      {L"alcaldesas", "alcalde  (n (mor_code 957) (sn alcalde1) h f pl)"},
      {L"poetisa", "poeta  (n (mor_code 959) (sn poeta1) h sg f)"},
      {L"poetisas", "poeta  (n (mor_code 959) (sn poeta1) h f pl)"},
  };
  for (auto& c : kCases) EXPECT_EQ(analyse(c.word), std::vector<std::string>{c.reading}) << U8(c.word);
  // The -ora endings of the class are no other noun's: casa takes none.
  EXPECT_TRUE(analyse(L"casora").empty());
}

// Every prefix of the table peels off a word it begins: a longer prefix
// is tried before a shorter one it begins with (non before no), which
// would leave it nothing to match.
TEST_F(Analysis, EveryPrefixPeels) {
  for (int i = 0; i < es::kPrefixCount; ++i) {
    std::wstring p = es::prefixes[i];
    std::string want = "casa: " + std::to_string(es::prefix_code(i)) + " #";
    bool found = false;
    for (auto& c : strip((p + L"casa").c_str()))
      found = found || c.rfind(want, 0) == 0;
    EXPECT_TRUE(found) << U8(p.c_str()) << "casa: " << join(strip((p + L"casa").c_str()));
  }
}

// A prefixed verb with an enclitic: the clitic comes off first, then the
// prefix, then the verb ending; the pronoun is the one the verb form takes.
TEST_F(Analysis, PrefixedVerbsWithClitics) {
  const struct {
    const wchar_t* word;
    const char* stem;
    std::vector<const char*> parts;  // in the reading, in this order
  } composed[] = {
      {L"reabrirlo", "re+abrir", {"(re_prefixed) (ev 10)", "(sn (pfx re abrir1))", "vinf (enclitic él ", "acc"}},
      {L"recalentarla", "re+calentar", {"(sn (pfx re calentar1))", "vinf", "(enclitic ella ", "acc"}},
      {L"autoabastecernos", "auto+abastecer", {"(sn (pfx auto abastecer1))", "vinf", "(enclitic nosotros "}},
      {L"recaliéntalo", "re+calentar", {"(sn (pfx re calentar1))", "(enclitic él ", "vfin 200000)"}},
      {L"recalentándolo", "re+calentar", {"(sn (pfx re calentar1))", "(enclitic él ", "ving)"}},
  };
  for (auto& c : composed) {
    auto got = analyse(c.word);
    bool found = false;
    for (auto& r : got) {
      if (r.rfind(std::string(c.stem) + "  (v ", 0) != 0) continue;
      size_t at = 0;
      bool all = true;
      for (auto* p : c.parts) {
        size_t k = r.find(p, at);
        if (k == std::string::npos) {
          all = false;
          break;
        }
        at = k;
      }
      found = found || all;
    }
    EXPECT_TRUE(found) << U8(c.word) << "\n" << join(got);
  }
  // What the composition must leave as it was.
  const struct {
    const wchar_t* word;
    std::vector<std::string> want;
  } kept[] = {
      {L"abrirlo", {"abrir  (v (mor_code 21) (sn abrir1) (obj n) vinf (enclitic él (pron perspron h (sn él1) def acc "
                    "pers3 sg m)))"}},
      {L"recalentar", {"re+calentar  (v (re_prefixed) (ev 10) (mor_code 4) (sn (pfx re calentar1)) (obj n) vfin)"}},
      {L"supercasala", {}},      // a clitic is for verbs only, prefixed or not
      {L"recaliéntalolo", {}},  // one clitic group, not two
      {L"recalentólo", {}},     // a finite form other than a command takes no enclitic
  };
  for (auto& c : kept) EXPECT_EQ(analyse(c.word), c.want) << U8(c.word);
  // A prefix peeled after a clitic leaves no room for a second clitic or a
  // participle.
  list clitic{{const_cast<affix*>(es::affixspec(1372))}, nullptr};
  int re = es::kPrefixFirst;
  while (std::wstring(es::prefixes[re - es::kPrefixFirst]) != L"re") ++re;
  list under{{const_cast<affix*>(es::affixspec(re))}, &clitic};
  for (auto& x : strip(L"dado", &under, 0x20)) {
    int code = std::stoi(x.substr(x.find(": ") + 2));
    EXPECT_FALSE(es::isclitic(code) || (code >= 144 && code <= 159)) << x;
  }
}

TEST_F(Analysis, CaseVariantsAndFallbacks) {
  auto flag = [&](SgFlag f, int v) { sgflag(g, f) = v; };
  const std::string casa = "casa  (n (mor_code 910) (sn casa1) f sg)";
  flag(SG_allcapprop, 0);
  flag(SG_allcappropl, 0);
  EXPECT_EQ(analyse(L"casa"), std::vector<std::string>{casa});
  EXPECT_EQ(analyse(L"Casa"), std::vector<std::string>{casa});
  EXPECT_EQ(analyse(L"CASA"), std::vector<std::string>{casa});
  EXPECT_TRUE(analyse(L"caSa").empty());  // a capital after a small letter: as written only
  flag(SG_allcapprop, 1);
  EXPECT_TRUE(analyse(L"CASA").empty());  // stays a proper name in a mixed segment
  g->ucseg = 1;
  EXPECT_EQ(analyse(L"CASA"), std::vector<std::string>{casa});
  g->ucseg = 0;
  flag(SG_allcapprop, 0);
  flag(SG_allcappropl, 1);
  EXPECT_EQ(analyse(L"CASA"), (std::vector<std::string>{casa, "CASA  (propn)"}));
  EXPECT_EQ(analyse(L"ONU"), (std::vector<std::string>{"ONU  (propn)"}));
  EXPECT_EQ(analyse(L"TI"), (std::vector<std::string>{"TI  (propn)"}));  // an acronym, not the pronoun
  EXPECT_TRUE(analyse(L"Onu").empty());
  flag(SG_allcappropl, 0);
  // A word in capitals is no personal pronoun (TI, the acronym), save in
  // a segment all in capitals.
  EXPECT_TRUE(analyse(L"TI").empty());
  const std::string ti = "ti  (pron perspron h objpprn pers2 sg m f (sn tú1))";
  EXPECT_EQ(analyse(L"ti"), std::vector<std::string>{ti});
  EXPECT_EQ(analyse(L"Ti"), std::vector<std::string>{ti});
  g->ucseg = 1;
  EXPECT_EQ(analyse(L"TI"), std::vector<std::string>{ti});
  g->ucseg = 0;
  // An all-capitals word without a reading is retried with one capital.
  EXPECT_EQ(analyse(L"MADRID"), (std::vector<std::string>{"Madrid  (propn f (sn madrid1))"}));
}

// A word in small letters that reads only with its written accent put
// back or moved reads as that word; a written accent is never dropped, and
// a capitalised word (a name) is left as typed.
TEST_F(Analysis, LostOrMisplacedAccents) {
  const struct {
    const wchar_t* typed;
    const char* reading;  // "" for none
  } cases[] = {
      // (words the accent-restoration lexicon does not list)
      {L"heroes", "héroe  (n (mor_code 909) (sn héroe1) m pl)"},
      {L"rapído", "rápido  (adj (mor_code 501) (sn rápido1) sg m)"},
      {L"facíl", "fácil  (adj (mor_code 503) (sn fácil1) sg m f)"},
      {L"casá", ""},
      {L"Heroes", ""},
  };
  for (const auto& c : cases) {
    auto r = analyse(c.typed);
    if (!*c.reading) {
      EXPECT_TRUE(r.empty()) << U8(c.typed) << ": " << join(r);
      continue;
    }
    EXPECT_TRUE(has(r, c.reading)) << U8(c.typed) << ": " << join(r);
  }
}

TEST_F(Analysis, LongAndOddWords) {
  std::wstring w300 = std::wstring(300, L'p') + L"ienso";
  auto r = analyse(w300.c_str());
  EXPECT_TRUE(r.empty());
  std::wstring w5000(5000, L'a');
  EXPECT_TRUE(analyse(w5000.c_str()).empty());
  std::wstring mixed;
  for (int i = 0; i < 2500; ++i) mixed += L"la";
  EXPECT_TRUE(analyse(mixed.c_str()).empty());
  // Stray combining marks stay part of the word; nothing reads past it.
  for (cst odd : {L"\u0301", L"a\u0301", L"pien\u0301so", L"\u0301\u0301s", L"ca\u0308sa\u0301s", L"-", L"s-"})
    EXPECT_TRUE(analyse(odd).empty()) << U8(odd);
  EXPECT_EQ(analyse(L"casa-"), (std::vector<std::string>{"casa  (n (mor_code 910) (sn casa1) f sg)"}));
}

}  // namespace
#endif  // QX_SRC_ES
