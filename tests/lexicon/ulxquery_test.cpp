// Dictionary queries of qxInformation over small main, transfer and user
// lexicons: every key with its answer.
#include "session/options.h"
#include "tests/lexicon/ulxtest.h"

namespace qx::test {
namespace {

class UlxQuery : public UlxTest {
 protected:
  void SetUp() override {
    UlxTest::SetUp();
    system_lexicons();
    compile({fixture("first.udf"), fixture("second.udf")});
    ASSERT_TRUE(user_srclex(g));
  }
  // The answer of one request, "<none>" when it leaves the buffer empty.
  std::string ask(const char* key, const std::string& word) {
    lb->answer[0] = 0;
    std::wstring w = W(word);
    wchar_t* before = g->stStorage.free;
    char* pbefore = g->ptStorage.free;
    EXPECT_EQ(ulx_information(g, key, w.c_str()), 1) << key;
    EXPECT_EQ(g->stStorage.free, before) << key << " " << word;
    EXPECT_EQ(g->ptStorage.free, pbefore) << key << " " << word;
    return lb->answer[0] ? N(lb->answer) : std::string("<none>");
  }
};

// Dictionary names in answers are the scratch paths; tables write "D/".
std::string undir(std::string s, const std::string& dir) {
  for (size_t k; (k = s.find(dir)) != std::string::npos;) s.replace(k, dir.size(), "D/");
  return s;
}

TEST_F(UlxQuery, EveryKeyAsATable) {
  struct Case {
    const char *key, *word, *answer;
  } cases[] = {
      // The user source lexicon is first on the main list.
      {"getsrc", "casa", " n f (sn casa301)< v (sn casa302)<v (obj1 n) (sn casa303)"},
      {"getsrc", "ser", "v (pred1 adj) (sn ser1)"},
      {"getsrc", "casa   ", " n f (sn casa301)< v (sn casa302)<v (obj1 n) (sn casa303)"},  // trailing blanks
      {"getsrc", "nada", "<none>"},
      // The requested part of speech, or that of the last sense.
      {"isnoun", "casa", "n"},
      {"isnoun", "ser", "v"},
      {"isnoun", "nada", "<none>"},
      {"isdet", "comer", "n"},
      {"ispron", "sin", "prep"},
      {"isadj", "gato", "v"},
      // Context notation: sense names and morphology dropped, optional
      // complements in square brackets.
      {"getvcontext", "comer", "< v [obj (n (st casa))] "},
      {"getvcontext", "casa", "<  v < v [obj n] "},
      {"getvcontext", "perro", "<none>"},
#ifdef QX_SRC_ES
      {"getvcontext", "ser", "<none>"},  // an auxiliary of the library
#else
      {"getvcontext", "ser", "< v [pred adj] "},
      {"getvcontext", "be", "<none>"},
#endif
      {"getncontext", "casa", "<  n f "},
      {"getncontext", "comer", "< n m "},
      {"getjcontext", "casa", "<none>"},
      {"getncontext", "nada", "<none>"},
      // Definitions in entry notation, conditions naming their dictionary.
      {"getdefinition", "casa",
       "casa\n < n f \n > [(udf \"D/first.udf\")] house \n < v \n > [(udf \"D/second.udf\")] marry off \n"
       " < v (obj1 n) \n > marry\n"},
      {"getdefinition", "perro",
       "perro\n < n m \n > [(udf \"D/first.udf\") (sa law)] cur \n [(udf \"D/first.udf\") subj x] hound \n [] dog\n"},
      {"getdefinition", "gato",
       "gato\n < n m \n > [(udf \"D/first.udf\")] cat \n [(udf \"D/second.udf\")] tomcat \n < v \n > [(udf "
       "\"D/first.udf\")] scratch \n"},
#ifdef QX_SRC_ES
      {"getdefinition", "comer", "comer\n < v (obj1 (n (st casa))) \n > eat\n < n m \n > meal\n"},
#else
      // A Spanish-target verb lemma under four letters has no paradigm.
      {"getdefinition", "comer", "comer\n < v (obj1 (n (st casa))) \n > eat (morph -1)\n < n m \n > meal\n"},
#endif
      {"getdefinition", "mesa", "mesa"},   // no transfer part of the same name
      {"getdefinition", "sin", "<none>"},  // no transfer entry
      {"getdefinition", "nada", "<none>"},
  };
  for (auto& c : cases) EXPECT_EQ(undir(ask(c.key, c.word), dir), c.answer) << c.key << " " << c.word;
}

TEST_F(UlxQuery, LongWordsAndOtherKeys) {
  std::string w99(99, 'a'), w100(100, 'a');
  EXPECT_EQ(ask("getsrc", w99), "<none>");
  for (const char* k : {"getsrc", "isnoun", "getvcontext", "getdefinition"}) EXPECT_EQ(ask(k, w100), "<none>") << k;
  EXPECT_EQ(ask("getvcontext", ""), "<none>");
  std::wstring w = L"casa";
  EXPECT_EQ(ulx_information(g, "charset", w.c_str()), 0);
  EXPECT_EQ(ulx_information(g, "GetSrc", w.c_str()), 1);  // keys ignore case
}

TEST_F(UlxQuery, UdfRecompilesForTheSession) {
  std::string d = udf("new.udf", "casa < n > abode\n");
  safefree(lb->ulxnames);
  lb->ulxnames = newstr(W(d).c_str());
  EXPECT_EQ(ask("udf", d), "<none>");
  EXPECT_EQ(ask("getsrc", "casa"), " n (sn casa301)<v (obj1 n) (sn casa302)");
  EXPECT_EQ(ask("getsrc", "perro"), "n m (sn perro1)");  // the old pair is gone
  EXPECT_EQ(undir(ask("getdefinition", "casa"), dir),
            "casa\n < n \n > [(udf \"D/new.udf\")] abode \n < v (obj1 n) \n > marry\n");
}

TEST_F(UlxQuery, DefinitionOfMultiwordAndInflection) {
  std::string d = udf("mw.udf",
                      "campo < n (mw =campo santo) (gender m) > graveyard\n"
                      "sala < n (mw gran =sala :roja) > x\n"
                      "tela < n (gender f) (morph 2) > cloth\n");
  compile({d});
  struct Case {
    const char *word, *answer;
  } cases[] = {
      {"campo", "campo\n < (mw =campo santo) n m \n > [(udf \"D/mw.udf\")] graveyard \n"},
#ifdef QX_SRC_ES
      {"sala", "sala\n < (mw gran =sala :roja) n \n > [(udf \"D/mw.udf\")] x \n"},
      {"tela", "tela\n < n f (morph 2) (gender f) \n > [(udf \"D/mw.udf\")] cloth \n"},
#else
      {"sala", "sala\n < (mw gran =sala :roja) n \n > [(udf \"D/mw.udf\")] x \n"},
      {"tela", "tela\n < n f \n > [(udf \"D/mw.udf\")] cloth \n"},
#endif
  };
  for (auto& c : cases) EXPECT_EQ(undir(ask("getdefinition", c.word), dir), c.answer) << c.word;
}

// The same requests through the information query behind qxInformation.
TEST_F(UlxQuery, ThroughTheInformationQuery) {
  g->charset = 0;
  auto info = [&](const char* key, const std::string& arg) {
    auto* r = static_cast<const char*>(information(g, key, arg.c_str()));
    return r ? std::string(r) : std::string("<null>");
  };
  EXPECT_EQ(info("getsrc", "perro"), " n m (sn perro301)");
  EXPECT_EQ(info("isnoun", "ser"), "v");
  EXPECT_EQ(info("getvcontext", "comer"), "< v [obj (n (st casa))] ");
  EXPECT_EQ(info("getsrc", "nada"), "<null>");
  std::string d = udf("other.udf", "perro < n > mutt\n");
  EXPECT_EQ(info("udf", d), "<null>");
  // A noun without gender has the system noun's context and hides it.
  EXPECT_EQ(info("getsrc", "perro"), " n (sn perro301)");
  EXPECT_EQ(undir(info("getdefinition", "perro"), dir), "perro\n < n \n > [(udf \"D/other.udf\")] mutt \n");
}

}  // namespace
}  // namespace qx::test
