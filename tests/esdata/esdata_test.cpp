// The Spanish-English language data as the engine reads it: every entry of
// the text lexicons of data/esen parses and follows the lexicon convention,
// every transfer sense names a source sense, the ontology lists every
// broader type, forms analyse through the morphology with the classes the
// lexicon gives, and sentences parse with the real lexicon.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/sexpr.h"
#include "base/sgflags.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/atom.h"
#include "morph/morph.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/ptree.h"
#include "session/hook.h"
#include "session/qx.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"
#include "transfer/transfer.h"
#include "transfer/trn.h"
#include "tests/latin1.h"

namespace {

using namespace qx;

// Latin-1 bytes widened, and wide text as UTF-8 for messages.
std::wstring widen(const std::string& s) {
  std::wstring w;
  for (unsigned char c : s) w.push_back(c);
  return w;
}
std::string u8(const std::wstring& w) { return test::utf8(w); }
std::wstring fromu8(const std::string& s) {
  std::wstring w;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c >= 0xc0 && i + 1 < s.size()) {
      w.push_back(((c & 0x1f) << 6) | (s[++i] & 0x3f));
    } else {
      w.push_back(c);
    }
  }
  return w;
}

// One entry line of a text lexicon: key, value parts and line number.
struct Entry {
  int line;
  std::wstring key;
  std::vector<std::wstring> parts;
};

std::wstring trim(const std::wstring& s) {
  size_t a = s.find_first_not_of(L" \t"), b = s.find_last_not_of(L" \t");
  return a == std::wstring::npos ? L"" : s.substr(a, b - a + 1);
}

// The entries of data/esen/NAME, one a line; "%%" lines are comments.
std::vector<Entry> read_lx(const std::string& name) {
  std::ifstream f(std::string(QX_TEST_DATA) + "/../../data/esen/" + name, std::ios::binary);
  EXPECT_TRUE(f.good()) << name;
  std::vector<Entry> out;
  std::string raw;
  for (int n = 1; std::getline(f, raw); ++n) {
    std::wstring l = widen(raw);
    if (l.empty() || l.compare(0, 2, L"%%") == 0) continue;
    Entry e{n, L"", {}};
    size_t lt = l.find(L'<');
    e.key = trim(l.substr(0, lt));
    while (lt != std::wstring::npos) {
      size_t next = l.find(L'<', lt + 1);
      e.parts.push_back(trim(l.substr(lt + 1, next == std::wstring::npos ? next : next - lt - 1)));
      lt = next;
    }
    out.push_back(e);
  }
  return out;
}

class LangData : public ::testing::Test {
 public:
  void* s = nullptr;
  sgh* g = nullptr;
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr) << "run from the build's data directory";
    g = static_cast<sgh*>(s);
  }
  void TearDown() override { qxEndTranslation(s); }

  // The terms of a text, or false when one does not read or text is left.
  bool terms(const std::wstring& text, std::vector<term*>* out) {
    cst p = text.c_str();
    for (;;) {
      while (*p == L' ') ++p;
      if (!*p) return true;
      term* t = nullptr;
      if (!St_to_term(g, PR(g), SR(g), &p, &t)) return false;
      out->push_back(t);
    }
  }
  std::wstring name(const term* t) {
    if (isatom(t)) return atint_st(g, t->n);
    if (isstring(t)) return t->s;
    return L"";
  }
  // The value of the first (head X) element of a sense, or null.
  const term* elem(const term* sense, cst head) {
    for (const term* l = sense; ispair(l); l = cdr(l))
      if (ispair(car(l)) && name(car(car(l))) == head) return cadr(car(l));
    return nullptr;
  }
  std::wstring text(const term* t) { return Term_st(g, SR(g), t); }
};

const std::set<std::wstring> kPos = {L"n",   L"propn", L"num",  L"v",    L"modal",   L"adj",
                                     L"adv", L"det",   L"prep", L"pron", L"conj", L"subconj"};
const std::set<std::wstring> kInflElems = {L"ved", L"ven",    L"veden", L"ving", L"virreg", L"vsg",
                                           L"vpl", L"vpers1", L"vpers2", L"vpers3", L"npl"};

// A sense that states its number itself needs no class (forms written out).
bool has_number(LangData* t, const term* sense) {
  for (const term* l = sense; ispair(l); l = cdr(l)) {
    std::wstring n = t->name(car(l));
    if (n == L"sg" || n == L"pl" || n == L"sgpl") return true;
  }
  return false;
}

// Every sense of the main lexicon reads as a term and follows the
// convention: a part of speech (or a multiword head, or an inflection
// element whose base is an entry), a class in its part of speech's range,
// one sense name. The sense names found are kept for the transfer test.
std::map<std::wstring, std::set<std::wstring>> check_source(LangData* t, std::vector<std::string>* bad) {
  std::map<std::wstring, std::set<std::wstring>> senses;  // key -> sense names
  auto entries = read_lx("esens.lx");
  std::set<std::wstring> keys;
  for (auto& e : entries) keys.insert(e.key);
  EXPECT_GT(entries.size(), 3000u);
  for (auto& e : entries) {
    std::string where = "esens.lx line " + std::to_string(e.line) + " (" + u8(e.key) + "): ";
    for (auto& p : e.parts) {
      clear_storage(t->g);
      std::vector<term*> ts;
      if (!t->terms(L"(" + p + L")", &ts) || ts.size() != 1 || !ispair(ts[0])) {
        bad->push_back(where + "does not read: " + u8(p));
        continue;
      }
      const term* sense = ts[0];
      const term* head = car(sense);
      if (ispair(head) && kInflElems.count(t->name(car(head)))) {
        if (!keys.count(t->text(cadr(head)))) bad->push_back(where + "no entry for the base of " + u8(p));
        continue;
      }
      std::wstring pos = t->name(ispair(head) ? car(head) : head);
      if (!kPos.count(pos)) {
        bad->push_back(where + "no part of speech: " + u8(p));
        continue;
      }
      const term* mc = t->elem(sense, L"mor_code");
      if (mc) {
        long n = mc->n;
        bool ok = (pos == L"v" || pos == L"modal") ? n >= 1 && n <= 107
                  : pos == L"n"                    ? n >= 901 && n <= 969
                                                   : (n >= 201 && n <= 399) || (n >= 501 && n <= 599);
        if (!ok) bad->push_back(where + "class out of its range: " + u8(p));
      } else if (pos == L"n" || pos == L"v" || (pos == L"adj" && !has_number(t, sense))) {
        bad->push_back(where + "no class: " + u8(p));
      }
      const term* sn = t->elem(sense, L"sn");
      if (!sn) {
        bad->push_back(where + "no sense name: " + u8(p));
        continue;
      }
      // Transfer finds a multiword sense under its head word, the key.
      if (!senses[e.key].insert(t->text(sn)).second) bad->push_back(where + "sense name twice: " + u8(p));
    }
  }
  return senses;
}

TEST_F(LangData, SourceEntriesFollowTheConvention) {
  std::vector<std::string> bad;
  check_source(this, &bad);
  for (auto& b : bad) ADD_FAILURE() << b;
}

// Each transfer part reads as terms and names a sense of its word; each
// source sense has its English word.
TEST_F(LangData, TransferSensesNameSourceSenses) {
  std::vector<std::string> bad;
  auto senses = check_source(this, &bad);
  std::map<std::wstring, std::set<std::wstring>> seen;
  for (auto& e : read_lx("esent.lx")) {
    std::string where = "esent.lx line " + std::to_string(e.line) + " (" + u8(e.key) + "): ";
    for (auto& p : e.parts) {
      clear_storage(g);
      std::vector<term*> ts;
      if (!terms(p, &ts) || ts.size() < 2) {
        ADD_FAILURE() << where << "does not read: " << u8(p);
        continue;
      }
      std::wstring sn = text(ts[0]);
      if (!senses[e.key].count(sn)) ADD_FAILURE() << where << "no source sense " << u8(sn);
      seen[e.key].insert(sn);
      if (isatom(ts[1]) && name(ts[1]) == L"if" && ts.size() < 4) ADD_FAILURE() << where << "a condition without a target";
    }
  }
  for (auto& [cit, sns] : senses)
    for (auto& sn : sns)
      if (!seen[cit].count(sn)) ADD_FAILURE() << "esens.lx: " << u8(cit) << " " << u8(sn) << " has no English word";
}

// The ontology is not transitive, so each row lists every broader type;
// the types the lexicon gives its senses are in it.
TEST_F(LangData, OntologyRowsHoldEveryBroaderType) {
  std::map<std::wstring, std::set<std::wstring>> up;
  for (auto& e : read_lx("ont.lx")) up[e.key].insert(e.parts.begin(), e.parts.end());
  for (auto& [k, sup] : up)
    for (auto& s : sup)
      for (auto& s2 : up[s])
        EXPECT_TRUE(sup.count(s2)) << u8(k) << " < " << u8(s) << " lacks " << u8(s2);
  for (cst t : {L"humind", L"humancoll", L"org", L"locn", L"country", L"city", L"tm", L"mo", L"dy", L"evnt", L"act",
                L"abst", L"comm", L"meas", L"feeling", L"weather", L"clothing"})
    EXPECT_TRUE(up.count(t)) << u8(t);
  EXPECT_TRUE(up[L"humind"].count(L"h"));
  EXPECT_TRUE(up[L"org"].count(L"h"));
  EXPECT_TRUE(up[L"hambre"].count(L"feeling"));
}

// Forms of every kind of class analyse to their lemma: the reading's stem
// and the pieces its sense must hold.
struct Form {
  const char* form;
  const char* stem;
  const char* holds;  // blank-separated pieces of the sense text
};
const Form kForms[] = {
    {"casas", "casa", "(mor_code 910) f pl"},
    {"libros", "libro", "(mor_code 909) m pl"},
    {"naciones", "nación", "(mor_code 922) f pl"},
    {"países", "país", "(mor_code 911) m pl"},
    {"autobuses", "autobús", "(mor_code 909) m pl"},
    {"adioses", "adiós", "(mor_code 929) m pl"},
    {"luces", "luz", "(mor_code 914) f pl"},
    {"niñas", "niño", "(mor_code 952) pl f"},
    {"estudiantes", "estudiante", "(mor_code 953) pl"},
    {"crisis", "crisis", "(mor_code 904)"},
    {"exámenes", "examen", "(mor_code 935) pl"},
    {"imágenes", "imagen", "(mor_code 938) pl"},
    {"jóvenes", "joven", "(mor_code 953) pl"},
    {"rojas", "rojo", "(mor_code 501) pl f"},
    {"grandes", "grande", "(mor_code 503) pl"},
    {"felices", "feliz", "(mor_code 505) pl"},
    {"inglesa", "inglés", "(mor_code 515) f"},
    {"alemanes", "alemán", "(mor_code 517) pl"},
    {"hablamos", "hablar", "(mor_code 1) vfin"},
    {"comieron", "comer", "(mor_code 2) vfin"},
    {"vivía", "vivir", "(mor_code 3) vfin"},
    {"piensa", "pensar", "(mor_code 4) vfin"},
    {"entiende", "entender", "(mor_code 5) vfin"},
    {"cuenta", "contar", "(mor_code 8) vfin"},
    {"puede", "poder", "(mor_code 9) vfin"},
    {"pidió", "pedir", "(mor_code 11) vfin"},
    {"duerme", "dormir", "(mor_code 13) vfin"},
    {"conozco", "conocer", "(mor_code 14) vfin"},
    {"construyen", "construir", "(mor_code 17) vfin"},
    {"produjo", "producir", "(mor_code 28) vfin"},
    {"trajo", "traer", "(mor_code 29) vfin"},
    {"llegué", "llegar", "(mor_code 56) vfin"},
    {"empezó", "empezar", "(mor_code 64) vfin"},
    {"sigue", "seguir", "(mor_code 73) vfin"},
    {"envía", "enviar", "(mor_code 93) vfin"},
    {"dijo", "decir", "(mor_code 99) vfin"},
    {"viene", "venir", "(mor_code 100) vfin"},
    {"vio", "ver", "(mor_code 24) vfin"},
    {"ven", "ver", "(mor_code 24) vfin"},
    {"ves", "ver", "(mor_code 24) vfin"},
    {"previó", "prever", "(mor_code 101) vfin"},
    {"pusieron", "poner", "(mor_code 102) vfin"},
    {"tengo", "tener", "(mor_code 103) vfin"},
    {"hizo", "hacer", "(mor_code 104) vfin"},
    {"soy", "ser", "(mor vpres vind vpers1 sg) vfin"},
    {"fueron", "ir", "(mor vpast vind vpers3 pl) vfin"},
    {"están", "estar", "(mor vpres vind vpers3 pl) vfin"},
    {"hay", "haber", "(sn haberex) no_have_perf"},
    {"han", "haber", "(sn have_perf) (auxcomp ena)"},
    {"doy", "dar", "(mor vpres vind vpers1 sg) vfin"},
    {"das", "dar", "(mor vpres vind vpers2 sg) vfin"},
    {"den", "dar", "(mor vpres vsbjnc vpers3 pl) vfin"},
    {"dé", "dar", "(mor vpres vsbjnc vpers3 sg) vfin"},
    {"supo", "saber", "(mor vpast vind vpers3 sg) vfin"},
    {"podría", "poder", "(mor vcond vind"},
    {"quiso", "querer", "(mor vpast vind vpers3 sg) vfin"},
    {"salgo", "salir", "(mor vpres vind vpers1 sg) vfin"},
    {"hecho", "hacer", "ven"},
    {"dicho", "decir", "ven"},
    {"abierto", "abrir", "ven"},
    {"siendo", "ser", "ving"},
    {"mía", "mía", "possadj f sg"},
    {"rápidamente", "rápidamente", "(adv"},
    {"dámelo", "dar", "(enclitic"},
    {"tambien", "también", "(sn también1)"},
    {"paises", "país", "pl"},
    {"comunes", "común", "pl"},            // an irregular plural
    {"razones", "razón", "pl"},
    {"atreve", "atrever", "(sn atreverse1)"},  // a pronominal verb is keyed by its infinitive
    {"hiela", "helar", "(mor_code 4) vfin"},
    {"aíslan", "aislar", "(mor_code 95) vfin"},
    {"continua", "continuo", "f sg"},      // not the accent-restored verb
    {"alimentaria", "alimentario", "f sg"},
    {"ejecutiva", "ejecutivo", "f sg"},    // people in -o that take -a
    {"investigadoras", "investigador", "(mor_code 955) f pl"},  // one entry, four forms
    {"opera", "operar", "vfin"},           // restored to ópera, and still a verb
    {"ópera", "ópera", "(sn ópera1)"},
    {"opera", "ópera", "(sn ópera1)"},
};

TEST_F(LangData, FormsAnalyseWithTheirClasses) {
  for (const Form& f : kForms) {
    clear_storage(g);
    std::wstring form = fromu8(f.form), stem = fromu8(f.stem);
    std::vector<std::string> got;
    bool ok = false;
    for (list* a = cmorph(g, 1, form.c_str()); a && a->next; a = a->next->next) {
      std::string sense = u8(text(static_cast<term*>(a->next->p)));
      got.push_back(u8(a->s) + "  " + sense);
      if (a->s != stem) continue;
      bool all = true;
      std::string want = f.holds;
      for (size_t i = 0; i < want.size();) {
        size_t j = want.find(' ', i);
        if (want[i] == '(') j = want.find(')', i) == std::string::npos ? std::string::npos : want.find(')', i) + 1;
        std::string piece = want.substr(i, j == std::string::npos ? j : j - i);
        if (sense.find(piece) == std::string::npos) all = false;
        i = j == std::string::npos ? want.size() : j + 1;
        while (i < want.size() && want[i] == ' ') ++i;
      }
      ok = ok || all;
    }
    std::string all;
    for (auto& x : got) all += "\n  " + x;
    EXPECT_TRUE(ok) << f.form << " should read as " << f.stem << " with " << f.holds << "; got:" << all;
  }
}

// An accent restoration replaces the form as typed, so it must not take a
// word of the lexicon away: the feminine of an adjective or noun in -o
// (continua, alimentaria) is not a verb form missing its accent
// (continúa, alimentaría), unless the accented form is itself a word
// of the lexicon (comisaria, comisaría).
TEST_F(LangData, AccentRestorationsHideNoWordOfTheLexicon) {
  std::set<std::wstring> keys, four;
  for (const Entry& e : read_lx("esens.lx")) {
    keys.insert(e.key);
    for (const std::wstring& p : e.parts)
      if (p.find(L"(mor_code 501)") != std::wstring::npos || p.find(L"(mor_code 952)") != std::wstring::npos)
        four.insert(e.key);
  }
  for (const Entry& e : read_lx("accrestore.lx")) {
    const std::wstring& typed = e.key;
    if (e.parts.empty() || keys.count(e.parts[0])) continue;
    EXPECT_FALSE(keys.count(typed)) << u8(typed) << " is a word of esens.lx, restored to " << u8(e.parts[0]);
    for (const wchar_t* end : {L"a", L"as"}) {
      size_t n = std::wcslen(end);
      if (typed.size() > n && typed.compare(typed.size() - n, n, end) == 0)
        EXPECT_FALSE(four.count(typed.substr(0, typed.size() - n) + L"o"))
            << u8(typed) << " is a form of " << u8(typed.substr(0, typed.size() - n)) << "o, restored to "
            << u8(e.parts[0]);
    }
  }
}

// Forms that Spanish writes otherwise have no reading of the verb: the
// subjunctive of "dar" is "dé", so "de" is only the preposition.
TEST_F(LangData, MisspeltFormsHaveNoVerbReading) {
  const struct {
    const char* form;
    const char* stem;
  } kNot[] = {{"de", "dar"}};
  for (const auto& f : kNot) {
    clear_storage(g);
    std::wstring form = fromu8(f.form), stem = fromu8(f.stem);
    for (list* a = cmorph(g, 1, form.c_str()); a && a->next; a = a->next->next)
      EXPECT_NE(a->s, stem) << f.form << " reads as " << f.stem << ": " << u8(text(static_cast<term*>(a->next->p)));
  }
}

// Sentences of everyday grammar parse completely with the real lexicon;
// the parse's head word and shape are shown when they do not.
struct Sent {
  const char* text;
  const char* head;  // citation form of the parse's head
};
const Sent kSentences[] = {
    {"El niño come pan.", "comer"},
    {"La casa blanca es muy grande.", "ser"},
    {"Los perros ladran.", "ladrar"},
    {"La casa está cerrada.", "estar"},
    {"Hay un libro en la mesa.", "haber"},
    {"El niño ha comido pan.", "haber"},
    {"Los niños han visto la película.", "haber"},
    {"Mi hermano tiene que trabajar mañana.", "tener que"},
    {"El presidente dijo que las elecciones serán en enero.", "decir"},
    {"No tengo hambre.", "tener"},
    {"Echo de menos a mi madre.", "echar de menos"},
    {"Me gusta la música.", "gustar"},
    {"El gobierno ha anunciado nuevas medidas económicas.", "haber"},
    {"Mi hermana se ha dado cuenta del problema.", "haber"},
    {"¿Dónde está el banco?", "estar"},
    {"¿Qué quieres?", "querer"},
    {"¿Quién llegó?", "llegar"},
    {"¿Por qué no vienes?", "venir"},
    {"El libro que compré es rojo.", "ser"},
    {"Ella puede hablar inglés.", "poder"},
    {"Ellos viven en una ciudad pequeña.", "vivir"},
    {"El tren llegó tarde.", "llegar"},
    {"Llegué hace una semana.", "llegar"},      // "hace" + a length of time: "ago"
    {"Hace dos años que vive aquí.", "hacer"},  // not "que" as the subject of "vive"
    {"La economía creció un tres por ciento.", "crecer"},  // a singular percentage of "tres"
    {"Tres de cada diez hombres están en el paro.", "estar"},  // "cada" with a plural number
};

TEST_F(LangData, SentencesParseWithTheRealLexicon) {
  for (int i = 0; i < kSgFlags; ++i)
    if (!std::strcmp(sgflagdefs[i].name, "colparses")) g->flags[i] = 1;
  for (const Sent& t : kSentences) {
    std::wstring w = fromu8(t.text);
    list* l = sgparse(g, w.c_str());
    phrase* p = l ? static_cast<phrase*>(l->p) : nullptr;
    bool complete = pchart(g)->nparses > 0;
    std::string head = p && p->head ? u8(p->head->cit) : "<no parse>";
    EXPECT_TRUE(complete && head == t.head) << t.text << ": complete " << complete << ", head " << head
                                            << ", want " << t.head;
  }
}

// English questions: the first auxiliary, one of the verb's own or one the
// transformations make ("will", "do"), goes before the subject; a verb with
// none takes "do"; a wh-word subject takes none; "not" contracts with "do"
// only in questions; a wh-word or relative pronoun, or the phrase it is in,
// leads its clause. A determiner of either number ("qué", "más") leaves its
// noun's number alone.
TEST_F(LangData, QuestionsInvertAndTakeDo) {
  const std::pair<const char*, const char*> kQuestions[] = {
      {"¿Vendrás a la fiesta?", "Will you come to the party?"},
      {"¿Has leído el libro?", "Have you read the book?"},
      {"¿Puedes venir mañana?", "Can you come tomorrow?"},
      {"¿Dónde vives?", "Where do you live?"},
      {"¿Cuándo llega el tren?", "When does the train arrive?"},
      {"¿Comiste?", "Did you eat?"},
      {"¿Quién llegó?", "Who arrived?"},
      {"¿Por qué no vienes?", "Why don't you come?"},
      {"¿No puedes venir?", "Can you not come?"},
      {"¿Quién llamó?", "Who called?"},
      {"¿Qué pasó?", "What happened?"},
      {"¿Qué ha pasado?", "What has happened?"},
      {"¿Quién ha llamado?", "Who has called?"},
      {"¿Cuál es tu nombre?", "What is your name?"},
      {"¿Cuál de ellos es tuyo?", "Which of them is yours?"},
      {"¿Cuántos años tienes?", "How old are you?"},
      {"¿Qué hora es?", "What time is it?"},
      {"No sé qué pasó.", "I do not know what happened."},
      {"¿A quién llamaste?", "Who did you call?"},
      {"¿Qué libro quieres?", "What book do you want?"},
      {"¿Qué comes?", "What do you eat?"},
      {"¿Qué libro?", "What book?"},
      {"¿Es usted profesor?", "Are you a teacher?"},
      {"No tengo hambre.", "I am not hungry."},
      {"No como carne.", "I do not eat meat."},
      {"No sé qué quieres.", "I do not know what you want."},
      {"El libro que compré es rojo.", "The book that I bought is red."},
      {"Quiero más dinero.", "I want more money."},
  };
  for (auto& [es, en] : kQuestions) {
    std::string in;
    for (wchar_t c : fromu8(es)) in.push_back(static_cast<char>(c));  // ISO-8859-1
    char* r = nullptr;
    int n = 0;
    ASSERT_EQ(qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n), 0);
    std::string out = u8(widen(std::string(r, static_cast<size_t>(n))));
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    EXPECT_EQ(out, en) << es;
  }
}


// The golden translations of tests/data/esdata/golden_esen.txt: every line
// is a Spanish sentence and its English one under a phenomenon heading, and
// every word of the Spanish side has a reading (names written with a
// capital inside the sentence excepted).
TEST_F(LangData, GoldenSentencesAreWellFormedAndTheirWordsAnalyse) {
  std::ifstream f(std::string(QX_TEST_DATA) + "/esdata/golden_esen.txt", std::ios::binary);
  ASSERT_TRUE(f.good());
  std::string line, group;
  int n = 0, lines = 0;
  std::map<std::string, int> per;
  while (std::getline(f, line)) {
    ++n;
    if (line.empty() || line[0] == '#') {
      if (line.rfind("## ", 0) == 0) group = line.substr(3);
      continue;
    }
    size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << "golden_esen.txt line " << n << ": no tab";
    ASSERT_FALSE(group.empty()) << "golden_esen.txt line " << n << ": no phenomenon heading above";
    ++lines;
    ++per[group];
    std::wstring es = fromu8(line.substr(0, tab));
    std::wstring word;
    bool first = true;
    for (size_t i = 0; i <= es.size(); ++i) {
      wchar_t c = i < es.size() ? es[i] : L' ';
      if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= 0xc0 && c <= 0xff && c != 0xd7 && c != 0xf7)) {
        word.push_back(c);
        continue;
      }
      if (word.empty()) continue;
      bool name = !first && ((word[0] >= L'A' && word[0] <= L'Z') || (word[0] >= 0xc0 && word[0] <= 0xde));
      first = false;
      clear_storage(g);
      if (!name) EXPECT_NE(cmorph(g, 1, word.c_str()), nullptr) << "golden_esen.txt line " << n << ": " << u8(word);
      word.clear();
    }
  }
  EXPECT_GE(lines, 100);
  for (auto& [name, count] : per) EXPECT_GE(count, 3) << name;
}

// The golden file through the whole pipeline, parse to output: every
// sentence must come out exactly as written, unless it is listed below as
// a known failure; the message shows each line that differs.
TEST_F(LangData, GoldenTranslations) {
  if (!trantable(g)) ASSERT_TRUE(inita_tran(g) && init_trop(g));
  trantable(g)->count = 0;
  std::string trn = std::string(QX_TEST_DATA) + "/../../data/esen/esen.trn";
  ASSERT_TRUE(read_tran(g, 0, std::wstring(trn.begin(), trn.end()).c_str(), nullptr));
  set_tranops(g, transfer_table());
  std::ifstream f(std::string(QX_TEST_DATA) + "/esdata/golden_esen.txt", std::ios::binary);
  // Sentences known to come out differently, by their Spanish side; each
  // must still differ, so a mended one leaves this list.
  const std::set<std::string> known = {};
  std::string line, group, wrong, mended;
  int all = 0;
  while (std::getline(f, line)) {
    if (line.rfind("## ", 0) == 0) group = line.substr(3);
    size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    std::wstring es = fromu8(line.substr(0, tab));
    std::string in;
    for (wchar_t c : es) in.push_back(static_cast<char>(c));  // ISO-8859-1
    char* r = nullptr;
    int n = 0;
    ASSERT_EQ(qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n), 0);
    std::string out = u8(widen(std::string(r, static_cast<size_t>(n))));
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    ++all;
    bool same = out == line.substr(tab + 1), listed = known.count(line.substr(0, tab)) > 0;
    if (!same && !listed)
      wrong += "\n  [" + group + "] " + line.substr(0, tab) + "\n     got: " + out + "\n    want: " + line.substr(tab + 1);
    if (same && listed) mended += "\n  " + line.substr(0, tab);
  }
  EXPECT_GE(all, 100);
  EXPECT_TRUE(wrong.empty()) << "golden_esen.txt: translated otherwise than written:" << wrong;
  EXPECT_TRUE(mended.empty()) << "golden_esen.txt: listed as known failures but now exact:" << mended;
}

}  // namespace
#endif
