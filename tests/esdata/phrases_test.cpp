// Whole sentences through the Spanish-English pipeline, parse to output:
// the fixed expressions of everyday Spanish come out as their English
// equivalents, not word by word.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <string>

#include "base/sgh.h"
#include "session/hook.h"
#include "session/qx.h"
#include "transfer/trn.h"

namespace {

using namespace qx;

// UTF-8 to the ISO-8859-1 bytes the library reads, and back.
std::string latin1(const std::string& s) {
  std::string o;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c >= 0xc0 && i + 1 < s.size())
      o.push_back(static_cast<char>(((c & 0x1f) << 6) | (s[++i] & 0x3f)));
    else
      o.push_back(static_cast<char>(c));
  }
  return o;
}
std::string utf8(const std::string& s) {
  std::string o;
  for (unsigned char c : s) {
    if (c < 0x80) {
      o.push_back(static_cast<char>(c));
    } else {
      o.push_back(static_cast<char>(0xc0 | (c >> 6)));
      o.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return o;
}

class Sentences : public ::testing::Test {
 public:
  void* s = nullptr;
  sgh* g = nullptr;
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr) << "run from the build's data directory";
    g = static_cast<sgh*>(s);
    if (!trantable(g)) {
      ASSERT_TRUE(inita_tran(g) && init_trop(g));
    }
    trantable(g)->count = 0;
    std::string trn = std::string(QX_TEST_DATA) + "/../../data/esen/esen.trn";
    ASSERT_TRUE(read_tran(g, 0, std::wstring(trn.begin(), trn.end()).c_str(), nullptr));
    set_tranops(g, transfer_table());
  }
  void TearDown() override { qxEndTranslation(s); }

  // The translation of one UTF-8 sentence, in UTF-8, without the final
  // line break.
  std::string translate(const std::string& es) {
    std::string in = latin1(es);
    char* r = nullptr;
    int n = 0;
    if (qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n) != 0) return "(no translation)";
    std::string out = utf8(std::string(r, static_cast<size_t>(n)));
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }
};

TEST_F(Sentences, FixedExpressionsComeOutWhole) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      // greetings and courtesy
      {"Buenos días, Juan.", "Good morning, Juan."},
      {"Buenas tardes a todos.", "Good afternoon to everybody."},
      {"Buenas noches, mamá.", "Good night, mum."},
      {"De nada.", "You are welcome."},
      {"Con permiso.", "Excuse me."},
      {"Hasta mañana.", "See you tomorrow."},
      {"Hasta pronto.", "See you soon."},
      {"Hasta luego.", "See you later."},
      {"Abre la ventana, por favor.", "He opens the window, please."},
      {"Lo siento.", "I am sorry."},
      // connectors and manner
      {"De todas formas, iremos.", "Anyway, we will go."},
      {"Por desgracia, no pudo venir.", "Unfortunately, he could not come."},
      {"Por suerte, nadie murió.", "Luckily, nobody died."},
      {"Hablo en serio.", "I speak seriously."},
      {"Por lo general, como en casa.", "Generally, I eat at home."},
      {"Como mucho, llegaremos a las diez.", "At most, we will arrive at ten."},
      {"Fuimos a pie.", "We went on foot."},
      {"A lo mejor llueve mañana.", "Maybe it rains tomorrow."},
      // time
      {"Lo hago ahora mismo.", "I make it right now."},
      {"Por ahora, todo va bien.", "For now, everything goes well."},
      {"Llegamos pasado mañana.", "We arrived the day after tomorrow."},
      {"El tren llegó a tiempo.", "The train arrived on time."},
      {"Vuelvo en seguida.", "I return right away."},
      {"Llámame cuanto antes.", "Call me as soon as possible."},
      {"Vamos al cine de vez en cuando.", "We are going to the cinema from time to time."},
      {"Este fin de semana voy a la playa.", "This weekend I am going to the beach."},
      // prepositions of several words
      {"A pesar de la lluvia, salimos.", "Despite the rain, we went out."},
      {"En vez de trabajar, duerme.", "Instead of working, he sleeps."},
      {"Al igual que su padre, es médico.", "Like his father, he is a doctor."},
      {"Nació a principios de mayo.", "He was born at the beginning of May."},
      {"A partir de mañana, trabajo aquí.", "From tomorrow, I work here."},
      {"Caminamos a través del parque.", "We walked through the park."},
      {"Hay árboles a lo largo del río.", "There are trees along the river."},
      {"Vino junto con su hermana.", "He came together with his sister."},
      // compounds and support verbs
      {"Hay que proteger el medio ambiente.", "We have to protect the environment."},
      {"Damos un paseo por la tarde.", "We take a walk in the afternoon."},
      {"La empresa tuvo éxito.", "The company succeeded."},
      {"Tengo prisa.", "I am in a hurry."},
      {"El gobierno puso en marcha un plan.", "The government launched a plan."},
      {"Dio a luz a una niña.", "He gave birth to a girl."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

}  // namespace
#endif
