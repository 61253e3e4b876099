// The generator with its morphology lexicons: gender_lookup, the class
// search and the fallbacks of the driver on a small fixture lexicon put in
// place of a session's own, then a table of lemmas across the classes
// through the lexicon the build makes from the Spanish lexicons.
// The generator is linked into the English-to-Spanish library only.
#ifdef QX_SRC_EN
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/atname.h"
#include "base/langblock.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "gen_es/sentry.h"
#include "gen_es/spanish.h"
#include "lexicon/lexicon.h"
#include "session/qx.h"
#include "tests/tmpdir.h"
#include "transfer/tfatoms.h"

namespace qx::sgen {
namespace {

std::wstring wide(const std::string& s) {
  std::wstring w;
  for (unsigned char c : s) w.push_back(c);
  return w;
}
std::string bytes(cst s) {
  std::string o;
  for (; s && *s; ++s) o.push_back(static_cast<char>(*s & 0xFF));
  return o;
}

struct Session {
  sgh* g = nullptr;
  Session() {
    g = static_cast<sgh*>(qxBeginTranslation(nullptr));
    EXPECT_NE(g, nullptr);
  }
  ~Session() { qxEndTranslation(g); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

// A session whose morphology lexicon is the fixture's text.
struct Fixture : Session {
  list node{};
  list* keep = nullptr;
  lexicon* lex = nullptr;
  explicit Fixture(const std::string& text) {
    std::string path = qx_tmpdir() + "esmrf_fixture.lx";
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_EQ(filetolex(g, wide(path).c_str(), &lex), 1);
    std::remove(path.c_str());
    node.p = lex;
    keep = langblock(g)->tsuplist;
    langblock(g)->tsuplist = &node;
  }
  ~Fixture() {
    langblock(g)->tsuplist = keep;
    if (lex) freelex(lex);
  }
};

const char kFixture[] =
    "%% generator fixture\n"
    "casa < 910\n"
    "libro < 909\n"
    "ni\xF1o < 952\n"
    "blanco < 501\n"
    "el < 451\n"
    "mar < 909 910\n"
    "capital < 910 909\n"
    "amigo < 901 952\n"
    "serpiente < 910 (serpient) (x)\n"
    "hablador < 512\n";

// ---- gender_lookup ----

TEST(SpanishGender, FromTheTablesAndTheLexicon) {
  Fixture f(kFixture);
  const struct {
    const char* word;
    int cls;   // in
    int dflt;  // 0: none
    int want;
    int cls_out;
  } kCases[] = {
      {"casa", -1, 0, a_f, 910},
      {"libro", -1, 0, a_m, 909},
      {"ni\xF1o", -1, 0, a_mf, 952},
      {"mar", -1, 0, a_mf, 910},
      {"capital", -1, 0, tf_fm, 909},
      {"serpiente", -1, 0, a_f, 910},
      // A class given decides without the lexicon.
      {"libro", 910, 0, a_f, 910},
      {"casa", 953, 0, a_mf, 953},
      // Unknown words: the default, else m.
      {"zzz", -1, 0, a_m, -1},
      {"zzz", -1, a_f, a_f, -1},
      {"blanco", -1, a_f, a_f, 501},
      // The irregular nouns: their row's gender, or both for four forms.
      {"imagen", -1, 0, a_f, -1},
      {"r\xE9gimen", -1, a_f, a_m, -1},
      {"margen", -1, a_f, a_f, -1},
      {"margen", -1, 0, a_m, -1},
      {"jabal\xED", -1, 0, a_mf, -1},
  };
  for (auto& c : kCases) {
    int cls = c.cls;
    EXPECT_EQ(gender_lookup(f.g, wide(c.word).c_str(), &cls, c.dflt), c.want) << c.word;
    EXPECT_EQ(cls, c.cls_out) << c.word;
  }
}

// ---- smorph on feature lists ----

struct Feats {
  sgh* g;
  term* list = nullptr;
  Feats& add(int attr, term* v) {
    term* p = iCons(PR(g), attr, v);
    term** tail = &list;
    while (*tail) tail = &(*tail)->cdr;
    *tail = Cons(PR(g), p, nullptr);
    return *this;
  }
  Feats& at(int attr, int atom) { return add(attr, A_t(PR(g), atom)); }
};

std::string name_of(sgh* g, term* feas) {
  term* v = nullptr;
  for (term* l = feas; l; l = cdr(l))
    if (icar(car(l)) == tf_TName) v = icdr(car(l));
  return isstring(v) ? bytes(t_s(v)) : bytes(Term_st(g, SR(g), v));
}

struct Gen {
  const char* word;  // TName: a string, or a term when it starts with "("
  int pos;                  // atom (a_noun is 0: always given)
  int gender, number;       // atoms, 0 for none
  int paradigm;             // 0 for none
  const char* want;
};

void run(sgh* g, const Gen* b, const Gen* e) {
  for (const Gen* c = b; c != e; ++c) {
    Feats f{g};
    term* w = c->word[0] == '('
                  ? Sdt_term(g, PR(g), SR(g), wide(c->word).c_str(), 0, 1, 0)
                  : S_t(PR(g), SR(g), wide(c->word).c_str());
    f.add(tf_TName, w);
    f.at(tf_POS, c->pos);
    if (c->gender) f.at(tf_Gender, c->gender);
    if (c->number) f.at(tf_Number, c->number);
    if (c->paradigm) f.add(tf_Paradigm, Int_t(PR(g), c->paradigm));
    EXPECT_EQ(name_of(g, smorph(g, f.list)), c->want) << c->word;
  }
}

TEST(SpanishDriver, ClassSearchAndFallbacks) {
  Fixture f(kFixture);
  const Gen kCases[] = {
      {"casa", a_noun, a_f, a_pl, 0, "casas"},
      {"blanco", a_adj, a_f, a_pl, 0, "blancas"},
      {"el", a_det, a_f, a_pl, 0, "las"},
      // Marked words are not inflected.
      {"(num 25)", a_noun, 0, a_pl, 0, "25"},
      // Paradigm makes the lexicon irrelevant.
      {"libro", a_noun, a_f, a_pl, 952, "libras"},
      // A four-form class before a two-form one.
      {"amigo", a_noun, a_f, a_pl, 0, "amigas"},
      // A feminine noun the lexicon lacks, from its masculine.
      {"ni\xF1" "a", a_noun, a_f, a_pl, 0, "ni\xF1" "as"},
      {"ni\xF1" "a", a_noun, a_f, 0, 0, "ni\xF1" "a"},
      // A class that contradicts the word's gender keeps the lemma.
      {"casa", a_noun, a_m, a_pl, 0, "casa"},
      // Words the lexicon lacks.
      {"feliz", a_adj, a_m, a_pl, 0, "felices"},
      {"cort\xE9s", a_adj, a_f, a_pl, 0, "corteses"},
      {"mesa", a_noun, a_f, a_pl, 0, "mesa"},
      {"cantar", a_verb, 0, 0, 0, "cantar"},
      // Adverbs and prepositions are left alone.
      {"r\xE1pido", a_adv, 0, a_pl, 0, "r\xE1pido"},
  };
  run(f.g, std::begin(kCases), std::end(kCases));
}

TEST(SpanishDriver, PronounsAndCoordination) {
  Fixture f(kFixture);
  Feats p{f.g};
  p.add(tf_TName, S_t(PR(f.g), SR(f.g), L"\xE9l")).at(tf_POS, a_noun).at(tf_NType, a_pron).at(tf_Case, a_acc);
  EXPECT_EQ(name_of(f.g, smorph(f.g, p.list)), "lo");
  Feats c{f.g};
  c.add(tf_TName, S_t(PR(f.g), SR(f.g), L"casa")).at(tf_POS, a_noun).at(tf_IsCoord, a_T).at(tf_Number, a_pl);
  EXPECT_EQ(name_of(f.g, smorph(f.g, c.list)), "casa");
}

// ---- The built lexicon ----

struct Lemma {
  const char* lemma;
  char pos;
  const char* forms[4];  // m sg, f sg, m pl, f pl; nouns of one gender: sg, pl
};

// A noun of two forms takes the gender gender_lookup gives it.
void check_built(sgh* g, const Lemma& l) {
  auto make = [&](char gender, char number) {
    EntryPool pool;
    entry src{};
    set_text(src.lemma, l.lemma);
    src.pos = l.pos;
    src.gender = gender;
    src.number = number;
    src.cas = 'p';
    src.person = '3';
    return std::string(get_morph(g, pool, &src)->form);
  };
  if (l.pos == 'n' && !l.forms[2]) {
    int cls = -1;
    int gnd = gender_lookup(g, wide(l.lemma).c_str(), &cls, 0);
    char gl = gnd == a_f || gnd == tf_fm ? 'f' : 'm';
    EXPECT_EQ(make(gl, 's'), l.forms[0]) << l.lemma;
    EXPECT_EQ(make(gl, 'p'), l.forms[1]) << l.lemma;
    return;
  }
  const char g4[] = {'m', 'f', 'm', 'f'}, n4[] = {'s', 's', 'p', 'p'};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(make(g4[i], n4[i]), l.forms[i]) << l.lemma << " form " << i + 1;
}

TEST(SpanishBuiltLexicon, LemmasAcrossTheClasses) {
  Session s;
  ASSERT_NE(langblock(s.g)->tsuplist, nullptr);
  const Lemma kCases[] = {
      {"abrazo", 'n', {"abrazo", "abrazos"}},
      {"acera", 'n', {"acera", "aceras"}},
      {"casa", 'n', {"casa", "casas"}},
      {"actor", 'n', {"actor", "actores"}},
      {"actitud", 'n', {"actitud", "actitudes"}},
      {"arroz", 'n', {"arroz", "arroces"}},
      {"luz", 'n', {"luz", "luces"}},
      {"capit\xE1n", 'n', {"capit\xE1n", "capitanes"}},
      {"bolet\xEDn", 'n', {"bolet\xEDn", "boletines"}},
      {"avi\xF3n", 'n', {"avi\xF3n", "aviones"}},
      {"acci\xF3n", 'n', {"acci\xF3n", "acciones"}},
      {"inter\xE9s", 'n', {"inter\xE9s", "intereses"}},
      {"autob\xFAs", 'n', {"autob\xFAs", "autobuses"}},
      {"adi\xF3s", 'n', {"adi\xF3s", "adioses"}},
      {"an\xE1lisis", 'n', {"an\xE1lisis", "an\xE1lisis"}},
      {"crisis", 'n', {"crisis", "crisis"}},
      {"examen", 'n', {"examen", "ex\xE1menes"}},
      {"volumen", 'n', {"volumen", "vol\xFAmenes"}},
      {"orden", 'n', {"orden", "\xF3rdenes"}},
      {"crimen", 'n', {"crimen", "cr\xEDmenes"}},
      {"origen", 'n', {"origen", "or\xEDgenes"}},
      {"imagen", 'n', {"imagen", "im\xE1genes"}},
      {"abogado", 'n', {"abogado", "abogada", "abogados", "abogadas"}},
      {"abuelo", 'n', {"abuelo", "abuela", "abuelos", "abuelas"}},
      {"agente", 'n', {"agente", "agente", "agentes", "agentes"}},
      {"artista", 'n', {"artista", "artista", "artistas", "artistas"}},
      {"abierto", 'j', {"abierto", "abierta", "abiertos", "abiertas"}},
      {"absurdo", 'j', {"absurdo", "absurda", "absurdos", "absurdas"}},
      {"blanco", 'j', {"blanco", "blanca", "blancos", "blancas"}},
      {"abundante", 'j', {"abundante", "abundante", "abundantes", "abundantes"}},
      {"actual", 'j', {"actual", "actual", "actuales", "actuales"}},
      {"gris", 'j', {"gris", "gris", "grises", "grises"}},
      {"feliz", 'j', {"feliz", "feliz", "felices", "felices"}},
      {"capaz", 'j', {"capaz", "capaz", "capaces", "capaces"}},
      {"encantador", 'j', {"encantador", "encantadora", "encantadores", "encantadoras"}},
      {"franc\xE9s", 'j', {"franc\xE9s", "francesa", "franceses", "francesas"}},
      {"ingl\xE9s", 'j', {"ingl\xE9s", "inglesa", "ingleses", "inglesas"}},
      {"alem\xE1n", 'j', {"alem\xE1n", "alemana", "alemanes", "alemanas"}},
      {"musulm\xE1n", 'j', {"musulm\xE1n", "musulmana", "musulmanes", "musulmanas"}},
      {"el", 'p', {"el", "la", "los", "las"}},
      {"un", 'p', {"un", "una", "unos", "unas"}},
      {"este", 'p', {"este", "esta", "estos", "estas"}},
      {"ese", 'p', {"ese", "esa", "esos", "esas"}},
      {"aquel", 'p', {"aquel", "aquella", "aquellos", "aquellas"}},
      {"otro", 'p', {"otro", "otra", "otros", "otras"}},
      {"alguno", 'p', {"alguno", "alguna", "algunos", "algunas"}},
      {"ninguno", 'p', {"ninguno", "ninguna", "ningunos", "ningunas"}},
      {"mucho", 'p', {"mucho", "mucha", "muchos", "muchas"}},
      {"todo", 'p', {"todo", "toda", "todos", "todas"}},
      {"cual", 'p', {"cual", "cual", "cuales", "cuales"}},
      {"mi", 'p', {"mi", "mi", "mis", "mis"}},
      {"cualquiera", 'p', {"cualquiera", "cualquiera", "cualesquiera", "cualesquiera"}},
  };
  for (auto& l : kCases) check_built(s.g, l);
}

// Verbs are keyed by their stem; the class whose infinitive ending fits
// the lemma is the one conjugated (the auxiliary haber before the "hay" of
// existence).
TEST(SpanishBuiltLexicon, VerbsByTheirStem) {
  Session s;
  const struct {
    const char *lemma, *tense;
    char person, number;
    const char* want;
  } kCases[] = {
      {"hablar", "pr", '3', 's', "habla"},  {"comer", "pa", '1', 's', "com\xED"},
      {"vivir", "fu", '3', 'p', "vivir\xE1n"}, {"o\xEDr", "pr", '1', 's', "oigo"},
      {"ir", "pr", '1', 's', "voy"},        {"ordenar", "pr", '3', 's', "ordena"},
      {"zzzar", "pr", '3', 's', "zzzar"},
      // The lexicon reads these by a regular class beside their listed
      // irregular forms; they conjugate by the class they are the model of.
      {"saber", "pr", '1', 's', "s\xE9"},     {"saber", "pa", '3', 's', "supo"},
      {"poder", "pa", '1', 's', "pude"},       {"poder", "fu", '3', 's', "podr\xE1"},
      {"querer", "pa", '3', 's', "quiso"},     {"caber", "pr", '1', 's', "quepo"},
      {"salir", "pr", '1', 's', "salgo"},      {"valer", "fu", '1', 's', "valdr\xE9"},
      {"andar", "pa", '3', 's', "anduvo"},     {"haber", "pr", '3', 's', "ha"},
      {"haber", "pr", '3', 'p', "han"},
  };
  for (auto& c : kCases) {
    EntryPool pool;
    entry src{};
    set_text(src.lemma, c.lemma);
    src.pos = 'v';
    src.gender = 'm';
    src.number = c.number;
    src.person = c.person;
    src.cas = 'p';
    std::memcpy(src.tense, c.tense, 3);
    EXPECT_STREQ(get_morph(s.g, pool, &src)->form, c.want) << c.lemma << " " << c.tense;
  }
}

// Sessions on several threads inflect at once: each call has its own
// entry pool and the lexicon is only read.
TEST(SpanishThreads, SessionsInflectSideBySide) {
  const struct {
    cst word;
    int pos;
    const char* want;
  } kWords[] = {{L"casa", a_noun, "casas"}, {L"blanco", a_adj, "blancas"}, {L"el", a_det, "las"},
                {L"naci\xF3n", a_noun, "naciones"}};
  std::vector<std::thread> ts;
  std::vector<int> bad(4, 0);
  for (int t = 0; t < 4; ++t)
    ts.emplace_back([&, t] {
      sgh* g = static_cast<sgh*>(qxBeginTranslation(nullptr));
      if (!g) {
        bad[t] = -1;
        return;
      }
      for (int i = 0; i < 400; ++i) {
        auto& w = kWords[(i + t) % 4];
        Feats f{g};
        f.add(tf_TName, S_t(PR(g), SR(g), w.word)).at(tf_POS, w.pos).at(tf_Gender, a_f).at(tf_Number, a_pl);
        if (name_of(g, smorph(g, f.list)) != w.want) ++bad[t];
        if (i % 50 == 0) clear_storage(g);
      }
      qxEndTranslation(g);
    });
  for (auto& th : ts) th.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(bad[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace qx::sgen
#endif
